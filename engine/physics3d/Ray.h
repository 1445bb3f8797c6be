// Ray: a half-line from an origin along a unit direction, for 3D ray casts.
//
//   Ray ray{camera.position, Vector3::Forward()};
//   Vector3 p = ray.GetPoint(5.0f);            // 5 units along
//   if (Physics::Raycast(ray, hit, 100.0f)) { ... }
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length (zero when given a zero vector)

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
