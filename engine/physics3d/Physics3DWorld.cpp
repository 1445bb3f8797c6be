/*
 * Runs two Bullet worlds behind the Collider and Rigidbody components: it mirrors transforms into
 * collision objects, simulates them, writes the results back and turns contacts into callbacks. A
 * body's solid colliders share one proxy and compound shape; a trigger, or a collider without a
 * body, gets a proxy of its own. Objects on layers that collide only with themselves live in the
 * second world, so queries look through both. A step syncs transforms, rehomes proxies, simulates,
 * writes back, gathers contacts and dispatches, in that order. Changes to a body's shape go
 * through RefreshBody, which takes it out of its world and adds it again.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookMask.h"
#include "engine/core/Log.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BodyLookup.h"
#include "engine/physics2d/ContactDispatch.h"
#include "engine/physics2d/IndexedList.h"
#include "engine/physics2d/WorldLifetime.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereProbe.h"

namespace engine {
namespace {

// After the 2D world in each fixed step.
WorldLifetime<Physics3DWorld, Collider, Rigidbody> lifetime{1};

// Manifold points closer than this count as touching: Bullet keeps points a little apart
// too, and a resting body hovers around zero.
constexpr float CONTACT_TOLERANCE = 0.01f;
// Longest distance a ray or sweep covers. An infinite or NaN maxDistance, or one of 2e5, is cut to
// 1e5, which keeps the end point finite.
constexpr float RAY_LIMIT = 1e5f;
// Below its sleep threshold's speed and this turning speed (rad/s) for two seconds a body
// sleeps; Bullet's defaults are far higher.
constexpr float SLEEP_ANGULAR = 0.1f;

// Attach and AddBody store the proxy in the user pointer. A query's probe object never gets one,
// so callers have to expect null.
Proxy3D* ProxyOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<Proxy3D*>(object->getUserPointer()) : nullptr;
}

// A rider is not dynamic even when its body is: its kind is Rider, so a trigger never counts as
// the moving side of a solid pair.
bool IsDynamic(const Proxy3D& p) { return p.kind == Proxy3D::Kind::Body && !p.body->IsKinematic(); }

// The solid colliders of a body all answer with the body object's layer, while a trigger riding on
// it answers with its own. Queries differ: Accepts reads the layer of the collider itself.
int LayerOf(const Proxy3D& p) {
    return p.kind == Proxy3D::Kind::Body ? p.anchor->Layer() : p.colliders.front()->GetGameObject().Layer();
}

// Scale is left out because a Bullet pose cannot carry it; Layout builds it into the shapes
// instead.
btTransform TransformPose(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

// Mixes the two colliders' materials for each new contact point.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
    // Bullet calls this only for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which Attach and
    // RefreshBody set. The indices name the compound child that was hit, so two colliders of one
    // body can have different materials.
    const Proxy3D* p0 = ProxyOf(wrap0->getCollisionObject());
    const Proxy3D* p1 = ProxyOf(wrap1->getCollisionObject());
    if (p0 == nullptr || p1 == nullptr) return false;
    const PhysicMaterial m0 = p0->ColliderAt(index0)->EffectiveMaterial();
    const PhysicMaterial m1 = p1->ColliderAt(index1)->EffectiveMaterial();
    // A Bullet contact point takes one friction coefficient here, and it is mixed from the dynamic
    // values alone.
    point.m_combinedFriction =
        CombinePhysicMaterial(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    point.m_combinedRestitution =
        CombinePhysicMaterial(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

// Calls `visit` for each leaf of the broadphase tree whose box meets `bounds`, as the
// broadphase's box test does, but without its per-call stack; stops once `visit` says so.
template <typename Visit>
bool VisitLeaves(const btDbvtNode& node, const btDbvtVolume& bounds, Visit& visit) {
    // A node's box encloses those of its children, so one miss rules out the whole subtree.
    if (!Intersect(node.volume, bounds)) return false;
    if (node.isleaf()) return visit(node);
    // The short circuit carries the stop upward: once the first child returns true, the second is
    // not visited.
    return VisitLeaves(*node.childs[0], bounds, visit) || VisitLeaves(*node.childs[1], bounds, visit);
}

// Gives DispatchContactEvents the 3D types, hook bits and calls it needs, so that the dispatch
// logic itself holds nothing specific to this world.
struct Dispatch3D {
    using Collider = engine::Collider;
    using Collision = engine::Collision;
    static constexpr std::uint8_t TRIGGER_HOOK = HOOK_TRIGGER;
    static constexpr std::uint8_t COLLISION_HOOK = HOOK_COLLISION;

    // Null means the collider has no body, and so no second object besides its own.
    static GameObject* BodyObject(Collider& c) {
        return c.AttachedRigidbody() != nullptr ? &c.AttachedRigidbody()->GetGameObject() : nullptr;
    }
    // Tells one recorded event from the side of `self`. GatherContacts records normals on B toward
    // A and velocity as B minus A; `flip` negates both for the opposite side of the pair.
    static Collision MakeCollision(Collider& self, Collider& other, const Physics3DWorld::Tracker::Event& e, bool flip) {
        Collision k;
        k.collider = &other;
        k.rigidbody = other.AttachedRigidbody();
        k.gameObject = &other.GetGameObject();
        k.transform = &other.GetTransform();
        k.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        k.contacts.reserve(e.points.size());
        // Each point is copied, so flipping it leaves the event unchanged for the other side's
        // collision.
        for (ContactPoint p : e.points) {
            if (flip) p.normal = -p.normal;
            p.thisCollider = &self;
            p.otherCollider = &other;
            // Summed after the flip, so the impulse turns with the normal. Two points with normal
            // (0, 1, 0) and impulses 2 and 3 add (0, 5, 0), or (0, -5, 0) when flipped.
            k.impulse += p.normal * p.appliedImpulse;
            k.contacts.push_back(p);
        }
        return k;
    }
    static void Trigger(Behaviour& b, ContactPhase phase, Collider& other) {
        switch (phase) {
            case ContactPhase::Enter: b.OnTriggerEnter(other); break;
            case ContactPhase::Stay: b.OnTriggerStay(other); break;
            case ContactPhase::Exit: b.OnTriggerExit(other); break;
        }
    }
    static void Collide(Behaviour& b, ContactPhase phase, const Collision& collision) {
        switch (phase) {
            case ContactPhase::Enter: b.OnCollisionEnter(collision); break;
            case ContactPhase::Stay: b.OnCollisionStay(collision); break;
            case ContactPhase::Exit: b.OnCollisionExit(collision); break;
        }
    }
    static const char* TriggerHookName(ContactPhase phase) {
        return phase == ContactPhase::Enter ? "OnTriggerEnter" : phase == ContactPhase::Stay ? "OnTriggerStay" : "OnTriggerExit";
    }
    static const char* CollisionHookName(ContactPhase phase) {
        return phase == ContactPhase::Enter ? "OnCollisionEnter"
               : phase == ContactPhase::Stay ? "OnCollisionStay"
                                             : "OnCollisionExit";
    }
};

}  // namespace

// Maps an index reported by Bullet to a collider. It looks in `children`, not `colliders`, because
// a collider without a shape has no child. With three children, 2 gives the third, while -1,
// reported for a plain shape, falls through to the first. A proxy without children must still hold
// a collider.
Collider* Proxy3D::ColliderAt(int childIndex) const {
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) {
        return children[static_cast<std::size_t>(childIndex)];
    }
    // A hollow mesh reports its triangle instead of a child; it is alone in its proxy.
    return children.empty() ? colliders.front() : children.front();
}

// The result points into this proxy or at a collider's own shape, so it goes stale when the
// children change: whoever calls Layout on a body must set the shape again.
btCollisionShape* Proxy3D::SimulatedShape() {
    if (children.empty()) return &empty;
    // One shape at the proxy's origin is simulated as itself: Bullet's pair tests between
    // compounds cost several times those between their plain shapes.
    if (children.size() == 1) {
        // Layout subtracts the centre of mass from a body's children, so a lone collider ends up
        // at or near the origin even if it sits off the body's pivot.
        const btTransform& local = compound->getChildTransform(0);
        // w is the cosine of half the angle, and both 1 and -1 mean no turn, hence fabs. The limit
        // lets through a turn of up to about 0.0028 rad.
        if (local.getOrigin().fuzzyZero() && std::fabs(local.getRotation().w()) > 1.0f - 1e-6f) {
            return compound->getChildShape(0);
        }
    }
    return compound.get();
}

// Asks the world, for every pair and every step, whether the pair is simulated at all and
// whether it pushes: filters changed after a pair was made still hold.
class Physics3DWorld::Dispatcher : public btCollisionDispatcher {
public:
    // The base class works from the configuration alone; the world is kept by reference for the
    // filter questions below and has to outlive this dispatcher.
    Dispatcher(btCollisionConfiguration* configuration, const Physics3DWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const Proxy3D* pa = ProxyOf(a);
        const Proxy3D* pb = ProxyOf(b);
        if (pa != nullptr && pb != nullptr && !world_.ShouldCollide(*pa, *pb)) return false;
        // Skipping the test leaves the pair's manifold as it was, so a trigger resting in an
        // unmoved object still has its contacts read by GatherContacts.
        if (world_.Still(*a, *b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        const Proxy3D* pa = ProxyOf(a);
        const Proxy3D* pb = ProxyOf(b);
        if (pa != nullptr && pb != nullptr && !world_.ShouldCollide(*pa, *pb)) return false;
        // The base answers no for objects flagged CF_NO_CONTACT_RESPONSE, which is how triggers
        // report contacts without pushing.
        return btCollisionDispatcher::needsResponse(a, b);
    }

private:
    const Physics3DWorld& world_;
};

// Turns away pairs before the broadphase stores them. A pair refused here is not asked about again
// while the boxes keep overlapping, so only lasting facts are tested; layers, ignored pairs and
// detectCollisions wait for the Dispatcher.
class Physics3DWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const Proxy3D* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Proxy3D* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
        if (pa == nullptr || pb == nullptr) return true;
        return MayEverMeet(*pa, *pb);
    }
};

// The pair filter is made first because BuildSpace hands its raw pointer to both worlds. The
// contact callback is a Bullet global, shared by every Bullet world in the process.
Physics3DWorld::Physics3DWorld() : pairFilter_(std::make_unique<PairFilter>()) {
    BuildSpace(main_);
    BuildSpace(apart_);
    gContactAddedCallback = &CombineMaterials;
}

// The Bullet world keeps raw pointers to the four parts built before it. They have to exist first
// and be destroyed after it, as the destructor arranges.
void Physics3DWorld::BuildSpace(Space& space) {
    space.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    space.dispatcher = std::make_unique<Dispatcher>(space.configuration.get(), *this);
    space.broadphase = std::make_unique<btDbvtBroadphase>();
    space.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    space.world = std::make_unique<btDiscreteDynamicsWorld>(space.dispatcher.get(), space.broadphase.get(),
                                                            space.solver.get(), space.configuration.get());
    space.world->setGravity(ToBt(gravity_));
    space.world->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static proxies get their boxes refreshed when they move, not every step.
    space.world->setForceUpdateAllAabbs(false);
}

// Sets a bit for each layer that collides with itself and with no other. If layer 8 meets only
// layer 8, bit 8 is set and the mask gains 0x100. A layer that does not even meet itself stays in
// the main world.
void Physics3DWorld::UpdateApartLayers() {
    apartLayers_ = 0;
    for (int layer = 0; layer < 32; ++layer) {
        bool alone = layers_.Collides(layer, layer);
        // `alone` is also the loop condition, so the first other layer that collides ends the
        // search.
        for (int other = 0; other < 32 && alone; ++other) alone = other == layer || !layers_.Collides(layer, other);
        if (alone) apartLayers_ |= 1u << layer;
    }
}

// Shifts the layer's bit to the bottom: with mask 0x100, layer 8 gives 1 and layer 7 gives 0. The
// layer has to lie in 0 to 31.
bool Physics3DWorld::BelongsApart(const Proxy3D& proxy) const { return ((apartLayers_ >> LayerOf(proxy)) & 1u) != 0; }

// Moves each proxy whose layer now belongs in the other world. Objects in different worlds cannot
// meet, so one left behind would lose its contacts.
void Physics3DWorld::Rehome() {
    // Layers are read as they are now: a changed matrix, or an object moved to another
    // layer since it entered, moves its proxy to the other world. A body is placed anew by
    // RefreshBody, a collider of its own by taking it out and adding it again.
    std::vector<Rigidbody*> moveBodies;
    // The walks below only collect; the moves, which take objects out of worlds and add them
    // again, follow once both lists are complete.
    std::vector<Collider*> moveColliders;
    // A proxy on another layer than before meets other things: its pairs are tested again.
    auto layerChanged = [this](Proxy3D& proxy) {
        const int layer = LayerOf(proxy);
        if (layer == proxy.layerSeen) return;
        // Stored so that the pairs are retested once per change and not on every step. MarkMoved
        // gets them past Still, which would otherwise skip two resting static or kinematic
        // objects.
        proxy.layerSeen = layer;
        MarkMoved(proxy);
    };
    for (Rigidbody* b : bodies_) {
        if (!b->proxy_) continue;
        layerChanged(*b->proxy_);
        if (b->proxy_->apart != BelongsApart(*b->proxy_)) moveBodies.push_back(b);
    }
    for (Collider* c : colliders_) {
        if (!c->ownProxy_) continue;
        layerChanged(*c->ownProxy_);
        if (c->ownProxy_->apart != BelongsApart(*c->ownProxy_)) moveColliders.push_back(c);
    }
    // RefreshBody takes the body out of its old world before it works out `apart` again, so
    // nothing has to be flipped here.
    for (Rigidbody* b : moveBodies) RefreshBody(*b);
    for (Collider* c : moveColliders) {
        Proxy3D& proxy = *c->ownProxy_;
        btCollisionObject& object = *proxy.object;
        // Wakes the neighbours that may lose a support; the second call at the end wakes those in
        // the new world. WakeAround searches only the world the proxy is in at that moment.
        WakeAround(object);
        // The object leaves before the flag flips, because SpaceOf is asked again afterwards for
        // the new home.
        SpaceOf(proxy).world->removeCollisionObject(&object);
        proxy.apart = !proxy.apart;
        SpaceOf(proxy).world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        MarkMoved(proxy);
        WakeAround(object);
    }
}

// The worlds go before the dispatchers, broadphases, solvers and pair filter they point to. The
// global callback is cleared only if it is still the one set here.
Physics3DWorld::~Physics3DWorld() {
    apart_.world.reset();
    main_.world.reset();
    if (gContactAddedCallback == &CombineMaterials) gContactAddedCallback = nullptr;
}

Physics3DWorld* Physics3DWorld::Existing() { return lifetime.Existing(); }

Physics3DWorld& Physics3DWorld::Get() { return lifetime.Get(); }

// Passes every registered component to the caller as a Ref and strips it of this world's state.
// The Bullet objects leave their worlds first, while their proxies and shapes still exist; only
// then are those freed and the lists emptied.
void Physics3DWorld::HandOver(std::vector<Ref<Collider>>& colliders, std::vector<Ref<Rigidbody>>& bodies) {
    for (Collider* c : colliders_) {
        colliders.emplace_back(c);
        if (c->ownProxy_) SpaceOf(*c->ownProxy_).world->removeCollisionObject(c->ownProxy_->object.get());
    }
    for (Rigidbody* b : bodies_) {
        bodies.emplace_back(b);
        SpaceOf(*b->proxy_).world->removeRigidBody(b->proxy_->Rigid());
    }
    for (Collider* c : colliders_) {
        // With this false, AddCollider accepts the collider again; a body is accepted by AddBody
        // once its proxy is gone.
        c->inWorld_ = false;
        c->attached_ = nullptr;
        c->proxy_ = nullptr;
        c->ownProxy_.reset();
        c->shape_.reset();
        c->worldIndex_ = -1;
    }
    for (Rigidbody* b : bodies_) {
        b->proxy_.reset();
        b->colliders_.clear();
        b->worldIndex_ = -1;
    }
    colliders_.clear();
    bodies_.clear();
}

// --- settings ---------------------------------------------------------------------------

void Physics3DWorld::SetGravity(const Vector3& gravity) {
    // The stored value is what RefreshBody gives to bodies that are added or rebuilt later.
    gravity_ = gravity;
    main_.world->setGravity(ToBt(gravity));
    apart_.world->setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_) {
        btRigidBody* rigid = b->proxy_->Rigid();
        // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setting does not reach them and
        // each one is set by hand. That is also what lets useGravity_ differ from body to body.
        rigid->setGravity(b->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
        // A sleeping body would not feel the new gravity until something else woke it.
        rigid->activate(true);
    }
}

// Needed after the layer matrix changes. The mask comes first because Rehome reads it, and the
// pairs are cleaned last, when each object is already in its final world.
void Physics3DWorld::RefilterAll() {
    UpdateApartLayers();
    Rehome();
    for (Space* space : {&main_, &apart_}) {
        btCollisionObjectArray& objects = space->world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
    }
}

// Makes Bullet judge an object's pairs anew. An object without a broadphase handle is in no world
// and has no pairs.
void Physics3DWorld::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    const Proxy3D* proxy = ProxyOf(&object);
    Space& space = proxy ? SpaceOf(*proxy) : main_;
    // Frees the cached algorithms and their manifolds while the pairs themselves stay. Without
    // this, a pair that is now refused would keep its old contacts, since a skipped pair is not
    // updated.
    space.world->getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), space.dispatcher.get());
    if (Proxy3D* p = static_cast<Proxy3D*>(object.getUserPointer())) MarkMoved(*p);
    // Wakes the object, so that a body resting on something it now ignores starts to fall.
    object.activate(true);
}

// Covers the body's own object and each trigger riding on it, since these are separate Bullet
// objects with separate pairs.
void Physics3DWorld::Refilter(Rigidbody& body) {
    if (body.proxy_ == nullptr) return;
    Refilter(*body.proxy_->object);
    for (Collider* c : body.colliders_) {
        if (c->ownProxy_) Refilter(*c->ownProxy_->object);
    }
}

// The rule is stored per collider but refiltered per proxy: if a collider shares its body's proxy,
// all pairs of that body are judged again.
void Physics3DWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    ignoredPairs_.Set(a, b, ignore);
    if (a.proxy_ != nullptr) Refilter(*a.proxy_->object);
    if (b.proxy_ != nullptr) Refilter(*b.proxy_->object);
}

bool Physics3DWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return ignoredPairs_.Contains(a, b);
}

// Holds only what stays true for as long as both proxies exist: a proxy does not meet itself, two
// static ones do not meet, and neither do two proxies of one body, such as the body and its own
// trigger.
bool Physics3DWorld::MayEverMeet(const Proxy3D& a, const Proxy3D& b) {
    if (&a == &b) return false;
    if (a.kind == Proxy3D::Kind::Static && b.kind == Proxy3D::Kind::Static) return false;
    return a.body == nullptr || a.body != b.body;
}

// The full test with the current settings, asked by the Dispatcher and again by GatherContacts.
// The cheap refusals come first and the walk over ignored pairs last.
bool Physics3DWorld::ShouldCollide(const Proxy3D& a, const Proxy3D& b) const {
    if (!MayEverMeet(a, b)) return false;
    // Between solid proxies at least one has to be dynamic, since nothing else can be pushed. A
    // trigger needs no dynamic partner.
    if (!a.trigger && !b.trigger && !IsDynamic(a) && !IsDynamic(b)) return false;
    if ((a.body != nullptr && !a.body->detectCollisions_) || (b.body != nullptr && !b.body->detectCollisions_)) {
        return false;
    }
    if (!layers_.Collides(LayerOf(a), LayerOf(b))) return false;
    if (ignoredPairs_.Empty()) return true;
    // Decided for the proxies as a whole: one pair of children that is not ignored is enough. If a
    // body holds A and B, ignoring only A against C still gives true through B; ignoring both
    // gives false.
    for (const Collider* ca : a.children) {
        for (const Collider* cb : b.children) {
            if (!IsIgnored(*ca, *cb)) return true;
        }
    }
    // Without children the loops compared nothing, and that must not be taken for every pair being
    // ignored.
    return a.children.empty() || b.children.empty();
}

// True when neither object can have changed the result of the last test: both are static or
// kinematic and neither was marked moved in this step. Outside a step it answers false, so nothing
// is skipped then.
bool Physics3DWorld::Still(const btCollisionObject& a, const btCollisionObject& b) const {
    if (!stepping_ || !a.isStaticOrKinematicObject() || !b.isStaticOrKinematicObject()) return false;
    const Proxy3D* pa = ProxyOf(&a);
    const Proxy3D* pb = ProxyOf(&b);
    return pa != nullptr && pb != nullptr && pa->movedStep < stepSerial_ && pb->movedStep < stepSerial_;
}

// --- components ---------------------------------------------------------------------------

Rigidbody* Physics3DWorld::FindBodyFor(const Collider& collider) const {
    // Only bodies with a proxy count. AddBody therefore sets its proxy before it claims colliders,
    // and RemoveBody gives its proxy up before it rehomes them.
    return FindNearestBody<Rigidbody>(collider.GetTransform(), [](const Rigidbody& body) { return body.proxy_ != nullptr; });
}

// Adding a collider twice does nothing.
void Physics3DWorld::AddCollider(Collider& collider) {
    if (collider.inWorld_) return;
    collider.inWorld_ = true;
    AddIndexed(colliders_, collider, collider.worldIndex_);
    Attach(collider, FindBodyFor(collider));
    // Attach has just read the transform, so it is stamped as seen; otherwise the next
    // SyncTransforms would go over the collider again.
    collider.syncedVersion_ = collider.GetTransform().Version();
    collider.syncedParent_ = collider.GetTransform().Parent();
}

// Undoes AddCollider and does nothing for a collider outside the world. Contacts and ignore rules
// that name the collider are dropped before its proxy and shape go.
void Physics3DWorld::RemoveCollider(Collider& collider) {
    if (!collider.inWorld_) return;
    tracker_.Forget(collider);
    ignoredPairs_.Drop(collider);
    Detach(collider);
    RemoveIndexed(colliders_, collider, [](Collider& c) -> int& { return c.worldIndex_; });
    collider.inWorld_ = false;
}

void Physics3DWorld::RebuildCollider(Collider& collider) {
    if (!collider.inWorld_) return;
    // A change of the trigger flag moves the collider between its body's shape and a
    // proxy of its own, so it is placed anew.
    Rigidbody* body = collider.attached_;
    // Detach clears attached_, which is why the body was read beforehand: the collider returns to
    // the same body.
    Detach(collider);
    Attach(collider, body);
}

// A solid collider with a body becomes part of the body's compound. Everything else gets its own
// object: a Rider for a trigger on a body, a Static without one. The collider must not be attached
// already, or it would be listed twice.
void Physics3DWorld::Attach(Collider& collider, Rigidbody* body) {
    collider.attached_ = body;
    if (body != nullptr) body->colliders_.push_back(&collider);
    if (body != nullptr && !collider.isTrigger_) {
        collider.proxy_ = body->proxy_.get();
        // The collider is already in colliders_, so rebuilding the body's compound takes it in.
        RefreshBody(*body);
        return;
    }
    auto proxy = std::make_unique<Proxy3D>();
    proxy->kind = body != nullptr ? Proxy3D::Kind::Rider : Proxy3D::Kind::Static;
    proxy->trigger = collider.isTrigger_;
    proxy->body = body;
    // Layout measures the shapes from the anchor, so the object's pose has to be the anchor's
    // pose: the body's for a rider, the collider's own otherwise.
    proxy->anchor = body != nullptr ? &body->GetGameObject() : &collider.GetGameObject();
    proxy->colliders.push_back(&collider);
    proxy->compound = std::make_unique<btCompoundShape>(true, 1);
    proxy->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy->object;
    object.setUserPointer(proxy.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A rider moves with its body but is not pushed, which is what kinematic means to Bullet.
    flags |= body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    // A rider is always awake, so it keeps meeting bodies that sleep; a static proxy is
    // met by whatever moves.
    object.forceActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.proxy_ = proxy.get();
    collider.ownProxy_ = std::move(proxy);
    // Gives the object its shape, which it must have before it is added, as the broadphase box is
    // computed from it.
    Layout(*collider.proxy_);
    object.setWorldTransform(body != nullptr ? ObjectPose(*body->proxy_) : TransformPose(collider.GetTransform()));
    // Decided before SpaceOf is asked, since it selects the world the object is added to.
    collider.proxy_->apart = BelongsApart(*collider.proxy_);
    SpaceOf(*collider.proxy_).world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                                        btBroadphaseProxy::AllFilter);
    MarkMoved(*collider.proxy_);
    // Comes after the adding because WakeAround needs the broadphase box.
    WakeAround(object);
}

// Leaves the collider with no body, proxy or shape, ready for Attach or for leaving the world.
void Physics3DWorld::Detach(Collider& collider) {
    Rigidbody* body = collider.attached_;
    // Asked of the proxy, not the trigger flag: the flag may have changed already.
    const bool inBodyShape = body != nullptr && body->proxy_ != nullptr && collider.proxy_ == body->proxy_.get();
    if (collider.ownProxy_) {
        btCollisionObject& object = *collider.ownProxy_->object;
        // Bodies resting on this object have to wake and fall. After the removal its box is gone
        // and they could no longer be found.
        WakeAround(object);
        SpaceOf(*collider.ownProxy_).world->removeCollisionObject(&object);
        collider.ownProxy_.reset();
    }
    collider.proxy_ = nullptr;
    collider.attached_ = nullptr;
    if (body != nullptr) {
        std::erase(body->colliders_, &collider);
        // Rebuilt after the erase, so the compound comes out without this collider. During
        // RemoveBody the body has no proxy left, the flag is false and no rebuild is tried.
        if (inBodyShape) RefreshBody(*body);
    }
    collider.shape_.reset();  // only now: the body's shape no longer holds it
}

// Builds the compound anew from proxy.colliders: it measures each one from the anchor, creates its
// shape, finds the centre for a body and adds the children around it. A collider for which no
// shape is made stays in `colliders` but gets no child.
void Physics3DWorld::Layout(Proxy3D& proxy) {
    MarkMoved(proxy);
    btCompoundShape& compound = *proxy.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    proxy.children.clear();
    const Transform& anchor = proxy.anchor->GetTransform();
    const Quaternion inverse = anchor.Rotation().Inverse();
    const Vector3 anchorPosition = anchor.Position();
    const bool dynamic = proxy.kind == Proxy3D::Kind::Body && !proxy.body->IsKinematic();

    struct Placed {
        Collider* collider;
        btTransform local;
        btScalar weight;
    };
    std::vector<Placed> placed;
    for (Collider* c : proxy.colliders) {
        const Transform& t = c->GetTransform();
        // Offset from the anchor, turned into the anchor's frame but kept in world units. With an
        // unturned anchor at (10, 0, 0), a centre at (12, 0, 0) gives (2, 0, 0). SyncTransforms
        // compares later values with the ones stored here.
        c->relativePosition_ = inverse * (t.TransformPoint(c->center_) - anchorPosition);
        c->relativeRotation_ = inverse * t.Rotation();
        c->builtScale_ = t.LossyScale();
        c->shape_ = c->CreateShape(c->builtScale_, dynamic);
        if (!c->shape_) continue;
        const btTransform local = ToBt(c->relativePosition_, c->relativeRotation_);
        btVector3 min;
        btVector3 max;
        c->shape_->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // The volume of the shape's box stands for its weight: 2 by 1 by 3 gives 6. The floor
        // keeps a flat shape in the average and the total above zero.
        placed.push_back({c, local, std::max<btScalar>(size.x() * size.y() * size.z(), 1e-6f)});
    }
    // The body turns about the middle of its shapes, weighted by their volume.
    btVector3 center(0, 0, 0);
    // Two shapes of volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3. Riders and static
    // proxies keep a centre of zero, so their object sits exactly at the anchor.
    if (proxy.kind == Proxy3D::Kind::Body && !placed.empty()) {
        btScalar total = 0;
        for (const Placed& p : placed) {
            center += p.local.getOrigin() * p.weight;
            total += p.weight;
        }
        center /= total;
    }
    proxy.centerOfMass = center;
    // The compound and `children` are filled side by side, since ColliderAt relies on child i of
    // one being entry i of the other. In the example above, the children land at x = -3 and x = 1.
    for (const Placed& p : placed) {
        btTransform local = p.local;
        local.setOrigin(local.getOrigin() - center);
        compound.addChildShape(local, p.collider->shape_.get());
        proxy.children.push_back(p.collider);
    }
    if (proxy.kind == Proxy3D::Kind::Body) return;  // RefreshBody sets the body's shape
    btCollisionShape* shape = proxy.SimulatedShape();
    btCollisionObject& object = *proxy.object;
    if (object.getCollisionShape() == shape) return;
    object.setCollisionShape(shape);
    // Pairs made for the old kind of shape hold algorithms for it: they are made anew.
    if (object.getBroadphaseHandle() != nullptr) {
        Space& space = SpaceOf(proxy);
        space.world->getPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), space.dispatcher.get());
    }
}

// Gives the pose of the anchor's transform, while Bullet stores that of the centre of mass. With a
// centre of (0, 1, 0) and an unturned body at (5, 3, 0), the result is (5, 2, 0). A rider answers
// with its body's pose, a static proxy with its own.
btTransform Physics3DWorld::ObjectPose(const Proxy3D& proxy) {
    const btTransform& world = proxy.object->getWorldTransform();
    if (proxy.kind != Proxy3D::Kind::Body) {
        return proxy.body != nullptr ? ObjectPose(*proxy.body->proxy_) : world;
    }
    return world * btTransform(btQuaternion::getIdentity(), -proxy.centerOfMass);
}

// Creates the body's proxy, takes over the colliders that now belong to it and puts it into a
// world. A body that already has a proxy is left alone.
void Physics3DWorld::AddBody(Rigidbody& body) {
    if (body.proxy_ != nullptr) return;
    auto proxy = std::make_unique<Proxy3D>();
    proxy->kind = Proxy3D::Kind::Body;
    proxy->body = &body;
    proxy->anchor = &body.GetGameObject();
    proxy->compound = std::make_unique<btCompoundShape>(true, 4);
    // No motion state is given because WriteBack copies poses to the transform. The empty compound
    // only serves until RefreshBody sets the real shape.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, proxy->compound.get());
    proxy->object = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *proxy->Rigid();
    rigid.setUserPointer(proxy.get());
    // Keeps Bullet from overwriting the body's own gravity when it is added or when the world's
    // gravity changes.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // RefreshBody reads this pose back through ObjectPose and then shifts it to the centre of
    // mass.
    rigid.setWorldTransform(TransformPose(body.GetTransform()));
    // RemoveBody stores both velocities, so a body that is taken out and put back keeps its
    // motion.
    rigid.setLinearVelocity(ToBt(body.pendingVelocity_));
    rigid.setAngularVelocity(ToBt(body.pendingAngularVelocity_));
    // Set before the loop: FindBodyFor ignores a body without a proxy, and Attach uses it.
    body.proxy_ = std::move(proxy);
    AddIndexed(bodies_, body, body.worldIndex_);
    body.syncedVersion_ = body.GetTransform().Version();

    for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>(false)) {
        // Skips colliders that are not in the world, those already here and those that find
        // another body first.
        if (!c->inWorld_ || c->attached_ == &body || FindBodyFor(*c) != &body) continue;
        Detach(*c);
        Attach(*c, &body);
    }
    // A body without solid colliders has not been placed by any Attach, so this call is what adds
    // it to a world.
    RefreshBody(body);
}

// Takes the body out and finds each of its colliders a new home, with another body or as a static
// object.
void Physics3DWorld::RemoveBody(Rigidbody& body) {
    if (body.proxy_ == nullptr) return;
    btRigidBody& rigid = *body.proxy_->Rigid();
    // Read before the proxy goes, for AddBody to restore.
    body.pendingVelocity_ = FromBt(rigid.getLinearVelocity());
    body.pendingAngularVelocity_ = FromBt(rigid.getAngularVelocity());
    WakeAround(rigid);
    if (rigid.isInWorld()) SpaceOf(*body.proxy_).world->removeRigidBody(&rigid);
    // Out of reach of FindBodyFor before its colliders look for a new home; the shapes
    // go with the colliders, after the compound that holds them is gone.
    std::unique_ptr<Proxy3D> old = std::move(body.proxy_);
    // A copy, because Detach erases from body.colliders_ during the walk.
    const std::vector<Collider*> moving = body.colliders_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (Collider* c : moving) {
        // Taken out before Detach, which would free the shape while the old compound still points
        // to it. A trigger's shape belongs to its own proxy and is left to Detach.
        if (c->proxy_ == old.get()) shapes.push_back(std::move(c->shape_));
        Detach(*c);
        Attach(*c, FindBodyFor(*c));
    }
    old.reset();
    shapes.clear();
    RemoveIndexed(bodies_, body, [](Rigidbody& b) -> int& { return b.worldIndex_; });
    // A move requested but not yet carried out does not survive the removal.
    body.moveTarget_.reset();
    body.rotateTarget_.reset();
}

// Brings the Bullet body in line with the component: shape, mass, flags, constraints, sweep size,
// world and gravity. It is removed first and added last because Bullet sorts a body by its flags
// when it is added. The body must have a proxy.
void Physics3DWorld::RefreshBody(Rigidbody& body) {
    Proxy3D& proxy = *body.proxy_;
    btRigidBody& rigid = *proxy.Rigid();
    // Read before Layout changes centerOfMass, on which the result depends.
    const btTransform objectPose = ObjectPose(proxy);
    if (rigid.isInWorld()) SpaceOf(proxy).world->removeRigidBody(&rigid);

    proxy.colliders.clear();
    for (Collider* c : body.colliders_) {
        if (!c->isTrigger_) proxy.colliders.push_back(c);
    }
    // May change the centre of mass, so the shape and the pose are set again right after it.
    Layout(proxy);
    rigid.setCollisionShape(proxy.SimulatedShape());
    // The transform stays put while the centre moves: for an object at (5, 2, 0) whose centre
    // changes from zero to (0, 1, 0), the rigid body goes to (5, 3, 0).
    rigid.setWorldTransform(objectPose * btTransform(btQuaternion::getIdentity(), proxy.centerOfMass));
    // Kept equal so that the shift of the centre is not taken for motion.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());

    // setMassProps marks a massless body static; a kinematic one must stay kinematic only.
    const int flags = (rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &
                      ~btCollisionObject::CF_STATIC_OBJECT;
    if (body.isKinematic_) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body stays awake, so it goes on meeting bodies that sleep.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (proxy.children.empty()) {
            // Without shapes there is nothing to compute inertia from, and Bullet treats zero as
            // unable to turn. A mass of 2 gives 0.2 about each axis.
            inertia.setValue(0.1f * body.mass_, 0.1f * body.mass_, 0.1f * body.mass_);
        } else {
            proxy.compound->calculateLocalInertia(body.mass_, inertia);
        }
        rigid.setMassProps(body.mass_, inertia);
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // activate does not leave DISABLE_DEACTIVATION, so a body that was kinematic would never
        // sleep again without the forced change.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    // Derives the world-space inertia from the mass and the rotation, so both have to be set
    // before it.
    rigid.updateInertiaTensor();
    rigid.setDamping(0, 0);  // drag is applied by the step, in the component's own formula
    ApplySleepThreshold(body);
    const RigidbodyConstraints c = body.constraints_;
    // A zero removes that world axis from the body's motion: FreezePositionY alone gives (1, 0,
    // 1).
    rigid.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                    HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    rigid.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                     HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Fast small bodies (a fired ball) sweep instead of stepping through thin walls.
    if (!proxy.children.empty()) {
        btVector3 min;
        btVector3 max;
        proxy.compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // The thinnest side decides. For a box of 1 by 0.2 by 1, sweeping starts once a step moves
        // it more than 0.1, and uses a sphere of radius 0.08.
        const btScalar smallest = std::min({size.x(), size.y(), size.z()});
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    // Worked out after the removal, which needed the old world, and before the adding, which needs
    // the new one.
    proxy.apart = BelongsApart(proxy);
    SpaceOf(proxy).world->addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rigid.setGravity(body.useGravity_ && !body.isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    MarkMoved(proxy);
    // The triggers follow the body's pose, which is final only now.
    PlaceRiders(body);
}

void Physics3DWorld::ApplySleepThreshold(Rigidbody& body) {
    body.proxy_->Rigid()->setSleepingThresholds(body.sleepSpeed_, SLEEP_ANGULAR);
}

// Puts the body where the transform says, without a sweep and without changing its velocity.
// Neighbours are woken at the old place and again at the new one.
void Physics3DWorld::Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
    Proxy3D& proxy = *body.proxy_;
    btRigidBody& rigid = *proxy.Rigid();
    WakeAround(rigid);
    const btTransform world = ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), proxy.centerOfMass);
    rigid.setWorldTransform(world);
    rigid.setInterpolationWorldTransform(world);  // a jump, not a sweep: no speed from it
    MarkMoved(proxy);
    rigid.activate(true);
    // The box has to be current before the second WakeAround, which searches with it, and for
    // queries made before the next step.
    SpaceOf(proxy).world->updateSingleAabb(&rigid);
    PlaceRiders(body);
    WakeAround(rigid);
}

// A rider's shapes are laid out from the body's anchor, so it takes the body's pose unchanged,
// whatever the trigger's own offset.
void Physics3DWorld::PlaceRiders(Rigidbody& body) {
    const btTransform pose = ObjectPose(*body.proxy_);
    for (Collider* c : body.colliders_) {
        if (!c->ownProxy_) continue;
        btCollisionObject& object = *c->ownProxy_->object;
        object.setWorldTransform(pose);
        MarkMoved(*c->ownProxy_);
        if (object.getBroadphaseHandle() != nullptr) SpaceOf(*c->ownProxy_).world->updateSingleAabb(&object);
    }
}

// Wakes the dynamic bodies whose boxes meet this object's current box. The box is the one the
// broadphase holds, so callers that move an object call this once before and once after.
void Physics3DWorld::WakeAround(btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && !other->isStaticOrKinematicObject()) other->activate(true);
            // True asks Bullet to go on to the next object.
            return true;
        }
    } waker;
    waker.self = &object;
    const btBroadphaseProxy* handle = object.getBroadphaseHandle();
    // One world is enough, as objects in the other cannot touch this one.
    const Proxy3D* proxy = ProxyOf(&object);
    (proxy ? SpaceOf(*proxy) : main_).broadphase->aabbTest(handle->m_aabbMin, handle->m_aabbMax, waker);
}

// --- stepping ------------------------------------------------------------------------------

void Physics3DWorld::SyncIfAutomatic() {
    // A step does its own sync at the start; another one in its midst would move objects while
    // they are being simulated.
    if (autoSyncTransforms && !stepping_) SyncTransforms();
}

// Carries outside changes of transforms into Bullet: first the bodies, which take their riders
// along, then the colliders, which are rebuilt only if their place within their anchor changed.
void Physics3DWorld::SyncTransforms() {
    // Components join the world already in sync and the walk below acts only on a
    // transform whose version moved, so it has nothing to do while no transform changed.
    // The count is taken before the walk: a change the walk itself makes is walked again.
    if (TransformChanges::Count() == syncedAtChange_) return;
    syncedAtChange_ = TransformChanges::Count();
    for (Rigidbody* body : bodies_) {
        const Transform& t = body->GetTransform();
        const std::uint64_t version = t.Version();
        if (version == body->syncedVersion_) continue;
        body->syncedVersion_ = version;
        const btTransform pose = ObjectPose(*body->proxy_);
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        // The version also rises for a change of scale or a rewrite of the same pose. Those must
        // not wake the body or set its place again.
        if (FromBt(pose.getOrigin()) == position && FromBt(pose.getRotation()) == rotation) continue;
        Teleport(*body, position, rotation);
    }
    for (Collider* collider : colliders_) {
        const Transform& t = collider->GetTransform();
        const std::uint64_t version = t.Version();
        if (version == collider->syncedVersion_) continue;
        collider->syncedVersion_ = version;
        // Under a new parent the collider may belong to another body, or to none.
        if (t.Parent() != collider->syncedParent_) {
            collider->syncedParent_ = t.Parent();
            if (Rigidbody* owner = FindBodyFor(*collider); owner != collider->attached_) {
                Detach(*collider);
                Attach(*collider, owner);
                // Attach has just laid the collider out in its new home.
                continue;
            }
        }
        Proxy3D& proxy = *collider->proxy_;
        const Transform& anchor = proxy.anchor->GetTransform();
        const Quaternion inverse = anchor.Rotation().Inverse();
        // Measured as in Layout, so the values can be compared.
        const Vector3 relative = inverse * (t.TransformPoint(collider->center_) - anchor.Position());
        // A child carried along by its body has a new version but the same relative place, so
        // moving the whole object rebuilds nothing.
        const bool placeChanged = !Vector3::Approximately(relative, collider->relativePosition_) ||
                                  !Quaternion::Approximately(inverse * t.Rotation(), collider->relativeRotation_) ||
                                  !Vector3::Approximately(t.LossyScale(), collider->builtScale_);
        if (proxy.kind == Proxy3D::Kind::Body) {
            // Layout stores fresh values for every collider of the body, so when several moved
            // together the later ones compare equal and the body is rebuilt once.
            if (placeChanged) RefreshBody(*proxy.body);
            continue;
        }
        btCollisionObject& object = *proxy.object;
        // Wakes what rested on the object at its old place; the call at the end does the same at
        // the new one.
        WakeAround(object);
        MarkMoved(proxy);
        if (placeChanged) Layout(proxy);
        // A rider needs no pose here, because it takes its body's.
        if (proxy.kind == Proxy3D::Kind::Static) object.setWorldTransform(TransformPose(t));
        SpaceOf(proxy).world->updateSingleAabb(&object);
        WakeAround(object);
    }
}

// Advances both worlds by one step of deltaSeconds and then tells the components what touched.
void Physics3DWorld::Step(float deltaSeconds) {
    if (stepping_) {
        Log::Error("Physics: a step was asked for from inside a step; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) return;
    stepping_ = true;
    simulated_ = false;
    // Raised before the sync, because Still compares each object's last move with this number.
    ++stepSerial_;
    // Called directly, so a step syncs even when autoSyncTransforms is off.
    SyncTransforms();
    // The apart layers change only with the layer matrix (RefilterAll); objects can change
    // layer at any time, so their homes are checked each step.
    Rehome();

    // Remembers by index which bodies need writing back, including those that fall asleep during
    // the step. The order of bodies_ has to hold until the loop after the simulation.
    std::vector<char> moved(bodies_.size(), 0);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        Proxy3D& proxy = *body.proxy_;
        btRigidBody& rigid = *proxy.Rigid();
        const btTransform pose = ObjectPose(proxy);
        // Where the transform stood at the start; frozen axes are put back to it after the
        // simulation.
        body.frozenPosition_ = FromBt(pose.getOrigin());
        if (body.moveTarget_ || body.rotateTarget_) {
            moved[i] = 1;
            // A target for only one of position and rotation leaves the other as it is.
            const Vector3 position = body.moveTarget_.value_or(FromBt(pose.getOrigin()));
            const Quaternion rotation = body.rotateTarget_.value_or(FromBt(pose.getRotation()));
            if (body.isKinematic_) {
                // Only the target is set: Bullet sweeps a kinematic body from where it was.
                rigid.setWorldTransform(ToBt(position, rotation) *
                                        btTransform(btQuaternion::getIdentity(), proxy.centerOfMass));
                MarkMoved(proxy);
                // Bullet's own value is not read for this. A move from x = 1 to x = 1.5 in 0.02 s
                // gives 25, which GatherContacts uses for the relative velocity.
                body.stepStartVelocity_ = (position - FromBt(pose.getOrigin())) / deltaSeconds;
            } else {
                Teleport(body, position, rotation);
            }
            body.moveTarget_.reset();
            body.rotateTarget_.reset();
            PlaceRiders(body);
        }
        if (body.isKinematic_) {
            // A kinematic body without a target stands still in this step, so the speed of an
            // earlier move must not linger.
            if (!moved[i]) body.stepStartVelocity_ = Vector3::Zero();
            continue;
        }
        btVector3 v = rigid.getLinearVelocity() + ToBt(body.pendingAcceleration_) * deltaSeconds;
        btVector3 w = rigid.getAngularVelocity() + ToBt(body.pendingAngularAcceleration_) * deltaSeconds;
        // A pending acceleration acts for one step; whoever wants a lasting push has to add it
        // again.
        body.pendingAcceleration_ = Vector3::Zero();
        body.pendingAngularAcceleration_ = Vector3::Zero();
        // Dividing can slow a body but never reverse it, however large the drag. A speed of 10
        // with drag 0.5 and 0.02 s becomes 10 / 1.01, about 9.9.
        v /= 1.0f + deltaSeconds * body.drag_;
        w /= 1.0f + deltaSeconds * body.angularDrag_;
        // Squares are compared to spare the root. At a limit of 10, a speed of 20 is scaled by
        // 0.5; a zero velocity never reaches the division.
        if (v.length2() > body.maxLinearVelocity_ * body.maxLinearVelocity_) v *= body.maxLinearVelocity_ / v.length();
        if (w.length2() > body.maxAngularVelocity_ * body.maxAngularVelocity_) w *= body.maxAngularVelocity_ / w.length();
        v *= rigid.getLinearFactor();
        w *= rigid.getAngularFactor();
        rigid.setLinearVelocity(v);
        rigid.setAngularVelocity(w);
        // The speed before impact. After the simulation a body stopped by a wall would report
        // almost none.
        body.stepStartVelocity_ = FromBt(v);
        // A sleeping body without a move target stays at 0, and its transform is not written.
        if (rigid.isActive()) moved[i] = 1;
    }

    // With zero substeps Bullet takes a single step of exactly this length and does not
    // interpolate.
    main_.world->stepSimulation(deltaSeconds, 0);
    if (apart_.world->getNumCollisionObjects() > 0) apart_.world->stepSimulation(deltaSeconds, 0);
    simulated_ = true;

    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        btRigidBody& rigid = *body.proxy_->Rigid();
        if (!body.isKinematic_) {
            btVector3 v = rigid.getLinearVelocity();
            // Limited a second time because gravity and contacts have added speed since the first.
            if (v.length2() > body.maxLinearVelocity_ * body.maxLinearVelocity_) {
                rigid.setLinearVelocity(v * (body.maxLinearVelocity_ / v.length()));
            }
            if (body.constraints_ != RigidbodyConstraints::None) {
                // Solver corrections can still nudge a frozen axis; hold it exactly.
                btTransform world = rigid.getWorldTransform();
                btVector3 origin = world.getOrigin();
                // frozenPosition_ is the transform's origin while Bullet's origin is the centre of
                // mass, so the centre's offset, turned by the new rotation, is added.
                const btVector3 frozen = ToBt(body.frozenPosition_) +
                                         (world.getBasis() * body.proxy_->centerOfMass);
                if (HasFlag(body.constraints_, RigidbodyConstraints::FreezePositionX)) origin.setX(frozen.x());
                if (HasFlag(body.constraints_, RigidbodyConstraints::FreezePositionY)) origin.setY(frozen.y());
                if (HasFlag(body.constraints_, RigidbodyConstraints::FreezePositionZ)) origin.setZ(frozen.z());
                if (origin != world.getOrigin()) {
                    world.setOrigin(origin);
                    rigid.setWorldTransform(world);
                    MarkMoved(*body.proxy_);
                }
            }
        }
        // Covers bodies that were active or moved before the simulation, and those woken by it.
        if (moved[i] || (!body.isKinematic_ && rigid.isActive())) {
            WriteBack(body);
            PlaceRiders(body);
        }
    }

    // BeginStep, the gathering and EndStep belong together: EndStep fills events_ from the touches
    // reported in between.
    tracker_.BeginStep();
    GatherContacts();
    events_.clear();
    tracker_.EndStep(events_);
    // Cleared before the callbacks run, so that a query made from one can sync transforms again.
    stepping_ = false;

    std::vector<Tracker::Event> events;
    // The callbacks work from a local list, because a step started by one of them refills events_.
    events.swap(events_);
    DispatchContactEvents<Dispatch3D>(events);
    // Hands the buffer back to be reused, unless a nested step has left events of its own there.
    if (events_.empty()) {
        events.clear();
        events_.swap(events);
    }
}

// Copies the simulated pose to the transform and records the new versions, so that SyncTransforms
// does not take the world's own writes for outside changes.
void Physics3DWorld::WriteBack(Rigidbody& body) {
    Transform& t = body.GetTransform();
    const btTransform pose = ObjectPose(*body.proxy_);
    const Vector3 position = FromBt(pose.getOrigin());
    const Quaternion rotation = FromBt(pose.getRotation());
    // Writing an equal pose is avoided, since it would count as a change.
    if (t.Position() != position || t.Rotation() != rotation) t.SetPositionAndRotation(position, rotation);
    body.syncedVersion_ = t.Version();
    // Moving the body's object also moves the child colliders' transforms, so their versions are
    // recorded too.
    for (Collider* c : body.colliders_) c->syncedVersion_ = c->GetTransform().Version();
}

void Physics3DWorld::GatherContacts() {
    for (Space* space : {&main_, &apart_}) GatherContacts(*space->dispatcher);
}

// Reports the touching points of one world's manifolds to the tracker. Velocities come from before
// the simulation, so they show the speed of the impact.
void Physics3DWorld::GatherContacts(btCollisionDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        const Proxy3D* a = ProxyOf(manifold->getBody0());
        const Proxy3D* b = ProxyOf(manifold->getBody1());
        // Settings may have changed since the manifold was made, so the pair is judged again.
        if (a == nullptr || b == nullptr || !ShouldCollide(*a, *b)) continue;
        const bool trigger = a->trigger || b->trigger;
        const Vector3 va = a->body != nullptr ? a->body->stepStartVelocity_ : Vector3{};
        // A proxy without a body counts as still. If A is still and B falls at (0, -5, 0), the
        // relative velocity vb - va is (0, -5, 0).
        const Vector3 vb = b->body != nullptr ? b->body->stepStartVelocity_ : Vector3{};
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // A point 0.005 apart still counts as touching, one 0.02 apart does not.
            if (p.getDistance() > CONTACT_TOLERANCE) continue;
            Collider& ca = *a->ColliderAt(p.m_index0);
            Collider& cb = *b->ColliderAt(p.m_index1);
            if (trigger) {
                // Triggers report no points, so the first touching one settles this manifold.
                tracker_.Touch(ca, cb, true, {}, vb - va);
                break;
            }
            ContactPoint point;
            // Bullet gives a point on each surface; the middle serves both sides.
            point.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            point.normal = FromBt(p.m_normalWorldOnB);  // on B, toward A
            point.separation = p.getDistance();
            point.appliedImpulse = p.getAppliedImpulse();
            tracker_.Touch(ca, cb, false, std::span<const ContactPoint>(&point, 1), vb - va);
        }
    }
}

// --- queries ---------------------------------------------------------------------------------

bool Physics3DWorld::Accepts(const Collider& collider, LayerMask mask) const {
    // The test shared by the queries. The layer read here is the collider's own, not its body's.
    return collider.inWorld_ && (queriesHitTriggers || !collider.isTrigger_) &&
           layers::InMask(mask, collider.GetGameObject().Layer());
}

// Keeps at most one hit per collider, the nearest. The first `kept` entries are final: a collider
// found among them gets no further hit.
void Physics3DWorld::KeepNearestHit(std::vector<RaycastHit>& out, std::size_t kept, LayerMask mask,
                                   const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo,
                                   const btVector3& normal, bool normalInWorldSpace, float distance,
                                   const btVector3& point) const {
    const Proxy3D* proxy = ProxyOf(object);
    if (proxy == nullptr) return;
    // Bullet passes no shape info for a plain shape; index 0 then leads ColliderAt to the proxy's
    // one collider.
    Collider* c = proxy->ColliderAt(shapeInfo != nullptr ? shapeInfo->m_triangleIndex : 0);
    if (!Accepts(*c, mask)) return;
    RaycastHit* hit = nullptr;
    for (std::size_t i = 0; i < out.size() && hit == nullptr; ++i) {
        if (out[i].collider != c) continue;
        // With a hit stored at distance 5, one at 7 is dropped and one at 3 overwrites the entry.
        if (i < kept || distance >= out[i].distance) return;
        hit = &out[i];
    }
    if (hit == nullptr) hit = &out.emplace_back();
    // Bullet may give the normal in the object's frame, in which case the object's rotation turns
    // it into world space.
    const btVector3 worldNormal = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    hit->collider = c;
    hit->rigidbody = c->AttachedRigidbody();
    hit->transform = &c->GetTransform();
    hit->point = FromBt(point);
    hit->normal = FromBt(worldNormal.normalized());
    hit->distance = distance;
}

// Finds the nearest hit on each accepted collider along the ray, sorted by distance.
void Physics3DWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, std::vector<RaycastHit>& out) {
    out.clear();
    // A unit direction has a squared length of 1 and a zero one of 0, so the bound of 0.5 tells
    // them apart despite rounding.
    if (ray.direction.SqrMagnitude() < 0.5f || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
        !std::isfinite(ray.origin.z)) {
        Log::Error("Physics ray cast: the ray needs a finite origin and a non-zero direction");
        return;
    }
    const float reach = std::isfinite(maxDistance) ? std::fmin(maxDistance, RAY_LIMIT) : RAY_LIMIT;
    // A zero or negative distance is no error; it simply hits nothing.
    if (!(reach > 0.0f)) return;
    SyncIfAutomatic();
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.GetPoint(reach));

    struct AllHits : btCollisionWorld::RayResultCallback {
        const Physics3DWorld* world;
        LayerMask mask;
        btVector3 from;
        btVector3 to;
        float reach;
        std::vector<RaycastHit>* out;

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // No entries are protected here. The distance comes from the fraction of the ray: 0.2
            // of a reach of 50 gives 10.
            world->KeepNearestHit(*out, 0, mask, r.m_collisionObject, r.m_localShapeInfo, r.m_hitNormalLocal,
                                  normalInWorldSpace, static_cast<float>(r.m_hitFraction) * reach,
                                  from.lerp(to, r.m_hitFraction));
            return 1;  // every hit is wanted: do not shorten the ray
        }
    } callback;
    callback.world = this;
    callback.mask = mask;
    callback.from = from;
    callback.to = to;
    callback.reach = reach;
    callback.out = &out;
    for (Space* space : {&main_, &apart_}) space->world->rayTest(from, to, callback);
    // Bullet visits objects in no useful order, and two worlds are searched in turn. Equal
    // distances are settled by serial number, so the order is repeatable.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
}

// Collects the colliders a contact query touches. Objects none of whose colliders could be
// kept are skipped before Bullet builds and runs a pair algorithm for them (most of a
// query's cost).
struct Physics3DWorld::Touching : btCollisionWorld::ContactResultCallback {
    const Physics3DWorld* world = nullptr;
    // Tells which of the two reported objects is the query's own shape.
    const btCollisionObject* probe = nullptr;
    LayerMask mask = 0;
    // An extra condition set by OverlapsAny; null accepts whatever passes the mask.
    const std::function<bool(const Collider&)>* counts = nullptr;
    std::vector<Collider*>* out = nullptr;

    bool Keeps(const Collider& c) const { return world->Accepts(c, mask) && (counts == nullptr || (*counts)(c)); }

    bool needsCollision(btBroadphaseProxy* proxy0) const override {
        if (!ContactResultCallback::needsCollision(proxy0)) return false;
        const Proxy3D* proxy = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        if (proxy == nullptr) return false;
        // What ColliderAt can name: a child, or the proxy's one collider when it has none.
        if (proxy->children.empty()) return proxy->colliders.empty() || Keeps(*proxy->colliders.front());
        // One child that counts lets the whole object through; addSingleResult sorts out the
        // others.
        return std::any_of(proxy->children.begin(), proxy->children.end(), [&](const Collider* c) { return Keeps(*c); });
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > 0) return 0;  // near, not touching
        // Bullet may report the pair either way round, so the collider and its child index are
        // taken from the side that is not the probe.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const Proxy3D* proxy = ProxyOf((probeFirst ? wrap1 : wrap0)->getCollisionObject());
        if (proxy == nullptr) return 0;
        Collider* c = proxy->ColliderAt(probeFirst ? index1 : index0);
        // A pair can report several points, so a collider is added only once. Keeps is asked again
        // because a sibling may have let the object through.
        if (Keeps(*c) && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

// Lists the accepted colliders that touch the shape at the given pose, each once and in serial
// order.
void Physics3DWorld::Overlap(btConvexShape& shape, const btTransform& pose, LayerMask mask,
                             std::vector<Collider*>& out) {
    out.clear();
    SyncIfAutomatic();
    // The probe exists only for this call and is not added to a world, so it wakes and pushes
    // nothing.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Touching callback;
    callback.world = this;
    callback.probe = &probe;
    callback.mask = mask;
    callback.out = &out;
    for (Space* space : {&main_, &apart_}) space->world->contactTest(&probe, callback);
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
}

// Answers yes at the first counted collider that touches. Candidates come from the broadphase
// trees; a sphere is settled by SphereMeets where possible, and only what stays open goes to
// Bullet's costlier pair test. `counts` must hold a function, since calling an empty one throws.
bool Physics3DWorld::OverlapsAny(btConvexShape& shape, const btTransform& pose, LayerMask mask,
                                 const std::function<bool(const Collider&)>& counts) {
    SyncIfAutomatic();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    std::vector<Collider*> found;
    Touching callback;
    callback.world = this;
    callback.probe = &probe;
    callback.mask = mask;
    callback.counts = &counts;
    callback.out = &found;
    btVector3 low, high;
    shape.getAabb(pose, low, high);
    // The shape's box in world space, used to prune the trees.
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btScalar radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0;

    // Whether a collider the shape meets (or may meet) counts: asked only then, as the
    // geometry turns most candidates away for less.
    const auto keeps = [&](btBroadphaseProxy* handle, const Collider& c) {
        // The qualified call asks only for the base class's filter check. The override would ask
        // about every child, while here one collider is already known.
        return callback.ContactResultCallback::needsCollision(handle) && callback.Keeps(c);
    };
    // A sphere's answer for one object without Bullet's pair test where the closed form
    // settles it; objects it leaves open are tested by Bullet afterwards. The answer is
    // whether any counted collider touches, so the order of the objects does not matter.
    const auto judge = [&](btCollisionObject& object, btBroadphaseProxy* handle) {
        const Proxy3D* proxy = ProxyOf(&object);
        const btCollisionShape& simulated = *object.getCollisionShape();
        if (!sphere || proxy == nullptr) return ProbeVerdict::AskBullet;
        if (simulated.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            const ProbeVerdict verdict = SphereMeets(pose.getOrigin(), radius, simulated, object.getWorldTransform());
            // The geometry is asked first, so the caller's function is not run for colliders that
            // are clearly away.
            if (verdict == ProbeVerdict::Apart) return verdict;
            // What ColliderAt names for a shape that is not a compound's child.
            if (!proxy->children.empty()) return keeps(handle, *proxy->children.front()) ? verdict : ProbeVerdict::Apart;
            if (proxy->colliders.empty()) return ProbeVerdict::Apart;  // nothing to name: no hit is kept
            return keeps(handle, *proxy->colliders.front()) ? verdict : ProbeVerdict::Apart;
        }
        const auto& compound = static_cast<const btCompoundShape&>(simulated);
        // Child shape i can be matched to children[i] only while the counts agree.
        if (compound.getNumChildShapes() != static_cast<int>(proxy->children.size())) return ProbeVerdict::AskBullet;
        ProbeVerdict answer = ProbeVerdict::Apart;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btTransform childPose = object.getWorldTransform() * compound.getChildTransform(i);
            const ProbeVerdict verdict = SphereMeets(pose.getOrigin(), radius, *compound.getChildShape(i), childPose);
            // A child that is apart or does not count leaves the answer as it is.
            if (verdict == ProbeVerdict::Apart || !keeps(handle, *proxy->children[static_cast<std::size_t>(i)])) continue;
            if (verdict == ProbeVerdict::Touching) return verdict;
            // An open child is remembered, but the loop goes on: a later child that clearly
            // touches settles the answer without Bullet.
            answer = ProbeVerdict::AskBullet;
        }
        return answer;
    };

    std::vector<btCollisionObject*> askBullet;
    const auto visit = [&](const btDbvtNode& leaf) {
        auto* handle = static_cast<btBroadphaseProxy*>(leaf.data);
        auto* object = static_cast<btCollisionObject*>(handle->m_clientObject);
        if (object == &probe) return false;
        // Returning true ends the walk through the tree, and with it the whole query.
        switch (judge(*object, handle)) {
            case ProbeVerdict::Touching: return true;
            case ProbeVerdict::Apart: return false;
            case ProbeVerdict::AskBullet: break;
        }
        // The override is wanted here: it drops objects none of whose colliders could count before
        // the pair test is paid for.
        if (callback.needsCollision(handle)) askBullet.push_back(object);
        return false;
    };
    for (Space* space : {&main_, &apart_}) {
        if (space->world->getNumCollisionObjects() == 0) continue;
        // The objects the broadphase's own box test names: those of both its trees.
        askBullet.clear();
        for (const btDbvt& set : space->broadphase->m_sets) {
            if (set.m_root != nullptr && VisitLeaves(*set.m_root, bounds, visit)) return true;
        }
        for (btCollisionObject* object : askBullet) {
            // Any counted collider that touches lands in `found` through addSingleResult, so a
            // non-empty list is the answer.
            space->world->contactPairTest(&probe, object, callback);
            if (!found.empty()) return true;
        }
    }
    return false;
}

// Moves the shape along a straight line and gives each accepted collider at most one hit, sorted
// by distance. Colliders overlapped at the start are added first, the swept hits after them.
void Physics3DWorld::Sweep(btConvexShape& shape, const btTransform& from, const Vector3& direction,
                           float maxDistance, LayerMask mask, std::vector<RaycastHit>& out) {
    out.clear();
    const Vector3 unit = direction.Normalized();
    if (unit.SqrMagnitude() < 0.5f) {
        Log::Error("Physics shape cast: the direction must be non-zero");
        return;
    }
    const float reach = std::isfinite(maxDistance) ? std::fmin(maxDistance, RAY_LIMIT) : RAY_LIMIT;
    if (!(reach > 0.0f)) return;
    SyncIfAutomatic();

    // What the shape overlaps where it starts is hit at once: distance 0, no point, the
    // normal against the sweep. The sweep itself cannot tell those apart reliably.
    std::vector<Collider*> starting;
    Overlap(shape, from, mask, starting);
    for (Collider* c : starting) {
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = c->AttachedRigidbody();
        hit.transform = &c->GetTransform();
        hit.normal = -unit;
        out.push_back(hit);
    }

    btTransform to = from;
    // Only the origin moves, so the shape keeps its rotation for the whole sweep.
    to.setOrigin(from.getOrigin() + ToBt(unit * reach));
    struct AllHits : btCollisionWorld::ConvexResultCallback {
        const Physics3DWorld* world;
        LayerMask mask;
        float reach;
        // Count of the starting overlaps. KeepNearestHit leaves these entries alone, so a collider
        // overlapped at the start does not also get a swept hit.
        std::size_t firstSwept;
        std::vector<RaycastHit>* out;

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            // Bullet gives the sweep's hit point in world space, whatever its name says.
            world->KeepNearestHit(*out, firstSwept, mask, r.m_hitCollisionObject, r.m_localShapeInfo,
                                  r.m_hitNormalLocal, normalInWorldSpace, static_cast<float>(r.m_hitFraction) * reach,
                                  r.m_hitPointLocal);
            return 1;  // every collider is wanted: do not shorten the sweep
        }
    } callback;
    callback.world = this;
    callback.mask = mask;
    callback.reach = reach;
    callback.firstSwept = out.size();
    callback.out = &out;
    for (Space* space : {&main_, &apart_}) space->world->convexSweepTest(&shape, from, to, callback);
    // Starting overlaps have distance 0 and come to the front; ties are settled by serial number,
    // as for rays.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
}

}  // namespace engine
