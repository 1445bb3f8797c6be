/*
 * Each fixed step, the connected body's distance outside the slack range, less damping, becomes a
 * force on it unless it is kinematic.
 */
#include "engine/physics3d/SpringJoint.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

Vector3 SpringJoint::WorldAnchor() const { return GetTransform().TransformPoint(anchor); }

Vector3 SpringJoint::CurrentForce() const {
    Rigidbody* body = connectedBody.Get();
    if (body == nullptr) return {};
    const Vector3 offset = WorldAnchor() - body->Position();
    const float distance = offset.Magnitude();
    const float slackFrom = minDistance;
    // Keeps the range from inverting: minDistance 2 with maxDistance 0 makes both limits 2.
    const float slackTo = std::max(minDistance, maxDistance);
    Vector3 stretch;
    if (distance > slackTo && distance > 1e-6f) {
        stretch = offset * ((distance - slackTo) / distance);
    } else if (distance < slackFrom && distance > 1e-6f) {
        // The factor is negative, so the body is pushed away: distance 1 under minDistance 2 gives
        // -offset.
        stretch = offset * ((distance - slackFrom) / distance);
    }
    // Stretch is zero inside the slack range, but damping still acts there.
    return stretch * spring - body->Velocity() * damper;
}

void SpringJoint::FixedUpdate() {
    Rigidbody* body = connectedBody.Get();
    if (body == nullptr || body->IsKinematic()) return;
    body->AddForce(CurrentForce());
    body->WakeUp();
}

}  // namespace engine
