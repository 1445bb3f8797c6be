// The shape settings of the 2D collider family; Collider2D.cpp holds what they share.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Shape2DBuilder.h"

namespace engine {

// The size is stored as given, with no check here; BuildShapes passes it to the builder when the
// shapes are made.
void BoxCollider2D::SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(Shape2DBuilder& builder) const { builder.AddBox({0, 0}, size_); }

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(Shape2DBuilder& builder) const { builder.AddCircle({0, 0}, radius_); }

void CapsuleCollider2D::SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(Shape2DBuilder& builder) const { builder.AddCapsule({0, 0}, size_, direction_); }

// Starts as one path, a unit square around the origin, listed counter-clockwise.
PolygonCollider2D::PolygonCollider2D() { paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count acts as 0. Added paths are empty and make no shape until they get points.
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    // A bad index still needs something to refer to, so this one empty list outlives the call.
    static const std::vector<Vector2> none;
    if (index < 0 || index >= PathCount()) return none;
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D of '" + GetGameObject().Name() + "': path index " + std::to_string(index) +
                   " is negative");
        return;
    }
    // Setting index 3 when there is one path grows the list to four; paths 1 and 2 stay empty and
    // BuildShapes skips them.
    if (index >= PathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Drops every earlier path, leaving the new outline as path 0.
    paths_.assign(1, std::move(points));
    ShapeChanged();
}

void PolygonCollider2D::FitToSize(const Vector2& size, const Vector2& pivot) {
    // The pivot is a fraction of the size and lands on the origin: size (2, 1) with pivot (0.5, 0)
    // spans x from -1 to 1 and y from 0 to 1.
    const Vector2 min{-pivot.x * size.x, -pivot.y * size.y};
    const Vector2 max = min + size;
    SetPoints({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}});
}

void PolygonCollider2D::FitToEllipse(const Vector2& size, const Vector2& pivot, int segments) {
    // Eight corners keep it one Box2D polygon; more are cut into triangles.
    const int count = std::clamp(segments, 3, 64);
    // A pivot of (0.5, 0.5) puts the centre on the origin; (0.5, 0) with size (2, 1) puts it at
    // (0, 0.5).
    const Vector2 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    std::vector<Vector2> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // i stops short of count, so the first corner is not repeated at the end: four segments
        // give 0, 90, 180 and 270 degrees.
        const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({center.x + 0.5f * size.x * std::cos(angle), center.y + 0.5f * size.y * std::sin(angle)});
    }
    SetPoints(std::move(points));
}

void PolygonCollider2D::BuildShapes(Shape2DBuilder& builder) const {
    for (const auto& path : paths_) {
        if (!path.empty()) builder.AddPolygon(path);
    }
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(Shape2DBuilder& builder) const { builder.AddEdges(points_, false); }

}  // namespace engine
