// TrailRenderer: a strip behind a moving object. Each frame the object's position is
// added when it has moved at least MinVertexDistance; points older than Time() seconds
// (scaled game time) drop off the tail.
//
//   auto* trail = go->AddComponent<TrailRenderer>();
//   trail->SetTime(0.5f);
//   trail->SetStartWidth(0.3f); trail->SetEndWidth(0);   // head to tail
//   trail->SetEmitting(false);                            // stops adding points
//   trail->Clear();                                       // forgets every point
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

namespace engine {

class TrailRenderer : public StripRenderer {
public:
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    void Clear() { points_.clear(); }
    // Adds a point now, wherever the object is.
    void AddPosition(const Vector3& position);
    // Points from the oldest (tail) to the newest (head), world units.
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    Bounds GetBounds() const override;

    void OnEnable() override;
    void LateUpdate() override;

protected:
    void Collect(RenderQueue& queue) override;

private:
    struct Point {
        Vector3 position;
        double born = 0.0;
    };
    void DropOld(double now);

    std::vector<Point> points_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
};

}  // namespace engine
