// SpringJoint: pulls a connected rigid body toward the joint's object with a damped spring,
// one force each fixed step. Only the connected body is moved; the joint's own object is
// usually carried by code (a finger's drag point).
//
//   auto* joint = hand->AddComponent<SpringJoint>();
//   joint->spring = 50; joint->damper = 5;
//   joint->connectedBody = ball;           // nullptr lets it go
//
// Force = spring x (anchor - body position) - damper x body velocity, where the anchor is the
// joint object's world position plus `anchor` (in its local axes). Within minDistance ..
// maxDistance of the anchor the spring is slack (both 0 by default: always taut).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

class SpringJoint : public Behaviour {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;

    Vector3 WorldAnchor() const;
    // The force the spring puts on the connected body now (zero without one).
    Vector3 CurrentForce() const;

    void FixedUpdate() override;
};

}  // namespace engine
