/*
 * Holds the settings shared by the 2D colliders and ties each collider to the physics world.
 * Enabling hands the collider to the world and disabling takes it out; in between, a changed
 * setting is stored first and then ShapeChanged asks the world to rebuild. The queries read the
 * fixtures the world made, so GetBounds and OverlapPoint let it sync before they look.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/IgnoredPairs.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {
Collider2D::Collider2D() : serial_(NextColliderSerial()) {}

Collider2D::~Collider2D() {
    if (inWorld_) {
        if (Physics2DWorld* world = Physics2DWorld::Existing()) world->RemoveCollider(*this);
    }
}

void Collider2D::OnEnable() { Physics2DWorld::Get().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (Physics2DWorld* world = Physics2DWorld::Existing()) world->RemoveCollider(*this);
}

// Out of the world this does nothing: the new setting just waits in its field until the collider
// is added.
void Collider2D::ShapeChanged() {
    if (!inWorld_) return;
    if (Physics2DWorld* world = Physics2DWorld::Existing()) world->RebuildCollider(*this);
}

void Collider2D::SetOffset(const Vector2& offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    material_ = material;
    ShapeChanged();
}

Bounds Collider2D::GetBounds() const {
    // Must run before fixtures_ is read, since a sync may move or rebuild the shapes.
    if (inWorld_) Physics2DWorld::Get().SyncIfAutomatic();
    const Vector3 position = GetTransform().Position();
    if (fixtures_.empty()) return Bounds(position, Vector3::Zero());
    b2AABB box;
    // Starts inside out, so the first Combine yields exactly that part's box.
    box.lowerBound.Set(Mathf::Infinity, Mathf::Infinity);
    box.upperBound.Set(-Mathf::Infinity, -Mathf::Infinity);
    for (const b2Fixture* fixture : fixtures_) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB part;
            shape->ComputeAABB(&part, fixture->GetBody()->GetTransform(), child);
            if (shape->GetType() == b2Shape::e_polygon) {
                // Box2D pads polygons with a thin skin; the bounds are those of the outline.
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                // With a skin of 0.01, a lower edge computed at -0.51 goes back to -0.5.
                part.lowerBound += skin;
                part.upperBound -= skin;
            }
            box.Combine(part);
        }
    }
    Bounds bounds;
    bounds.SetMinMax({box.lowerBound.x, box.lowerBound.y, position.z}, {box.upperBound.x, box.upperBound.y, position.z});
    return bounds;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!inWorld_) return false;
    Physics2DWorld::Get().SyncIfAutomatic();
    for (const b2Fixture* fixture : fixtures_) {
        if (fixture->TestPoint(b2Vec2(point.x, point.y))) return true;
    }
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    const Physics2DWorld* world = Physics2DWorld::Existing();
    // No sync here: the answer comes from the recorded contacts, so a move since the last step
    // does not show.
    return inWorld_ && other.inWorld_ && world != nullptr && world->Contacts().IsTouching(*this, other);
}

}  // namespace engine
