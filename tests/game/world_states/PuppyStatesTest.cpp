// The pet puppy: its saved sleep resumed in its bed and the jump out, its idle sounds, and
// the cuddle it gives a crawling creature it is dropped on.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/world/states/puppy/PuppyBedObject.h"
#include "tests/game/world_states/StatesFixture.h"

namespace {

using engine::DateTime;
using namespace StateMachine::AnimalStateBehaviours;

// Sets up a bed with its sleep and exit points, a puppy built by hand and a wall clock that the
// tests move themselves. Each test calls Init on its own, since the saved state it passes decides
// whether the puppy wakes up in bed.
class PuppyStatesTest : public states_test::StatesTest {
protected:
    void SetUp() override {
        StatesTest::SetUp();
        // The clock is pinned to the member, so dates that the tests write relative to now mean
        // the same to the code that reads the clock.
        engine::Clock::SetNow(now);
        auto* bedObject = engine::GameObject::Create("PuppyBed");
        bedObject->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
        bed = bedObject->AddComponent<PuppyBedObject>();
        bed->sleepTransform = &engine::GameObject::Create("Sleep", &bedObject->GetTransform())->GetTransform();
        // Both points are children of the bed at x = 4, so in the world the puppy sleeps at (4,
        // 0.4, 0) and gets out at (2, 0, -1).
        bed->sleepTransform->SetLocalPosition({0.0f, 0.4f, 0.0f});
        bed->exitTransform = &engine::GameObject::Create("Exit", &bedObject->GetTransform())->GetTransform();
        bed->exitTransform->SetLocalPosition({-2.0f, 0.0f, -1.0f});
        bed->timerObj = TimerPrefab::Create(&bedObject->GetTransform());

        auto* object = engine::GameObject::Create("Puppy");
        auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/puppy");
        // The asset has to be set first, because Initialize builds the skeleton and its animation
        // state from it.
        skeleton->Initialize(true);
        puppy = object->AddComponent<PuppyBehaviour>();
        puppy->skeletonAnimation = skeleton;
        puppy->rb = object->AddComponent<engine::Rigidbody>();
        // Gravity is off at the start, so that no fall mixes into the positions the tests compare.
        puppy->rb->SetUseGravity(false);
        puppy->sphereCollider = object->AddComponent<engine::SphereCollider>();
    }
    void TearDown() override {
        // The clock is shared by the whole program; left pinned, it would stand still for the
        // tests that run after this one.
        engine::Clock::UseSystemClock();
        StatesTest::TearDown();
    }
    // The wall clock follows the frames (the countdown reads it).
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Seconds(ROOM_FRAME) gives 1.5, cut to one frame;
        // without it a quotient that falls just short of a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / ROOM_FRAME + 0.5); ++i) {
            // The clock moves before the frame runs, so the countdown reads the time at that
            // frame's end.
            now = now.AddSeconds(ROOM_FRAME);
            engine::Clock::SetNow(now);
            Frame();
        }
    }

    DateTime now{2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Local};
    PuppyBedObject* bed = nullptr;
    PuppyBehaviour* puppy = nullptr;
};

// Follows one sleep from the saved state to the floor: resuming in bed, the countdown, waking, the
// jump and the walk away.
TEST_F(PuppyStatesTest, ASavedSleepResumesInBedAndEndsWithAJumpToTheExit) {
    PuppySaveState saved;
    saved.SleepStartTime = SavedDataHelper::DateToString(now.AddSeconds(-10));
    // The sleep lasts 40 s in all, but 10 of them have passed, so Init must count down the
    // remaining 30.
    saved.SleepEndTime = SavedDataHelper::DateToString(now.AddSeconds(30));
    engine::LogCapture info{engine::LogCapture::Quiet};
    puppy->Init(saved, bed);
    EXPECT_EQ(puppy->State(), AnimalState::Sleeping);
    EXPECT_EQ(puppy->GetTransform().Position(), bed->SleepPos());
    EXPECT_TRUE(info.ContainsFragment(engine::LogType::Log, "remaining secs: 30"));
    EXPECT_TRUE(bed->TimerObj()->IsShowing);
    EXPECT_EQ(bed->TimerObj()->TargetTime, now.AddSeconds(30));

    // Half a second before the end the puppy must still lie exactly on its sleep point.
    Seconds(29.5);
    EXPECT_EQ(puppy->State(), AnimalState::Sleeping);
    EXPECT_EQ(puppy->GetTransform().Position(), bed->SleepPos());
    // Awake: sleepEnd plays, then the jump of 0.66 s, 0.5 above the line at its middle.
    auto* sleeping = dynamic_cast<PuppySleepingState*>(puppy->CurrentStateBehaviour());
    ASSERT_NE(sleeping, nullptr);
    // The bound of 400 frames lets a puppy that never gets up fail at the assertion below instead
    // of looping forever. Seconds is used, not Frame, so that the clock keeps moving too.
    for (int i = 0; i < 400 && sleeping->bedState != PuppySleepingState::BedState::Removing; ++i) Seconds(ROOM_FRAME);
    ASSERT_EQ(sleeping->bedState, PuppySleepingState::BedState::Removing);
    EXPECT_FALSE(bed->TimerObj()->IsShowing);
    const engine::Vector3 from = bed->SleepPos();
    const engine::Vector3 to = bed->ExitPos();
    float peak = -1.0f;
    int frames = 0;  // in the air
    for (int i = 0; i < 100 && sleeping->bedState == PuppySleepingState::BedState::Removing; ++i) {
        Seconds(ROOM_FRAME);
        // Removing also covers frames before or after the leap; only those in the air count
        // towards its time and height.
        if (sleeping->jumpState != PuppySleepingState::JumpState::InAir) continue;
        ++frames;
        const engine::Vector3 at = puppy->GetTransform().Position();
        // Progress is read from x, which runs from 4 to 2: at x = 3 half of the jump is done.
        const float t = (at.x - from.x) / (to.x - from.x);
        // The height is measured from the straight line between bed and exit, not from the floor.
        // Halfway that line is at 0.2, so a rise of 0.5 puts the puppy at 0.7.
        peak = std::max(peak, at.y - (from.y + (to.y - from.y) * t));
    }
    // Only whole frames are counted, so the flight may differ from JUMP_TIME by up to one frame.
    EXPECT_NEAR(frames * ROOM_FRAME, PuppySleepingState::JUMP_TIME, ROOM_FRAME);
    EXPECT_NEAR(peak, PuppySleepingState::JUMP_HEIGHT, 0.02f);
    EXPECT_EQ(puppy->GetTransform().Position(), to);
    // The countdown is over, so plain frames are enough from here and the clock can stand still.
    FramesUntil([&] { return puppy->State() != AnimalState::Sleeping; });
    EXPECT_EQ(puppy->State(), AnimalState::Walking);
}

