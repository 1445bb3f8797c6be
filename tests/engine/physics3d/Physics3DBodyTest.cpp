/*
 * Runs rigid bodies through small scenes and compares their motion with values worked out by hand.
 * A test places bodies with the fixture's helpers, sets forces, limits or constraints, advances
 * the world with Frame or Seconds, then reads the body and its transform. Reads made before the
 * first step check what a setter does at once, and reads after it check what the step does. Many
 * expected values depend on STEP, so a change of step length shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

using BodyTest3D = Physics3DTest;

// Gravity is switched off so that the only speed a body has is what the test gives it. With the
// default mass of 1, an impulse equals the change of speed, which keeps the expected numbers
// short.
Rigidbody* Floating(const std::string& name, const Vector3& position, float mass = 1.0f) {
    Rigidbody* body = Physics3DTest::Ball(name, position);
    body->SetUseGravity(false);
    body->SetMass(mass);
    return body;
}

TEST_F(BodyTest3D, EachForceModeChangesTheVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, a push of 10 on a body of 2 kg
    };
    // With 10 on 2 kg and a step of 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration ignores
    // the mass and gives 0.2, Impulse ignores the time and gives 5, VelocityChange ignores both
    // and gives 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * STEP},
        {ForceMode::Acceleration, 10.0f * STEP},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Floating("Body", {0, 0, 0}, 2.0f);
        body->AddForce({10, 0, 0}, c.mode);
        Frame();
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
        // A force lasts one step only.
        Frame();
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        // Every case places its body at the origin, so the old one has to be gone before the next
        // is made, or the two would overlap and push each other apart.
        Object::DestroyImmediate(&body->GetGameObject());
    }
}

TEST_F(BodyTest3D, GravityDragAndSpeedLimits) {
    // The five bodies start at least 5 apart along x, so they share one world and one second of
    // simulation without touching.
    Rigidbody* weightless = Floating("Weightless", {0, 10, 0});
    Rigidbody* faller = Ball("Faller", {5, 10, 0});
    Rigidbody* dragged = Floating("Dragged", {10, 10, 0});
    dragged->SetDrag(1.0f);
    dragged->SetVelocity({10, 0, 0});
    Rigidbody* capped = Floating("Capped", {-10, 10, 0});
    capped->SetMaxLinearVelocity(3.0f);
    capped->SetVelocity({0, 0, 10});
    Rigidbody* spinner = Floating("Spinner", {-20, 10, 0});
    spinner->SetAngularDrag(0.0f);
    spinner->SetMaxAngularVelocity(2.0f);
    spinner->SetAngularVelocity({0, 10, 0});
    Seconds(1.0f);

    EXPECT_NEAR(weightless->GetTransform().Position().y, 10.0f, 1e-4f);
    // Semi-implicit Euler over 50 steps: a little past half g t².
    EXPECT_NEAR(faller->GetTransform().Position().y, 10.0f - 0.5f * 9.81f * (1.0f + STEP), 0.01f);
    // Each step divides the speed by 1 + drag * STEP. Over 50 steps that is 10 / 1.02^50, about
    // 3.715. The smooth decay 10 / e would be 3.679, which the tolerance tells apart.
    EXPECT_NEAR(dragged->Velocity().x, 10.0f / std::pow(1.0f + STEP, 50.0f), 1e-3f);
    EXPECT_NEAR(capped->Velocity().Magnitude(), 3.0f, 1e-4f);
    // Travelling 3 m in one second shows that the cap held during the whole run, not just when the
    // speed was read at the end.
    EXPECT_NEAR(capped->GetTransform().Position().z, 3.0f, 0.01f);
    EXPECT_NEAR(spinner->AngularVelocity().y, 2.0f, 1e-4f);

    weightless->SetUseGravity(true);
    Seconds(0.5f);
    // Half a second of falling covers about 1.27 m, so the body should be near 8.7.
    EXPECT_LT(weightless->GetTransform().Position().y, 9.0f);
}

TEST_F(BodyTest3D, FrozenAxesHoldUnderPushesAndSpin) {
    Rigidbody* body = Floating("Body", {1, 2, 3});
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotation);
    // Of the three components only y gets through: 5 m/s for 0.5 s lifts the body 2.5 m, from 2 to
    // 4.5. The later impulse points along z, which is frozen, so it adds nothing to that.
    body->AddForce({5, 5, 5}, ForceMode::VelocityChange);
    body->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    body->AddForceAtPosition({0, 0, 10}, {1, 3, 3}, ForceMode::Impulse);  // off centre: would spin it
    Seconds(0.5f);
    const Vector3 p = body->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    EXPECT_NEAR(p.y, 4.5f, 0.01f);
    EXPECT_TRUE(Quaternion::Approximately(body->GetTransform().Rotation(), Quaternion::Identity()));
    EXPECT_FLOAT_EQ(body->AngularVelocity().SqrMagnitude(), 0.0f);

    // Only y free to turn: a spin about y is kept, one about x is not.
    body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // Without angular drag, 1 rad/s for one second is exactly one radian, or 57.3 degrees.
    body->SetAngularDrag(0.0f);
    body->SetAngularVelocity({1, 1, 1});
    // Read before any step: the setter itself drops the frozen components, it does not wait for
    // the solver.
    EXPECT_NEAR(body->AngularVelocity().x, 0.0f, 1e-6f);
    Seconds(1.0f);
    const Vector3 euler = body->GetTransform().Rotation().EulerAngles();
    EXPECT_NEAR(euler.y, 57.3f, 0.5f);
    // Euler angles may come back just under 360 instead of just under 0. The shift folds them
    // around zero: 359.99 becomes 539.99, then 179.99, then -0.01.
    EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
}

TEST_F(BodyTest3D, ExplosionPushesAwayAndFadesWithDistance) {
    Rigidbody* close = Floating("Close", {1, 0, 0});
    Rigidbody* farther = Floating("Farther", {0, 0, -3});
    Rigidbody* outside = Floating("Outside", {0, 5, 0});
    // The push fades linearly with the distance to the body's centre, as 1 - distance / radius.
    // With radius 4, distance 1 leaves 0.75 and distance 3 leaves 0.25, while distance 5 is out of
    // reach and gets nothing.
    for (Rigidbody* body : {close, farther, outside}) body->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
    Frame();
    EXPECT_NEAR(close->Velocity().x, 10.0f * 0.75f, 1e-3f);
    EXPECT_NEAR(farther->Velocity().z, -10.0f * 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(outside->Velocity().SqrMagnitude(), 0.0f);

    // The upwards modifier lowers the blast so a body level with it is lifted too.
    Rigidbody* lifted = Floating("Lifted", {0, 0, 10});
    // Lowering the blast by 1 puts it at (0, -1, 9), so the direction to the body is (0, 1, 1) and
    // a full push of 10 splits into about 7.07 on y and on z. A radius of 0 must not count as out
    // of range here.
    lifted->AddExplosionForce(10.0f, {0, 0, 9}, 0.0f, 1.0f, ForceMode::VelocityChange);
    Frame();
    EXPECT_GT(lifted->Velocity().y, 5.0f);
    EXPECT_GT(lifted->Velocity().z, 5.0f);
}

TEST_F(BodyTest3D, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    Floor();
    Rigidbody* pusher = Ball("Pusher", {-3, 0.5f, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Seconds(0.5f);
    EXPECT_NEAR(pusher->GetTransform().Position().y, 0.5f, 1e-5f);  // no gravity on it
    // One target per step, 0.06 m apart, makes a steady 3 m/s from x = -3 to 0. Both balls have
    // radius 0.5, so a pusher ending at 0 leaves the other at 1 or beyond; the 0.9 below allows
    // for a little overlap.
    for (int i = 1; i <= 50; ++i) {
        pusher->MovePosition({-3.0f + 0.06f * static_cast<float>(i), 0.5f, 0});
        Frame();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_GT(ball->GetTransform().Position().x, 0.9f);

    // Moving the transform of a kinematic body jumps it there.
    pusher->GetTransform().SetPosition({6, 2, 0});
    Frame();
    // Checks the body's own position, not the transform that was just written, so it proves that
    // the step carried the change over to the body.
    EXPECT_NEAR(pusher->Position().x, 6.0f, 1e-5f);
    EXPECT_NEAR(pusher->GetTransform().Position().y, 2.0f, 1e-5f);
}

TEST_F(BodyTest3D, PlacingABodyMovesItWithoutGivingItSpeed) {
    Rigidbody* body = Floating("Body", {0, 0, 0});
    body->SetPosition({4, 5, 6});
    // No step has run yet: SetPosition writes through to the transform at once, unlike
    // MovePosition further down.
    EXPECT_EQ(body->GetTransform().Position(), Vector3(4, 5, 6));
    body->SetRotation(Quaternion::AngleAxis(90, {0, 1, 0}));
    Frame();
    EXPECT_NEAR(body->Position().x, 4.0f, 1e-5f);
    // A jump of several metres in one step must not be turned into a velocity, or the body would
    // fly on after being placed.
    EXPECT_FLOAT_EQ(body->Velocity().SqrMagnitude(), 0.0f);
    EXPECT_TRUE(Quaternion::Approximately(body->Rotation(), Quaternion::AngleAxis(90, {0, 1, 0})));

    // A dynamic body's MovePosition lands at the next step.
    body->MovePosition({-1, 0, 0});
    // Still at the old place, since MovePosition only records a target until the next step.
    EXPECT_NEAR(body->Position().x, 4.0f, 1e-5f);
    Frame();
    EXPECT_NEAR(body->GetTransform().Position().x, -1.0f, 1e-5f);

    // Game code moving the transform moves the body.
    body->GetTransform().SetPosition({7, 0, 0});
    Frame();
    EXPECT_NEAR(body->Position().x, 7.0f, 1e-5f);
}

TEST_F(BodyTest3D, TurnsLocalPushesAndTheCentreOfMass) {
    Rigidbody* body = Floating("Body", {0, 0, 0});
    body->SetRotation(Quaternion::AngleAxis(90, {0, 1, 0}));  // local forward is world +x
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    Frame();
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-4f);

    body->MoveRotation(Quaternion::AngleAxis(30, {0, 0, 1}));
    Frame();
    EXPECT_TRUE(Quaternion::Approximately(body->GetTransform().Rotation(), Quaternion::AngleAxis(30, {0, 0, 1}), 0.01f));

    // The same request on a kinematic body, which the solver does not turn by torque or spin, so
    // it is checked separately from the dynamic one above.
    Rigidbody* spinner = Floating("Spinner", {5, 0, 0});
    spinner->SetIsKinematic(true);
    spinner->MoveRotation(Quaternion::AngleAxis(45, {0, 1, 0}));
    Frame();
    EXPECT_TRUE(Quaternion::Approximately(spinner->GetTransform().Rotation(), Quaternion::AngleAxis(45, {0, 1, 0}), 0.01f));

    // Two equal spheres: the body turns about the point between them.
    GameObject* dumbbell = Place("Dumbbell", {0, 5, 0});
    auto* pair = dumbbell->AddComponent<Rigidbody>();
    // The spheres join after the body exists, so the centre of mass has to be worked out again as
    // they arrive: (1 + 3) / 2 = 2. The body's position stays at its object's origin, 0, and no
    // step is needed for either value.
    for (float x : {1.0f, 3.0f}) {
        GameObject* end = GameObject::Create("End", &dumbbell->GetTransform());
        end->GetTransform().SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    EXPECT_NEAR(pair->WorldCenterOfMass().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pair->Position().x, 0.0f, 1e-4f);
}

TEST_F(BodyTest3D, SleepingWakingAndCollisionDetectionOff) {
    Floor();
    // Spans y from -2 to 0 under the ghost, which falls about 5 m in the second and so passes all
    // the way through it. An empty log then means that switching detection off silences triggers
    // as well as collisions.
    BoxCollider* zone = StaticBox("Zone", {5, -1, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog3D>();
    Rigidbody* ghost = Ball("Ghost", {5, 1, 0});
    ghost->SetDetectCollisions(false);
    Seconds(1.0f);
    EXPECT_LT(ghost->GetTransform().Position().y, -2.0f);  // through the floor and the zone
    EXPECT_TRUE(zoneLog->entries.empty());

    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    // The ball is put exactly at rest height, so touching the floor gives the next step no reason
    // to wake it.
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    Frame();
    EXPECT_TRUE(ball->IsSleeping());
    ball->WakeUp();
    ball->SetVelocity({0, 3, 0});
    Frame();
    EXPECT_FALSE(ball->IsSleeping());
    EXPECT_GT(ball->GetTransform().Position().y, 0.5f);
    // Detection off and on again: it lands on the floor as before.
    ball->SetDetectCollisions(false);
    // Off and on with no step between. The shape has to return to the world for contacts, shown by
    // the landing, and for queries, shown by the overlap below. That query reaches only from y 0.4
    // to 0.6, so the floor is not in its result.
    ball->SetDetectCollisions(true);
    Seconds(2.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f), (std::vector<Collider*>{ball->GetGameObject().GetComponent<Collider>()}));
}

// A body slower than its sleep threshold's speed (0.5 v^2 per unit of mass) for two
// seconds sleeps; the default threshold is 0.1 m/s.
TEST_F(BodyTest3D, ABodySleepsBelowItsOwnThresholdOnly) {
    struct Case {
        float speed;
        float threshold;
        bool sleeps;
    };
    // Half the speed squared against the threshold: 0.2 gives 0.02 and 0.05 gives 0.00125, on
    // either side of the default 0.005. With a threshold of 0.05, 0.2 now falls below it, while
    // 0.5 gives 0.125 and stays awake.
    const Case cases[] = {
        {0.2f, Rigidbody::DEFAULT_SLEEP_THRESHOLD, false},
        {0.05f, Rigidbody::DEFAULT_SLEEP_THRESHOLD, true},
        {0.2f, 0.05f, true},  // below 0.32 m/s
        {0.5f, 0.05f, false},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        // Rows 10 apart along x, with all motion along z, keep the bodies from meeting, so each
        // falls asleep or stays awake by its own speed alone.
        Rigidbody* body = Ball("Ball", {static_cast<float>(bodies.size()) * 10.0f, 0, 0});
        body->SetUseGravity(false);
        body->SetAngularDrag(0.0f);
        body->SetSleepThreshold(c.threshold);
        body->SetVelocity({0, 0, c.speed});
        bodies.push_back(body);
    }
    // Longer than the two seconds a slow body needs before it sleeps.
    Seconds(3.0f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(bodies[i]->IsSleeping(), cases[i].sleeps) << "case " << i;
        // Falling asleep sets the velocity to exactly zero, so a plain comparison is enough; a
        // body still awake keeps moving.
        EXPECT_EQ(bodies[i]->Velocity().z == 0.0f, cases[i].sleeps) << "case " << i;
    }
    // No threshold below nothing, and none that is not a number.
    bodies[0]->SetSleepThreshold(-1.0f);
    // Every ordered comparison with NaN is false, so a check for values below zero alone would let
    // it through.
    bodies[0]->SetSleepThreshold(std::nanf(""));
    EXPECT_FLOAT_EQ(bodies[0]->SleepThreshold(), Rigidbody::DEFAULT_SLEEP_THRESHOLD);
}

TEST_F(BodyTest3D, ADisabledBodyLeavesItsCollidersStaticAndKeepsItsSettings) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    auto* shape = ball->GetGameObject().GetComponent<SphereCollider>();
    Seconds(0.2f);
    ball->SetEnabled(false);
    // The collider is let go at once, without a step, but stays in the world as a static shape.
    // The ray below must therefore hit it before the floor.
    EXPECT_EQ(shape->AttachedRigidbody(), nullptr);
    const float heldAt = ball->GetTransform().Position().y;
    // Set while the body is disabled: nothing may move yet, but both values have to be kept and
    // take effect when it is enabled again.
    ball->SetVelocity({2, 0, 0});
    ball->SetMass(3.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, heldAt);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, shape);

    ball->SetEnabled(true);
    EXPECT_EQ(shape->AttachedRigidbody(), ball);
    EXPECT_NEAR(ball->Velocity().x, 2.0f, 1e-5f);
    Seconds(0.5f);
    // The stored 2 m/s for half a second carries it about 1 m. It also falls again, but is still
    // well above the floor, so friction has no part in this.
    EXPECT_GT(ball->GetTransform().Position().x, 0.9f);
    EXPECT_LT(ball->GetTransform().Position().y, heldAt);
    EXPECT_FLOAT_EQ(ball->Mass(), 3.0f);
}

TEST_F(BodyTest3D, ABodyAddedAfterItsCollidersTakesThemInAndGivesThemBack) {
    Floor();
    GameObject* cart = Place("Cart", {0, 3, 0});
    auto* hull = cart->AddComponent<BoxCollider>();
    hull->SetSize({2, 0.5f, 1});
    GameObject* wheel = GameObject::Create("Wheel", &cart->GetTransform());
    wheel->GetTransform().SetLocalPosition({0, -0.5f, 0});
    auto* wheelShape = wheel->AddComponent<SphereCollider>();
    wheelShape->SetRadius(0.25f);
    EXPECT_EQ(hull->AttachedRigidbody(), nullptr);

    auto* body = cart->AddComponent<Rigidbody>();
    // A single wheel under the middle would let the hull tip over, and the resting height would no
    // longer be predictable.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // Adding the body gathers the colliders on its own object and on its children straight away.
    EXPECT_EQ(body->AttachedColliderCount(), 2);
    EXPECT_EQ(wheelShape->AttachedRigidbody(), body);
    Seconds(2.0f);
    // The wheel's centre is 0.5 below the cart and its radius is 0.25, so the cart rests at 0.75
    // with the hull clear of the floor.
    EXPECT_NEAR(cart->GetTransform().Position().y, 0.75f, 0.02f);  // on its wheel

    Object::DestroyImmediate(body);
    EXPECT_EQ(wheelShape->AttachedRigidbody(), nullptr);
    // Static again, where the body left them, and found there by queries.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, hull);
    // The hull is 0.5 tall around y = 0.75, so its top is at 1.0.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(cart->GetTransform().Position().y, 0.75f, 0.02f);
}

TEST_F(BodyTest3D, ShapesFollowSizeScaleAndRotationChanges) {
    BoxCollider* box = StaticBox("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // At x = 0.9 the ray misses a box 1 wide, which ends at 0.5, and hits one 2 wide, which ends
    // at 1.0. No step runs between the changes and the rays, so queries must see each new shape at
    // once.
    const Ray down{{0.9f, 5, 0}, {0, -1, 0}};
    EXPECT_FALSE(Physics::Raycast(down, hit));
    box->SetSize({2, 1, 1});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    box->GetTransform().SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics::Raycast(down, hit));
    // Height 1 scaled by 4 puts the top at 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // Turned a quarter about z: now 4 wide along x and 2 tall.
    box->GetTransform().SetRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
    ASSERT_TRUE(Physics::Raycast(Ray{{1.9f, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
    // The centre is in the box's own space, so it scales and turns with it: 4 along -x.
    box->SetCenter({0, 1, 0});
    EXPECT_NEAR(box->GetBounds().center.x, -4.0f, 1e-3f);
    EXPECT_NEAR(box->GetBounds().Size().x, 4.0f, 0.1f);

    // A ball grows on its body and lifts itself off the floor.
    Floor();
    // Clear of the box, which now lies between x = -6 and -2.
    Rigidbody* ball = Ball("Ball", {3, 0.5f, 0});
    Seconds(0.5f);
    // The larger ball starts 0.5 deep in the floor, and the contact has to push it up until its
    // centre is one radius above.
    ball->GetGameObject().GetComponent<SphereCollider>()->SetRadius(1.0f);
    Seconds(1.5f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.03f);
}

TEST_F(BodyTest3D, FrictionDecidesWhetherASlidingBoxStops) {
    Floor()->SetMaterial(PhysicMaterial{.dynamicFriction = 0.0f, .staticFriction = 0.0f});
    auto slider = [](const std::string& name, float z, const PhysicMaterial& material) {
        GameObject* go = Place(name, {0, 0.5f, z});
        auto* body = go->AddComponent<Rigidbody>();
        auto* box = go->AddComponent<BoxCollider>();
        box->SetMaterial(material);
        body->SetVelocity({3, 0, 0});
        return body;
    };
    Rigidbody* ice = slider("Ice", -2, PhysicMaterial{.dynamicFriction = 0.0f, .staticFriction = 0.0f});
    // Maximum takes the larger of 1 and the floor's 0, so the box brakes at about 9.81 m/s² and
    // stops after 3² / (2 * 9.81), roughly 0.46 m. Ice meets the floor with 0 on both sides and
    // keeps its speed.
    Rigidbody* rubber = slider("Rubber", 2, PhysicMaterial{.dynamicFriction = 1.0f, .staticFriction = 1.0f,
                                                            .frictionCombine = PhysicMaterialCombine::Maximum});
    Seconds(1.0f);
    EXPECT_NEAR(ice->Velocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(rubber->Velocity().x, 0.0f, 0.05f);
    EXPECT_LT(rubber->GetTransform().Position().x, 1.0f);
}

TEST_F(BodyTest3D, BadValuesAreRefusedAndTheOldOnesKept) {
    Rigidbody* body = Floating("Body", {0, 0, 0}, 2.0f);
    LogCapture log(LogCapture::Quiet);
    body->SetMass(0.0f);
    body->SetMass(-1.0f);
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    // One error for each refused mass. It is counted before the velocity and force calls below, so
    // whatever those log does not matter here.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    body->SetVelocity({Mathf::Infinity, 0, 0});
    body->AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    // The step has to run: an infinity or NaN that got in would spread to the position here, and
    // the exact comparisons below would fail.
    Frame();
    EXPECT_FLOAT_EQ(body->Velocity().SqrMagnitude(), 0.0f);
    EXPECT_EQ(body->GetTransform().Position(), Vector3::Zero());
}

}  // namespace
}  // namespace physics3d_test
