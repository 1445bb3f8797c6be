/*
 * Backs the component's mass, velocity, constraint, force and sleep calls with a Bullet rigid body
 * reached through `proxy_`. Enabling the component hands it to Physics3DWorld and disabling takes
 * it out again. Setters store their value in a member and, while Simulating() holds, also pass it
 * to Bullet or ask the world to refresh the body. Getters read Bullet while simulating and
 * otherwise fall back to the stored velocities or the transform. Forces have no such store:
 * outside simulation, or on a kinematic body, they are dropped.
 */
#include "engine/physics3d/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::Rigidbody() = default;

// Uses Existing() because Get() would make a world if none were left, just to remove a body from
// it.
Rigidbody::~Rigidbody() {
    if (proxy_ != nullptr) {
        if (Physics3DWorld* world = Physics3DWorld::Existing()) world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() { Physics3DWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (Physics3DWorld* world = Physics3DWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
    // with zero and negatives. A rejected mass leaves the old one in force.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody of '" + GetGameObject().Name() + "': mass must be positive, got " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    if (Simulating()) Physics3DWorld::Get().RefreshBody(*this);
}

// fmax returns the other operand when one is NaN, so a NaN drag becomes 0, as a negative one does.
void Rigidbody::SetDrag(float drag) { drag_ = std::fmax(0.0f, drag); }

void Rigidbody::SetSleepThreshold(float energy) {
    if (!(energy >= 0.0f) || !std::isfinite(energy)) return;
    // Turns energy per unit mass into the speed that carries it, from e = v²/2: an energy of 0.005
    // gives sqrt(0.01) = 0.1.
    sleepSpeed_ = std::sqrt(2.0f * energy);
    if (Simulating()) Physics3DWorld::ApplySleepThreshold(*this);
}
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::fmax(0.0f, drag); }

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (!Simulating()) return;
    btRigidBody& rigid = *proxy_->Rigid();
    rigid.setGravity(use && !isKinematic_ ? ToBt(Physics3DWorld::Get().Gravity()) : btVector3(0, 0, 0));
    // A sleeping body is not integrated, so without the wake it would hang in place after gravity
    // is switched on.
    rigid.activate(true);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (Simulating()) Physics3DWorld::Get().RefreshBody(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (!Simulating()) return;
    // Pairs Bullet already holds were filtered under the old setting; dropping them makes the new
    // one count for objects already touching.
    Physics3DWorld::Get().Refilter(*this);
}

Vector3 Rigidbody::Velocity() const {
    return Simulating() ? FromBt(proxy_->Rigid()->getLinearVelocity()) : pendingVelocity_;
}

// The request is remembered even when it can't be applied, so Velocity() returns it while the body
// is not simulated. A kinematic body in simulation still reports Bullet's own value.
void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) return;
    pendingVelocity_ = velocity;
    if (!Simulating() || isKinematic_) return;
    btRigidBody& rigid = *proxy_->Rigid();
    // The linear factor is multiplied per axis, so a frozen axis gets no speed: (3, 2, 0) with
    // factor (1, 0, 1) becomes (3, 0, 0).
    rigid.setLinearVelocity(ToBt(velocity) * rigid.getLinearFactor());
    // Setting zero doesn't wake a sleeping body, so code that clears the velocity every frame lets
    // it rest.
    if (velocity.SqrMagnitude() > 0.0f) rigid.activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return Simulating() ? FromBt(proxy_->Rigid()->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (!Finite(radiansPerSecond)) return;
    pendingAngularVelocity_ = radiansPerSecond;
    if (!Simulating() || isKinematic_) return;
    btRigidBody& rigid = *proxy_->Rigid();
    rigid.setAngularVelocity(ToBt(radiansPerSecond) * rigid.getAngularFactor());
    if (radiansPerSecond.SqrMagnitude() > 0.0f) rigid.activate(true);
}

void Rigidbody::SetMaxLinearVelocity(float speed) { maxLinearVelocity_ = std::fmax(0.0f, speed); }
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::fmax(0.0f, radiansPerSecond); }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (!Simulating()) return;
    // Comes before the velocities are written back, since those setters multiply by the factors
    // the Bullet body has at that moment.
    Physics3DWorld::Get().RefreshBody(*this);
    // Frozen axes stop at once rather than coasting on.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Touches the rotation bits only; frozen position axes stay as they were.
    SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::Position() const {
    if (!Simulating()) return GetTransform().Position();
    return FromBt(Physics3DWorld::ObjectPose(*proxy_).getOrigin());
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Finite(position)) return;
    GetTransform().SetPosition(position);
    if (Simulating()) {
        // Rotation() reads the simulated pose here, so a position change keeps the body's current
        // orientation.
        Physics3DWorld::Get().Teleport(*this, position, Rotation());
        // Read after the transform write above, so the stored version already covers that write.
        syncedVersion_ = GetTransform().Version();
    }
}

