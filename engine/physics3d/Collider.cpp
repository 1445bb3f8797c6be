/*
 * Ties a collider's life to the Physics3DWorld: enabling adds it, disabling or destroying removes
 * it, and a setting that alters the built shape or its place asks the world to rebuild it. The
 * world is a friend and fills in the proxy and shape that GetBounds reads.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics2d/IgnoredPairs.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {
Collider::Collider() : serial_(NextColliderSerial()) {}

// A collider destroyed while still in the world must be taken out here, or the world would be left
// with a dangling pointer.
Collider::~Collider() {
    if (inWorld_) {
        if (Physics3DWorld* world = Physics3DWorld::Existing()) world->RemoveCollider(*this);
    }
}

void Collider::OnEnable() { Physics3DWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (Physics3DWorld* world = Physics3DWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Out of the world the new setting just waits in its field.
    if (!inWorld_) return;
    if (Physics3DWorld* world = Physics3DWorld::Existing()) world->RebuildCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(std::optional<PhysicMaterial> material) {
    // Mixed into each new contact point: nothing to rebuild.
    material_ = material;
}

Bounds Collider::GetBounds() const {
    if (inWorld_) Physics3DWorld::Get().SyncIfAutomatic();
    const Vector3 position = GetTransform().Position();
    if (proxy_ == nullptr || !shape_) return Bounds(position, Vector3::Zero());
    const btCompoundShape& compound = *proxy_->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // The compound may hold other colliders' shapes too, so this one is found by pointer.
        if (compound.getChildShape(i) != shape_.get()) continue;
        const btTransform world = proxy_->object->getWorldTransform() * compound.getChildTransform(i);
        btVector3 min;
        btVector3 max;
        shape_->getAabb(world, min, max);
        Bounds bounds;
        bounds.SetMinMax(FromBt(min), FromBt(max));
        return bounds;
    }
    return Bounds(position, Vector3::Zero());
}

}  // namespace engine
