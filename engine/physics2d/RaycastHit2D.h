// RaycastHit2D: one hit of a 2D ray cast (Physics2D::Raycast, RaycastAll).
//
//   if (RaycastHit2D hit = Physics2D::Raycast(origin, Vector2::Down(), 5.0f)) {
//       Land(hit.point, hit.normal, hit.collider->GetGameObject());
//   }
//
// A ray that starts inside a collider hits it at distance 0, with the normal against the
// ray (unless Physics2D::SetQueriesStartInColliders(false)).
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // none: nothing was hit
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
