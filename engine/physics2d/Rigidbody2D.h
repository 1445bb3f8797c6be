// Rigidbody2D: puts an object's 2D colliders (its own and its children's) under the
// simulation, on Box2D. 1 world unit is 1 metre; angles are degrees, counter-clockwise.
//
//   auto* body = go->AddComponent<Rigidbody2D>();
//   go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
//   body->SetGravityScale(0);
//   body->AddForce({0, 5}, ForceMode2D::Impulse);
//   body->SetBodyType(RigidbodyType2D::Kinematic);
//   body->MovePosition({3, 1});                       // arrives in the next step
//
// Dynamic bodies write their pose back to the transform after each step (x, y and the
// rotation about z; the transform's z is kept). Kinematic and static bodies follow their
// transform: moving the transform teleports them, MovePosition/MoveRotation sweep them
// there over one step so that they push and trigger along the way.
// Disabling the component (or deactivating its object) takes the body out of the world;
// its colliders then stand as static colliders until it comes back.
// Values set while the body is out of the world are kept and applied when it enters.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/FlagEnum.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

enum class RigidbodyConstraints2D : std::uint8_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
template <>
struct IsFlagEnum<RigidbodyConstraints2D> : std::true_type {};

class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    // False: the body and its colliders take no part in the simulation or in queries.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping: v *= 1 / (1 + dt * drag) each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    RigidbodyConstraints2D Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool FreezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // Poses are written at the fixed steps; the setting is kept for callers that read it.
    RigidbodyInterpolation2D Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

    // The material of its colliders that have none of their own.
    const std::optional<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

    // The body's pose (the transform's x, y and z angle until the body is in the world).
    Vector2 Position() const;
    void SetPosition(const Vector2& position);
    float Rotation() const;
    void SetRotation(float degrees);
    void MovePosition(const Vector2& position);
    void MoveRotation(float degrees);

    // Force: a push spread over the next step (N). Impulse: an immediate change of momentum.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // Degrees-free: torque in N·m (Impulse: angular impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    // The colliders that belong to this body now.
    int AttachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Rigidbody2D() = default;

private:
    friend class GameObject;
    friend class Physics2DWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    std::optional<PhysicsMaterial2D> material_;
    // Velocities set while out of the world, applied when the body enters.
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;

    // --- world state ---
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedVersion_ = 0;
    std::optional<Vector2> moveTarget_;
    std::optional<float> rotateTarget_;
    Vector2 stepStartVelocity_;
    Vector2 frozenPosition_;  // where frozen axes are held through a step
    int worldIndex_ = -1;
};

}  // namespace engine
