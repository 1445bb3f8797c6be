/*
 * Mirrors the engine's colliders and rigidbodies as Box2D fixtures and bodies, steps them and
 * answers overlap and ray queries. A collider puts its fixtures on the body of the rigidbody it is
 * attached to, or on a static body of its own when it has none. A step pushes moved transforms in,
 * runs Box2D, writes poses back, collects contacts and trigger overlaps in the tracker and lastly
 * dispatches events. Versions stored on the components tell a transform moved from outside from
 * one the step wrote itself. Box2D holds plain pointers to the components, so each must be removed
 * here before it is destroyed.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HookMask.h"
#include "engine/core/Log.h"
#include "engine/core/TransformChanges.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/BodyLookup.h"
#include "engine/physics2d/ContactDispatch.h"
#include "engine/physics2d/IndexedList.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/WorldLifetime.h"

namespace engine {
namespace {

WorldLifetime<Physics2DWorld, Collider2D, Rigidbody2D> lifetime{0};

// Passes of Box2D's solvers in each step: more of them make stacks firmer and cost more time.
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// "No limit" for ray casts, kept finite for Box2D's tree.
constexpr float RAY_LIMIT = 1e5f;

// Gives back the pointer BuildFixtures stored in the fixture, which is why callers use it without
// a null check.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 only offers the user data through a non-const accessor.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The transform's turn about z, read from where its x axis points (ignores any tilt).
float PlanarAngle(const Transform& t) {
    // A quarter turn about z sends (1, 0, 0) to (0, 1, 0), and atan2(1, 0) gives pi/2. The result
    // stays within -pi..pi while a Box2D angle can run past a full turn, so the two are compared
    // through WrapRadians.
    const Vector3 right = t.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// Brings a difference of angles into -pi..pi by taking off the nearest number of whole turns. A
// body at 6.30 and a transform at 0.02 differ by 6.28, which wraps to about -0.003, so a small
// turn is left and not a full one.
float WrapRadians(float angle) {
    return std::remainder(angle, 2.0f * Mathf::PI);
}

// Keeps the x and y parts of the world matrix, in the order first column, second column,
// translation. Scale and skew within the plane survive; z is dropped, so a tilted object is
// flattened.
Affine2D PlanarMap(const Transform& t) {
    const Matrix4x4& m = t.LocalToWorldMatrix();
    return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
}

// Lets a lambda serve as Box2D's query callback. Returning true keeps the search going, so fn sees
// each candidate; a fixture with several children, such as a chain, can be reported more than
// once.
template <typename Fn>
class QueryAdapter : public b2QueryCallback {
public:
    explicit QueryAdapter(Fn fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fn_(fixture);
        return true;
    }

private:
    Fn fn_;
};

// Box2D's tree stores boxes with a margin, so this yields candidates only. Callers that need a
// true overlap must test the shapes as well.
template <typename Fn>
void Query(b2World& world, const b2AABB& box, Fn fn) {
    QueryAdapter<Fn> adapter(std::move(fn));
    world.QueryAABB(&adapter, box);
}

// Box2D computes bounds for one child at a time, and an open chain of 4 points has 3 children.
// Child 0 fills the box, which starts out uninitialised, and the others are merged into it.
b2AABB ShapeBox(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    for (int32 child = 1; child < shape.GetChildCount(); ++child) {
        b2AABB more;
        shape.ComputeAABB(&more, xf, child);
        box.Combine(more);
    }
    return box;
}

// b2TestOverlap compares one child of each shape, so the combinations are tried until one
// overlaps. The shape a is placed by xfA, the fixture by its own body.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Fixture& fixture) {
    const b2Shape& b = *fixture.GetShape();
    for (int32 i = 0; i < a.GetChildCount(); ++i) {
        for (int32 j = 0; j < b.GetChildCount(); ++j) {
            if (b2TestOverlap(&a, i, &b, j, xfA, fixture.GetBody()->GetTransform())) return true;
        }
    }
    return false;
}

// Supplies DispatchContactEvents with the 2D types, hooks and hook names as a template argument.
struct Dispatch2D {
    using Collider = Collider2D;
    using Collision = Collision2D;
    static constexpr std::uint8_t TRIGGER_HOOK = HOOK_TRIGGER_2D;
    static constexpr std::uint8_t COLLISION_HOOK = HOOK_COLLISION_2D;

    static GameObject* BodyObject(Collider2D& c) {
        return c.AttachedRigidbody() != nullptr ? &c.AttachedRigidbody()->GetGameObject() : nullptr;
    }
    // Describes the collision as self sees it: collider, rigidbody and gameObject are the other
    // side, and the fields starting with "other" are self. With flip set, the event is told from
    // the pair's opposite side, so the velocity and the normals change sign: (0, 1) becomes (0,
    // -1).
    static Collision2D MakeCollision(Collider2D& self, Collider2D& other, const Physics2DWorld::Tracker::Event& e,
                                     bool flip) {
        Collision2D k;
        k.collider = &other;
        k.otherCollider = &self;
        k.rigidbody = other.AttachedRigidbody();
        k.otherRigidbody = self.AttachedRigidbody();
        k.gameObject = &other.GetGameObject();
        k.transform = &other.GetTransform();
        k.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        k.contacts.reserve(e.points.size());
        // Taken by value, since the normal and the colliders are rewritten for self's view while
        // the event must stay as it is.
        for (ContactPoint2D p : e.points) {
            if (flip) p.normal = -p.normal;
            p.collider = &other;
            p.otherCollider = &self;
            k.contacts.push_back(p);
        }
        return k;
    }
    static void Trigger(Behaviour& b, ContactPhase phase, Collider2D& other) {
        switch (phase) {
            case ContactPhase::Enter: b.OnTriggerEnter2D(other); break;
            case ContactPhase::Stay: b.OnTriggerStay2D(other); break;
            case ContactPhase::Exit: b.OnTriggerExit2D(other); break;
        }
    }
    static void Collide(Behaviour& b, ContactPhase phase, const Collision2D& collision) {
        switch (phase) {
            case ContactPhase::Enter: b.OnCollisionEnter2D(collision); break;
            case ContactPhase::Stay: b.OnCollisionStay2D(collision); break;
            case ContactPhase::Exit: b.OnCollisionExit2D(collision); break;
        }
    }
    static const char* TriggerHookName(ContactPhase phase) {
        return phase == ContactPhase::Enter ? "OnTriggerEnter2D"
               : phase == ContactPhase::Stay ? "OnTriggerStay2D"
                                             : "OnTriggerExit2D";
    }
    static const char* CollisionHookName(ContactPhase phase) {
        return phase == ContactPhase::Enter ? "OnCollisionEnter2D"
               : phase == ContactPhase::Stay ? "OnCollisionStay2D"
                                             : "OnCollisionExit2D";
    }
};

}  // namespace

// Keeps sensors out of Box2D's contacts (triggers are found by our own overlap pass) and
// applies the layer matrix and ignored pairs, also to contacts made before they changed.
class Physics2DWorld::Filter : public b2ContactFilter, public b2ContactListener {
public:
    explicit Filter(Physics2DWorld& world) : world_(world) {}

    // Box2D asks this before it creates a contact, so a pair refused here never reaches the
    // solver.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return world_.ShouldCollide(*ColliderOf(a), *ColliderOf(b));
    }
    // Runs for a touching contact just before it is solved. Box2D enables a contact again at each
    // update, so disabling has to be repeated every step, and it ends by itself once the pair may
    // collide again. GatherContacts skips disabled contacts, so they cause no collision events
    // either.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (!world_.ShouldCollide(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()))) {
            contact->SetEnabled(false);
        }
    }

private:
    Physics2DWorld& world_;
};

Physics2DWorld::Physics2DWorld()
    : filter_(std::make_unique<Filter>(*this)), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    // Box2D keeps plain pointers to the filter, so filter_ has to outlive world_.
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(filter_.get());
    world_->SetAllowSleeping(true);
    // Continuous collision keeps fast dynamic bodies from passing through thin static shapes
    // within one step.
    world_->SetContinuousPhysics(true);
}

Physics2DWorld::~Physics2DWorld() {
    // Frees the Box2D world while the filter it points to still exists, whatever order the members
    // are declared in.
    world_.reset();
}

Physics2DWorld* Physics2DWorld::Existing() { return lifetime.Existing(); }

Physics2DWorld& Physics2DWorld::Get() { return lifetime.Get(); }

// Passes the components to the caller and resets them to the state of not being in a world, so
// AddCollider and AddBody will take them again. Box2D's bodies and fixtures are not destroyed one
// by one: only the pointers to them are dropped, and they go when the Box2D world does.
void Physics2DWorld::HandOver(std::vector<Ref<Collider2D>>& colliders, std::vector<Ref<Rigidbody2D>>& bodies) {
    for (Collider2D* c : colliders_) {
        colliders.emplace_back(c);
        c->inWorld_ = false;
        c->attached_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->worldIndex_ = -1;
    }
    for (Rigidbody2D* b : bodies_) {
        bodies.emplace_back(b);
        b->body_ = nullptr;
        b->colliders_.clear();
        b->worldIndex_ = -1;
    }
    colliders_.clear();
    bodies_.clear();
}

// --- settings -------------------------------------------------------------------------

Vector2 Physics2DWorld::Gravity() const { return FromB2(world_->GetGravity()); }

void Physics2DWorld::SetGravity(const Vector2& gravity) {
    world_->SetGravity(ToB2(gravity));
    // A sleeping body is not moved by gravity, so without this a box at rest would stay put after
    // gravity was reversed.
    for (Rigidbody2D* b : bodies_) b->body_->SetAwake(true);
}

// Contacts that already exist are not destroyed; the filter's PreSolve disables them from the next
// step on.
void Physics2DWorld::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    ignoredPairs_.Set(a, b, ignore);
}

bool Physics2DWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return ignoredPairs_.Contains(a, b);
}

// The one rule for solid contacts and for triggers. Colliders of the same rigidbody share a body
// and so do not meet. A kinematic and a static body pass here, which lets triggers find each
// other, while for solid contacts Box2D itself also demands a dynamic body.
bool Physics2DWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    const b2Body* bodyA = BodyOf(a);
    const b2Body* bodyB = BodyOf(b);
    if (bodyA == nullptr || bodyB == nullptr || bodyA == bodyB) return false;
    if (bodyA->GetType() == b2_staticBody && bodyB->GetType() == b2_staticBody) return false;
    if (!layers_.Collides(a.GetGameObject().Layer(), b.GetGameObject().Layer())) return false;
    return !IsIgnored(a, b);
}

// --- components ------------------------------------------------------------------------

b2Body* Physics2DWorld::BodyOf(const Collider2D& collider) const {
    // A collider has either a body of its own or a rigidbody, not both: Attach sets one and Detach
    // clears both. The result is null when there is neither, or when the rigidbody has no Box2D
    // body.
    if (collider.ownBody_ != nullptr) return collider.ownBody_;
    return collider.attached_ != nullptr ? collider.attached_->body_ : nullptr;
}

Rigidbody2D* Physics2DWorld::FindBodyFor(const Collider2D& collider) const {
    // The predicate passes over rigidbodies without a Box2D body, such as one not yet added or one
    // being removed.
    return FindNearestBody<Rigidbody2D>(collider.GetTransform(), [](const Rigidbody2D& body) { return body.body_ != nullptr; });
}

void Physics2DWorld::AddCollider(Collider2D& collider) {
    if (collider.inWorld_) return;
    collider.inWorld_ = true;
    AddIndexed(colliders_, collider, collider.worldIndex_);
    Attach(collider, FindBodyFor(collider));
    // Attach has just built the collider at its present place, so recording the version and parent
    // now keeps the next sync from treating it as moved.
    collider.syncedVersion_ = collider.GetTransform().Version();
    collider.syncedParent_ = collider.GetTransform().Parent();
}

void Physics2DWorld::RemoveCollider(Collider2D& collider) {
    if (!collider.inWorld_) return;
    // The tracker and the ignored pairs let go of the collider as well, so neither keeps a record
    // of one that has left.
    tracker_.Forget(collider);
    ignoredPairs_.Drop(collider);
    Detach(collider);
    RemoveIndexed(colliders_, collider, [](Collider2D& c) -> int& { return c.worldIndex_; });
    collider.inWorld_ = false;
}

// Replaces the fixtures after a change to what BuildFixtures reads, such as shape, offset,
// material or trigger flag. Neighbours are woken twice: first those touching the old shape, then
// those the new one reaches. Otherwise a box asleep on a floor that shrank would hang in the air.
void Physics2DWorld::RebuildCollider(Collider2D& collider) {
    if (!collider.inWorld_) return;
    WakeAround(collider);
    BuildFixtures(collider);
    if (collider.attached_ != nullptr) RefreshBody(*collider.attached_);
    WakeAround(collider);
}

// Expects a detached collider. Without a rigidbody it gets a static body at its transform, so a
// wall needs no other component.
void Physics2DWorld::Attach(Collider2D& collider, Rigidbody2D* body) {
    collider.attached_ = body;
    if (body != nullptr) {
        body->colliders_.push_back(&collider);
    } else {
        const Transform& t = collider.GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Vector2(t.Position()));
        def.angle = PlanarAngle(t);
        collider.ownBody_ = world_->CreateBody(&def);
    }
    // The body has to be assigned by now, as BuildFixtures looks it up through BodyOf. Mass
    // follows, because it is worked out from the finished fixtures.
    BuildFixtures(collider);
    if (body != nullptr) RefreshBody(*body);
    WakeAround(collider);
}

void Physics2DWorld::Detach(Collider2D& collider) {
    // Neighbours are found through the fixtures' boxes, so they must be woken before the fixtures
    // are destroyed.
    WakeAround(collider);
    DestroyFixtures(collider);
    if (collider.ownBody_ != nullptr) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    if (Rigidbody2D* body = collider.attached_) {
        // The collider leaves the list before the mass is worked out again. While RemoveBody runs,
        // body_ is already null and RefreshBody returns at once.
        std::erase(body->colliders_, &collider);
        collider.attached_ = nullptr;
        RefreshBody(*body);
    }
}

// Maps the collider's local space into its body's space; the collider must have a body. A Box2D
// pose has no scale, so the transform's scale stays in the map and is baked into the shapes. With
// the body at (2, 0), unturned, and the collider at (5, 1) with scale 2, local (1, 0) is world (7,
// 1) and body (5, 1).
Affine2D Physics2DWorld::ColliderToBody(const Collider2D& collider) const {
    const b2Body* body = BodyOf(collider);
    const b2Transform& xf = body->GetTransform();
    return Affine2D::Pose(FromB2(xf.p), xf.q.GetAngle()).Inverse() * PlanarMap(collider.GetTransform());
}

void Physics2DWorld::DestroyFixtures(Collider2D& collider) {
    // Goes through the fixture's own body and not BodyOf, which gives null while RemoveBody moves
    // its colliders away.
    for (b2Fixture* fixture : collider.fixtures_) fixture->GetBody()->DestroyFixture(fixture);
    collider.fixtures_.clear();
}

void Physics2DWorld::BuildFixtures(Collider2D& collider) {
    DestroyFixtures(collider);
    b2Body* body = BodyOf(collider);
    if (body == nullptr) return;
    // The collider's own material wins over the rigidbody's; with neither, the default values
    // apply.
    PhysicsMaterial2D material;
    if (collider.material_) {
        material = *collider.material_;
    } else if (collider.attached_ != nullptr && collider.attached_->material_) {
        material = *collider.attached_->material_;
    }
    b2FixtureDef def;
    // fmax lifts negative values to 0 and also turns NaN into 0, since it returns the argument
    // that is a number.
    def.density = std::fmax(collider.density_, 0.0f);
    def.friction = std::fmax(material.friction, 0.0f);
    def.restitution = std::fmax(material.bounciness, 0.0f);
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);

    // Remembered so that SyncTransforms can tell when the collider has moved or been scaled
    // relative to its body.
    collider.bodyRelative_ = ColliderToBody(collider);
    // Applied before the map to the body, so the offset scales and turns with the collider: (1, 0)
    // under scale 2 lies 2 units out.
    const Affine2D offset{1, 0, 0, 1, collider.offset_.x, collider.offset_.y};
    Shape2DBuilder builder(
        collider.bodyRelative_ * offset,
        [&](const b2Shape& shape) {
            // CreateFixture clones the shape, so it need only live through this call. Each shape
            // the collider emits becomes a fixture of its own with the same material and user
            // data.
            def.shape = &shape;
            collider.fixtures_.push_back(body->CreateFixture(&def));
        },
        collider.GetGameObject().Name());
    collider.BuildShapes(builder);
}

// With dynamicOnly false, kinematic bodies count as well. Rigidbodies are all that need checking,
// because the bodies colliders own are static.
bool Physics2DWorld::AnyBodyOfType(bool dynamicOnly) const {
    return std::any_of(bodies_.begin(), bodies_.end(), [dynamicOnly](const Rigidbody2D* body) {
        if (body->body_ == nullptr) return false;
        const b2BodyType type = body->body_->GetType();
        return dynamicOnly ? type == b2_dynamicBody : type != b2_staticBody;
    });
}

// Wakes the dynamic bodies near the collider so that they react when it moves, changes or goes.
// Boxes are compared, not shapes: waking one body too many does little harm, while missing one
// would leave it asleep without support.
void Physics2DWorld::WakeAround(const Collider2D& collider) {
    // Only dynamic bodies sleep, and only a rigidbody's can be dynamic.
    if (!AnyBodyOfType(true)) return;
    for (const b2Fixture* fixture : collider.fixtures_) {
        const b2Body* own = fixture->GetBody();
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            Query(*world_, fixture->GetAABB(child), [own](b2Fixture* other) {
                b2Body* body = other->GetBody();
                if (body != own && body->GetType() == b2_dynamicBody) body->SetAwake(true);
            });
        }
    }
}

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    if (body.body_ != nullptr) return;
    const Transform& t = body.GetTransform();
    b2BodyDef def;
    def.type = body.bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : body.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                              : b2_staticBody;
    def.position = ToB2(Vector2(t.Position()));
    def.angle = PlanarAngle(t);
    // RemoveBody saves its velocities in these fields, so a body taken out and added again keeps
    // its motion. The component counts in degrees and Box2D in radians: 180 becomes about 3.14.
    def.linearVelocity = ToB2(body.pendingVelocity_);
    def.angularVelocity = body.pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = body.drag_;
    def.angularDamping = body.angularDrag_;
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.FreezeRotation();
    def.enabled = body.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = world_->CreateBody(&def);
    AddIndexed(bodies_, body, body.worldIndex_);
    body.syncedVersion_ = t.Version();

    // Takes over colliders below this object that hung on a body further up or on a static one of
    // their own. FindBodyFor already sees the new body because body_ is set, and a collider that
    // has another rigidbody nearer to it stays there.
    for (Collider2D* c : body.GetGameObject().GetComponentsInChildren<Collider2D>(false)) {
        if (!c->inWorld_ || c->attached_ == &body || FindBodyFor(*c) != &body) continue;
        Detach(*c);
        Attach(*c, &body);
    }
    // Attach refreshes the mass for each collider that joins; this call covers a body that gained
    // none.
    RefreshBody(body);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body) {
    if (body.body_ == nullptr) return;
    // The old Box2D body must live until its colliders have left, since their fixtures are
    // destroyed through it.
    b2Body* old = body.body_;
    body.pendingVelocity_ = FromB2(old->GetLinearVelocity());
    body.pendingAngularVelocity_ = old->GetAngularVelocity() * Mathf::Rad2Deg;
    body.body_ = nullptr;  // FindBodyFor must pass it over now
    // A copy, because Detach erases from body.colliders_ while the loop runs.
    const std::vector<Collider2D*> moving = body.colliders_;
    for (Collider2D* c : moving) {
        Detach(*c);
        // Moves the collider to the next rigidbody found, or to a static body of its own if there
        // is none.
        Attach(*c, FindBodyFor(*c));
    }
    world_->DestroyBody(old);
    RemoveIndexed(bodies_, body, [](Rigidbody2D& b) -> int& { return b.worldIndex_; });
    // Dropped so that a body added again later does not set off for an old target.
    body.moveTarget_.reset();
    body.rotateTarget_.reset();
}

void Physics2DWorld::RefreshBody(Rigidbody2D& body) {
    b2Body* b = body.body_;
    if (b == nullptr || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the fixtures' densities; keep its centre and spread but
    // scale to the mass the component asks for.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0.0f) {
        data.I *= body.mass_ / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.0f;  // lines only: no area to turn about
    }
    data.mass = body.mass_;
    b->SetMassData(&data);
}

// --- stepping -------------------------------------------------------------------------------

void Physics2DWorld::SyncIfAutomatic() {
    // stepping_ is off again by the time callbacks run, so a query made in one still syncs.
    if (autoSyncTransforms && !stepping_) SyncTransforms();
}

void Physics2DWorld::SyncTransforms() {
    // Nothing to do while no transform changed: components join in sync, and the walk acts
    // only on moved versions. The count is taken first, so the walk's own changes count.
    if (TransformChanges::Count() == syncedAtChange_) return;
    syncedAtChange_ = TransformChanges::Count();
    // Rigidbodies go first so that colliders are then compared with their bodies' new poses. A
    // child carried along by its parent shows the same relative map as before and keeps its
    // fixtures.
    for (Rigidbody2D* body : bodies_) {
        const Transform& t = body->GetTransform();
        const std::uint64_t version = t.Version();
        if (version == body->syncedVersion_) continue;
        body->syncedVersion_ = version;
        const b2Vec2 position = ToB2(Vector2(t.Position()));
        const float angle = PlanarAngle(t);
        b2Body* b = body->body_;
        // A new version need not mean a new pose in the plane. When place and angle still match,
        // the body is neither moved nor woken.
        if (b->GetPosition() == position && std::fabs(WrapRadians(b->GetAngle() - angle)) < 1e-6f) continue;
        // Neighbours at the old place lose contact and those at the new place gain it, hence a
        // wake on both sides of the move.
        for (Collider2D* c : body->colliders_) WakeAround(*c);
        b->SetTransform(position, angle);
        b->SetAwake(true);
        for (Collider2D* c : body->colliders_) WakeAround(*c);
    }
    for (Collider2D* collider : colliders_) {
        const Transform& t = collider->GetTransform();
        const std::uint64_t version = t.Version();
        if (version == collider->syncedVersion_) continue;
        collider->syncedVersion_ = version;
        // A new parent can mean a new owner. If so, Detach and Attach build the collider afresh at
        // its present place, and the checks below have nothing left to do.
        if (t.Parent() != collider->syncedParent_) {
            collider->syncedParent_ = t.Parent();
            if (Rigidbody2D* owner = FindBodyFor(*collider); owner != collider->attached_) {
                Detach(*collider);
                Attach(*collider, owner);
                continue;
            }
        }
        // Without a rigidbody the collider's static body follows the transform, which spares
        // rebuilding the fixtures for a plain move or turn.
        if (b2Body* own = collider->ownBody_) {
            const b2Vec2 position = ToB2(Vector2(t.Position()));
            const float angle = PlanarAngle(t);
            if (!(own->GetPosition() == position) || std::fabs(WrapRadians(own->GetAngle() - angle)) >= 1e-6f) {
                WakeAround(*collider);
                own->SetTransform(position, angle);
                WakeAround(*collider);
            }
        }
        // Shapes are baked in body space, so a collider shifted against its rigidbody, or one
        // whose scale changed, needs new fixtures.
        if (!ColliderToBody(*collider).ApproximatelyEquals(collider->bodyRelative_)) {
            RebuildCollider(*collider);
        }
    }
}

void Physics2DWorld::Step(float deltaSeconds) {
    if (stepping_) {
        Log::Error("Physics2D: a step was asked for from inside a step; ignored");
        return;
    }
    // The negated comparison turns NaN away too. The time must be above zero because sweeps divide
    // by it.
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) return;
    stepping_ = true;
    SyncTransforms();

    struct Saved {
        b2Vec2 velocity;
        float angularVelocity;
        bool moved;
        bool awake;
    };
    // Matched to bodies_ by index, so that list must not change before the second loop has run;
    // callbacks, which may change it, come after.
    std::vector<Saved> saved(bodies_.size());
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& body = *bodies_[i];
        b2Body* b = body.body_;
        Saved& s = saved[i];
        s.velocity = b->GetLinearVelocity();
        s.angularVelocity = b->GetAngularVelocity();
        s.moved = body.moveTarget_.has_value() || body.rotateTarget_.has_value();
        if (body.moveTarget_ && b->GetType() != b2_staticBody) {
            // A sweep sets a velocity instead of jumping, so the body pushes what it meets on the
            // way. From x = 1 to x = 1.5 in 0.02 s is 25 units per second.
            b->SetLinearVelocity(ToB2((*body.moveTarget_ - FromB2(b->GetPosition())) / deltaSeconds));
        }
        if (body.rotateTarget_ && b->GetType() != b2_staticBody && !b->IsFixedRotation()) {
            // The turn is likewise spread over the step: 90 degrees still to go in 0.5 s is 1.57 /
            // 0.5, about 3.14 radians per second.
            b->SetAngularVelocity((*body.rotateTarget_ * Mathf::Deg2Rad - b->GetAngle()) / deltaSeconds);
        }
        if (s.moved) b->SetAwake(true);
        if (body.moveTarget_ && b->GetType() == b2_staticBody) {
            // The solver does not move a static body, so it is put at its target directly.
            b->SetTransform(ToB2(*body.moveTarget_), b->GetAngle());
        }
        // Kept for the events' relative velocity, since the solver changes the speeds with which
        // bodies met. It is read after the sweep velocity is set, so a swept body counts with that
        // speed.
        body.stepStartVelocity_ = FromB2(b->GetLinearVelocity());
        body.frozenPosition_ = FromB2(b->GetPosition());
        // Stops motion along a frozen axis before the solver runs; the loop after the step undoes
        // what gravity and contacts add during it.
        if (body.constraints_ != RigidbodyConstraints2D::None) {
            b2Vec2 v = b->GetLinearVelocity();
            if (HasFlag(body.constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(body.constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            b->SetLinearVelocity(v);
        }
        // Read before the solver runs, as a body can move during the step and fall asleep at its
        // end, and must still be written back.
        s.awake = b->IsAwake();
    }

    world_->Step(deltaSeconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);

    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& body = *bodies_[i];
        b2Body* b = body.body_;
        const Saved& s = saved[i];
        if (s.moved) {
            // A sweep lasts one step; the body goes on with the motion it had.
            if (body.moveTarget_) b->SetLinearVelocity(s.velocity);
            if (body.rotateTarget_) b->SetAngularVelocity(s.angularVelocity);
            body.moveTarget_.reset();
            body.rotateTarget_.reset();
        }
        if (body.constraints_ != RigidbodyConstraints2D::None) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (HasFlag(body.constraints_, RigidbodyConstraints2D::FreezePositionX)) {
                p.x = body.frozenPosition_.x;
                v.x = 0;
            }
            if (HasFlag(body.constraints_, RigidbodyConstraints2D::FreezePositionY)) {
                p.y = body.frozenPosition_.y;
                v.y = 0;
            }
            // The body is put back only if the solver moved it along a frozen axis.
            if (!(p == b->GetPosition())) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        if (b->GetType() != b2_staticBody && (s.awake || s.moved || b->IsAwake())) WriteBack(body);
    }

    // Poses are written back by now, so callbacks find the transforms where the solver left them.
    // Contacts are gathered before triggers, whose search skips pairs already touched in this
    // step.
    tracker_.BeginStep();
    GatherContacts();
    GatherTriggers();
    events_.clear();
    tracker_.EndStep(events_);
    stepping_ = false;

    // Callbacks may add or remove components, which touches events_: dispatch a copy.
    std::vector<Tracker::Event> events;
    events.swap(events_);
    DispatchContactEvents<Dispatch2D>(events);
    if (events_.empty()) {
        events.clear();
        events_.swap(events);  // keep the capacity for the next step
    }
}

void Physics2DWorld::WriteBack(Rigidbody2D& body) {
    Transform& t = body.GetTransform();
    const b2Body* b = body.body_;
    const Vector3 current = t.Position();
    const b2Vec2 p = b->GetPosition();
    // Box2D knows nothing of z, so the transform keeps its own. A body that did not move leaves
    // the position untouched.
    if (p.x != current.x || p.y != current.y) t.SetPosition({p.x, p.y, current.z});
    const float turn = WrapRadians(b->GetAngle() - PlanarAngle(t));
    if (std::fabs(turn) > 1e-6f) {
        // Adds the missing turn about world z to the present rotation instead of setting an angle,
        // so a tilt about x or y survives.
        t.SetRotation(Quaternion::AngleAxis(turn * Mathf::Rad2Deg, Vector3::Forward()) * t.Rotation());
    }
    // Marks the step's own changes as known. Otherwise the next sync would take them for moves
    // made from outside and check each body and collider again.
    body.syncedVersion_ = t.Version();
    for (Collider2D* c : body.colliders_) c->syncedVersion_ = c->GetTransform().Version();
}

void Physics2DWorld::GatherContacts() {
    for (b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        // The list also holds pairs whose boxes meet without the shapes touching, and those
        // PreSolve disabled.
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        Collider2D& a = *ColliderOf(contact->GetFixtureA());
        Collider2D& b = *ColliderOf(contact->GetFixtureB());
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = contact->GetManifold()->pointCount;
        ContactPoint2D points[b2_maxManifoldPoints];
        for (int i = 0; i < count; ++i) {
            points[i].point = FromB2(manifold.points[i]);
            // The stored normal points from b to a. For a box a resting on a floor b, Box2D gives
            // (0, -1) and this becomes (0, 1).
            points[i].normal = -FromB2(manifold.normal);  // Box2D's runs from A to B
            points[i].separation = manifold.separations[i];
        }
        // The velocity of b seen from a, with a collider that has no rigidbody counted as still.
        // With a falling at (0, -5) onto a floor, it is (0, 5).
        const Vector2 relative = (b.attached_ ? b.attached_->stepStartVelocity_ : Vector2{}) -
                                 (a.attached_ ? a.attached_->stepStartVelocity_ : Vector2{});
        tracker_.Touch(a, b, false, std::span<const ContactPoint2D>(points, static_cast<std::size_t>(count)), relative);
    }
}

void Physics2DWorld::GatherTriggers() {
    // Two static bodies never meet; while every body is static there is no pair to find.
    if (!AnyBodyOfType(false)) return;
    for (Collider2D* trigger : colliders_) {
        if (!trigger->isTrigger_ || trigger->fixtures_.empty()) continue;
        // BuildFixtures puts all fixtures of a collider on one body, so the first one is enough to
        // find it.
        const b2Body* own = trigger->fixtures_.front()->GetBody();
        // The fixtures of a disabled body are not in Box2D's tree, so such a trigger takes no
        // part.
        if (!own->IsEnabled()) continue;
        for (const b2Fixture* fixture : trigger->fixtures_) {
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                Query(*world_, fixture->GetAABB(child), [&](b2Fixture* other) {
                    if (other->GetBody() == own) return;
                    Collider2D& o = *ColliderOf(other);
                    // Two triggers: the one made first finds the pair.
                    if (o.isTrigger_ && o.Serial() < trigger->Serial()) return;
                    // The same pair can come up once for each combination of fixtures and
                    // children, so a recorded one is skipped. The costlier shape test comes last.
                    if (tracker_.TouchedThisStep(*trigger, o) || !ShouldCollide(*trigger, o)) return;
                    if (!ShapesOverlap(*fixture->GetShape(), own->GetTransform(), *other)) return;
                    const Vector2 relative = (o.attached_ ? o.attached_->stepStartVelocity_ : Vector2{}) -
                                             (trigger->attached_ ? trigger->attached_->stepStartVelocity_ : Vector2{});
                    tracker_.Touch(*trigger, o, true, {}, relative);
                });
            }
        }
    }
}

// --- queries -------------------------------------------------------------------------------

bool Physics2DWorld::Accepts(const Collider2D& collider, LayerMask mask) const {
    return collider.inWorld_ && (queriesHitTriggers || !collider.isTrigger_) &&
           layers::InMask(mask, collider.GetGameObject().Layer());
}

// Reads each z once into a key instead of in every comparison. Serials differ, so ties have one
// fixed order: z values 5, 0, 0 with serials 1, 7, 3 come out as serials 3, 7, 1.
void Physics2DWorld::SortByDepth(std::vector<Collider2D*>& colliders) {
    std::vector<std::pair<float, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* c : colliders) keyed.emplace_back(c->GetTransform().Position().z, c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->Serial() < y.second->Serial();
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

void Physics2DWorld::OverlapPoint(const Vector2& point, LayerMask mask, std::vector<Collider2D*>& out) {
    SyncIfAutomatic();
    out.clear();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // The tree is searched with a box, so the point is widened by 1e-4 on each side; TestPoint
    // then decides with the exact point.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    Query(*world_, box, [&](b2Fixture* fixture) {
        Collider2D* c = ColliderOf(fixture);
        if (!Accepts(*c, mask) || !fixture->TestPoint(p)) return;
        // A collider made of several fixtures is listed once.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    });
    SortByDepth(out);
}

void Physics2DWorld::OverlapShapes(const std::function<void(Shape2DBuilder&)>& describe, LayerMask mask,
                                   std::vector<Collider2D*>& out) {
    SyncIfAutomatic();
    out.clear();
    // Query shapes are described in world coordinates, so the identity places them.
    b2Transform identity;
    identity.SetIdentity();
    Shape2DBuilder builder(
        Affine2D{},
        [&](const b2Shape& shape) {
            // Runs for each shape that is described, all adding to the same list, so a collider
            // already found is skipped before the overlap test.
            Query(*world_, ShapeBox(shape, identity), [&](b2Fixture* fixture) {
                Collider2D* c = ColliderOf(fixture);
                if (!Accepts(*c, mask) || std::find(out.begin(), out.end(), c) != out.end()) return;
                if (ShapesOverlap(shape, identity, *fixture)) out.push_back(c);
            });
        },
        "query");
    describe(builder);
    SortByDepth(out);
}

void Physics2DWorld::OverlapCollider(const Collider2D& collider, LayerMask mask, std::vector<Collider2D*>& out) {
    // Comes before the loop because a sync may replace the very fixtures the loop walks.
    SyncIfAutomatic();
    out.clear();
    for (const b2Fixture* own : collider.fixtures_) {
        const b2Shape& shape = *own->GetShape();
        const b2Transform& xf = own->GetBody()->GetTransform();
        Query(*world_, ShapeBox(shape, xf), [&](b2Fixture* fixture) {
            Collider2D* c = ColliderOf(fixture);
            // Leaves out just the collider itself; others on the same rigidbody are reported.
            if (c == &collider || !Accepts(*c, mask) || std::find(out.begin(), out.end(), c) != out.end()) return;
            if (ShapesOverlap(shape, xf, *fixture)) out.push_back(c);
        });
    }
    SortByDepth(out);
}

void Physics2DWorld::Raycast(const Vector2& origin, const Vector2& direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& out) {
    // Emptied before the direction is checked, so a refused cast gives no hits instead of old
    // ones.
    out.clear();
    const float length = direction.Magnitude();
    if (!(length > 1e-6f) || !std::isfinite(length) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        Log::Error("Physics2D ray cast: the direction must be a finite, non-zero vector");
        return;
    }
    SyncIfAutomatic();
    const Vector2 unit = direction / length;
    // The distance counts along the unit vector, so directions (0, 1) and (0, 10) reach equally
    // far. Infinity and NaN both become RAY_LIMIT.
    const float reach = std::isfinite(distance) ? std::fmin(distance, RAY_LIMIT) : RAY_LIMIT;

    // Keeps one hit for each collider, the nearest. With a reach of 20, a collider whose fixtures
    // are hit at fractions 0.5 and 0.3 ends up with 0.3 and a distance of 6.
    auto addHit = [&](Collider2D* c, const Vector2& point, const Vector2& normal, float fraction) {
        for (RaycastHit2D& hit : out) {
            if (hit.collider != c) continue;
            if (fraction < hit.fraction) {
                hit.point = point;
                hit.normal = normal;
                hit.fraction = fraction;
                hit.distance = fraction * reach;
            }
            return;
        }
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->attached_;
        hit.transform = &c->GetTransform();
        hit.point = point;
        hit.normal = normal;
        hit.fraction = fraction;
        hit.distance = fraction * reach;
        out.push_back(hit);
    };

    if (queriesStartInColliders) {
        std::vector<Collider2D*> inside;
        OverlapPoint(origin, mask, inside);
        // Fraction 0 cannot be beaten by a later hit on the same collider, so its distance stays 0
        // and its normal keeps facing back along the ray.
        for (Collider2D* c : inside) addHit(c, origin, -unit, 0.0f);
    }
    // Box2D cannot cast a ray of no length, so a distance of 0 or less leaves only the colliders
    // found around the origin.
    if (reach > 0.0f) {
        class Callback : public b2RayCastCallback {
        public:
            explicit Callback(std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn)
                : fn_(std::move(fn)) {}
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                return fn_(f, p, n, fraction);
            }

        private:
            std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn_;
        } callback([&](b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float fraction) {
            Collider2D* c = ColliderOf(fixture);
            if (!Accepts(*c, mask)) return -1.0f;  // pass through, as if it were not there
            addHit(c, FromB2(p), FromB2(n), fraction);
            return 1.0f;  // go on: every hit is wanted
        });
        world_->RayCast(&callback, ToB2(origin), ToB2(origin + unit * reach));
    }
    // Box2D reports fixtures in the order its tree yields them, so this sort is what puts the
    // nearest hit first. Colliders around the origin all tie at 0 and fall back on their serials.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
}

}  // namespace engine
