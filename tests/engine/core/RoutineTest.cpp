/*
 * Runs coroutines on a stepped engine and checks the exact frame in which each part resumes. A
 * test starts routines on the shared host, advances the engine with Frame or Frames, and compares
 * the log, whose entries read "what@frame", with a predicted list. StartCoroutine runs the body at
 * once up to its first wait, so whether it is called before or after the first Frame shifts the
 * expected numbers. Other tests count ticks or ask the scheduler how many routines are left, to
 * show that stopped, failed and finished ones are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* host = nullptr;
    std::vector<std::string> log;

    // The base setup has to come first, because the host is created in the engine state it
    // prepares.
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }

    // The frame count is still 0 before the first Frame, so a routine started straight after SetUp
    // logs "@0".
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

TEST_F(RoutineTest, WaitsResumeOnPredictedFrames) {
    // Frames are 0.1 s; frame N starts at (N - 1) * 0.1 s.
    Frame();  // frame 1: start from inside a frame, as game code does
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure is therefore a named local that lives until the frames have run; a temporary
    // would leave the resumed body with a dangling this.
    auto seconds = [this]() -> Routine {
        Mark("start");
        co_await WaitForSeconds(0.5);
        Mark("after 0.5s");
        co_await NextFrame();
        Mark("next");
        co_await WaitForSecondsRealtime(0.2);
        Mark("after real 0.2s");
    };
    host->StartCoroutine(seconds());
    Frames(10);
    // Started at 0 s, the first wait ends at 0.5 s, which is frame 6. The next frame is 7, at 0.6
    // s, and 0.2 s more gives 0.8 s, which is frame 9.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "after 0.5s@6", "next@7", "after real 0.2s@9"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    Frame();
    Time::SetTimeScale(0.5f);
    auto r = [this]() -> Routine {
        co_await WaitForSeconds(0.5);
        Mark("done");
    };
    host->StartCoroutine(r());
    Frames(12);
    // At normal speed the same wait from frame 1 would end in frame 6. Halving the time scale
    // moves the end to frame 10, and the 12 frames run leave room for a late resume to show up.
    EXPECT_EQ(log, (std::vector<std::string>{"done@10"}));
}

TEST_F(RoutineTest, UntilWhileAndNestedRoutines) {
    int counter = 0;
    auto child = [this]() -> Routine {
        Mark("child");
        co_await NextFrame();
        Mark("child end");
    };
    // child is copied into this closure, while counter is taken by reference so that the
    // predicates see the value the component keeps changing.
    auto parent = [&, child]() -> Routine {
        co_await WaitUntil([&] { return counter >= 3; });
        Mark("until");
        co_await child();
        Mark("parent after child");
        co_await WaitWhile([&] { return counter < 6; });
        Mark("while");
    };
    // Update dereferences value, so the pointer has to be set before the first frame runs.
    struct Counter : Behaviour {
        int* value;
        void Update() override { ++*value; }
    };
    GameObject::Create("C")->AddComponent<Counter>()->value = &counter;
    host->StartCoroutine(parent());
    Frames(8);
    // counter equals N once Update has run in frame N. "until@3" thus shows that the predicate is
    // asked after Update in the same frame; asked before it, it would see 2 and resume in frame 4.
    // Starting the child and returning from it cost no extra frame: the child starts in frame 3,
    // and the parent goes on in frame 4, where the child ends.
    EXPECT_EQ(log, (std::vector<std::string>{"until@3", "child@3", "child end@4", "parent after child@4", "while@6"}));
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    auto slow = []() -> Routine { co_await WaitForSeconds(0.3); };
    // slow is started before waiter and is due at 0.3 s, in frame 4. It finishes first in that
    // frame, so the waiter can go on without losing another one.
    RoutineHandle slowHandle = host->StartCoroutine(slow());
    auto waiter = [&, slowHandle]() -> Routine {
        co_await WaitForRoutine(slowHandle);
        Mark("other done");
        co_await WaitForRoutine(slowHandle);  // already over: no frame lost
        Mark("again");
    };
    host->StartCoroutine(waiter());
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"other done@4", "again@4"}));
}

// Routines due on one frame resume in the order they were started, whatever they waited
// for, and a predicate is asked at its routine's turn: after the routines started before
// it have run.
TEST_F(RoutineTest, DueRoutinesResumeInStartOrderWhateverTheyWaitedFor) {
    bool flag = false;
    auto timed = [&]() -> Routine {
        co_await WaitForSeconds(0.2);  // due on frame 3
        Mark("timed");
        flag = true;
    };
    auto until = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        Mark("until");
    };
    auto frames = [&]() -> Routine {
        co_await NextFrame();  // frame 1
        co_await NextFrame();
        co_await NextFrame();  // frame 3 too
        Mark("frames");
    };
    auto sleeper = [&]() -> Routine {
        co_await WaitForSeconds(0.1);
        Mark("sleeper");
    };
    host->StartCoroutine(timed());
    host->StartCoroutine(until());
    host->StartCoroutine(frames());
    RoutineHandle stopped = host->StartCoroutine(sleeper());
    host->StopCoroutine(stopped);  // stopped while it sleeps: never resumes
    Frames(4);
    // until is polled after timed has set the flag in frame 3. A predicate asked ahead of its turn
    // would still see false and push "until" to frame 4. The stopped sleeper would have logged in
    // frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"timed@3", "until@3", "frames@3"}));
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStep) {
    // Reset sets the engine up again with new step sizes, so a new host is created afterwards
    // instead of using the one from SetUp.
    Reset(0.1, 0.05f);  // two fixed steps a frame
    host = GameObject::Create("Host")->AddComponent<Host>();
    Frame();
    auto r = [this]() -> Routine {
        co_await WaitForEndOfFrame();
        Mark("end of frame");
        co_await WaitForFixedUpdate();
        Mark("fixed " + std::to_string(Time::FixedStepCount()));
    };
    host->StartCoroutine(r());  // between frames: end of frame comes in frame 2
    Frames(2);
    // Frames 1 and 2 take two fixed steps each, four in total. The wait begins at the end of frame
    // 2, so the next step is the fifth, the first one of frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"end of frame@2", "fixed 5@3"}));
}

TEST_F(RoutineTest, StoppingTheBehaviourStopsItsRoutines) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineHandle a = host->StartCoroutine(forever());
    Frames(3);
    // One tick comes from StartCoroutine itself and three from the frames.
    EXPECT_EQ(ticks, 4);
    host->StopCoroutine(a);
    Frames(2);
    EXPECT_EQ(ticks, 4);

    host->StartCoroutine(forever());
    host->GetGameObject().SetActive(false);  // deactivation stops routines
    Frames(2);
    // The fifth tick is the immediate one at the start; deactivation comes before any frame could
    // add another.
    EXPECT_EQ(ticks, 5);
    host->GetGameObject().SetActive(true);

    // Activating the object again does not bring back the stopped routine: the new start adds one
    // tick and makes six, with no more from the old one.
    host->StartCoroutine(forever());
    Object::DestroyImmediate(&host->GetGameObject());
    Frames(2);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    auto self = [this]() -> Routine {
        Mark("a");
        co_await NextFrame();
        // The routine is stopped while its own body is on the stack, so its coroutine frame has to
        // stay alive until the body reaches the next wait. Freeing it inside this call would break
        // the Mark that follows.
        host->StopAllCoroutines();
        Mark("b");  // runs to the next wait, then ends
        co_await NextFrame();
        Mark("never");
    };
    host->StartCoroutine(self());
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1"}));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    auto good = [this]() -> Routine {
        co_await WaitForSeconds(0.2);
        Mark("good");
    };
    // The failing routine is started first and throws in frame 1, while good still sleeps. The
    // exception must not escape from Frames, keep good from resuming in frame 3, or leave bad
    // counted as running.
    host->StartCoroutine(bad());
    host->StartCoroutine(good());
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"good@3"}));
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedNamedCalls) {
    Frame();
    host->Invoke("once", 0.3f, [this] { Mark("once"); });
    host->InvokeRepeating("tick", 0.1f, 0.2f, [this] { Mark("tick"); });
    host->Invoke("cancelled", 0.2f, [this] { Mark("cancelled"); });
    EXPECT_TRUE(host->IsInvoking("cancelled"));
    host->CancelInvoke("cancelled");
    EXPECT_FALSE(host->IsInvoking("cancelled"));
    Frames(6);
    host->CancelInvoke();
    Frames(3);
    // Set up at 0 s in frame 1, tick fires at 0.1, 0.3 and 0.5 s, which are frames 2, 4 and 6. In
    // frame 4 once comes before tick because it was scheduled first. CancelInvoke without a name
    // then stops the repetition that would have fired in frame 8.
    EXPECT_EQ(log, (std::vector<std::string>{"tick@2", "once@4", "tick@4", "tick@6"}));
}

}  // namespace
