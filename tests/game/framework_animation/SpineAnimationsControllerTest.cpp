/*
 * Checks how a controller plays animations on the numbered tracks of a skeleton, by calling its
 * play, queue, loop and clear operations and reading the animation state back. The fixture builds
 * a fresh critter skeleton with a controller on it for each test. References made by Ani carry
 * their own track: Special is 0, Emotion 1, Eat 2 and Movement 3. Frames advances time by 0.1 s a
 * frame, so repeats and callbacks can be worked out from the durations in SKELETON. Several tests
 * compare two records, the entry current in the animation state and the one held by the
 * SpineTrack, because the two can differ.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "tests/game/framework_animation/CritterSkeleton.h"
#include "tests/support/EngineFixture.h"

using engine::TrackEntry;

namespace {

using critter_test::Ani;
using critter_test::SKELETON;

class SpineAnimationsControllerTest : public testing_support::EngineTest {
protected:
    // The data asset must be set before Initialize, which builds the animation state from it. If
    // the skeleton is not valid, the ASSERT leaves SetUp before a controller is built on it.
    void SetUp() override {
        EngineTest::SetUp();
        skeleton = engine::GameObject::Create("Critter")->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::FromJson(nlohmann::json::parse(SKELETON), "critter"));
        skeleton->Initialize(false);
        ASSERT_TRUE(skeleton->IsValid());
        controller = std::make_unique<SpineAnimationsController>(*skeleton);
    }
    // The clip player is static and outlives a test. The sound test installs a lambda that refers
    // to its own local vectors, so it has to be removed before a later test could trigger it.
    void TearDown() override {
        SpineAnimationsController::SetClipPlayer(nullptr);
        EngineTest::TearDown();
    }
    engine::AnimationState& State() { return *skeleton->GetAnimationState(); }
    // A track that was never used has no current entry; it gives an empty string here.
    std::string Playing(int track) {
        auto entry = State().GetCurrent(track);
        return entry ? entry->GetAnimation()->Name() : "";
    }

    engine::SkeletonAnimation* skeleton = nullptr;
    std::unique_ptr<SpineAnimationsController> controller;
};

TEST_F(SpineAnimationsControllerTest, FirstUseOfATrackPutsAnEmptyAnimationOnThatTrackOnly) {
    SpineTrack& movement = controller->GetTrackByIndex(3);
    EXPECT_EQ(movement.index, 3);
    EXPECT_EQ(movement.timeScale, 1.0f);
    ASSERT_NE(movement.track, nullptr);
    EXPECT_TRUE(movement.track->IsEmptyAnimation());
    EXPECT_EQ(movement.track->TrackIndex(), 3);
    EXPECT_EQ(State().GetCurrent(0), nullptr);
    EXPECT_EQ(&controller->GetTrackByIndex(3), &movement);  // cached
    // The second lookup of index 3 returned the cached object and added no further entry.
    EXPECT_EQ(controller->tracks.size(), 1u);
}

// The speed belongs to the track, not to the entry: a scale set while the track is still empty is
// passed on to the animation played later, and a pause zeroes only the entry's scale while the
// track remembers 0.5.
TEST_F(SpineAnimationsControllerTest, TrackTimeScaleOutlivesTheAnimation) {
    SpineTrack& track = controller->GetTrackByIndex(3);
    track.setTimeScale(0.5f);
    auto walk = controller->PlayAnimation(Ani("walk", AnimationTrack::Movement), true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->TimeScale(), 0.5f);
    EXPECT_EQ(track.track, walk);
    EXPECT_EQ(Playing(3), "walk");

    track.pause();
    EXPECT_EQ(walk->TimeScale(), 0.0f);
    EXPECT_EQ(track.timeScale, 0.5f);
    track.continueT();
    EXPECT_EQ(walk->TimeScale(), 0.5f);  // the stored scale, not 1

    // Ten frames of 0.1 s at scale 0.5 move the track time by 0.5 s.
    Frames(10);  // 1 s at half speed
    EXPECT_NEAR(walk->TrackTime(), 0.5f, 1e-4f);
}

TEST_F(SpineAnimationsControllerTest, QueuedAnimationKeepsTheStatesNormalSpeed) {
    controller->GetTrackByIndex(1).setTimeScale(0.5f);
    controller->PlayAnimation(Ani("wave", AnimationTrack::Emotion), false);
    auto queued = controller->AddToPlaySequence(Ani("idle", AnimationTrack::Emotion), true, 0.0f);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->TimeScale(), 1.0f);
    EXPECT_NE(controller->GetTrackByIndex(1).track, queued);
    EXPECT_EQ(Playing(1), "wave");
}

TEST_F(SpineAnimationsControllerTest, EndTimeAboveZeroCutsTheAnimation) {
    struct Case {
        float endTime;
        float expectedEnd;
    };
    // "hop" lasts 2 s. An end of 0.4 shortens it, while 0 and -1 both mean no cut and leave the
    // full 2 s.
    for (const Case c : {Case{0.4f, 0.4f}, Case{0.0f, 2.0f}, Case{-1.0f, 2.0f}}) {
        auto entry = controller->PlayAnimation(AnimationReferenceAsset::Named("hop"), 0, false, c.endTime);
        ASSERT_NE(entry, nullptr);
        EXPECT_FLOAT_EQ(entry->AnimationEnd(), c.expectedEnd) << c.endTime;
    }
}

TEST_F(SpineAnimationsControllerTest, RandomStartTimeLiesWithinTheAnimation) {
    // The fixed seed makes the twenty draws the same in each run, so a failure can be repeated.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        auto entry = controller->PlayAnimationAtRandomTime(Ani("hop", AnimationTrack::Special), true);
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(entry->TrackTime(), 0.0f);
        EXPECT_LE(entry->TrackTime(), 2.0f);
    }
}

TEST_F(SpineAnimationsControllerTest, SequenceCallbacksReportStartAndCompletion) {
    std::vector<std::string> seen;
    controller->PlayAnimation(Ani("wave", AnimationTrack::Special), false);
    // The completion callback comes before the start callback in the argument list, although it
    // fires second. Both belong to the queued entry alone, so "wave" leaves nothing in the list.
    controller->AddToPlaySequence(
        Ani("walk", AnimationTrack::Special), [&](TrackEntry& e) { seen.push_back("complete " + e.GetAnimation()->Name()); },
        [&](TrackEntry& e) { seen.push_back("start " + e.GetAnimation()->Name()); }, 0.0f, false);
    // "wave" takes 0.5 s and "walk" 1 s, so both are over after 1.5 of these 2 s. "walk" does not
    // loop and therefore completes once.
    Frames(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"start walk", "complete walk"}));
}

// The list has a single animation, so the name cannot show a new pick; the test compares the
// entries instead.
TEST_F(SpineAnimationsControllerTest, LoopedListPicksAgainAtEachCompletionUntilReplaced) {
    controller->LoopPlayAnimationList({Ani("wave", AnimationTrack::Emotion)});
    EXPECT_EQ(Playing(1), "wave");
    auto first = State().GetCurrent(1);
    Frames(6);  // past 0.5 s: a new pick
    auto second = State().GetCurrent(1);
    EXPECT_NE(first, second);
    EXPECT_EQ(Playing(1), "wave");

    controller->PlayAnimation(Ani("idle", AnimationTrack::Emotion), true);
    // Two seconds let the looping "idle" complete its 1 s cycle. If the chain were still alive,
    // "wave" would be back on the track by then.
    Frames(20);
    EXPECT_EQ(Playing(1), "idle");  // the chain ended with the replaced entry
}

TEST_F(SpineAnimationsControllerTest, LoopedSoundListPlaysTheClipAtEveryRepetition) {
    std::vector<std::string> clips;
    std::vector<float> volumes;
    SpineAnimationsController::SetClipPlayer([&](const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
        clips.push_back(clip->Name());
        volumes.push_back(volume);
    });
    const SpineAniSound singing(Ani("wave", AnimationTrack::Emotion), engine::AudioClip::Create("La", 0.2f));
    controller->LoopPlayAnimationListSound({singing});
    EXPECT_EQ(clips.size(), 1u);
    // The first clip sounds as soon as the list is started, then again after about 0.5 s and 1.0
    // s. The eleventh frame keeps the count clear of the edge at 1.0 s.
    Frames(11);  // 1.1 s: two more repetitions of 0.5 s
    EXPECT_EQ(clips.size(), 3u);
    EXPECT_EQ(volumes.front(), 1.0f);
}

TEST_F(SpineAnimationsControllerTest, ChainStopsWhenTheControllerIsGone) {
    controller->LoopPlayAnimationList({Ani("wave", AnimationTrack::Emotion)});
    const auto last = State().GetCurrent(1);
    // The entry stays in the animation state after the controller is destroyed, and "wave" still
    // completes 0.5 s later. Its completion must then not reach into the dead controller.
    controller.reset();
    Frames(12);
    EXPECT_EQ(State().GetCurrent(1), last);  // it completed, nothing was picked again
}

TEST_F(SpineAnimationsControllerTest, RandomOperationsRefuseAnEmptyList) {
    EXPECT_THROW(controller->PlayAnimationFromList({}), std::out_of_range);
    EXPECT_THROW(controller->PlayRandomAnimation({}, true), std::out_of_range);
    EXPECT_THROW(controller->LoopPlayAnimationList({}), std::out_of_range);
}

// The pick plays on the track named by its reference, here Eat, and takes over that track's scale
// of 2. PlayRandomAnimation loops as its flag says, whereas PlayAnimationFromList plays once.
TEST_F(SpineAnimationsControllerTest, RandomPickSetsItOnItsOwnTrack) {
    controller->GetTrackByIndex(2).setTimeScale(2.0f);
    controller->PlayRandomAnimation({Ani("hop", AnimationTrack::Eat)}, true);
    EXPECT_EQ(Playing(2), "hop");
    EXPECT_EQ(State().GetCurrent(2)->TimeScale(), 2.0f);
    EXPECT_TRUE(State().GetCurrent(2)->Loop());
    auto once = controller->PlayAnimationFromList({Ani("walk", AnimationTrack::Eat)});
    EXPECT_FALSE(once->Loop());
}

// Passing the SpineTrack updates its stored entry along with the animation state. Passing a number
// changes the state only, so the stored entry goes stale. A reset also returns the bones to the
// setup pose.
TEST_F(SpineAnimationsControllerTest, ClearAndResetLeaveAnEmptyAnimation) {
    SpineTrack& track = controller->GetTrackByIndex(0);
    controller->PlayAnimation(Ani("walk", AnimationTrack::Special), true);
    controller->ClearTrack(track);
    EXPECT_TRUE(track.track->IsEmptyAnimation());
    EXPECT_EQ(State().GetCurrent(0), track.track);

    controller->PlayAnimation(Ani("walk", AnimationTrack::Special), true);
    // Half a second of "walk" turns the arm to about 45 degrees, so the zero rotation checked
    // below can only come from the reset.
    Frames(5);
    controller->ResetTrack(track);
    EXPECT_TRUE(track.track->IsEmptyAnimation());
    const engine::Bone* arm = skeleton->GetSkeleton()->FindBone("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->Rotation(), 0.0f, 1e-4f);  // back in the setup pose

    // By number: the runtime track is emptied, the SpineTrack keeps its old entry.
    auto before = track.track;
    controller->PlayAnimation(Ani("walk", AnimationTrack::Special), true);
    auto walking = track.track;
    controller->ClearTrack(0);
    EXPECT_TRUE(State().GetCurrent(0)->IsEmptyAnimation());
    EXPECT_EQ(track.track, walking);
    controller->ResetTrack(0);
    EXPECT_TRUE(State().GetCurrent(0)->IsEmptyAnimation());
    EXPECT_NE(before, walking);
}

TEST_F(SpineAnimationsControllerTest, WithoutASkeletonNothingPlays) {
    // Destroying the object takes the skeleton away while the controller lives on, so neither the
    // fixture's skeleton pointer nor State() may be used after this. Playing and queueing give
    // null, clearing and resetting do nothing harmful, and the time scale reads 1.
    engine::Object::DestroyImmediate(&skeleton->GetGameObject());
    EXPECT_EQ(controller->PlayAnimation(Ani("walk", AnimationTrack::Special), true), nullptr);
    EXPECT_EQ(controller->AddToPlaySequence(Ani("walk", AnimationTrack::Special), true, 0.0f), nullptr);
    controller->ClearTrack(0);
    controller->ResetTrack(0);
    EXPECT_EQ(controller->TimeScale(), 1.0f);
}

}  // namespace
