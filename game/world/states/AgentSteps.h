// Steps the creature's and the puppy's states share, for either host (AnimalBehaviour,
// PuppyBehaviour): letting a carried body go, settling a tumbled one upright, the
// finger's edge pan and follow while carried.
#pragma once

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Rigidbody.h"

namespace StateMachine::AnimalStateBehaviours::agent_steps {

// Back under physics after being carried or moved, its speed capped.
template <class Host>
void ReleaseBody(Host& host) {
    if (!host.rb) return;
    host.rb->SetIsKinematic(false);
    host.rb->SetDetectCollisions(true);
    host.rb->SetUseGravity(true);
    host.rb->SetMass(host.defaultMass);
    host.rb->SetVelocity(engine::Vector3::ClampMagnitude(host.rb->Velocity(), host.maxThrowVelocity));
}

// One physics step of a tumbled body: once nearly still it turns upright, and when its
// signed angle to upright is below 1 degree it stands and walks on.
template <class Host>
void SettleUpright(Host& host) {
    if (!host.rb || host.rb->Velocity().Magnitude() > 0.02f) return;
    host.rb->SetAngularVelocity(engine::Vector3::Zero());
    engine::Transform& transform = host.GetTransform();
    engine::Vector3 angles = transform.EulerAngles();
    angles.z = engine::Mathf::SmoothDampAngle(angles.z, 0.0f, host.rotVal, 0.01f, engine::Mathf::Infinity,
                                              engine::Time::FixedDeltaTime());
    transform.SetEulerAngles(angles);
    if (engine::Mathf::DeltaAngle(angles.z, 0.0f) >= 1.0f) return;
    host.DisableRotation();
    transform.SetRotation(engine::Quaternion::Identity());
    host.rb->SetRotation(engine::Quaternion::Identity());
    host.SetWalkstate();
}

// The carried body hangs 0.5 below the finger: velocity 20 x the way there, depth kept.
template <class Host>
void FollowFinger(Host& host) {
    const auto touch = host.touch();
    if (!touch || !host.rb) return;
    const engine::Vector3 here = host.GetTransform().Position();
    host.rb->SetVelocity({20.0f * (touch->pos.x - here.x), 20.0f * ((touch->pos.y - 0.5f) - here.y), 0.0f});
}

}  // namespace StateMachine::AnimalStateBehaviours::agent_steps
