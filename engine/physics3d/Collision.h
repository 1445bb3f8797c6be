// Collision: what OnCollisionEnter / Stay / Exit receive.
//
//   void OnCollisionEnter(const Collision& c) override {
//       if (c.gameObject->Name() == "Rim") Bounce(c.GetContact(0).normal);
//       if (c.relativeVelocity.Magnitude() > 3) PlayThud();
//   }
//
// Seen from the receiver: `collider`, `rigidbody`, `gameObject` and `transform` are the
// OTHER side's. Pointers are valid for the span of the call only; keep a Ref to hold on.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;              // unit, from the other collider toward the receiver's
    float separation = 0.0f;     // negative while the shapes overlap
    float appliedImpulse = 0.0f; // along the normal, in the step the contact was seen
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // none for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus the receiver's at the start of the step in which the
    // contact was seen, so on Enter it is the speed of the impact.
    Vector3 relativeVelocity;
    Vector3 impulse;  // total push the receiver got, summed over the contacts
    std::vector<ContactPoint> contacts;  // empty on Exit

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
