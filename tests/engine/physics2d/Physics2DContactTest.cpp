#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace physics2d_test {
namespace {

using ContactTest = Physics2DTest;

// A body that glides right through a static trigger, without gravity.
struct Crossing {
    Rigidbody2D* body;
    ContactLog* moverLog;
    ContactLog* triggerLog;
};

Crossing MakeCrossing(RigidbodyType2D type) {
    BoxCollider2D* zone = Physics2DTest::StaticBox("Zone", {0, 0}, {1, 1});
    zone->SetIsTrigger(true);
    Rigidbody2D* body = Physics2DTest::DynamicCircle("Mover", {-3, 0}, 0.25f);
    body->SetBodyType(type);
    body->SetGravityScale(0);
    return {body, body->GetGameObject().AddComponent<ContactLog>(), zone->GetGameObject().AddComponent<ContactLog>()};
}

TEST_F(ContactTest, MovingBodyEntersAndLeavesAStaticTriggerOnce) {
    Crossing c = MakeCrossing(RigidbodyType2D::Dynamic);
    c.body->SetVelocity({5, 0});
    Seconds(2.0f);
    EXPECT_GT(Position(*c.body).x, 3.0f);
    EXPECT_EQ(c.moverLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(c.triggerLog->Changes(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
    // Inside for (1 + 0.5) / 5 = 0.3 s: one stay per step after the enter.
    EXPECT_NEAR(c.moverLog->Count("TriggerStay Zone"), 14, 2);
}

TEST_F(ContactTest, KinematicBodySweptByMovePositionTriggersToo) {
    Crossing c = MakeCrossing(RigidbodyType2D::Kinematic);
    for (int i = 1; i <= 60; ++i) {
        c.body->MovePosition({-3.0f + 0.1f * static_cast<float>(i), 0.0f});
        Frame();
    }
    EXPECT_NEAR(Position(*c.body).x, 3.0f, 1e-3f);
    EXPECT_EQ(c.moverLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(c.triggerLog->Changes(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
}

// Two static bodies never meet, so a body's current type decides whether a trigger sees it.
TEST_F(ContactTest, ATriggerMeetsABodyOnlyWhileItsTypeIsNotStatic) {
    Crossing c = MakeCrossing(RigidbodyType2D::Static);
    c.body->GetTransform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(c.triggerLog->Changes().empty());
    c.body->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(3);
    c.body->SetBodyType(RigidbodyType2D::Static);
    Frames(3);
    EXPECT_EQ(c.triggerLog->Changes(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
}

// Moving a collider without a body (by its transform) wakes a body sleeping on it.
TEST_F(ContactTest, MovingAStaticColliderWakesTheBodyRestingOnIt) {
    BoxCollider2D* floor = StaticBox("Floor", {0, -0.5f}, {20, 1});
    Rigidbody2D* ball = DynamicCircle("Ball", {0, 0.5f}, 0.5f);
    Seconds(2.0f);
    ASSERT_TRUE(ball->IsSleeping());
    floor->GetTransform().SetPosition({0.5f, -0.5f, 0});
    Frame();
    EXPECT_TRUE(ball->IsAwake());
}

TEST_F(ContactTest, BodyFallsOntoTheFloorAndComesToRest) {
    BoxCollider2D* floor = StaticBox("Floor", {0, -0.5f}, {20, 1});
    auto* floorLog = floor->GetGameObject().AddComponent<ContactLog>();
    Rigidbody2D* ball = DynamicCircle("Ball", {0, 3}, 0.5f);
    ball->GetTransform().SetPosition({0, 3, 7});
    auto* ballLog = ball->GetGameObject().AddComponent<ContactLog>();
    Seconds(3.0f);

    EXPECT_NEAR(Position(*ball).y, 0.5f, 0.02f);
    EXPECT_EQ(ball->GetTransform().Position().z, 7.0f);  // 2D bodies keep their depth
    EXPECT_NEAR(ball->Velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(ballLog->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(floorLog->Count("CollisionEnter Ball"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay Floor"), 10);
    // Seen from the ball: the normal points from the floor up to it, and the floor came
    // at it from below at about sqrt(2 g h).
    EXPECT_NEAR(ballLog->lastEnterNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballLog->lastEnterRelativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.5f);
    EXPECT_NEAR(floorLog->lastEnterNormal.y, -1.0f, 1e-3f);
    EXPECT_LT(floorLog->lastEnterRelativeVelocity.y, -6.0f);
}

TEST_F(ContactTest, IgnoredLayersAndPairsPassThrough) {
    BoxCollider2D* floor = StaticBox("Floor", {0, -0.5f}, {20, 1});
    floor->GetGameObject().SetLayer(9);
    Rigidbody2D* ghost = DynamicCircle("Ghost", {-2, 2}, 0.5f);
    ghost->GetGameObject().SetLayer(8);
    Rigidbody2D* paired = DynamicCircle("Paired", {2, 2}, 0.5f);
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::IgnoreCollision(*paired->GetGameObject().GetComponent<Collider2D>(), *floor);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Seconds(1.5f);
    EXPECT_LT(Position(*ghost).y, -2.0f);
    EXPECT_LT(Position(*paired).y, -2.0f);

    LogCapture log(LogCapture::Quiet);
    Physics2D::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "0..31"));
}

// Destroys whatever it touches, from inside the callback.
class Crusher : public Behaviour {
public:
    bool immediate = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (immediate) {
            Object::DestroyImmediate(&other.GetGameObject());
        } else {
            Object::Destroy(&other.GetGameObject());
        }
    }
};

TEST_F(ContactTest, CallbacksMayDestroyTheOtherObject) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Reset(STEP, STEP);
        BoxCollider2D* zone = StaticBox("Zone", {0, 0}, {4, 4});
        zone->SetIsTrigger(true);
        zone->GetGameObject().AddComponent<Crusher>()->immediate = immediate;
        auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
        Ref<Rigidbody2D> a = DynamicCircle("A", {0, 0}, 0.5f);
        Ref<Rigidbody2D> b = DynamicCircle("B", {0.5f, 0}, 0.5f);
        Seconds(0.2f);
        EXPECT_FALSE(a);
        EXPECT_FALSE(b);
        // The crusher runs before the log on the same object; an immediate destroy stops
        // the event there, a deferred one lets every receiver see it.
        EXPECT_EQ(zoneLog->Count("TriggerEnter A"), immediate ? 0 : 1);
        EXPECT_EQ(zoneLog->Count("TriggerExit A"), 0);
        Seconds(0.2f);
        EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}, Physics2D::ALL_LAYERS).size() == 1);
    }
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsButDestroyingOneIsSilent) {
    BoxCollider2D* zone = StaticBox("Zone", {0, 0}, {4, 4});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
    Rigidbody2D* stays = DynamicCircle("Stays", {0, 0}, 0.5f);
    Rigidbody2D* goes = DynamicCircle("Goes", {1, 0}, 0.5f);
    stays->SetGravityScale(0);
    goes->SetGravityScale(0);
    Seconds(0.1f);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Stays", "TriggerEnter Goes"}));

    zoneLog->entries.clear();
    stays->GetGameObject().GetComponent<Collider2D>()->SetEnabled(false);
    Object::DestroyImmediate(&goes->GetGameObject());
    Seconds(0.1f);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerExit Stays"}));

    zoneLog->entries.clear();
    stays->GetGameObject().GetComponent<Collider2D>()->SetEnabled(true);
    Seconds(0.1f);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Stays"}));
}

TEST_F(ContactTest, ChildCollidersReportToTheBodysObjectToo) {
    StaticBox("Floor", {0, -0.5f}, {20, 1});
    GameObject* root = Place("Root", {0, 2});
    auto* body = root->AddComponent<Rigidbody2D>();
    auto* rootLog = root->AddComponent<ContactLog>();
    GameObject* foot = GameObject::Create("Foot", &root->GetTransform());
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    auto* footLog = foot->AddComponent<ContactLog>();
    EXPECT_EQ(foot->GetComponent<Collider2D>()->AttachedRigidbody(), body);
    Seconds(2.0f);
    EXPECT_NEAR(Position(*body).y, 1.1f, 0.03f);
    EXPECT_EQ(rootLog->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(footLog->Count("CollisionEnter Floor"), 1);
}

TEST_F(ContactTest, AnExceptionInACallbackIsLoggedAndTheRestGoOn) {
    class Thrower : public Behaviour {
    public:
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    BoxCollider2D* zone = StaticBox("Zone", {0, 0}, {4, 4});
    zone->SetIsTrigger(true);
    zone->GetGameObject().AddComponent<Thrower>();
    auto* log = zone->GetGameObject().AddComponent<ContactLog>();
    DynamicCircle("Ball", {0, 0}, 0.5f)->SetGravityScale(0);
    LogCapture capture(LogCapture::Quiet);
    Seconds(0.1f);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Exception, "OnTriggerEnter2D of 'Zone' failed: boom"));
    EXPECT_EQ(log->Count("TriggerEnter Ball"), 1);
}

}  // namespace
}  // namespace physics2d_test
