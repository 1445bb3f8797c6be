// The ball, the ball pit's balls and the instrument's notes, built from their data: the
// throw's speed limit, the lift onto the ball's middle while held, the kick only a chasing
// creature gives, a pit ball's way back, a note's tap.
#include "game/toys/simple/ToyBall.h"

#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "game/framework/lerp/LerpScale.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

class ToyBallTest : public toy_room::ToyRoomTest {
protected:
    // The room's ball in the air at `at` (its origin is its bottom).
    ToyBall* PlaceBall(engine::Vector3 at) {
        engine::GameObject* object = engine::Prefabs::Instantiate("Toys/Ball", at, engine::Quaternion::Identity());
        auto* ball = object ? object->GetComponent<ToyBall>() : nullptr;
        EXPECT_NE(ball, nullptr);
        if (ball) ball->Init();
        return ball;
    }
    std::shared_ptr<WrenTouch> Touch() {
        // A held finger, so the ball is not let go at the first frame.
        engine::Input::Post(engine::InputEvent::FingerDown(0, {100.0f, 100.0f}));
        return std::make_shared<WrenTouch>(engine::Vector2{100.0f, 100.0f}, router->gameCamera);
    }
};

TEST_F(ToyBallTest, AThrowKeepsItsDirectionButNeverLeavesFasterThanTheLimit) {
    struct Case {
        float fingerAhead;  // units to the right of the ball's middle: 20 x that per second
        float expectedSpeed;
    };
    for (const Case& c : {Case{1.5f, 12.0f}, Case{0.25f, 5.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.fingerAhead);
        ToyBall* ball = PlaceBall({0.0f, 3.0f, 0.0f});
        ball->rb->SetDrag(0.0f);
        auto touch = Touch();
        ball->OnTouch(touch);
        touch->pos = ball->rb->Position() + engine::Vector3{c.fingerAhead, 0.0f, 0.0f};
        Frame();
        ball->OnTouchEnd(false);
        const engine::Vector3 velocity = ball->rb->Velocity();
        EXPECT_NEAR(velocity.Magnitude(), c.expectedSpeed, 1e-3f);
        if (c.expectedSpeed > 0.0f) EXPECT_NEAR(velocity.y, 0.0f, 1e-3f);  // still straight across
        EXPECT_FALSE(ball->dragging);
        EXPECT_TRUE(ball->rb->UseGravity());
        EXPECT_TRUE(ball->sphereCollider->Material().has_value());
        engine::Object::DestroyImmediate(&ball->GetGameObject());
    }
}

TEST_F(ToyBallTest, HoldingTheBallLiftsItOntoItsMiddleWithoutMovingThePictureAndInterestsCreatures) {
    ToyBall* ball = PlaceBall({2.0f, 3.0f, 0.0f});
    ASSERT_TRUE(ball->offset);
    const float lift = ball->offsetY;
    const engine::Vector3 picture = ball->pivotTransform->Position();
    const engine::Vector3 origin = ball->GetTransform().Position();
    ball->OnTouch(Touch());
    EXPECT_TRUE(ball->dragging);
    EXPECT_FLOAT_EQ(ball->interestTimer, ToyBall::INTEREST_TIME);
    EXPECT_FALSE(ball->rb->UseGravity());
    EXPECT_FALSE(ball->sphereCollider->Material().has_value());  // no bounce while held
    EXPECT_NEAR(ball->GetTransform().Position().y, origin.y + lift, 1e-4f);
    EXPECT_NEAR(ball->pivotTransform->Position().y, picture.y, 1e-4f);
    EXPECT_NEAR(ball->sphereCollider->Center().y, 0.0f, 1e-6f);

    ball->activeTouch->pos = ball->GetTransform().Position();  // held still
    ball->activeTouch->active = false;                          // the finger is lifted
    Frame();
    EXPECT_FALSE(ball->dragging);
    EXPECT_NEAR(ball->sphereCollider->Center().y, lift, 1e-6f);
    EXPECT_NEAR(ball->pivotTransform->LocalPosition().y, lift, 1e-6f);
    // Its interest runs out 5 s after the touch.
    Frames(static_cast<int>(ToyBall::INTEREST_TIME / ROOM_FRAME) - 2);
    EXPECT_GT(ball->interestTimer, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(ball->interestTimer, 0.0f);
}

TEST_F(ToyBallTest, OnlyACreatureChasingTheBallKicksItOn) {
    auto bounceSpeed = [&](bool interested) {
        AnimalBehaviour* creature = AddCreature({0.0f, 0.0f, 0.0f});
        creature->rb->SetIsKinematic(true);
        creature->interestedInBall = interested;
        ToyBall* ball = PlaceBall({0.3f, 1.2f, 0.0f});
        ball->rb->SetPosition({0.3f, 1.2f, 0.0f});  // at the creature's depth, not its height's
        float up = 0.0f;
        for (int i = 0; i < 48 && up <= 0.0f; ++i) {
            Frame();
            up = ball->rb->Velocity().y;
        }
        engine::Object::DestroyImmediate(&ball->GetGameObject());
        engine::Object::DestroyImmediate(&creature->GetGameObject());
        return up;
    };
    const float plain = bounceSpeed(false);
    const float kicked = bounceSpeed(true);
    EXPECT_GT(plain, 0.0f);  // it bounced off the creature
    // The kick of 2 (and 1 up) on a ball of 0.5 adds a few units per second.
    EXPECT_GT(kicked, plain + 2.0f);
}

TEST_F(ToyBallTest, APitBallAwayFromItsPitForThreeSecondsIsPutBackAndOneThatReturnsKeepsItsTimer) {
    auto* pit = engine::GameObject::Create("Pit");
    pit->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    auto* object = engine::GameObject::Create("PitBall");
    object->GetTransform().SetPosition({2.5f, 0.0f, 0.0f});
    auto* ball = object->AddComponent<BallPitBall>();
    ball->pit = &pit->GetTransform();

    Frames(24);  // 1 s away
    EXPECT_NEAR(ball->returnTimer, 2.0f, 1e-3f);
    object->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});  // back within 2
    Frames(24);
    EXPECT_NEAR(ball->returnTimer, 2.0f, 1e-3f);  // held, not reset
    object->GetTransform().SetPosition({2.5f, 0.0f, 0.0f});
    Frames(46);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, 2.5f);
    Frames(3);  // 2 s more: put back above the pit
    const engine::Vector3 back = object->GetTransform().Position();
    EXPECT_LE(std::abs(back.x), BallPitBall::RETURN_SPREAD_X);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
    EXPECT_FLOAT_EQ(back.z, 0.75f);
    EXPECT_FLOAT_EQ(ball->returnTimer, BallPitBall::RETURN_TIME);
}

TEST_F(ToyBallTest, TheInstrumentsKeysPlayTheirOwnNotesAndPulse) {
    engine::GameObject* instrument = engine::Prefabs::Instantiate(INSTRUMENT_PREFAB);
    ASSERT_NE(instrument, nullptr);
    auto notes = instrument->GetComponentsInChildren<InstrumentNote>();
    ASSERT_EQ(notes.size(), 5u);
    notes[2]->OnTouch(Touch());
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"Audio/SFX/MainRoom/InstrumentE"});
    EXPECT_EQ(notes[2]->lerpScale->GetLerpState(), LerpState::Lerp);
    EXPECT_NE(notes[0]->lerpScale->GetLerpState(), LerpState::Lerp);
}

}  // namespace
