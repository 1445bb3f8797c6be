/*
 * Drives a whole creature through meals, hunger, growth, meetings, physics switches, jumps and
 * dragging in the fixture's room. Adult makes the record and the creature; a test then sets timers
 * or states directly, runs frames of 0.1 s and reads the state, the bubble, the record or the
 * components. Because timers advance only with frames, the frame counts are the times under test.
 * States are requested through SetState, which may settle on a different one.
 */
#include "game/world/creatures/AnimalBehaviour.h"

#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/Collision.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/InputManager.h"
#include "game/world/rooms/TrashManager.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace creature_room {
namespace {

class AnimalHostTest : public CreatureRoomTest {
protected:
    // A grown creature of the kind, initialised the way the room does it.
    AnimalBehaviour* Adult(BabyTypes kind, const engine::Vector3& at, BabyLifeTypes stage = BabyLifeTypes::Adult) {
        // The same stage goes into the record and the spawn so that the two agree. The creature is
        // looked up by kind, so each one in a test needs a kind of its own.
        AddRecord(kind, stage);
        animals->SpawnExisting(stage, kind, at, true, 0.0f);
        return animals->FindAnimalByType(kind);
    }
    static engine::Collision Touching(AnimalBehaviour& other) {
        // Only the object and the transform are filled in, for calling OnCollisionEnter by hand
        // without a physics step.
        engine::Collision contact;
        contact.gameObject = &other.GetGameObject();
        contact.transform = &other.GetTransform();
        return contact;
    }
};

// Every meal counts; after the third, whatever state comes next, a dropping comes first.
TEST_F(AnimalHostTest, TheThirdMealLeadsToPoopingAtTheNextStateChange) {
    room->trashManager = engine::GameObject::Create("Trash")->AddComponent<TrashManager>();
    room->trashManager->trashTemplates = {{TrashType::Cupcake}, {TrashType::Candy}};
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {0.0f, 0.0f, -1.0f});
    // With two meals eaten the state change goes through as asked; the third turns the request for
    // Walking into Pooping and puts the count back to 0.
    fox->trashFeedTimes = 2;
    fox->SetState(AnimalState::Waiting);
    EXPECT_EQ(fox->State(), AnimalState::Waiting);
    ++fox->trashFeedTimes;  // the third meal
    fox->SetState(AnimalState::Walking);
    EXPECT_EQ(fox->trashFeedTimes, 0);
    EXPECT_EQ(fox->State(), AnimalState::Pooping);
    EXPECT_GE(fox->trashTimer, fox->trashTimeMin);
    ASSERT_EQ(room->trashManager->listTrash.list.size(), 1u);  // the dropping lies at its feet
    EXPECT_EQ(room->trashManager->listTrash.list[0]->Type(), TrashType::Cupcake);  // a forced dropping
}

TEST_F(AnimalHostTest, HungerInAToyWaitsUntilTheCreatureWalksOrWaits) {
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {0.0f, 0.0f, -1.0f});
    fox->adultHungerTime = 1.0f;
    fox->SetState(AnimalState::InToy);
    // Thirty frames are 3 s, three times the hunger time, yet the toy holds the hunger back. One
    // frame of walking is enough to show it, and a new hunger time is then set with the timer back
    // at 0.
    Frames(30);
    EXPECT_EQ(fox->State(), AnimalState::InToy);
    EXPECT_FALSE(fox->mindBubble->IsShowing());
    fox->SetState(AnimalState::Walking);
    Frame();
    EXPECT_EQ(fox->State(), AnimalState::WaitingForFood);
    EXPECT_TRUE(fox->mindBubble->IsShowing());
    EXPECT_EQ(fox->mindBubble->State(), MindBubbleState::AdultEat);
    EXPECT_GE(fox->hungerDisplayTime, 5.0f);
    EXPECT_LE(fox->hungerDisplayTime, 9.0f);
    EXPECT_GE(fox->adultHungerTime, fox->minAdultEatTime);
    EXPECT_EQ(fox->adultHungerTimer, 0.0f);
}

