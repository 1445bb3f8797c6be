// Physics3DWorld: the Bullet worlds of one engine lifetime, and the bookkeeping between them
// and the components. There are two: proxies on a layer that meets no other layer live in a
// world of their own (see Space), the rest in the main one; queries look in both. Game code uses Physics, Rigidbody and the colliders; this is what
// they call.
//
// Lifetime: made on first use, it registers its FixedStep system; a new engine lifetime
// (Engine::Initialize) makes a new world with default settings.
//
// Layout: every Bullet object is a Proxy3D holding a compound shape, one child per collider.
//   - a Rigidbody is one proxy (a btRigidBody) with its solid colliders as children, its
//     origin at their centre of mass;
//   - a collider without a body is a static proxy of its own;
//   - a trigger collider on a body is a proxy of its own that rides along with the body.
// Each fixed step: SyncTransforms (moved transforms into the world), damping, speed limits
// and kinematic sweeps, one Bullet step, poses back to the transforms, then the contact
// manifolds become enter/stay/exit events (ContactTracker.h), raised after the step
// (ContactDispatch.h). Materials are mixed per contact by Bullet's contact-added callback.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics2d/ContactTracker.h"
#include "engine/physics2d/IgnoredPairs.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Ray.h"
#include "engine/physics3d/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Proxy3D {
    enum class Kind { Body, Static, Rider };

    Kind kind = Kind::Static;
    bool trigger = false;
    bool apart = false;             // in the world of layers that meet no other (see Space)
    Rigidbody* body = nullptr;      // Body: itself; Rider: the body it rides on
    GameObject* anchor = nullptr;   // the object whose frame the children are placed in
    std::vector<Collider*> colliders;  // every collider of the proxy
    std::vector<Collider*> children;   // by compound child index (colliders with a shape)
    btVector3 centerOfMass{0, 0, 0};   // Body: the simulated origin, in the anchor's frame
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;  // stands in for a body without solid colliders
    std::unique_ptr<btCollisionObject> object;
    // The step in which the object last moved, changed shape or filters, or joined its
    // world (see Physics3DWorld::Still), and the layer it was last seen on.
    std::uint64_t movedStep = 0;
    int layerSeen = -1;

    Collider* ColliderAt(int childIndex) const;
    // What Bullet simulates: the compound, or its only child when that sits at the origin.
    btCollisionShape* SimulatedShape();
    btRigidBody* Rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

class Physics3DWorld {
public:
    using Tracker = ContactTracker<Collider, ContactPoint, Vector3>;

    static Physics3DWorld& Get();
    static Physics3DWorld* Existing();

    ~Physics3DWorld();

    // --- components ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Shape, mass, kind and filters of the body anew (after any change to them).
    void RefreshBody(Rigidbody& body);
    void Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    static void ApplySleepThreshold(Rigidbody& body);
    // The object pose a body proxy stands for.
    static btTransform ObjectPose(const Proxy3D& proxy);
    // Forgets the contact pairs of an object (or of a body and its riders) so that their
    // filters are asked again.
    void Refilter(btCollisionObject& object);
    void Refilter(Rigidbody& body);

    // --- stepping ---
    void Step(float deltaSeconds);
    void SyncTransforms();
    void SyncIfAutomatic();
    bool autoSimulation = true;
    bool autoSyncTransforms = true;

    // --- settings ---
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;
    LayerCollisionMatrix& Layers() { return layers_; }
    // After a change of the layer matrix: every pair is asked again.
    void RefilterAll();
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    bool ShouldCollide(const Proxy3D& a, const Proxy3D& b) const;
    // Pairs that are never worth a broadphase entry: two static proxies, a body and its riders.
    static bool MayEverMeet(const Proxy3D& a, const Proxy3D& b);

