// Meals and waiting for food; carrying a creature, throwing it and the drop targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Screen.h"
#include "game/framework/input/Collideable.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/framework/RoomCallLog.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world_states/StatesFixture.h"

namespace {

using StateMachine::AnimalStateBehaviours::AnimalDraggingState;
using states_test::StatesTest;

class AdultNeedsAndDragTest : public StatesTest {
protected:
    // A finger at a world point (the router's camera: 100 pixels a unit) that carries the
    // creature.
    void Carry(AnimalBehaviour& creature, engine::Vector2 world) {
        creature.mindBubble->Hide();  // a showing bubble makes the creature ignore every target
        // The drag state is entered first and the touch handed over after it. OnDragEnd later
        // closes the carry and clears the touch, so each new drop needs another Carry.
        creature.SetState(AnimalState::Dragging);
        // World units become screen pixels here: a finger at (3, 2) is sent as (300, 200).
        creature.setTouch(std::make_shared<WrenTouch>(engine::Vector2{world.x * 100, world.y * 100}, router->gameCamera));
    }
};

// Each turn of the loop forces one meal and lets it run to its end. The first two lead back to
// Walking, the third makes the baby ready to grow up.
TEST_F(AdultNeedsAndDragTest, ABabysMealsAreCountedAndSavedAndTheThirdEndsWithTheGrowupIconAndADropping) {
    AnimalBehaviour* baby = Spawn(BabyTypes::strawberry, BabyLifeTypes::Baby, 7);
    for (int meal = 1; meal <= 3; ++meal) {
        SCOPED_TRACE(meal);
        baby->SetState(AnimalState::Eating);
        // The count is stored under a key ending in the 7 given to Spawn, and already on entering
        // Eating: no frame has run yet when it is read.
        EXPECT_EQ(Wrenfield::SavedData::GetString("babyFeedCounter7", ""), std::to_string(meal));
        EXPECT_TRUE(baby->rb->IsKinematic());
        FramesUntil([&] { return baby->State() != AnimalState::Eating; });
        if (meal < 3) {
            EXPECT_EQ(baby->State(), AnimalState::Walking);
            EXPECT_NE(baby->mindBubble->State(), MindBubbleState::Growup);
        }
    }
    // The switch to Walking that ended the third meal went on to the forced dropping.
    EXPECT_EQ(baby->State(), AnimalState::Pooping);
    // The counter behind the forced dropping is back at 0, so the count starts over after it.
    EXPECT_EQ(baby->trashFeedTimes, 0);
    EXPECT_EQ(baby->mindBubble->State(), MindBubbleState::Growup);
    EXPECT_TRUE(baby->mindBubble->IsShowing());
    EXPECT_FALSE(baby->IsCrawling());
}

TEST_F(AdultNeedsAndDragTest, WaitingForFoodGivesUpAfterFiveSecondsPlusTheDisplayTime) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    // With a display time of 5 s the wait is 5 + 5 = 10 s, checked below to within one frame.
    creature->hungerDisplayTime = 5.0f;
    Script(*creature, {});  // then straight to Walking
    creature->SetState(AnimalState::WaitingForFood);
    const int frames = FramesUntil([&] { return creature->State() != AnimalState::WaitingForFood; });
    EXPECT_NEAR(frames * ROOM_FRAME, 10.0, ROOM_FRAME);
    EXPECT_EQ(creature->State(), AnimalState::Walking);
    EXPECT_FALSE(creature->rb->IsKinematic());
}

TEST_F(AdultNeedsAndDragTest, AFingerNearAnEdgePansTheCameraFasterTowardTheEdge) {
    // The table's positions are written for a screen 1080 wide, so the size must be set before
    // EdgePan is given the width.
    engine::Screen::SetHeadlessSize(1080, 1920);
    struct Case {
        float x, speed;
    };
    // The figures fit a band of 128 pixels at each side. At 1016 the finger is 64 from the right
    // edge, halfway into the band, and gets 8; at the edge it gets 16, and at 952, where the band
    // begins, 0. The left side mirrors this with negative speeds.
    for (const Case c : {Case{1016, 8}, Case{1080, 16}, Case{952, 0}, Case{540, 0}, Case{64, -8}, Case{0, -16}}) {
        EXPECT_FLOAT_EQ(AnimalDraggingState::EdgePan(c.x, static_cast<float>(engine::Screen::Width()), 1.0f), c.speed)
            << c.x;
    }
}