TEST_F(PuppyStatesTest, AnEndedSleepLeavesThePuppyAwakeAtItsSavedPlace) {
    // The sleep ended a second ago, so Init uses the saved place instead of the bed. The saved
    // height of -3 lies below the allowed range and becomes -2.
    PuppySaveState saved{1.5f, -3.0f, 0.0f, SavedDataHelper::DateToString(now.AddSeconds(-60)),
                         SavedDataHelper::DateToString(now.AddSeconds(-1))};
    puppy->Init(saved, bed);
    EXPECT_NE(puppy->State(), AnimalState::Sleeping);
    EXPECT_FLOAT_EQ(puppy->GetTransform().Position().x, 1.5f);
    EXPECT_FLOAT_EQ(puppy->GetTransform().Position().y, -2.0f);  // kept within -2..0
    EXPECT_EQ(puppy->sleepEndTime, saved.SleepEndTime);           // kept until the next sleep
}

TEST_F(PuppyStatesTest, TheFirstIdleIsSilentAndTheFourthBarksTwoSecondsIn) {
    puppy->Init(PuppySaveState{}, bed);
    for (int index : {0, 3}) {
        // The draw must be replaced before the switch to Waiting, because entering the state picks
        // the idle and its sound.
        puppy->drawIndex = [index](int, int) { return index; };
        puppy->SetState(AnimalState::Waiting);
        auto* waiting = dynamic_cast<PuppyWaitingState*>(puppy->CurrentStateBehaviour());
        ASSERT_NE(waiting, nullptr);
        if (index == 0) {
            EXPECT_FALSE(waiting->idleSource);
        } else {
            ASSERT_TRUE(waiting->idleSource);
            // No frame has run yet: the bark of the fourth idle is already set up with its delay,
            // but it is not heard.
            EXPECT_TRUE(waiting->idleSource.Source()->IsScheduled());
            EXPECT_FALSE(waiting->idleSource.Source()->IsPlaying());
        }
    }
}