    // --- queries ---
    // All hits along the ray, nearest first (ties by creation order), one per collider.
    void Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& out);
    // Colliders overlapping the shape at the pose, in creation order.
    void Overlap(btConvexShape& shape, const btTransform& pose, LayerMask mask, std::vector<Collider*>& out);
    // Whether the shape at the pose overlaps a collider that `counts` (and the mask) accepts.
    // Objects with no such collider are never tested, and the search ends at the first.
    bool OverlapsAny(btConvexShape& shape, const btTransform& pose, LayerMask mask,
                     const std::function<bool(const Collider&)>& counts);
    // Every collider the shape meets when swept from `from` along the direction, nearest
    // first (ties by creation order), one per collider; those it overlaps at the start come
    // first, at distance 0.
    void Sweep(btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
               LayerMask mask, std::vector<RaycastHit>& out);

    const Tracker& Contacts() const { return tracker_; }
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }

private:
    template <typename, typename, typename>
    friend class WorldLifetime;
    Physics3DWorld();
    // Lets go of every component (for the world of the next engine lifetime).
    void HandOver(std::vector<Ref<Collider>>& colliders, std::vector<Ref<Rigidbody>>& bodies);

    class Dispatcher;
    class PairFilter;
    struct Touching;

    Rigidbody* FindBodyFor(const Collider& collider) const;
    void Attach(Collider& collider, Rigidbody* body);
    void Detach(Collider& collider);
    void Layout(Proxy3D& proxy);
    bool Accepts(const Collider& collider, LayerMask mask) const;
    // A cast's hit: kept when its collider is accepted and not already hit nearer; the first
    // `kept` entries of `out` stay as they are.
    void KeepNearestHit(std::vector<RaycastHit>& out, std::size_t kept, LayerMask mask, const btCollisionObject* object,
                        const btCollisionWorld::LocalShapeInfo* shapeInfo, const btVector3& normal,
                        bool normalInWorldSpace, float distance, const btVector3& point) const;
    void PlaceRiders(Rigidbody& body);
    void WakeAround(btCollisionObject& object);
    // Notes that the proxy moved, changed shape or filters: its pairs are tested again in
    // the step that follows (the one running, while it has not simulated yet).
    void MarkMoved(Proxy3D& proxy) { proxy.movedStep = stepSerial_ + (stepping_ && !simulated_ ? 0 : 1); }
    // Whether the pair of objects needs no new test in this step: neither is simulated
    // (static, kinematic or a rider) and neither changed since the step that last tested
    // them, so what they touched then still holds.
    bool Still(const btCollisionObject& a, const btCollisionObject& b) const;
    void WriteBack(Rigidbody& body);
    void GatherContacts();
    void GatherContacts(btCollisionDispatcher& dispatcher);

    // One Bullet world with its own pair cache and solver. Bullet solves a step's contacts in
    // the order of every pair its world holds, so a proxy that can never touch a body still
    // shifts that body's motion by rounding; proxies on a layer that meets no other layer
    // (a ball pit's balls and tub) therefore live in a world of their own, `apart_`, and
    // leave the motion of everything else exactly as it is without them.
    struct Space {
        std::unique_ptr<btDefaultCollisionConfiguration> configuration;
        std::unique_ptr<Dispatcher> dispatcher;
        std::unique_ptr<btDbvtBroadphase> broadphase;
        std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
        std::unique_ptr<btDiscreteDynamicsWorld> world;
    };
    void BuildSpace(Space& space);
    Space& SpaceOf(const Proxy3D& proxy) { return proxy.apart ? apart_ : main_; }
    // Whether the proxy's layer meets no other layer (it then belongs in `apart_`).
    bool BelongsApart(const Proxy3D& proxy) const;
    // Derives `apartLayers_` from the layer matrix; run whenever the matrix changes.
    void UpdateApartLayers();
    // Moves the proxies whose layer now belongs to the other world.
    void Rehome();

    std::unique_ptr<PairFilter> pairFilter_;
    Space main_;
    Space apart_;
    std::uint32_t apartLayers_ = 0;  // bit per layer that meets only itself
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix layers_;
    IgnoredPairs ignoredPairs_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    Tracker tracker_;
    std::vector<Tracker::Event> events_;
    bool stepping_ = false;
    bool simulated_ = false;        // inside Step, once Bullet has stepped
    std::uint64_t stepSerial_ = 0;  // steps begun
    // The transform change count when SyncTransforms last walked: while it stands still no
    // transform moved, so every proxy is still in sync and the walk is skipped.
    std::uint64_t syncedAtChange_ = ~std::uint64_t{0};
};

}  // namespace engine