TEST_F(AdultNeedsAndDragTest, ACreatureHangsUnderTheFingerAndAFlickThrowsItAtTheCappedSpeed) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    Carry(*creature, {3.0f, 2.0f});
    EXPECT_FALSE(creature->rb->UseGravity());
    // The step is called directly, so the velocity can be read before physics has moved the body.
    creature->CurrentStateBehaviour()->FixedUpdateState();
    const engine::Vector3 follow = creature->rb->Velocity();
    // The speed is 20 times the distance still to go: the finger is at x = 3 and the creature at
    // 0, which gives 60.
    EXPECT_FLOAT_EQ(follow.x, 20.0f * 3.0f);
    // The creature aims 0.5 below the finger, so the height it is drawn to is 2 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(follow.y, 20.0f * (2.0f - 0.5f - creature->GetTransform().Position().y));
    EXPECT_FLOAT_EQ(follow.z, 0.0f);

    // A velocity of 30 stands in for a fast flick; on release it is cut to 12, while gravity comes
    // back on.
    creature->rb->SetVelocity({30.0f, 0.0f, 0.0f});
    creature->OnDragEnd(true);
    EXPECT_EQ(creature->State(), AnimalState::GetBackUp);
    EXPECT_FLOAT_EQ(creature->rb->Velocity().x, 12.0f);
    EXPECT_TRUE(creature->rb->UseGravity());
    EXPECT_FALSE(creature->rb->IsKinematic());
    EXPECT_EQ(creature->touch(), nullptr);
}

TEST_F(AdultNeedsAndDragTest, DropTargetsTakeOnlyWhatTheyMayTake) {
    auto* display = engine::GameObject::Create("Display")->AddComponent<ItemsDisplayMainRoom>();
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<Machine>();
    display->MatchingMachine = machine;
    auto* pod = engine::GameObject::Create("pod1_snap");
    pod->SetTag("MachinePod");
    pod->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    // The box covers x from -5.5 to -4.5, so a finger at x = -5 lands in the middle of it.
    pod->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});

    // A Baby on a pod falls; an adult goes into the machine's first pod.
    AnimalBehaviour* baby = Spawn(BabyTypes::pirate, BabyLifeTypes::Baby, 2, {-5.0f, 0.0f, 0.0f});
    // Baby and adult are dropped on the same point, so only their life stage can explain the
    // different outcomes.
    Carry(*baby, {-5.0f, 0.0f});
    baby->OnDragEnd(true);
    EXPECT_EQ(baby->State(), AnimalState::GetBackUp);
    EXPECT_FALSE(machine->pod1.Full());
    AnimalBehaviour* adult = Spawn(BabyTypes::strawberry, BabyLifeTypes::Adult, 1, {-5.0f, 0.0f, 0.0f});
    Carry(*adult, {-5.0f, 0.0f});
    adult->OnDragEnd(true);
    EXPECT_TRUE(machine->pod1.Full());
    EXPECT_EQ(adult->State(), AnimalState::InPod);

    // A forced drop never places a creature; a real one seats it in the toy under the finger.
    auto* toy = AddToy({3.0f, 0.0f, 0.0f});
    AnimalBehaviour* dropped = Spawn(BabyTypes::unicorn, BabyLifeTypes::Adult, 3, {3.0f, 0.0f, 0.0f});
    Frames(5);  // past its start-up wait
    Carry(*dropped, {3.0f, 0.5f});
    dropped->OnDragEnd(false);
    EXPECT_EQ(dropped->State(), AnimalState::GetBackUp);
    EXPECT_EQ(toy->state, ToyState::Empty);
    // The forced drop ended the carry, so the creature is picked up again. Point and toy are the
    // same as before; only the argument of OnDragEnd differs.
    Carry(*dropped, {3.0f, 0.5f});
    dropped->OnDragEnd(true);
    EXPECT_EQ(dropped->State(), AnimalState::InToy);
    EXPECT_EQ(toy->state, ToyState::Equipping);
}

}  // namespace
