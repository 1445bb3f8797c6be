// Bounds: an axis-aligned box given by its center and extents (half its size).
//
//   Bounds box{center, Vector3{2, 2, 2}};                 // from center and full size
//   box.Encapsulate(point);
//   float distance;
//   if (box.IntersectRay(origin, direction, distance)) { ... }
//
// Contains and Intersects include the faces.
// Hand-written: a plain value type sized to this layer's vectors.
#pragma once

#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center(center), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Grows the box just enough to hold the point or the other box.
    constexpr void Encapsulate(const Vector3& point) {
        GrowAxis(center.x, extents.x, point.x);
        GrowAxis(center.y, extents.y, point.y);
        GrowAxis(center.z, extents.z, point.z);
    }
    void Encapsulate(const Bounds& other);
    // Adds amount to the size along every axis (half of it on each side).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    // Whether the ray (origin + t * direction, t >= 0) hits the box; distance is along
    // the ray in units of |direction| to where it enters, negative when it starts inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
    bool IntersectRay(const Vector3& origin, const Vector3& direction) const {
        float ignored;
        return IntersectRay(origin, direction, ignored);
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
        return out << "Center: " << b.center << ", Extents: " << b.extents;
    }

private:
    // One axis of Encapsulate, in the steps of Min, Max and SetMinMax (a hot path: boxes
    // around every creature's attachments are grown corner by corner each frame).
    static constexpr void GrowAxis(float& center, float& extent, float point) {
        const float low = center - extent;
        const float high = center + extent;
        const float min = low < point ? low : point;
        const float max = high > point ? high : point;
        extent = (max - min) * 0.5f;
        center = min + extent;
    }
};

}  // namespace engine
