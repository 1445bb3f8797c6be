// Collider2D: the base of the 2D collider shapes (BoxCollider2D, CircleCollider2D,
// CapsuleCollider2D, PolygonCollider2D, EdgeCollider2D).
//
//   auto* box = go->AddComponent<BoxCollider2D>();
//   box->SetSize({2, 1});
//   box->SetOffset({0, 0.5f});
//   box->SetIsTrigger(true);        // reports OnTriggerEnter2D/Stay2D/Exit2D, pushes nothing
//   box->SetEnabled(false);         // out of the world until enabled again
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or above it; without
// one it is static and follows its transform (moving the transform moves it, scaling it
// scales the shape). Shapes are given in the collider's own space: first the offset, then
// the transform's scale, rotation and position.
//
// Contacts raise the callbacks on every behaviour of the collider's object and, when its
// body sits on a parent object, on the parent's behaviours too (see ContactDispatch.h).
// Pairs are never reported between two static colliders, nor between colliders of one body.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Shape2DBuilder.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Mass per square unit; a body's mass is spread over its colliders by density.
    float Density() const { return density_; }
    void SetDensity(float density);
    const std::optional<PhysicsMaterial2D>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> material);

    // The body this collider belongs to, or none when it is static.
    Rigidbody2D* AttachedRigidbody() const { return attached_; }
    // The world box around the shapes (zero size at the transform while out of the world).
    Bounds GetBounds() const;
    bool OverlapPoint(const Vector2& point) const;
    // Whether the two touch (or overlap, for triggers) as of the last step.
    bool IsTouching(const Collider2D& other) const;
    // Shapes the collider made out of its settings (0 for a degenerate one).
    int ShapeCount() const { return static_cast<int>(fixtures_.size()); }

    // Creation order: queries and callbacks use it to break ties the same way every run.
    std::uint32_t Serial() const { return serial_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D();
    // Adds the shapes, in the collider's own space before the offset.
    virtual void BuildShapes(Shape2DBuilder& builder) const = 0;
    // Call after a change to what BuildShapes makes.
    void ShapeChanged();

private:
    friend class Physics2DWorld;
    friend class Shape2DBuilder;

    Vector2 offset_;
    bool isTrigger_ = false;
    float density_ = 1.0f;
    std::optional<PhysicsMaterial2D> material_;
    std::uint32_t serial_;

    // --- world state ---
    bool inWorld_ = false;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::uint64_t syncedVersion_ = 0;
    Transform* syncedParent_ = nullptr;
    Affine2D bodyRelative_;  // the transform-to-body map the shapes were built with
    int worldIndex_ = -1;
};

}  // namespace engine
