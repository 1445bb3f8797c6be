// Spawn and everyday life: Init's steps, affection, idling, walking and the two
// transitions, with scripted draws.
#include <gtest/gtest.h>

#include <string>

#include "game/framework/AnimalDataManager.h"
#include "game/toys/simple/ToyBall.h"
#include "tests/game/world_states/StatesFixture.h"

namespace {

using states_test::StatesTest;

// The animation playing on a track of the creature's skeleton, and whether it loops.
std::string Playing(AnimalBehaviour& creature, AnimationTrack track) {
    // The engine numbers its tracks, so the enum value itself serves as the track index.
    auto entry = creature.skeletonAnimation->GetAnimationState()->GetCurrent(static_cast<int>(track));
    if (!entry || entry->IsEmptyAnimation()) return "<none>";
    // Name and loop flag are joined into one string, so a single comparison checks both: a looping
    // sit reads "sit (loop)", one played once just "sit".
    return entry->GetAnimation()->Name() + (entry->Loop() ? " (loop)" : "");
}

// Adds nothing to the shared fixture; the separate name gives these cases their own suite in
// gtest's output and filters.
class AdultLifeStatesTest : public StatesTest {};

// Two limits run on the same affectionTimer: the heart goes at 1.5 s, the state itself ends at 2
// s. The test stops between them to show that hiding the bubble does not end the state.
TEST_F(AdultLifeStatesTest, ANewAdultShowsAHeartThenIdlesOnceTheAffectionTimeIsReached) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    EXPECT_EQ(creature->State(), AnimalState::ShowAffection);
    EXPECT_TRUE(creature->mindBubble->IsShowing());
    EXPECT_EQ(creature->mindBubble->State(), MindBubbleState::Heart);
    EXPECT_EQ(Playing(*creature, AnimationTrack::Emotion), "inLove (loop)");
    EXPECT_TRUE(creature->rb->IsKinematic());
    EXPECT_FLOAT_EQ(creature->GetTransform().LocalScale().x, 1.0f);
    // Spawning a real adult also writes to its kind's record, which the fake creature further down
    // must not do.
    EXPECT_TRUE(AnimalDataManager::Instance().GetAnimalData(BabyTypes::strawberry)->HasAdultAppeared);

    // The extra frame after the timer reaches 1.5 leaves room for the bubble to be hidden,
    // whichever of the two is updated first.
    FramesUntil([&] { return creature->affectionTimer >= 1.5f; });
    Frame();
    EXPECT_FALSE(creature->mindBubble->IsShowing());  // the heart showed for 1.5 s
    EXPECT_EQ(creature->State(), AnimalState::ShowAffection);
    const int frames = FramesUntil([&] { return creature->State() != AnimalState::ShowAffection; });
    EXPECT_GE(creature->affectionTimer, 2.0f);
    // Taking one frame off the timer must bring it back under 2, which proves that the state ended
    // on the first frame to reach the limit. If a frame were 0.1 s, an end at 2.05 would pass and
    // one at 2.15 would fail.
    EXPECT_LT(creature->affectionTimer - static_cast<float>(ROOM_FRAME), 2.0f);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(creature->State(), AnimalState::Waiting);
}

// Init reads the stage from the record: a Baby is scaled to 0.8 on all three axes, where the adult
// above stays at 1. The accent depends on the kind, so the pirate's Special track stays empty.
TEST_F(AdultLifeStatesTest, StageSizeAccentAndFirstAppearanceFollowTheRecord) {
    AnimalBehaviour* baby = Spawn(BabyTypes::pirate, BabyLifeTypes::Baby);
    const engine::Vector3 scale = baby->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 0.8f);
    EXPECT_FLOAT_EQ(scale.y, 0.8f);
    EXPECT_FLOAT_EQ(scale.z, 0.8f);
    EXPECT_EQ(Playing(*baby, AnimationTrack::Special), "<none>");

    for (BabyTypes kind : {BabyTypes::goth, BabyTypes::alien}) {
        AnimalBehaviour* accented = Spawn(kind);
        // The loop shares one line for both kinds, so the kind's name is added to tell a failure's
        // case.
        EXPECT_EQ(Playing(*accented, AnimationTrack::Special), "accentAnim (loop)") << EnumName(kind);
    }

    // A fake creature never marks its kind's first appearance.
    AnimalDataManager::SetNewAnimalData(BabyTypes::unicorn, AnimalData(9, BabyTypes::unicorn, BabyLifeTypes::Adult));
    // The creature is added without being initialised, because IsFake has to be set before Init,
    // the step that would mark the record.
    AnimalBehaviour* fake = AddCreature({0, 0, 0}, AnimalState::None, BabyTypes::unicorn);
    fake->IsFake = true;
    fake->Init(BabyTypes::unicorn);
    EXPECT_EQ(fake->State(), AnimalState::ShowAffection);
    // The record was stored just above with the flag unset, so a true value here could only come
    // from the fake's own Init.
    EXPECT_FALSE(AnimalDataManager::Instance().GetAnimalData(BabyTypes::unicorn)->HasAdultAppeared);
}

