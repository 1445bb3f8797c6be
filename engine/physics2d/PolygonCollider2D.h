// PolygonCollider2D: one or more closed outlines (paths), convex or not.
//
//   auto* poly = go->AddComponent<PolygonCollider2D>();
//   poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 0.4f}, {0, 1}});   // concave is fine
//   poly->FitToSize(look.size);              // the rectangle of a placeholder sprite
//   poly->FitToEllipse(look.size);           // the oval of a round placeholder sprite
//
// Sprites are placeholder shapes, so the outline of a sprite is its rectangle or oval:
// FitToSize and FitToEllipse place it like the sprite does, around the normalised pivot
// ((0.5, 0.5) is the centre, (0.5, 0) the middle of the bottom edge).
// A new collider is the unit square around the origin.
#pragma once

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(paths_.size()); }
    // Keeps existing paths up to `count` and adds empty ones after them.
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // The first path; setting it makes it the only one.
    const std::vector<Vector2>& Points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

    void FitToSize(const Vector2& size, const Vector2& pivot = {0.5f, 0.5f});
    void FitToEllipse(const Vector2& size, const Vector2& pivot = {0.5f, 0.5f}, int segments = 16);

protected:
    friend class GameObject;
    PolygonCollider2D();
    void BuildShapes(Shape2DBuilder& builder) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
