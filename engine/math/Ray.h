// Ray: a half-line from an origin along a direction (kept normalised), as given by
// Camera::ScreenPointToRay for picking.
//
//   Ray ray = camera->ScreenPointToRay(touchPosition);
//   Vector3 p = ray.GetPoint(10.0f);                 // 10 units along the ray
//   float distance;
//   if (bounds.IntersectRay(ray.origin, ray.direction, distance)) { ... }
#pragma once

#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    friend std::ostream& operator<<(std::ostream& out, const Ray& r) {
        return out << "Origin: " << r.origin << ", Dir: " << r.direction;
    }
};

}  // namespace engine
