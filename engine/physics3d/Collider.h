// Collider: the base of the 3D collider shapes (BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider), simulated by Bullet.
//
//   auto* sphere = go->AddComponent<SphereCollider>();
//   sphere->SetRadius(0.5f);
//   sphere->SetCenter({0, 0.5f, 0});
//   sphere->SetIsTrigger(true);      // OnTriggerEnter/Stay/Exit, pushes nothing
//   sphere->SetMaterial(PhysicMaterial{.bounciness = 0.8f});
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it; without
// one it is static and follows its transform. Sizes are in the collider's own space and
// grow with the transform's scale. Contacts raise the callbacks on every behaviour of the
// collider's object and, when its body sits on a parent, of the body's object too.
// Pairs are never reported between two static colliders, between colliders of one body, or
// (for solid pairs) when neither side is a dynamic body.
// A body's colliders collide by the layer of the body's object.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct Proxy3D;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The collider's material; none uses the default (friction 0.6, no bounce).
    const std::optional<PhysicMaterial>& Material() const { return material_; }
    void SetMaterial(std::optional<PhysicMaterial> material);
    PhysicMaterial EffectiveMaterial() const { return material_.value_or(PhysicMaterial{}); }

    Rigidbody* AttachedRigidbody() const { return attached_; }
    // The world box around the shape (zero size at the transform while out of the world).
    Bounds GetBounds() const;
    bool HasShape() const { return shape_ != nullptr; }

    // Creation order: queries and callbacks use it to break ties the same way every run.
    std::uint32_t Serial() const { return serial_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider();
    // The shape for the current settings at `scale` (the transform's lossy scale), around
    // the shape's own centre; none (after logging why) for settings that make no shape.
    // `onDynamicBody`: the shape must be solid (a dynamic body cannot carry a hollow mesh).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onDynamicBody) const = 0;
    // Call after a change to what CreateShape makes.
    void ShapeChanged();

private:
    friend class Physics3DWorld;

    bool isTrigger_ = false;
    Vector3 center_;
    std::optional<PhysicMaterial> material_;
    std::uint32_t serial_;

    // --- world state ---
    bool inWorld_ = false;
    Rigidbody* attached_ = nullptr;
    std::unique_ptr<Proxy3D> ownProxy_;  // static colliders and triggers
    Proxy3D* proxy_ = nullptr;           // the proxy the shape is in
    std::unique_ptr<btCollisionShape> shape_;
    std::uint64_t syncedVersion_ = 0;
    Transform* syncedParent_ = nullptr;
    // Where the shape sits in its anchor's frame (the body's object, or the collider's own).
    Vector3 relativePosition_;
    Quaternion relativeRotation_;
    Vector3 builtScale_;
    int worldIndex_ = -1;
};

}  // namespace engine
