// Shape2DBuilder: turns the shapes a collider describes in its own space into Box2D shapes
// in a body's space (or in world space, for queries), checking them on the way.
//
//   void BoxCollider2D::BuildShapes(Shape2DBuilder& b) const { b.AddBox({0, 0}, Size()); }
//
// The builder maps every point through one affine map (the collider's offset, transform and
// the inverse of its body's pose), so rotation, non-uniform scale and mirroring all apply.
// Circles take the larger of the two axis scales. Box2D wants convex polygons of at most
// eight corners: larger or concave outlines are cut into triangles. A degenerate shape
// (no area, zero radius, non-finite numbers) is logged and left out.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/math/Vector2.h"

class b2Shape;

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// p' = (a x + c y + tx, b x + d y + ty): columns (a, b) and (c, d), then the translation.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The larger of the two axis scales: what a radius grows by.
    float RadiusScale() const;
    bool Mirrors() const { return a * d - b * c < 0.0f; }
    bool ApproximatelyEquals(const Affine2D& other, float tolerance = 1e-5f) const;
    // Rotation by `radians` then translation.
    static Affine2D Pose(const Vector2& position, float radians);
    Affine2D Inverse() const;
    friend Affine2D operator*(const Affine2D& outer, const Affine2D& inner);
};

class Shape2DBuilder {
public:
    using Sink = std::function<void(const b2Shape&)>;

    // `owner` names the collider in error messages.
    Shape2DBuilder(const Affine2D& map, Sink sink, std::string owner);

    void AddCircle(const Vector2& center, float radius);
    void AddBox(const Vector2& center, const Vector2& size, float angleDegrees = 0.0f);
    // A capsule `size` wide and tall, rounded at the ends of its long axis.
    void AddCapsule(const Vector2& center, const Vector2& size, CapsuleDirection2D direction,
                    float angleDegrees = 0.0f);
    // A simple polygon in either winding; self-crossing outlines are refused.
    void AddPolygon(std::span<const Vector2> points);
    // A line through the points, two-sided; `closed` joins the last point to the first.
    void AddEdges(std::span<const Vector2> points, bool closed);

    int ShapesMade() const { return made_; }

private:
    void Reject(const std::string& why) const;
    void EmitConvex(std::span<const Vector2> bodyPoints);

    Affine2D map_;
    Sink sink_;
    std::string owner_;
    int made_ = 0;
};

}  // namespace engine
