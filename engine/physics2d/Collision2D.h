// Collision2D: what OnCollisionEnter2D / Stay2D / Exit2D receive.
//
//   void OnCollisionEnter2D(const Collision2D& c) override {
//       if (c.gameObject->CompareTag("Bottom") && c.relativeVelocity.Magnitude() > 2) Land();
//       Vector2 n = c.GetContact(0).normal;      // points from the other body toward this one
//   }
//
// Seen from the receiver: `collider`, `rigidbody`, `gameObject` and `transform` are the
// OTHER side's, `otherCollider` and `otherRigidbody` the receiver's own. The pointers are
// valid for the span of the call only; keep a Ref to hold on to anything.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;           // unit, from the other collider toward the receiver's
    float separation = 0.0f;  // negative while the shapes overlap
    Collider2D* collider = nullptr;       // the other's
    Collider2D* otherCollider = nullptr;  // the receiver's
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // none for a static collider
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's at the start of the step in which the
    // contact was seen, so on Enter it is the speed of the impact.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty on Exit

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
