/*
 * Answers containment, overlap, distance and ray queries by turning center and extents into low
 * and high corners. Contains and SqrDistance both build on ClosestPoint, which clamps each axis.
 * Extents must not be negative there, since std::clamp needs its low bound not to exceed the high
 * one.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Bounds::Contains(const Vector3& point) const { return ClosestPoint(point) == point; }

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    for (int i = 0; i < 3; ++i) {
        // A gap on one axis is enough to separate the boxes.
        if (aMin[i] > bMax[i] || bMin[i] > aMax[i]) return false;
    }
    return true;
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

// extents is half the size: amount 2 turns size 4 into 6.
void Bounds::Expand(float amount) { extents += Vector3::One() * (amount * 0.5f); }
void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = Min(), hi = Max();
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
            std::clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    // Slab test: intersect the ray's parameter range with each axis' pair of planes.
    const Vector3 lo = Min(), hi = Max();
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes only has to start between them; dividing could give 0/0.
        if (direction[i] == 0.0f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / direction[i];
        float t1 = (hi[i] - origin[i]) / direction[i];
        // A negative direction meets the high plane first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    // A zero direction skips every axis and leaves enter infinite, so 0 is reported.
    distance = std::isfinite(enter) ? enter : 0.0f;
    return true;
}

}  // namespace engine
