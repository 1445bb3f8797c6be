// Physics2DWorld: the Box2D world of one engine lifetime, and the bookkeeping between it
// and the components. Game code uses Physics2D, Rigidbody2D and the colliders; this class
// is what they call.
//
// Lifetime: made on first use, it registers its FixedStep system; a new engine lifetime
// (Engine::Initialize) makes a new world with default settings.
//
// Each fixed step:
//   1. SyncTransforms: bodies and static colliders whose transform moved take the new pose,
//      colliders whose scale or place under their body changed rebuild their shapes;
//   2. Box2D steps (8 velocity, 3 position iterations);
//   3. dynamic bodies write their pose back to the transform;
//   4. touching pairs are gathered: collisions from Box2D's contacts, triggers by an
//      overlap test of every trigger's shapes (so kinematic and static triggers meet too);
//   5. the callbacks run, outside Box2D (ContactDispatch.h).
// Box2D never sees trigger pairs: the contact filter keeps sensors out of its contacts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactTracker.h"
#include "engine/physics2d/IgnoredPairs.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Shape2DBuilder.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2DWorld {
public:
    using Tracker = ContactTracker<Collider2D, ContactPoint2D, Vector2>;

    // The world of the current engine lifetime, made if needed.
    static Physics2DWorld& Get();
    // The world components are registered in, if any; never makes one (teardown paths).
    static Physics2DWorld* Existing();

    ~Physics2DWorld();

    // --- components ---
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // After a change of type, fixed rotation or colliders: mass and sleep state anew.
    void RefreshBody(Rigidbody2D& body);

    // --- stepping ---
    void Step(float deltaSeconds);
    void SyncTransforms();
    void SyncIfAutomatic();
    bool autoSimulation = true;
    bool autoSyncTransforms = true;

    // --- settings ---
    Vector2 Gravity() const;
    void SetGravity(const Vector2& gravity);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    LayerCollisionMatrix& Layers() { return layers_; }
    void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    // Layers, ignored pairs and "never two static bodies": whether a and b may meet.
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // --- queries (results sorted by world z, nearest the camera first, then creation) ---
    void OverlapPoint(const Vector2& point, LayerMask mask, std::vector<Collider2D*>& out);
    // Every collider whose shapes overlap the query shape(s), given in world space.
    void OverlapShapes(const std::function<void(Shape2DBuilder&)>& describe, LayerMask mask,
                       std::vector<Collider2D*>& out);
    // Every other collider whose shapes overlap those of `collider` where it is now.
    void OverlapCollider(const Collider2D& collider, LayerMask mask, std::vector<Collider2D*>& out);
    // Hits sorted by distance, then creation order; at most one per collider.
    void Raycast(const Vector2& origin, const Vector2& direction, float distance, LayerMask mask,
                 std::vector<RaycastHit2D>& out);

    const Tracker& Contacts() const { return tracker_; }
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }

private:
    template <typename, typename, typename>
    friend class WorldLifetime;
    Physics2DWorld();
    // Lets go of every component (for the world of the next engine lifetime).
    void HandOver(std::vector<Ref<Collider2D>>& colliders, std::vector<Ref<Rigidbody2D>>& bodies);
    static void SortByDepth(std::vector<Collider2D*>& colliders);

    Rigidbody2D* FindBodyFor(const Collider2D& collider) const;
    void Attach(Collider2D& collider, Rigidbody2D* body);
    void Detach(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    b2Body* BodyOf(const Collider2D& collider) const;
    Affine2D ColliderToBody(const Collider2D& collider) const;
    void WakeAround(const Collider2D& collider);
    // Whether a rigidbody's body is dynamic (dynamicOnly) or not static.
    bool AnyBodyOfType(bool dynamicOnly) const;
    bool Accepts(const Collider2D& collider, LayerMask mask) const;
    void GatherContacts();
    void GatherTriggers();
    void WriteBack(Rigidbody2D& body);

    class Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    LayerCollisionMatrix layers_;
    IgnoredPairs ignoredPairs_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> triggers_;  // rebuilt each step from colliders_
    Tracker tracker_;
    std::vector<Tracker::Event> events_;
    bool stepping_ = false;
    // The transform change count when SyncTransforms last walked (see the 3D world's).
    std::uint64_t syncedAtChange_ = ~std::uint64_t{0};
};

}  // namespace engine