// The record says Newborn, a stage this creature is not for. Init then logs an error and switches
// the object off instead of changing the record to suit the creature.
TEST_F(AdultLifeStatesTest, ARecordOfAnotherStageLeavesTheCreatureOutAndTheRecordAsItIs) {
    AnimalDataManager::SetNewAnimalData(BabyTypes::pirate, AnimalData(4, BabyTypes::pirate, BabyLifeTypes::Newborn));
    AnimalBehaviour* creature = AddCreature({0, 0, 0}, AnimalState::None, BabyTypes::pirate);
    // The capture must exist before Init runs, or the error would be missed. The two fragments
    // check that the message names both the kind and the stage that was found.
    engine::LogCapture errors{engine::LogCapture::Quiet};
    creature->Init(BabyTypes::pirate);
    EXPECT_TRUE(errors.ContainsFragment(engine::LogType::Error, "pirate"));
    EXPECT_TRUE(errors.ContainsFragment(engine::LogType::Error, "Newborn"));
    EXPECT_FALSE(creature->GetGameObject().ActiveSelf());
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalData(BabyTypes::pirate)->LifeType, BabyLifeTypes::Newborn);
    Frames(5);  // nothing runs on the left-out creature
}

TEST_F(AdultLifeStatesTest, ACrawlerIdlesSittingForOneCycleOfSit) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    // The gait has to be set before the switch to Waiting, because entering that state picks the
    // animation and the wait time from it.
    creature->walkingType = WalkTypes::Crawl;
    creature->SetState(AnimalState::Waiting);
    EXPECT_EQ(Playing(*creature, AnimationTrack::Movement), "sit (loop)");
    auto sit = creature->skeletonAnimation->GetSkeletonDataAsset()->GetSkeletonData()->FindAnimation("sit");
    ASSERT_NE(sit, nullptr);
    // The wait is taken from the animation's own length, so the idle ends with a whole cycle and
    // not in the middle of one.
    EXPECT_FLOAT_EQ(creature->waitTime, sit->Duration());
    EXPECT_TRUE(creature->rb->IsKinematic());
    // Entering the idle starts the collision timer at a third of its full time: a setting of 3 s
    // would give 1 s.
    EXPECT_FLOAT_EQ(creature->ignoreCollisionTimer, creature->ignoreCollisionTime / 3.0f);
}

// SetWalkstate decides from two draws and from whether a pacifier is in use. Each row fixes both
// draws, so each outcome is reached without chance.
TEST_F(AdultLifeStatesTest, SetWalkstateWithScriptedDrawsEntersTheTransitionsWithTheirFlags) {
    struct Case {
        WalkTypes walk;
        bool pacifier;
        float r1, r2;
        AnimalState expected;
        // IsUsingPacifier straight after SetWalkstate, before a frame has run: the flag changes on
        // entering the transition, not when its animation ends.
        bool pacifierAtEntry;
    };
    // A first draw of 0.70 changes the gait in row one, but in row two, with a pacifier in use, it
    // takes the pacifier out instead. A first draw of 0.5 leaves the choice to the second: 0.1
    // puts a pacifier in, 0.5 simply walks.
    const Case cases[] = {
        {WalkTypes::Walk, false, 0.70f, 0.5f, AnimalState::TransitioningWalkState, false},
        {WalkTypes::Crawl, true, 0.70f, 0.5f, AnimalState::TransitionPacifier, false},
        {WalkTypes::Walk, false, 0.5f, 0.1f, AnimalState::TransitionPacifier, true},
        {WalkTypes::Walk, false, 0.5f, 0.5f, AnimalState::Walking, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2);
        AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
        creature->walkingType = c.walk;
        creature->IsUsingPacifier = c.pacifier;
        // The draws are scripted last, after Spawn and the field setup, so that r1 and r2 are
        // still there when SetWalkstate asks for them.
        Script(*creature, {c.r1, c.r2});
        creature->SetWalkstate();
        EXPECT_EQ(creature->State(), c.expected);
        EXPECT_EQ(creature->IsUsingPacifier, c.pacifierAtEntry);
    }
}

