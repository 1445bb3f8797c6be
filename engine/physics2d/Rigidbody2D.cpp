/*
 * Holds a body's settings in plain fields and mirrors them onto a b2Body while body_ is set.
 * OnEnable and OnDisable enter and leave through Physics2DWorld. Setters store the value first,
 * then push it to the live body; mass, type and constraint changes also go through RefreshBody.
 * Angles are degrees here and radians in Box2D, so they are converted at each crossing.
 * SetPosition and SetRotation write transform and body together, while MovePosition and
 * MoveRotation only leave a target for the world.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
namespace {

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

}  // namespace

// Uses Existing() rather than Get() because teardown must not bring a world into being; a null
// result means there is nothing to leave.
Rigidbody2D::~Rigidbody2D() {
    if (body_ != nullptr) {
        if (Physics2DWorld* world = Physics2DWorld::Existing()) world->RemoveBody(*this);
    }
}

void Rigidbody2D::OnEnable() { Physics2DWorld::Get().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (Physics2DWorld* world = Physics2DWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (body_ == nullptr) return;
    body_->SetType(ToB2(type));
    body_->SetAwake(type != RigidbodyType2D::Static);
    // Box2D's SetType recomputes the mass from the fixtures' densities, so the refresh has to come
    // after it.
    Physics2DWorld::Get().RefreshBody(*this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // Disabling keeps the b2Body, so body_ stays set and the other setters still reach it.
    if (body_ != nullptr) body_->SetEnabled(simulated);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives. The previous mass stays in force.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody2D of '" + GetGameObject().Name() + "': mass must be positive, got " +
                   std::to_string(mass));
        return;
    }
    mass_ = mass;
    if (body_ != nullptr) Physics2DWorld::Get().RefreshBody(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->SetGravityScale(scale);
        // Box2D does not integrate sleeping bodies, so one resting at scale 0 would keep hanging
        // there after gravity is turned back on.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // fmax returns the other argument when one is NaN, so both NaN and negative drag end up as 0.
    drag_ = std::fmax(drag, 0.0f);
    if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::fmax(drag, 0.0f);
    if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

Vector2 Rigidbody2D::Velocity() const {
    if (body_ == nullptr) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    if (!Finite(velocity)) return;
    pendingVelocity_ = velocity;
    if (body_ != nullptr && body_->GetType() != b2_staticBody) {
        body_->SetLinearVelocity(ToB2(velocity));
        // Setting zero leaves a sleeping body asleep; any other velocity needs it awake to produce
        // motion.
        if (velocity.SqrMagnitude() > 0.0f) body_->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_ != nullptr && body_->GetType() != b2_staticBody) {
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
        if (degreesPerSecond != 0.0f) body_->SetAwake(true);
    }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (body_ == nullptr) return;
    // FreezeRotation() reads constraints_, so the field must be assigned first. Box2D has a switch
    // for rotation only; frozen axes are held through frozenPosition_ instead.
    body_->SetFixedRotation(FreezeRotation());
    Physics2DWorld::Get().RefreshBody(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Touches the rotation bit alone: clearing it from FreezeAll (7) leaves 3, which is
    // FreezePosition.
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    if (body_ == nullptr) return;
    Physics2DWorld& world = Physics2DWorld::Get();
    // Loops over a copy so that a rebuild which edits colliders_ cannot invalidate the iteration.
    const std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) world.RebuildCollider(*c);
}

Vector2 Rigidbody2D::Position() const {
    if (body_ == nullptr) return Vector2(GetTransform().Position());
    return {body_->GetPosition().x, body_->GetPosition().y};
}

void Rigidbody2D::SetPosition(const Vector2& position) {
    if (!Finite(position)) return;
    Transform& t = GetTransform();
    t.SetPosition({position.x, position.y, t.Position().z});
    if (body_ != nullptr) {
        body_->SetTransform(ToB2(position), body_->GetAngle());
        body_->SetAwake(true);
        // Marks this transform version as already matching the body. It must be read after the
        // write above, or the stored version would be out of date.
        syncedVersion_ = t.Version();
    }
}

// The body's angle is not wrapped, but the transform's is: a turn to 370 degrees reads 370 with a
// body and 10 without one, where the angle of the rotated x axis is taken.
float Rigidbody2D::Rotation() const {
    if (body_ != nullptr) return body_->GetAngle() * Mathf::Rad2Deg;
    const Vector3 right = GetTransform().Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    const float turn = degrees - Rotation();
    Transform& t = GetTransform();
    // Applies only the difference, about world z, so any tilt around the other axes survives.
    // Going from 30 to 90 degrees turns by 60; Rotation() has to be read before the transform
    // changes.
    t.SetRotation(Quaternion::AngleAxis(turn, Vector3::Forward()) * t.Rotation());
    if (body_ != nullptr) {
        body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
        body_->SetAwake(true);
        syncedVersion_ = t.Version();
    }
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    // The last call before a step wins, and a non-finite position leaves an earlier target in
    // place.
    if (Finite(position)) moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (std::isfinite(degrees)) rotateTarget_ = degrees;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    // Unlike velocities, forces are not kept for later: without a dynamic body in the world they
    // are dropped.
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody || !Finite(force)) return;
    if (mode == ForceMode2D::Impulse) {
        // For a mass of 2, an impulse of 6 adds 3 m/s at once, while a force of 6 over a 0.02 s
        // step adds 0.06 m/s. The flag wakes the body.
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(const Vector2& force, ForceMode2D mode) {
    if (body_ == nullptr) return;
    // Turns the force from body axes to world axes: at 90 degrees, (1, 0) becomes (0, 1). AddForce
    // then does the type and finiteness checks.
    const b2Vec2 world = body_->GetWorldVector(ToB2(force));
    AddForce({world.x, world.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode) {
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody || !Finite(force) || !Finite(worldPoint)) return;
    if (mode == ForceMode2D::Impulse) {
        // A point away from the centre of mass also spins the body: (0, 2) applied 3 units to its
        // right gives an angular impulse of 6.
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

// False without a body, so IsSleeping() reports true while out of the world.
bool Rigidbody2D::IsAwake() const { return body_ != nullptr && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
    // Box2D clears velocities and pending forces on falling asleep, so a later WakeUp does not
    // resume the old motion.
    if (body_ != nullptr) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_ != nullptr) body_->SetAwake(true);
}

}  // namespace engine