// A Baby stands at 80 %; once its grow-up bubble is tapped it reaches full size in 2 s and
// its record says Adult.
TEST_F(AnimalHostTest, ABabyGrowsUpInTwoSecondsAfterItsBubbleIsTapped) {
    AnimalBehaviour* baby = Adult(BabyTypes::moon, {1.0f, 0.0f, -1.0f}, BabyLifeTypes::Baby);
    ASSERT_EQ(baby->LifeType(), BabyLifeTypes::Baby);
    EXPECT_FLOAT_EQ(baby->GetTransform().LocalScale().x, 0.8f);
    // Hunger is put far off so that it cannot come up during the two seconds of growth.
    baby->babyHungerTime = 1000.0f;
    baby->mindBubble->Show(MindBubbleState::Growup, 0.0f);
    ASSERT_TRUE(baby->CanGrowUp());
    baby->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr));
    EXPECT_FALSE(baby->mindBubble->IsShowing());
    // Ten frames are 1 s, half the growth: 0.8 + 0.2 * 0.5 = 0.9. The record still says Baby at
    // this point; it changes only once full size is reached.
    Frames(10);
    EXPECT_NEAR(baby->GetTransform().LocalScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::moon), BabyLifeTypes::Baby);
    Frames(10);
    EXPECT_FLOAT_EQ(baby->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(baby->LifeType(), BabyLifeTypes::Adult);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::moon), BabyLifeTypes::Adult);
    EXPECT_EQ(EffectsMade()["StarParticles"], 1);
}

TEST_F(AnimalHostTest, ACreatureThatFellOutOfTheRoomIsPutBack) {
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {4.0f, 0.0f, -1.0f});
    // The old place is not kept: x goes from 4 to 0 and z from -1 to 1.
    fox->GetTransform().SetPosition({4.0f, -100.5f, -1.0f});
    Frame();
    const engine::Vector3 at = fox->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f / 2.7475f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);
}

// Two walkers meeting in view talk, whatever the angle, with the creature's default window;
// a window that holds the angle makes them only react.
TEST_F(AnimalHostTest, WalkersMeetingInViewTalkUnlessTheAngleLiesInTheWindow) {
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {0.0f, 0.0f, -1.0f});
    AnimalBehaviour* moon = Adult(BabyTypes::moon, {1.0f, 0.5f, -1.0f});
    for (AnimalBehaviour* walker : {fox, moon}) {
        walker->mindBubble->Hide();  // the heart they arrive with keeps them from talking
        walker->ignoreCollisionTimer = 0.0f;
        walker->SetState(AnimalState::Walking);
    }
    fox->OnCollisionEnter(Touching(*moon));
    EXPECT_NE(fox->dialog, nullptr);

    fox->dialog.reset();
    // An angle between two directions lies from 0 to 180 degrees, so this window holds the meeting
    // whatever its angle. No dialog is made; both creatures get the bump timeout instead, although
    // only fox is told of the contact.
    fox->minCommunicateAngle = 0.0f;
    fox->maxCommunicateAngle = 180.0f;
    for (AnimalBehaviour* walker : {fox, moon}) {
        walker->SetState(AnimalState::Walking);
        walker->mindBubble->Hide();
        walker->ignoreCollisionTimer = 0.0f;  // leaving a talk holds off bumps for a while
    }
    fox->OnCollisionEnter(Touching(*moon));
    EXPECT_EQ(fox->dialog, nullptr);
    EXPECT_FLOAT_EQ(fox->minCollisionTimer, fox->minCollisionAnimTimeout);
    EXPECT_FLOAT_EQ(moon->minCollisionTimer, moon->minCollisionAnimTimeout);

    // Out of view nothing happens.
    fox->minCommunicateAngle = std::numeric_limits<float>::max();
    fox->maxCommunicateAngle = std::numeric_limits<float>::lowest();
    moon->GetTransform().SetPosition({9.0f, 0.0f, -1.0f});
    fox->OnCollisionEnter(Touching(*moon));
    EXPECT_EQ(fox->dialog, nullptr);
}

