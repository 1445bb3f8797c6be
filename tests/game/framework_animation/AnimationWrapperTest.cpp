/*
 * Tests playing skeleton animations together with sounds, and the animation lists that build a
 * controller of their own. SetUp() connects a skeleton read from JSON to an animations controller
 * and that to the wrapper. The tests then call the wrapper, step frames and look at the skeleton's
 * tracks and at the sound controller, where the clips turn up although the wrapper is never handed
 * it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/AnimationLists.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/sound/SoundController.h"
#include "tests/game/framework_animation/CritterSkeleton.h"
#include "tests/support/EngineFixture.h"

namespace {

using critter_test::SKELETON;

// Wave and walk share the Emotion track unless a test says otherwise, so playing one replaces the
// other.
SpineAni Ani(const char* name, AnimationTrack track = AnimationTrack::Emotion) { return critter_test::Ani(name, track); }

class AnimationWrapperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundController>();
        skeleton = engine::GameObject::Create("Critter")->AddComponent<engine::SkeletonAnimation>();
        // The data has to be set before Initialize(), and the skeleton has to be valid before the
        // controller is built on it.
        skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::FromJson(nlohmann::json::parse(SKELETON), "critter"));
        skeleton->Initialize(false);
        ASSERT_TRUE(skeleton->IsValid());
        controller = std::make_unique<SpineAnimationsController>(*skeleton);
        wrapper.Init(*controller);
    }
    std::string Playing(AnimationTrack track) {
        auto entry = skeleton->GetAnimationState()->GetCurrent(static_cast<int>(track));
        return entry ? entry->GetAnimation()->Name() : "";
    }

    SoundController* sounds = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    // Declared before the wrapper that is initialised with it, so the wrapper is destroyed first.
    std::unique_ptr<SpineAnimationsController> controller;
    AnimationWrapper wrapper;
};

TEST_F(AnimationWrapperTest, ALoopingSoundStopsWhenItsAnimationIsReplaced) {
    const SpineAniSound singing(Ani("wave"), engine::AudioClip::Create("La", 0.3f));
    auto entry = wrapper.PlayAnimationWithSound(singing, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Loop());
    ASSERT_EQ(sounds->playingSounds.size(), 1u);
    engine::AudioSource* sound = sounds->playingSounds[0]->source;
    EXPECT_TRUE(sound->Loop());
    // Ten frames of 0.1 s last longer than the 0.3 s clip, so it can still be playing only because
    // it loops.
    Frames(10);
    EXPECT_TRUE(sound->IsPlaying());

    wrapper.PlayAnimation(Ani("walk"), false);
    Frame();
    EXPECT_TRUE(sounds->playingSounds.empty());
    EXPECT_FALSE(sound->IsPlaying());

    // Without a clip nothing plays; once, the clip plays to its own end.
    wrapper.PlayAnimationWithSound(SpineAniSound(Ani("wave")), true);
    EXPECT_TRUE(sounds->playingSounds.empty());
    wrapper.PlayAnimationWithSound(singing, false);
    // A clip played once uses the controller's own source and is not entered in the list of
    // playing sounds.
    EXPECT_EQ(sounds->source->IsPlaying(), true);
    EXPECT_TRUE(sounds->playingSounds.empty());
}

TEST_F(AnimationWrapperTest, AQueuedLoopReportsEveryCompletionAndRandomPicksLoop) {
    wrapper.PlayAnimation(Ani("walk"), false);
    int starts = 0;
    int completions = 0;
    wrapper.QueueAnimation(Ani("wave"), true, [&] { ++completions; }, [&] { ++starts; });
    // At 0.9 s the walk, which lasts 1 s, is still running, so the queued wave has not begun.
    Frames(9);
    EXPECT_EQ(starts, 0);
    Frames(17);  // 2.6 s: the wave started at 1 s and looped three times
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 3);

    // A single candidate makes the random pick predictable. It goes to the Movement track, which
    // is index 3 below.
    wrapper.PlayRandomAnimation({Ani("walk", AnimationTrack::Movement)});
    EXPECT_EQ(Playing(AnimationTrack::Movement), "walk");
    EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(3)->Loop());
}

TEST_F(AnimationWrapperTest, ListsBuildTheirRecordsOnTheMovementTrack) {
    auto* base = engine::GameObject::Create("Base")->AddComponent<AnimationListBase>();
    // The base list has nothing to build a controller from and returns null.
    EXPECT_EQ(base->Init(), nullptr);

    auto* microphone = engine::GameObject::Create("Microphone")->AddComponent<AnimationListMicrophone>();
    // The skeleton and both references must be in place before Init(), which builds the controller
    // and the records from them.
    microphone->skeleton = skeleton;
    microphone->IdleRef = AnimationReferenceAsset::Named("walk");
    microphone->ActiveRef = AnimationReferenceAsset::Named("wave");
    SpineAnimationsController* actions = microphone->Init();
    ASSERT_NE(actions, nullptr);
    // The list keeps ownership; the returned pointer is just a view of its controller.
    EXPECT_EQ(actions, microphone->actions.get());
    EXPECT_EQ(microphone->Active.Track(), 3);
    EXPECT_EQ(microphone->Idle.RefAni()->animationName, "walk");
    ASSERT_NE(microphone->TrackMovement, nullptr);
    EXPECT_EQ(microphone->TrackMovement->index, 3);
    actions->PlayAnimation(microphone->Active, true);
    // The list was given the fixture's skeleton, so what its controller plays shows on that
    // skeleton's track.
    EXPECT_EQ(Playing(AnimationTrack::Movement), "wave");
}

}  // namespace