TEST_F(AdultLifeStatesTest, ATransitionEndsInWalkingWhenItsAnimationCompletes) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    // The same draws as the first row of the table above, which lead a walker without a pacifier
    // into the change of gait.
    Script(*creature, {0.70f, 0.5f});
    creature->SetWalkstate();
    ASSERT_EQ(creature->State(), AnimalState::TransitioningWalkState);
    EXPECT_TRUE(creature->IsCrawling());  // changes at once
    auto sitStart = creature->skeletonAnimation->GetSkeletonDataAsset()->GetSkeletonData()->FindAnimation("sitStartDirectional_right");
    ASSERT_NE(sitStart, nullptr);
    const int frames = FramesUntil([&] { return creature->State() != AnimalState::TransitioningWalkState; });
    // The time is counted in whole frames, so it can miss the animation's exact length; two frames
    // of allowance cover the rounding at its start and its end.
    EXPECT_NEAR(frames * ROOM_FRAME, sitStart->Duration(), 2 * ROOM_FRAME);
    EXPECT_EQ(creature->State(), AnimalState::Walking);
}

TEST_F(AdultLifeStatesTest, AWalkHeadsForARoomPointPushesOnTheFloorAndKeepsInsideTheDepthRange) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry, BabyLifeTypes::Adult, 1, {0.0f, -0.9f, 0.0f});
    // The force factor is 1 + 0.5 x the creature's draw; the point lies on the room's floor.
    Script(*creature, {0.5f, 0.5f});
    creature->SetState(AnimalState::Walking);
    // The point stays 2 units inside limits of 7 on either side, so x lies between -5 and 5.
    EXPECT_GE(creature->destination.x, 2.0f - 7.0f);
    EXPECT_LE(creature->destination.x, 7.0f - 2.0f);
    EXPECT_GE(creature->destination.y, -2.0f);
    EXPECT_LE(creature->destination.y, 1.85f);
    // With the scripted draw of 0.5 this is 1 + 0.5 x 0.5 = 1.25.
    EXPECT_FLOAT_EQ(creature->runForce, 1.25f);
    EXPECT_FALSE(creature->rb->IsKinematic());

    // A blocked walk draws its point twice and forgets that it was blocked.
    creature->checkForObjectsInPath = true;
    // Setting the state it is already in enters Walking afresh, which draws a new destination.
    creature->SetState(AnimalState::Walking);
    EXPECT_FALSE(creature->checkForObjectsInPath);

    // Depth is clamped each physics step.
    creature->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // Transform and body are moved together, so that the step below finds the same depth in both.
    // It is called directly, and z = 4 comes back as 3.
    creature->rb->SetPosition({0.0f, 0.0f, 4.0f});
    creature->CurrentStateBehaviour()->FixedUpdateState();
    EXPECT_FLOAT_EQ(creature->GetTransform().Position().z, 3.0f);
}

TEST_F(AdultLifeStatesTest, AStillWalkerGoesOnAtOnceAndTheBallIsFollowedOnlyWhileItInterests) {
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);
    creature->drawIndex = [](int, int) { return 1; };  // Waiting of (Walking, Waiting)
    creature->SetState(AnimalState::Walking);
    Frame();  // not grounded: it never moved
    EXPECT_EQ(creature->State(), AnimalState::Waiting);

    // The room's ball, without a body: it stands where it is put.
    auto* ball = engine::GameObject::Create("Ball")->AddComponent<ToyBall>();
    ball->GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    ball->interestTimer = 3.0f;
    creature->SetBallReference(ball);
    // Index 0 picks Walking from the same pair, so a creature that stands still is not sent to
    // Waiting while the ball is being checked.
    creature->drawIndex = [](int, int) { return 0; };
    creature->SetState(AnimalState::Walking);
    EXPECT_FLOAT_EQ(creature->destination.x, 2.0f);  // the ball's point
    // The destination is a floor point: its y holds the ball's depth, z = 1, and not its height of
    // 0.
    EXPECT_FLOAT_EQ(creature->destination.y, 1.0f);
    Frame();
    EXPECT_TRUE(creature->interestedInBall);
    ball->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});  // 4 units or more away
    Frame();
    EXPECT_FALSE(creature->interestedInBall);
    ball->GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    Frame();
    EXPECT_TRUE(creature->interestedInBall);
    // Once the ball's interest has run out the creature goes its own way.
    ball->interestTimer = 0.01f;
    // One frame uses up the 0.01 s, and the timer stops at exactly 0 instead of going below. The
    // creature is only checked a frame later, so it does not matter which of the two updates
    // first.
    Frame();
    EXPECT_FLOAT_EQ(ball->interestTimer, 0.0f);
    Frame();
    EXPECT_FALSE(creature->interestedInBall);
    // The creature lets go of the ball before the test ends, so it takes no reference to it into
    // the teardown.
    creature->SetBallReference(nullptr);
}

}  // namespace
