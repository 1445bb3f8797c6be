// EdgeCollider2D: an open line through points, solid from both sides (floors, walls).
//
//   auto* floor = go->AddComponent<EdgeCollider2D>();
//   floor->SetPoints({{-10, 0}, {10, 0}});
//
// A new collider is the unit segment from (-0.5, 0) to (0.5, 0). Lines enclose no area,
// so point queries never find an edge; ray casts and overlaps do.
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int EdgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

protected:
    friend class GameObject;
    EdgeCollider2D() = default;
    void BuildShapes(Shape2DBuilder& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
