// RaycastHit: one hit of a 3D ray or shape cast.
//
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 50.0f)) Select(hit.collider->GetGameObject(), hit.point);
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;  // none: nothing was hit
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
