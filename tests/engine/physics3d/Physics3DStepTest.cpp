#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

using StepTest3D = Physics3DTest;

class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(StepTest3D, TriggerStaysComeOncePerFixedStepWhateverTheFrameLength) {
    struct Case {
        double frame;
        int frames;
    };
    // Frames longer than a step (two or three steps each) and shorter (a step every other frame).
    for (const Case c : {Case{0.05, 20}, Case{0.01, 100}}) {
        Reset(c.frame, STEP);
        BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
        zone->SetIsTrigger(true);
        auto* log = zone->GetGameObject().AddComponent<ContactLog3D>();
        auto* counter = zone->GetGameObject().AddComponent<StepCounter>();
        Rigidbody* visitor = Ball("Visitor", {0, 0, 0});
        visitor->SetIsKinematic(true);
        Frames(c.frames);
        ASSERT_GT(counter->steps, 40) << c.frame;
        EXPECT_EQ(log->Count("TriggerEnter Visitor"), 1) << c.frame;
        EXPECT_EQ(log->Count("TriggerStay Visitor"), counter->steps - 1) << c.frame;
    }
}

// Pairs of things that physics does not move are tested again only when one of them
// changed; whatever changes it, the trigger hears of it in that step.
TEST_F(StepTest3D, ATriggerHearsOfEveryChangeOfAStillKinematicBody) {
    constexpr int APART = 9;
    Physics::IgnoreLayerCollision(0, APART);
    Rigidbody* visitor = Ball("Visitor", {0, 0, 0});
    visitor->SetIsKinematic(true);
    Seconds(0.2f);
    // A trigger switched on around the still body.
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* log = zone->GetGameObject().AddComponent<ContactLog3D>();
    Seconds(0.2f);
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter Visitor"}));
    EXPECT_EQ(log->Count("TriggerStay Visitor"), 9);
    // Onto a layer the trigger's does not meet, and back; then carried out by its transform.
    visitor->GetGameObject().SetLayer(APART);
    Frame();
    visitor->GetGameObject().SetLayer(0);
    Frame();
    visitor->GetTransform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter Visitor", "TriggerExit Visitor",
                                                        "TriggerEnter Visitor", "TriggerExit Visitor"}));
    // A trigger switched on while the body is on the other layer meets it once it is back,
    // though neither moves.
    visitor->GetGameObject().SetLayer(APART);
    BoxCollider* second = StaticBox("Second", {10, 0, 0}, {3, 3, 3});
    second->SetIsTrigger(true);
    auto* secondLog = second->GetGameObject().AddComponent<ContactLog3D>();
    Seconds(0.1f);
    EXPECT_TRUE(secondLog->entries.empty());
    visitor->GetGameObject().SetLayer(0);
    Frame();
    EXPECT_EQ(secondLog->Changes(), (std::vector<std::string>{"TriggerEnter Visitor"}));
    Physics::IgnoreLayerCollision(0, APART, false);
}

TEST_F(StepTest3D, ABodyAsleepInsideATriggerStaysInside) {
    Floor();
    BoxCollider* zone = StaticBox("Zone", {0, 1, 0}, {4, 2, 4});
    zone->SetIsTrigger(true);
    auto* log = zone->GetGameObject().AddComponent<ContactLog3D>();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    Seconds(6.0f);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter Ball"}));
    EXPECT_EQ(log->Count("TriggerStay Ball"), 299);
    // Leaving the world ends the stay with an exit.
    ball->GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
}

TEST_F(StepTest3D, ATriggerMeetsEachColliderOfABodyOnItsOwn) {
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* log = zone->GetGameObject().AddComponent<ContactLog3D>();
    GameObject* root = Place("Root", {0, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (const auto& [name, y] : {std::pair{"Head", 1.0f}, std::pair{"Foot", -1.0f}}) {
        GameObject* part = GameObject::Create(name, &root->GetTransform());
        part->GetTransform().SetLocalPosition({0, y, 0});
        part->AddComponent<SphereCollider>()->SetRadius(0.3f);
    }
    Seconds(0.5f);
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"TriggerEnter Head", "TriggerEnter Foot"}));
    EXPECT_EQ(log->Count("TriggerStay Head"), 24);
    EXPECT_EQ(log->Count("TriggerStay Foot"), 24);
}

TEST_F(StepTest3D, EachEngineLifetimeStartsAFreshWorld) {
    Physics::SetGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    StaticSphere("Old", {0, 0, 0}, 1.0f);
    Reset(STEP, STEP);
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f).empty());
    Rigidbody* ball = Ball("Ball", {0, 5, 0});
    Seconds(0.5f);
    EXPECT_LT(ball->GetTransform().Position().y, 4.0f);
}

TEST_F(StepTest3D, WithoutAutomaticSimulationOnlySimulateSteps) {
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Physics::SetAutoSimulation(false);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 10.0f);
    Physics::Simulate(0.1f);
    EXPECT_LT(ball->GetTransform().Position().y, 10.0f);
    EXPECT_NEAR(ball->Velocity().y, -0.981f, 1e-3f);
    Physics::SetAutoSimulation(true);
}

// The creature's switch: its 3D set is destroyed at once and the 2D set made in its place,
// and back; each world lets go of the object cleanly and the other takes it up.
TEST_F(StepTest3D, AnObjectSwitchesBetweenItsThreeDAndTwoDBodies) {
    BoxCollider* floor3d = Floor();
    auto* floorLog = floor3d->GetGameObject().AddComponent<ContactLog3D>();
    GameObject* floor2d = Place("Floor2D", {0, -3, 0});
    floor2d->AddComponent<BoxCollider2D>()->SetSize({20, 1});

    GameObject* creature = Place("Creature", {0, 2, 0});
    auto* rb = creature->AddComponent<Rigidbody>();
    auto* sphere = creature->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    Seconds(2.0f);
    EXPECT_NEAR(creature->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(floorLog->Changes(), (std::vector<std::string>{"CollisionEnter Creature"}));

    auto toTwoD = [&] {
        Object::DestroyImmediate(sphere);
        Object::DestroyImmediate(rb);
        creature->AddComponent<Rigidbody2D>();
        creature->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    };
    toTwoD();
    EXPECT_EQ(creature->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.2f).empty());
    Seconds(2.0f);
    // A destroyed collider cannot be named to the floor: it hears nothing more of it, and the
    // 2D floor holds the creature now.
    EXPECT_EQ(floorLog->Changes(), (std::vector<std::string>{"CollisionEnter Creature"}));
    EXPECT_NEAR(creature->GetTransform().Position().y, -2.0f, 0.02f);
    ASSERT_NE(Physics2D::OverlapPoint({0, -2}), nullptr);

    // Back to 3D, placed above the 3D floor again.
    Object::DestroyImmediate(creature->GetComponent<CircleCollider2D>());
    Object::DestroyImmediate(creature->GetComponent<Rigidbody2D>());
    creature->GetTransform().SetPosition({0, 2, 0});
    rb = creature->AddComponent<Rigidbody>();
    sphere = creature->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    Seconds(2.0f);
    EXPECT_NEAR(creature->GetTransform().Position().y, 0.5f, 0.02f);
    // The old pair was forgotten: the new sphere meets the floor afresh.
    EXPECT_EQ(floorLog->Count("CollisionEnter Creature"), 2);
    EXPECT_EQ(sphere->AttachedRigidbody(), rb);
}

}  // namespace
}  // namespace physics3d_test
