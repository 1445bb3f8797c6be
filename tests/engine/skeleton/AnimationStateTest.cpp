/*
 * Steps an AnimationState against a small test skeleton and checks when entries start, complete,
 * mix and end, and what pose they leave behind. The fixture hooks recorders to the state's events,
 * so tests can compare a log stamped with frame numbers. A test sets or queues animations on a
 * track, calls Frames(), which runs Update() and then Apply(), and reads the log, the entry or the
 * skeleton. The expected frames rest on "one" lasting 1 s and "half" 0.5 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace engine;

namespace {

// Steps a state in 0.1 s frames and records every event as "<frame> <kind> <animation>".
class AnimationStateTest : public ::testing::Test {
protected:
    // State and skeleton are built from the same SkeletonData, because Apply() refuses a skeleton
    // made from another. The recorders capture this and not a copy of frame, so a log line carries
    // the number current when its event fires.
    void SetUp() override {
        data = skeleton_test::Read(skeleton_test::BASIC);
        state = std::make_unique<AnimationState>(data);
        skeleton = std::make_unique<Skeleton>(data);
        auto record = [this](const char* kind) {
            return [this, kind](TrackEntry& e) { log.push_back(std::to_string(frame) + " " + kind + " " + e.GetAnimation()->Name()); };
        };
        state->OnStart() += record("start");
        state->OnInterrupt() += record("interrupt");
        state->OnEnd() += record("end");
        state->OnDispose() += record("dispose");
        state->OnComplete() += record("complete");
        state->OnEvent() += [this](TrackEntry&, const SkeletonEvent& e) {
            log.push_back(std::to_string(frame) + " event " + e.name + " " + e.stringValue);
        };
    }

    // The counter goes up before the step, so the first step is frame 1, and events raised between
    // two calls carry the number of the last finished step.
    void Frames(int count, float step = 0.1f) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            state->Update(step);
            state->Apply(*skeleton);
        }
    }

    // The recorded lines of one kind.
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& line : log) {
            // The spaces on both sides keep an animation name at the end of a log line from being
            // taken for a kind.
            if (line.find(" " + kind + " ") != std::string::npos) out.push_back(line);
        }
        return out;
    }

    Bone& Arm() { return skeleton->Bones()[1]; }

    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<Skeleton> skeleton;
    std::vector<std::string> log;
    int frame = 0;
};

using Lines = std::vector<std::string>;

TEST_F(AnimationStateTest, LoopingAnimationCompletesAtEveryLoop) {
    auto entry = state->SetAnimation(0, "one", true);
    int completes = 0;
    entry->OnComplete() += [&](TrackEntry&) { ++completes; };
    // The keys lie at 0.3 s and 1 s, so they fire 3 and 10 frames into a pass: 3 and 10, 13 and
    // 20, 23 and 30. Handlers on the state and on the entry both hear the completions.
    Frames(30);
    EXPECT_EQ(Of("complete"), (Lines{"10 complete one", "20 complete one", "30 complete one"}));
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(Of("event"), (Lines{"3 event ping default", "10 event ping last", "13 event ping default",
                                  "20 event ping last", "23 event ping default", "30 event ping last"}));
    // Track time runs on across loops while animation time wraps, so 3.0 s is 0 s into a new pass.
    EXPECT_NEAR(entry->TrackTime(), 3.0f, 1e-4f);
    EXPECT_NEAR(entry->AnimationTime(), 0.0f, 1e-4f);
}

TEST_F(AnimationStateTest, TimeScalesStretchPlay) {
    auto slow = state->SetAnimation(0, "one", false);
    slow->SetTimeScale(0.5f);
    // At half speed 1 s takes 2 s, which is frame 20; the five frames after it show that a single
    // play completes once.
    Frames(25);
    EXPECT_EQ(Of("complete"), (Lines{"20 complete one"}));

    log.clear();
    frame = 0;
    state->SetTimeScale(2.0f);  // the whole state
    // The new entry does not take over the 0.5 of the one it replaces, so only the state's 2
    // counts and 1 s passes in 0.5 s.
    state->SetAnimation(0, "one", false);
    Frames(10);
    EXPECT_EQ(Of("complete"), (Lines{"5 complete one"}));
}

TEST_F(AnimationStateTest, QueuedEntriesStartRelativeToTheEndOfThePrevious) {
    struct Case {
        float delay;
        bool previousLoops;
        int startFrame;
    };
    // 1 s animations queued at frame 0 (or, for the looping one, at 1.3 s into it).
    for (const Case& c : {Case{0.5f, false, 15}, Case{0.0f, false, 10}, Case{-0.25f, false, 8},
                          Case{0.0f, true, 20}, Case{0.5f, true, 25}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.previousLoops ? " after a loop" : ""));
        log.clear();
        frame = 0;
        state->ClearTracks();
        state->SetAnimation(0, "one", c.previousLoops);
        if (c.previousLoops) Frames(13);
        // The start is the end of the previous entry plus the delay, at the first frame to reach
        // it: 1.0 - 0.25 = 0.75 s falls in frame 8. For a looping entry it is the end of the
        // running pass, so from 1.3 s that is 2.0 s, or 2.5 s with a delay of 0.5.
        auto queued = state->AddAnimation(0, "other", false, c.delay);
        // Plays on to frame 30 in each case, past the latest expected start at 25.
        Frames(30 - frame);
        ASSERT_EQ(Of("start").size(), 2u);
        EXPECT_EQ(Of("start")[1], std::to_string(c.startFrame) + " start other");
        EXPECT_EQ(state->GetCurrent(0), queued);
    }
}

TEST_F(AnimationStateTest, QueuedEntryKeepsItsOwnTimeScaleAndLeftoverTime) {
    auto first = state->SetAnimation(0, "one", false);
    first->SetTimeScale(0.5f);
    auto queued = state->AddAnimation(0, "half", false, 0.0f);
    Frames(20);  // the first ends at 2 s of play
    EXPECT_EQ(state->GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(queued->TimeScale(), 1.0f);
    // The queued entry needs 0.5 s at its own normal speed, so it completes at frame 25; at the
    // first entry's 0.5 it would take until frame 30.
    Frames(5);
    EXPECT_EQ(Of("complete"), (Lines{"20 complete one", "25 complete half"}));

    // A switch inside a step hands the rest of the step to the next entry.
    state->SetAnimation(0, "half", false);
    auto next = state->AddAnimation(0, "one", false, 0.0f);
    // The first 0.5 s finish "half", and the remaining 0.75 - 0.5 = 0.25 s go to the next entry.
    state->Update(0.75f);
    EXPECT_EQ(state->GetCurrent(0), next);
    EXPECT_NEAR(next->TrackTime(), 0.25f, 1e-5f);
}

TEST_F(AnimationStateTest, EventsLifecycleInOrder) {
    auto first = state->SetAnimation(0, "one", false);
    auto queuedAfterFirst = state->AddAnimation(0, "other", false, 5.0f);
    Frames(10);
    EXPECT_EQ(log, (Lines{"1 start one", "3 event ping default", "10 event ping last", "10 complete one"}));

    log.clear();
    state->SetAnimation(0, "half", false);  // replaces: the queued entry never plays
    // These come from inside SetAnimation(), with no step between, so they still carry frame 10.
    // The queued entry never played and gets only a dispose, and the start of "half" is not raised
    // yet.
    EXPECT_EQ(log, (Lines{"10 interrupt one", "10 end one", "10 dispose one", "10 dispose other"}));
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_TRUE(queuedAfterFirst->IsDisposed());

    log.clear();
    state->ClearTrack(0);  // never started: no interrupt
    EXPECT_EQ(log, (Lines{"10 end half", "10 dispose half"}));
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, StartIsSeenByHandlersAddedAfterSetting) {
    auto entry = state->SetAnimation(0, "one", false);
    bool started = false;
    // The start event waits for the next step, which leaves the caller time to add handlers to the
    // entry it has just been given.
    entry->OnStart() += [&](TrackEntry&) { started = true; };
    EXPECT_FALSE(started);
    Frames(1);
    EXPECT_TRUE(started);
}

TEST_F(AnimationStateTest, EmptyEntryIsCompleteAtOnceAndClearsItsTrack) {
    // Track 3, with neither mix nor delay. An entry without length goes through its whole life in
    // one step and leaves the track empty.
    auto empty = state->AddEmptyAnimation(3, 0.0f, 0.0f);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(state->GetCurrent(0), nullptr);  // only track 3 was touched
    Frames(1);
    EXPECT_EQ(log, (Lines{"1 start <empty>", "1 complete <empty>", "1 end <empty>", "1 dispose <empty>"}));
    EXPECT_EQ(state->GetCurrent(3), nullptr);
}

TEST_F(AnimationStateTest, EmptyAnimationMixesBackToTheSetupPose) {
    state->SetAnimation(0, "spin", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Arm().Rotation(), 90.0f);  // setup 10 + 80
    // The replaced entry lives on as MixingFrom() while the mix runs. After 0.2 of 0.4 s half of
    // its 80 degrees is left: 10 + 40 = 50.
    auto empty = state->SetEmptyAnimation(0, 0.4f);
    EXPECT_EQ(empty->MixingFrom()->GetAnimation()->Name(), "spin");
    Frames(2);
    EXPECT_NEAR(Arm().Rotation(), 50.0f, 1e-3f);  // half way back
    Frames(3);
    EXPECT_FLOAT_EQ(Arm().Rotation(), 10.0f);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    // The mix starts after frame 1 and takes four frames, so both entries end in frame 5, the
    // replaced one first.
    EXPECT_EQ(Of("end"), (Lines{"5 end spin", "5 end <empty>"}));
}

TEST_F(AnimationStateTest, ReplacedAnimationsLeaveWhatOnlyTheyKeyed) {
    state->SetAnimation(0, "spin", true);
    Frames(1);
    state->SetAnimation(0, "other", true);  // no mix: the rotation returns at once
    Frames(1);
    // The new animation keys the arm's x but not its rotation, so the rotation falls back to its
    // setup value.
    EXPECT_FLOAT_EQ(Arm().Rotation(), 10.0f);
    EXPECT_FLOAT_EQ(Arm().X(), 3.0f);

    state->ClearTrack(0);  // clearing keeps the pose
    Frames(1);
    EXPECT_FLOAT_EQ(Arm().X(), 3.0f);
}

TEST_F(AnimationStateTest, HigherTracksBlendByAlpha) {
    state->SetAnimation(0, "spin", true);
    auto top = state->SetAnimation(1, "one", true);
    top->SetAlpha(0.5f);
    top->SetTrackTime(0.5f);  // "one" keys +45 degrees here
    // Apply() without Update() poses the skeleton at the track times as they stand.
    state->Apply(*skeleton);
    // Track 0 gives 90 and track 1 gives 10 + 45 = 55; an alpha of 0.5 lands half way between
    // them, at 72.5.
    EXPECT_NEAR(Arm().Rotation(), (90.0f + 55.0f) / 2.0f, 1e-3f);
}

TEST_F(AnimationStateTest, AttachmentKeysAndSetupReturn) {
    state->SetAnimation(0, "half", false);
    Frames(1);
    EXPECT_EQ(skeleton->Slots()[1].GetAttachment()->Name(), "fist");
    // This animation has no key for the slot, so the fist must give way to the setup attachment.
    state->SetAnimation(0, "spin", false);
    Frames(1);
    EXPECT_EQ(skeleton->Slots()[1].GetAttachment()->Name(), "open");
}

TEST_F(AnimationStateTest, AnimationEndCutsLoopsAndJumpsComplete) {
    auto cut = state->SetAnimation(0, "one", true);
    // A pass now lasts 0.3 s, so the loop completes after three frames and again after six.
    cut->SetAnimationEnd(0.3f);
    Frames(6);
    EXPECT_EQ(Of("complete"), (Lines{"3 complete one", "6 complete one"}));

    log.clear();
    auto jumped = state->SetAnimation(0, "one", false);
    jumped->SetTrackTime(jumped->GetAnimation()->Duration());  // straight to its end
    EXPECT_TRUE(jumped->IsComplete());
    // IsComplete() was true as soon as the time was set, but the event comes with this step. The
    // step also carries the track past 1 s, while the animation time stays at 1.
    Frames(1);
    EXPECT_EQ(Of("complete"), (Lines{"7 complete one"}));
    EXPECT_FLOAT_EQ(jumped->AnimationTime(), 1.0f);  // held at the end
}

TEST_F(AnimationStateTest, HandlersMaySetAnimationsWhileEventsRun) {
    // A chain that picks its next animation whenever one completes.
    std::function<void(TrackEntry&)> again = [&](TrackEntry&) {
        // The handler replaces the very entry whose event is being raised, then adds itself to the
        // new one. That is why it is a named function captured by reference, and why it has to
        // outlive the frames below.
        auto next = state->SetAnimation(0, "half", false);
        next->OnComplete() += again;
    };
    state->SetAnimation(0, "half", false)->OnComplete() += again;
    Frames(20);
    // Plays of 0.5 s in a row complete at frames 5, 10, 15 and 20.
    EXPECT_EQ(Of("complete").size(), 4u);
    EXPECT_EQ(Of("complete").front(), "5 complete half");
}

TEST_F(AnimationStateTest, BadRequestsAreLoggedAndChangeNothing) {
    LogCapture capture(LogCapture::Quiet);
    EXPECT_EQ(state->SetAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(state->AddAnimation(-1, "one", true, 0.0f), nullptr);
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "no animation named 'missing'"));
    EXPECT_EQ(state->GetCurrent(0), nullptr);

    // Reads the same source a second time. The content is equal but the data object is another
    // one, and that is enough for Apply() to refuse the skeleton.
    auto otherData = skeleton_test::Read(skeleton_test::BASIC);
    Skeleton stranger(otherData);
    state->SetAnimation(0, "one", true);
    EXPECT_FALSE(state->Apply(stranger));
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "cannot pose a skeleton"));
}

TEST_F(AnimationStateTest, MixDurationsFromTheStateData) {
    state->Data().SetDefaultMix(0.2f);
    // A mix set for a pair, from the first animation to the second, wins over the default. The
    // later change from "other" to "one" has no such entry and gets 0.2.
    ASSERT_TRUE(state->Data().SetMix("spin", "other", 0.5f));
    state->SetAnimation(0, "spin", true);
    Frames(1);
    auto next = state->SetAnimation(0, "other", true);
    EXPECT_FLOAT_EQ(next->MixDuration(), 0.5f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "one", true)->MixDuration(), 0.2f);
}

}  // namespace