// Leaving the idle stops its own bark only: once the bark has ended, the sound the pool
// gave its source to next plays on.
TEST_F(PuppyStatesTest, LeavingTheIdleNeverStopsASoundThatIsNotItsBark) {
    puppy->Init(PuppySaveState{}, bed);
    // Equal limits fix the idle at 10 s, far longer than the bark, so the puppy is still idling
    // when the bark ends.
    puppy->minIdleTime = puppy->maxIdleTime = 10.0f;
    puppy->drawIndex = [](int, int) { return 1; };  // the bark comes at once
    puppy->SetState(AnimalState::Waiting);
    auto* waiting = dynamic_cast<PuppyWaitingState*>(puppy->CurrentStateBehaviour());
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waiting->idleSource);
    // The source is remembered on its own, because the handle turns empty once the bark has ended.
    const engine::AudioSource* barkSource = waiting->idleSource.Source();
    FramesUntil([&] { return !waiting->idleSource; }, 100);  // the bark (1.6 s) ended
    ASSERT_EQ(puppy->State(), AnimalState::Waiting);
    SoundHandle other = SoundController::Instance()->PlayAudioClip(engine::AudioClip::Create("Other", 30.0f), {.isLooping = true});
    // This has to hold for the test to mean anything: only if the new sound plays on the bark's
    // old source could leaving the idle cut it off by mistake.
    ASSERT_EQ(other.Source(), barkSource);  // the pool hands the bark's source out again
    puppy->SetState(AnimalState::Walking);
    Frame();
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(PuppyStatesTest, DroppedOnACrawlerDuringItsCooldownThePuppyCuddlesItBesideIt) {
    puppy->Init(PuppySaveState{}, bed);
    AnimalBehaviour* crawler = Spawn(BabyTypes::strawberry, BabyLifeTypes::Adult, 1, {-1.0f, 0.0f, 0.0f});
    crawler->mindBubble->Hide();
    crawler->walkingType = WalkTypes::Crawl;
    // Waiting is entered after the gait is set, so the creature is already sitting as a crawler
    // when the puppy lands on it.
    crawler->SetState(AnimalState::Waiting);
    auto* area = crawler->GetGameObject().AddComponent<engine::BoxCollider2D>();
    area->SetSize({1.0f, 2.0f});
    // With the crawler at (-1, 0) the box reaches from y = 0 to 2 and x = -1.5 to -0.5. The finger
    // at (-100, 100) pixels is the point (-1, 1), its centre.
    area->SetOffset({0.0f, 1.0f});
    // The link from the touched collider to the creature; the drop finds the crawler through it.
    crawler->GetGameObject().AddComponent<Collideable>()->touchable = crawler;
    puppy->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    puppy->pettingCooldown = 8.0f;  // a walk-in would be refused now

    puppy->SetState(AnimalState::Dragging);
    puppy->setTouch(std::make_shared<WrenTouch>(engine::Vector2{-100.0f, 100.0f}, router->gameCamera));
    puppy->OnDragEnd(true);
    EXPECT_EQ(puppy->State(), AnimalState::Petting);
    EXPECT_EQ(crawler->State(), AnimalState::Petting);
    auto* petting = dynamic_cast<PuppyPettingState*>(puppy->CurrentStateBehaviour());
    ASSERT_NE(petting, nullptr);
    EXPECT_EQ(petting->interaction, PuppyPettingState::PuppyInteraction::Cuddle);
    const engine::Vector3 at = crawler->GetTransform().Position();
    // The puppy started at x = 0.5, to the right of the crawler at -1, so it lies down on that
    // side, at -1 + 2 = 1.
    EXPECT_FLOAT_EQ(petting->approachPoint.x, at.x + 2.0f);  // the puppy was right of it
    // It is placed slightly off the crawler's depth, so the two do not share one z.
    EXPECT_FLOAT_EQ(petting->approachPoint.z, at.z - 0.1f);
    Frames(6);
    EXPECT_NEAR(puppy->GetTransform().Position().x, at.x + 2.0f, 1e-3f);
    FramesUntil([&] { return puppy->State() != AnimalState::Petting; });
    EXPECT_EQ(puppy->State(), AnimalState::Walking);
    EXPECT_GE(puppy->pettingCooldown, puppy->minPettingCooldown);
}

// Meeting a roaming creature face to face: with the default angle window it is petted at
// once, and during the cool-down that petting leaves, the next meeting is not.
TEST_F(PuppyStatesTest, AWalkingPuppyPetsACreatureItMeetsUnlessItsCooldownRuns) {
    puppy->Init(PuppySaveState{}, bed);
    AnimalBehaviour* creature = Spawn(BabyTypes::strawberry, BabyLifeTypes::Adult, 1, {-1.0f, 0.0f, 0.0f});
    creature->mindBubble->Hide();
    creature->SetState(AnimalState::Walking);
    puppy->SetState(AnimalState::Walking);
    engine::Collision meeting;
    // The collision is built by hand and passed straight to the handler, so the meeting does not
    // depend on the physics step.
    meeting.gameObject = &creature->GetGameObject();
    puppy->OnCollisionEnter(meeting);
    EXPECT_EQ(puppy->State(), AnimalState::Petting);
    EXPECT_EQ(creature->State(), AnimalState::Petting);
    EXPECT_EQ(puppy->pettingBaby.Get(), creature);

    puppy->SetWalkstate();  // the petting ends and draws its cool-down
    // The creature walks again as well, so both are as they were at the first meeting and only the
    // cool-down is different.
    creature->SetState(AnimalState::Walking);
    ASSERT_GT(puppy->pettingCooldown, 0.0f);
    puppy->OnCollisionEnter(meeting);
    EXPECT_EQ(puppy->State(), AnimalState::Walking);
    EXPECT_EQ(creature->State(), AnimalState::Walking);
}

// One frame is enough to bring back a puppy far below the room: x returns to the middle and z to
// 1, whatever they were before the fall.
TEST_F(PuppyStatesTest, APuppyFallenThroughTheFloorComesBackAtTheRoomsFront) {
    puppy->Init(PuppySaveState{}, bed);
    puppy->GetTransform().SetPosition({6.0f, -150.0f, -2.0f});
    Frame();
    const engine::Vector3 at = puppy->GetTransform().Position();
    // The small allowance leaves room for what the puppy may move in the same frame after being
    // put back.
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    EXPECT_NEAR(at.z, 1.0f, 0.05f);
    EXPECT_GT(at.y, -1.0f);
}

}  // namespace
