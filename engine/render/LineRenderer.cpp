/*
 * Stores the points of a line and has LineStrip turn them into quads whenever the renderer
 * collects. The points are kept just as given: `useWorldSpace_` is read only when bounds or quads
 * are made, so changing it gives the same numbers a new meaning and converts nothing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineStrip.h"

namespace engine {

namespace {

bool CheckIndex(int index, int count, const char* operation) {
    if (index >= 0 && index < count) return true;
    Log::Error(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) + " is outside 0.." +
               std::to_string(count - 1));
    return false;
}

}  // namespace

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (CheckIndex(index, PositionCount(), "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (!CheckIndex(index, PositionCount(), "GetPosition")) return Vector3::Zero();
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

int LineRenderer::GetPositions(std::span<Vector3> positions) const {
    // The shorter of the two lists sets the count, so a small buffer gets the first points and the
    // rest of a large one is left untouched.
    const std::size_t n = std::min(positions.size(), positions_.size());
    std::copy_n(positions_.begin(), n, positions.begin());
    return static_cast<int>(n);
}

Bounds LineRenderer::GetBounds() const {
    if (useWorldSpace_) return LineStrip::BoundsOf(positions_, MaxWidth());
    std::vector<Vector3> world(positions_.size());
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    for (std::size_t i = 0; i < world.size(); ++i) world[i] = m.MultiplyPoint3x4(positions_[i]);
    // The width grows with the larger of the x and y scales, so a scale of (2, -3) counts as 3.
    // The absolute values matter because BoundsOf treats a negative width as zero.
    const float scale = std::max(std::fabs(GetTransform().LossyScale().x), std::fabs(GetTransform().LossyScale().y));
    return LineStrip::BoundsOf(world, MaxWidth() * scale);
}

void LineRenderer::Collect(RenderQueue& queue) {
    DrawItem base = BaseItem();
    // World points must not be moved again by the object's transform. Local points keep the matrix
    // from BaseItem.
    if (useWorldSpace_) base.matrix = Matrix4x4::Identity();
    ApplyMaterial(base);
    LineStrip::Build(
        queue, base, positions_, loop_, [this](float t) { return WidthAt(t); },
        [this](float t) { return ColorAt(t); });
}

}  // namespace engine
