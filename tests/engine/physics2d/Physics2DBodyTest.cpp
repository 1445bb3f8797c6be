#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace physics2d_test {
namespace {

using BodyTest = Physics2DTest;

TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMassAndForceSpreadsOverAStep) {
    Rigidbody2D* body = DynamicCircle("Ball", {0, 0}, 0.5f);
    body->SetGravityScale(0);
    body->SetMass(2.0f);
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->Velocity().x, 2.0f, 1e-4f);
    body->AddForce({0, 100}, ForceMode2D::Force);
    Frame();
    EXPECT_NEAR(body->Velocity().y, 100.0f / 2.0f * STEP, 1e-3f);
    EXPECT_NEAR(Position(*body).x, 2.0f * STEP, 1e-3f);
}

TEST_F(BodyTest, DynamicBodyWritesItsTurnBackAndKinematicFollowsItsTransform) {
    Rigidbody2D* spinner = DynamicCircle("Spinner", {0, 0}, 0.5f);
    spinner->SetGravityScale(0);
    spinner->SetAngularDrag(0);
    spinner->SetAngularVelocity(90.0f);
    Seconds(1.0f);
    EXPECT_NEAR(spinner->Rotation(), 90.0f, 0.5f);
    const Vector3 up = spinner->GetTransform().Rotation() * Vector3::Right();
    EXPECT_NEAR(up.y, 1.0f, 1e-2f);

    Rigidbody2D* carried = DynamicCircle("Carried", {10, 0}, 0.5f);
    carried->SetBodyType(RigidbodyType2D::Kinematic);
    carried->GetTransform().SetPosition({12, 3, 0});
    Frame();
    EXPECT_EQ(carried->Position(), Vector2(12, 3));
    EXPECT_EQ(Physics2D::OverlapPoint({12, 3.4f}), carried->GetGameObject().GetComponent<Collider2D>());
}

TEST_F(BodyTest, FrozenAxesHoldThroughSteps) {
    StaticBox("Slope", {0, -2}, {10, 1})->GetTransform().SetEulerAngles({0, 0, -30});
    Rigidbody2D* slider = DynamicCircle("Slider", {0, 0}, 0.5f);
    slider->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    Seconds(1.5f);
    EXPECT_NEAR(Position(*slider).x, 0.0f, 1e-4f);
    EXPECT_LT(Position(*slider).y, -0.5f);
    EXPECT_NEAR(slider->Rotation(), 0.0f, 1e-3f);
    EXPECT_TRUE(slider->FreezeRotation());

    Rigidbody2D* held = DynamicCircle("Held", {5, 5}, 0.5f);
    held->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    Seconds(0.5f);
    EXPECT_EQ(Position(*held), Vector2(5, 5));
}

TEST_F(BodyTest, AddingAndRemovingTheBodyMovesItsCollidersBetweenStaticAndSimulated) {
    BoxCollider2D* crate = StaticBox("Crate", {0, 5}, {1, 1});
    Seconds(0.5f);
    EXPECT_EQ(crate->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Position(*crate).y, 5.0f);

    auto* body = crate->GetGameObject().AddComponent<Rigidbody2D>();
    EXPECT_EQ(crate->AttachedRigidbody(), body);
    EXPECT_EQ(body->AttachedColliderCount(), 1);
    Seconds(0.5f);
    const float fallen = Position(*crate).y;
    EXPECT_LT(fallen, 4.0f);

    body->SetEnabled(false);  // out of the world: the crate stands where it is
    EXPECT_EQ(crate->AttachedRigidbody(), nullptr);
    Seconds(0.5f);
    EXPECT_EQ(Position(*crate).y, fallen);
    EXPECT_EQ(Physics2D::OverlapPoint({0, fallen}), crate);

    Object::DestroyImmediate(body);
    EXPECT_EQ(Physics2D::OverlapPoint({0, fallen}), crate);
}

TEST_F(BodyTest, MassAndShapeSettingsAreCheckedAndKept) {
    Rigidbody2D* body = DynamicCircle("Ball", {0, 0}, 0.5f);
    LogCapture log(LogCapture::Quiet);
    body->SetMass(-1.0f);
    EXPECT_EQ(body->Mass(), 1.0f);
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "mass must be positive"));

    // Values given before the body enters the world are applied when it does.
    GameObject* later = Place("Later", {0, 10});
    later->SetActive(false);
    auto* pending = later->AddComponent<Rigidbody2D>();
    later->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 2.0f});
    pending->SetVelocity({3, 0});
    pending->SetGravityScale(0);
    later->SetActive(true);
    Frame();
    EXPECT_NEAR(pending->Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position(*pending).x, 3.0f * STEP, 1e-4f);
    EXPECT_TRUE(Physics2D::OverlapPoint({3.0f * STEP, 10.9f}) != nullptr);
}

TEST_F(BodyTest, SimulatedOffTakesTheBodyOutOfStepsAndQueries) {
    Rigidbody2D* body = DynamicCircle("Ball", {0, 0}, 0.5f);
    body->SetSimulated(false);
    Seconds(0.5f);
    EXPECT_EQ(Position(*body), Vector2(0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    body->SetSimulated(true);
    Seconds(0.5f);
    EXPECT_LT(Position(*body).y, -0.5f);
}

TEST_F(BodyTest, EachEngineLifetimeStartsAFreshWorld) {
    Physics2D::SetGravity({0, 5});
    Physics2D::IgnoreLayerCollision(3, 4);
    DynamicCircle("Ball", {0, 0}, 0.5f);
    Reset(STEP, STEP);
    EXPECT_EQ(Physics2D::Gravity(), Vector2(0, -9.81f));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    Rigidbody2D* ball = DynamicCircle("Ball", {0, 0}, 0.5f);
    Seconds(0.5f);
    EXPECT_LT(Position(*ball).y, -0.5f);
}

}  // namespace
}  // namespace physics2d_test