TEST_F(AnimalHostTest, ACreatureHoldsOnePhysicsSetAtATime) {
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {0.0f, 0.0f, -1.0f});
    engine::GameObject& body = fox->GetGameObject();
    // Compares the two flags with the components really attached, so a flag that changes without
    // its component, or a leftover of the other set, is caught.
    auto holds = [&](bool in3D) {
        EXPECT_EQ(fox->Has3DPhysics(), in3D);
        EXPECT_EQ(fox->Has2DPhysics(), !in3D);
        EXPECT_EQ(body.GetComponent<engine::Rigidbody>() != nullptr, in3D);
        EXPECT_EQ(body.GetComponent<engine::SphereCollider>() != nullptr, in3D);
        EXPECT_EQ(body.GetComponent<engine::Rigidbody2D>() != nullptr, !in3D);
        EXPECT_EQ(body.GetComponent<engine::CircleCollider2D>() != nullptr, !in3D);
    };
    holds(true);
    EXPECT_TRUE(fox->rb->IsKinematic());
    fox->Toggle2DPhysics(true);
    // Checked straight after the switch and again a frame later: the old set has to be gone at
    // once, not at the end of the frame.
    holds(false);
    EXPECT_FLOAT_EQ(fox->myCollider2D->Offset().y, fox->colliderRadius);
    Frame();
    holds(false);
    fox->Toggle2DPhysics(false);
    holds(true);
    EXPECT_EQ(fox->sphereCollider->Center(), fox->colliderCenter);
    EXPECT_NE(body.GetComponent<engine::BoxCollider2D>(), nullptr);  // the touch area stays
}

TEST_F(AnimalHostTest, AJumpFollowsTheParabolaAndEndsExactlyOnItsPoint) {
    AnimalBehaviour* fox = Adult(BabyTypes::fox, {0.0f, 0.0f, 0.0f});  // on the floor line
    int ended = 0;
    fox->PerformJump({2.0f, 0.0f, 0.0f}, 1.0f, [&] { ++ended; });
    // Half a second is about the middle of the jump, where the parabola peaks; 0.9 leaves some
    // room around the top. The seven frames after that run past the landing, so the exact end
    // point shows that the jump does not overshoot, and the count of 1 that its callback is not
    // repeated.
    Frames(5);
    EXPECT_GT(fox->GetTransform().Position().y, 0.9f);  // near the top, height 1
    EXPECT_EQ(ended, 0);
    Frames(7);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fox->GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(fox->GetTransform().Position().y, 0.0f);
    EXPECT_FALSE(fox->IsJumping());
}

// Picked up over a toy, a grown creature swells it to 1.1 times its resting size within
// 0.25 s and the smoothing.
TEST_F(AnimalHostTest, ADraggedAdultSwellsTheToyUnderIt) {
    engine::GameObject::Create("Router")->AddComponent<InputManager>();
    auto* controller = engine::GameObject::Create("Hover")->AddComponent<HoverFeedbackController>();
    controller->animationCurves = {engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)};
    auto* toy = engine::GameObject::Create("Toy");
    toy->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // Centred on (3, 0), the area reaches from 2 to 4 across and from -2 to 2 in height, so the
    // finger at (3, 0.5) falls inside.
    toy->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 4.0f});  // the creature hangs below the finger
    auto* scaler = toy->AddComponent<HoverScaler>();
    auto* feedback = toy->AddComponent<HoverFeedback>();
    feedback->SetScaler(scaler);
    controller->AddNewHoverFeedback(*feedback);

    AnimalBehaviour* fox = Adult(BabyTypes::fox, {3.0f, 0.0f, 0.0f});
    fox->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    fox->SetState(AnimalState::Walking);
    fox->OnTouch(std::make_shared<WrenTouch>(engine::Vector2{3.0f, 0.5f}, nullptr));  // a finger on the toy
    ASSERT_EQ(fox->State(), AnimalState::Dragging);
    // 0.5 s is twice the swelling time; the tolerance of 0.002 takes up what the smoothing still
    // lacks.
    Frames(5);
    EXPECT_EQ(controller->ActiveHoverFeedback(), feedback);
    EXPECT_NEAR(scaler->scaleMultiplier, 1.1f, 0.002f);
}

}  // namespace
}  // namespace creature_room
