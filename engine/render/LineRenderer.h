// LineRenderer: a strip through a list of points, with widths and colours along it
// (StripRenderer). A spline component can feed it the points of a path.
//
//   auto* line = go->AddComponent<LineRenderer>();
//   line->SetPositionCount(3);
//   line->SetPosition(0, {0, 0, 0});
//   line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});   // also sets the count
//   line->SetLoop(true);                                      // joins the last point to the first
//   line->SetUseWorldSpace(false);                            // points move with the transform
//
// Indices outside 0..PositionCount()-1 are refused with an error (GetPosition gives zero).
#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

namespace engine {

class LineRenderer : public StripRenderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero points or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    void SetPositions(const std::vector<Vector3>& positions) { SetPositions(std::span<const Vector3>(positions)); }
    // Copies up to positions.size() points; returns how many were copied.
    int GetPositions(std::span<Vector3> positions) const;
    const std::vector<Vector3>& Positions() const { return positions_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    Bounds GetBounds() const override;

protected:
    void Collect(RenderQueue& queue) override;

private:
    std::vector<Vector3> positions_;
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

}  // namespace engine