Quaternion Rigidbody::Rotation() const {
    if (!Simulating()) return GetTransform().Rotation();
    return FromBt(Physics3DWorld::ObjectPose(*proxy_).getRotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
    if (Simulating()) {
        Physics3DWorld::Get().Teleport(*this, Position(), rotation.Normalized());
        syncedVersion_ = GetTransform().Version();
    }
}

// Only records a target; neither the transform nor the Bullet body moves here, and a later call
// replaces an earlier target.
void Rigidbody::MovePosition(const Vector3& position) {
    if (Finite(position)) moveTarget_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) { rotateTarget_ = rotation.Normalized(); }

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (!Simulating()) return GetTransform().Position();
    // The proxy's origin sits at the centre of mass, so no offset is needed, unlike in Position().
    return FromBt(proxy_->object->getWorldTransform().getOrigin());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Simulating() || isKinematic_ || !Finite(force)) return;
    btRigidBody& rigid = *proxy_->Rigid();
    switch (mode) {
        case ForceMode::Force: rigid.applyCentralForce(ToBt(force)); break;
        // Summed in a member instead of being given to Bullet as a force, so the mass plays no
        // part here.
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: rigid.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, bypassing mass, and so has to apply the linear factor
            // itself.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force) * rigid.getLinearFactor());
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!Simulating() || isKinematic_ || !Finite(force) || !Finite(position)) return;
    btRigidBody& rigid = *proxy_->Rigid();
    // Bullet expects the lever arm relative to the centre of mass, in world axes, not a world
    // position.
    const btVector3 arm = ToBt(position) - rigid.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: rigid.applyForce(ToBt(force), arm); break;
        case ForceMode::Impulse: rigid.applyImpulse(ToBt(force), arm); break;
        case ForceMode::Acceleration: rigid.applyForce(ToBt(force * mass_), arm); break;
        // Scaling by mass cancels Bullet's division by it: a change of 3 on mass 4 is an impulse
        // of 12, which yields 3 again. The spin still depends on the inertia.
        case ForceMode::VelocityChange: rigid.applyImpulse(ToBt(force * mass_), arm); break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Simulating() || isKinematic_ || !Finite(torque)) return;
    btRigidBody& rigid = *proxy_->Rigid();
    switch (mode) {
        case ForceMode::Force: rigid.applyTorque(ToBt(torque)); break;
        case ForceMode::Impulse: rigid.applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
        case ForceMode::VelocityChange:
            // The torque is taken as radians per second here, so inertia has no influence.
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque) * rigid.getAngularFactor());
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !Finite(position)) return;
    const Vector3 center = WorldCenterOfMass();
    // Lowering the origin tilts the push upwards, and it also lengthens the distance used for
    // range and falloff below.
    const Vector3 origin = position - Vector3::Up() * upwardsModifier;
    const Vector3 away = center - origin;
    const float distance = away.Magnitude();
    if (radius > 0.0f && distance > radius) return;
    // Falls linearly to 0 at the radius; a radius of 0 or less means unlimited range at full
    // force. With a centre 2 above the lowered origin, radius 4 and force 10, the falloff is 0.5
    // and the push is 5 upwards.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // At the very centre there is no direction to normalise, so the push goes straight up instead
    // of dividing by about zero.
    const Vector3 direction = distance > 1e-5f ? away / distance : Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return Simulating() && !isKinematic_ && proxy_->Rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!Simulating() || isKinematic_) return;
    btRigidBody& rigid = *proxy_->Rigid();
    // Velocities are cleared first, so a later wake starts from rest instead of resuming the old
    // motion.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The `true` forces activation, which Bullet otherwise skips for static and kinematic objects.
    if (Simulating()) proxy_->Rigid()->activate(true);
}

}  // namespace engine
