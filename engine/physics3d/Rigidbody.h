// Rigidbody: puts an object's 3D colliders (its own and its children's) under the Bullet
// simulation. Units are metres, kilograms and seconds; angular velocity is radians/second.
//
//   auto* body = go->AddComponent<Rigidbody>();
//   go->AddComponent<SphereCollider>()->SetRadius(0.5f);
//   body->SetConstraints(RigidbodyConstraints::FreezeRotation);
//   body->AddForce({0, 5, 0}, ForceMode::Impulse);
//   body->AddExplosionForce(500, rimPosition, 5);
//   body->SetIsKinematic(true);
//   body->MovePosition(target);          // kinematic: swept there in the next step
//
// Dynamic bodies write their pose back to the transform after each step; kinematic ones
// follow their transform (moving it teleports them) or MovePosition/MoveRotation, which
// sweep them over one step so they push dynamic bodies and trigger along the way.
// Constraints freeze world axes. Disabling the component (or its object) takes the body
// out of the world; its colliders then stand as static ones. Values set while out of the
// world are kept and applied when it enters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/FlagEnum.h"

namespace engine {

class Collider;
struct Proxy3D;

enum class ForceMode {
    Force,           // N, spread over the next step
    Acceleration,    // m/s², spread over the next step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
template <>
struct IsFlagEnum<RigidbodyConstraints> : std::true_type {};

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping: v *= 1 / (1 + dt * drag) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Off: the body's colliders touch nothing (triggers included) until it is on again.
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // Speed limits applied each step.
    float MaxLinearVelocity() const { return maxLinearVelocity_; }
    void SetMaxLinearVelocity(float speed);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool FreezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // Poses are written at the fixed steps; the setting is kept for callers that read it.
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    // The object's pose as the body holds it (the transform's until the body is in the world).
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // The centre of mass in world space (the middle of the colliders).
    Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (0: no
    // fall-off); `upwardsModifier` lowers the centre of the blast to lift the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    // The kinetic energy per unit of mass (0.5 v^2, in m^2/s^2) below which the body, left
    // so for two seconds, sleeps: DEFAULT_SLEEP_THRESHOLD is a speed of 0.1 m/s. A pile of
    // bouncing balls comes to rest only under a higher one.
    static constexpr float DEFAULT_SLEEP_THRESHOLD = 0.005f;
    float SleepThreshold() const { return 0.5f * sleepSpeed_ * sleepSpeed_; }
    void SetSleepThreshold(float energy);

    int AttachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Rigidbody();

private:
    friend class GameObject;
    friend class Physics3DWorld;

    bool Simulating() const { return proxy_ != nullptr; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float sleepSpeed_ = 0.1f;  // the sleep threshold as a speed (m/s)
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    float maxLinearVelocity_ = 1e16f;
    float maxAngularVelocity_ = 50.0f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;

    // --- world state ---
    std::unique_ptr<Proxy3D> proxy_;
    std::vector<Collider*> colliders_;  // solid ones in the body's shape, triggers that follow it
    std::uint64_t syncedVersion_ = 0;
    std::optional<Vector3> moveTarget_;
    std::optional<Quaternion> rotateTarget_;
    Vector3 pendingAcceleration_;         // linear, m/s², for the next step
    Vector3 pendingAngularAcceleration_;  // rad/s², for the next step
    Vector3 stepStartVelocity_;
    Vector3 frozenPosition_;
    int worldIndex_ = -1;
};

}  // namespace engine
