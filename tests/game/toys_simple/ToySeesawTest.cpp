/*
 * Builds the seesaw from its prefab and drives it through seat states, taps and frames, then reads
 * back the board's angle, the glow and the jump. Seats count as taken once their state says
 * Equipped, so no creature is needed. With both taken the board tilts frame by frame to its limit,
 * where a jump starts and uses up the trick a tap has queued. The trick therefore has to be queued
 * before the limit is reached.
 */
#include "game/toys/simple/ToySeesaw.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/framework/input/WrenTouch.h"
#include "game/toys/base/ToyPrefabs.h"
#include "tests/support/EngineFixture.h"

namespace {

class ToySeesawTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource root is shared by the whole process, so it is set before the prefab is
        // built and TearDown empties it again for later tests.
        engine::Resources::SetRoot(engine::Resources::SourceTree() / "assets");
        RegisterToyPrefabs();
        engine::GameObject* root = engine::Prefabs::Instantiate("Toys/Seesaw");
        ASSERT_NE(root, nullptr);
        seesaw = root->GetComponent<ToySeesaw>();
        ASSERT_NE(seesaw, nullptr);
        seesaw->Init();
    }
    void TearDown() override {
        engine::Resources::SetRoot({});
        EngineTest::TearDown();
    }
    // Seats taken without a creature: the board's rule reads only the seat states.
    void Take(int seat) { seesaw->Seats()[static_cast<std::size_t>(seat)]->state = ToyState::Equipped; }

    ToySeesaw* seesaw = nullptr;
};

TEST_F(ToySeesawTest, TheBuiltSeesawHasTwoSeatsOnItsBoardAndItsValues) {
    ASSERT_TRUE(seesaw->Seats()[0] && seesaw->Seats()[1]);
    EXPECT_EQ(seesaw->Seats()[0]->side, -1);
    EXPECT_EQ(seesaw->Seats()[1]->side, 1);
    EXPECT_FLOAT_EQ(seesaw->rotationLimit, 15.0f);
    EXPECT_EQ(seesaw->Seats()[1]->GetTransform().Parent(), seesaw->pivotTransform);
}

TEST_F(ToySeesawTest, OneCreatureDoesNotRockItAndTheGlowFades) {
    Take(1);
    Frames(20);
    EXPECT_FLOAT_EQ(seesaw->Rotation(), 0.0f);
    EXPECT_FLOAT_EQ(seesaw->SunShineAlpha(), 0.0f);
}

TEST_F(ToySeesawTest, TwoCreaturesRockItToTheLimitThenTheRaisedOneJumpsForOneSecondWithItsTrick) {
    Take(0);
    Take(1);
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr);
    seesaw->OnTouch(touch);  // both seats taken: a trick is queued
    // The turn may go either way, so its sign is kept here; the queued value is already back to 0
    // when the jump starts.
    const float trick = seesaw->QueuedTrickRotation();
    EXPECT_TRUE(trick == 360.0f || trick == -360.0f);

    int steps = 0;
    // The cap of 100 steps makes a board that never reaches its limit fail at the assertion below
    // instead of looping forever.
    while (!seesaw->JumpInProgress() && steps < 100) {
        Frame();
        ++steps;
    }
    ASSERT_TRUE(seesaw->JumpInProgress());
    EXPECT_FLOAT_EQ(seesaw->Rotation(), 15.0f);  // held at the limit
    EXPECT_FLOAT_EQ(seesaw->QueuedTrickRotation(), 0.0f);
    EXPECT_GT(seesaw->SunShineAlpha(), 0.0f);
    Frames(5);  // half-way: highest
    EXPECT_NEAR(seesaw->MidairY(), 0.8f, 1e-4f);
    // Half of the full turn is done at the top of the jump: 180 for a trick of 360, -180 for one
    // of -360.
    EXPECT_NEAR(seesaw->AnimalRotation(), trick * 0.5f, 1e-3f);
    Frames(5);
    EXPECT_FALSE(seesaw->JumpInProgress());
    // The side has turned to -1 once the ten frames of the jump are over.
    EXPECT_EQ(seesaw->Side(), -1);
    EXPECT_FLOAT_EQ(seesaw->AnimalRotation(), 0.0f);
}

TEST_F(ToySeesawTest, ATapNearerTheTakenSeatQueuesATrickWhileTheOtherIsFree) {
    Take(0);
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr);
    // The tap's place is written by hand, since the touch is made without a camera; the seat
    // nearest to it decides what the tap does.
    touch->startPos = seesaw->Seats()[0]->GetTransform().Position();
    seesaw->OnTouch(touch);
    EXPECT_NE(seesaw->QueuedTrickRotation(), 0.0f);
    auto nearFree = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr);
    nearFree->startPos = seesaw->Seats()[1]->GetTransform().Position();
    // This second touch is never sent to OnTouch; only the seat lookup is checked for its place.
    EXPECT_EQ(seesaw->NearestFreeSeat(nearFree->startPos), seesaw->Seats()[1].Get());
}

}  // namespace
