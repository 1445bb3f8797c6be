/*
 * Records where a moving object has been as time-stamped points, oldest first, and turns them into
 * a strip for drawing. LateUpdate drops expired points and then adds the present position if it is
 * far enough from the newest one. Collect walks the list backwards to build the strip, and
 * GetBounds encloses the same points.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineStrip.h"

namespace engine {

void TrailRenderer::AddPosition(const Vector3& position) { points_.push_back({position, engine::Time::TimeSinceStart()}); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("TrailRenderer.GetPosition: index " + std::to_string(index) + " is outside the trail");
        return Vector3::Zero();
    }
    return points_[static_cast<std::size_t>(index)].position;
}

// Points are appended in order of birth, so the first one young enough ends the expired run. With
// time_ at 0.5 and now at 10, a point born at 9.4 goes and one born at 9.5 stays.
void TrailRenderer::DropOld(double now) {
    const auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time_; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::OnEnable() {
    if (emitting_ && points_.empty()) AddPosition(GetTransform().Position());
}

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::TimeSinceStart();
    DropOld(now);
    // Comes after DropOld, so a trail that has stopped emitting still shrinks away.
    if (!emitting_) return;
    const Vector3 here = GetTransform().Position();
    if (points_.empty() || (here - points_.back().position).Magnitude() >= minVertexDistance_) AddPosition(here);
}

Bounds TrailRenderer::GetBounds() const {
    std::vector<Vector3> positions;
    positions.reserve(points_.size() + 1);
    for (const Point& p : points_) positions.push_back(p.position);
    // Added even when not emitting, so the list passed on is never empty.
    positions.push_back(GetTransform().Position());
    return LineStrip::BoundsOf(positions, MaxWidth());
}

void TrailRenderer::Collect(RenderQueue& queue) {
    // Head first, so that t = 0 is the newest point; the object's position leads it.
    std::vector<Vector3> strip;
    strip.reserve(points_.size() + 1);
    const Vector3 here = GetTransform().Position();
    // Left out when it coincides with the newest point, which would start the strip with a segment
    // of no length.
    if (emitting_ && (points_.empty() || (here - points_.back().position).Magnitude() > 1e-6f)) strip.push_back(here);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) strip.push_back(it->position);
    DrawItem base = BaseItem();
    // The points are already in world units, so the object's transform must not be applied again.
    base.matrix = Matrix4x4::Identity();
    ApplyMaterial(base);
    LineStrip::Build(
        queue, base, strip, false, [this](float t) { return WidthAt(t); }, [this](float t) { return ColorAt(t); });
}

}  // namespace engine
