/*
 * Checks touch, mouse, key and text input as a game reads it, one simulated frame at a time. Input
 * arrives by two routes: events queued with Input::Post, and gestures from InputScript, called
 * directly or through script text run by ScriptPlayer. Neither shows in the query methods until a
 * following Frame() call, so the tests queue, run a frame and then read. This state is shared by
 * the whole process, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// One touch as reported in one frame, copied out because Input::Touches() is read again after each
// frame.
struct Seen {
    // Counts from 0 at the start of Record, so frames run before that call are not included.
    long long frame;
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

class InputTest : public testing_support::EngineTest {
protected:
    // The fixed step of 1/60 s lets the tests turn seconds into exact frame counts. With a null
    // backend, input comes from posted events and gestures alone.
    void SetUp() override {
        Reset(1.0 / 60.0);
        Input::SetBackend(nullptr);
        Input::Attach();
    }
    void TearDown() override {
        // The player is a singleton, so a script left in it would carry over into the next test.
        ScriptPlayer::Instance().Clear();
        EngineTest::TearDown();
    }

    // Runs frames and records every reported touch, frame by frame.
    std::vector<Seen> Record(int frames) {
        // A frame with two touches adds two entries and a frame with none adds nothing, so an
        // index in this list is not a frame number.
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (const Touch& t : Input::Touches()) {
                seen.push_back({i, t.fingerId, t.phase, t.position, t.deltaPosition});
            }
        }
        return seen;
    }

    // A failed ASSERT here leaves only this helper: the test is marked as failed, but its body
    // goes on. Scripts with malformed gestures still load, and their mistakes appear as logged
    // errors instead.
    void PlayScript(const std::string& text) {
        InputScript::RegisterVerbs();
        std::string error;
        ASSERT_TRUE(ScriptPlayer::Instance().LoadText(text, &error)) << error;
        // As the executable does: the player runs after the input update.
        Engine::Instance().AddSystem(FramePhase::Input, [] { ScriptPlayer::Instance().Step(); }, -50);
    }
};

TEST_F(InputTest, ScriptedTapBeginsThenEndsOnTheNextFramesAtItsPosition) {
    // At 60 frames a second, 0.05 s is 3 frames after the frame at time 0. Ten recorded frames
    // leave room to see that nothing follows the two entries of the tap.
    PlayScript("0.05 tap 100 200\n");
    const auto seen = Record(10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
    // The command runs in the frame at 0.05 s (frame 3), after that frame's input update.
    EXPECT_EQ(seen[0].frame, 4);
    for (const auto& s : seen) {
        EXPECT_EQ(s.position, Vector2(100, 200));
        EXPECT_EQ(s.fingerId, 0);
    }
}

TEST_F(InputTest, ScriptedDragMovesAlongThePathAndItsDeltasSumToIt) {
    PlayScript("0 drag 100 100 500 100 500 400 over 0.25\n");
    const auto seen = Record(40);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, Vector2(100, 100));
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, Vector2(500, 400));
    // The last move already reached the end point, so the lift adds no movement. That is why the
    // sum below can leave this entry out.
    EXPECT_EQ(seen.back().delta, Vector2(0, 0));

    Vector2 sum;
    // Skips the first and last entries, which are Began and Ended. The rest must add up to the way
    // from (100, 100) to (500, 400), which is (400, 300).
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved) << i;
        sum += seen[i].delta;
        // Every point lies on one of the two legs of the path.
        const Vector2 p = seen[i].position;
        // The corner at (500, 100) may fall between two frames. A position that cut across it
        // would be off both legs and fail here.
        EXPECT_TRUE(std::abs(p.y - 100.0f) < 1e-3f || std::abs(p.x - 500.0f) < 1e-3f) << p.x << "," << p.y;
    }
    EXPECT_NEAR(sum.x, 400.0f, 1e-3f);
    EXPECT_NEAR(sum.y, 300.0f, 1e-3f);
    // 0.25 s at 60 frames a second: 15 moves.
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(InputTest, ScriptedHoldStaysStationaryForItsSeconds) {
    PlayScript("0 hold 300 300 0.5\n");
    const auto seen = Record(60);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].phase, TouchPhase::Stationary);
    // 0.5 s at 60 frames a second is 30 frames from Began to Ended, which leaves 29 frames in
    // between for the stationary touch.
    EXPECT_EQ(seen.back().frame - seen.front().frame, 30);
}

// Comparisons with NaN are false and no elapsed time reaches infinity, so a plain test of elapsed
// time against the duration would keep these gestures down for good. All three must be over within
// four frames.
TEST_F(InputTest, GesturesFromCodeWithOddDurationsStillEnd) {
    InputScript::Hold({1, 1}, std::nanf(""));
    InputScript::Drag({{0, 0}, {10, 0}}, INFINITY);
    InputScript::Hold({5, 5}, -2.0f);
    Record(4);
    EXPECT_EQ(InputScript::PendingCount(), 0);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MalformedScriptedGesturesAreRefusedWithAnError) {
    // Must exist before the script runs, so that it catches the expected errors.
    LogCapture capture(LogCapture::Quiet);
    // Each line breaks a different rule: a missing Y, an incomplete second point, seconds that are
    // not a number, and a negative duration. The script refuses a negative duration, while a
    // direct call with one, as in the test above, is accepted and ends soon.
    PlayScript("0 tap 100\n0 drag 1 2 3\n0 hold 1 2 x\n0 drag 1 2 3 4 over -1\n");
    const auto seen = Record(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(capture.Count(LogType::Error), 4u);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "'tap' takes X Y"));
}

TEST_F(InputTest, MouseActsAsTouchZero) {
    Input::Post(InputEvent::MouseButton(0, true, {50, 60}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).fromMouse);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(50, 60, 0));

    // From (50, 60) to (80, 100) is a delta of (30, 40). The button stays held, but its "down"
    // state lasts only for the frame of the press.
    Input::Post(InputEvent::MouseMove({80, 100}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 40));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // No event was posted, so the held touch is still reported, now as Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::Post(InputEvent::MouseButton(0, false, {80, 100}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Ended is reported for one frame, and the touch is gone in the next.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A move without the button, another button, or the switch off: no touch.
    Input::Post(InputEvent::MouseMove({10, 10}));
    Input::Post(InputEvent::MouseButton(1, true, {10, 10}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // With this switch off, button 0 no longer makes a touch, but its own state is still tracked.
    Input::SetSimulateMouseWithTouches(false);
    Input::Post(InputEvent::MouseButton(0, true, {10, 10}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TheFirstFingerPressesTheMouse) {
    // 77 and 78 are the ids the device gives. Input hands out its own small ids, starting from 0.
    Input::Post(InputEvent::FingerDown(77, {10, 20}));
    Input::Post(InputEvent::FingerDown(78, {30, 40}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(Input::TouchCount(), 2);  // no third touch made back from the mouse

    Input::Post(InputEvent::FingerMove(78, {35, 45}));
    // The lift carries a position of its own, so the mouse ends at (12, 22), in the same frame
    // that releases the button.
    Input::Post(InputEvent::FingerUp(77, {12, 22}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(12, 22, 0));
}

TEST_F(InputTest, FingersGetTheLowestFreeIdInTheOrderTheyWentDown) {
    Input::Post(InputEvent::FingerDown(900, {1, 1}));
    Input::Post(InputEvent::FingerDown(901, {2, 2}));
    Frame();
    Input::Post(InputEvent::FingerUp(900, {1, 1}));
    // The first of these two frames reports finger 900 as Ended and the second runs without it, so
    // id 0 is free before finger 902 goes down.
    Frame();
    Frame();
    Input::Post(InputEvent::FingerDown(902, {3, 3}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // GetTouch takes a place in the list, not a finger id. The list follows the order of going
    // down, so finger 901 with id 1 comes before finger 902, which took over id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// A finger that goes down while another is being reported is ignored until it lifts. It does not
// wait for its turn.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    Input::Post(InputEvent::FingerDown(1, {10, 10}));
    Input::Post(InputEvent::FingerDown(2, {20, 20}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));

    // The first lifts; the second, still down, never appears.
    Input::Post(InputEvent::FingerUp(1, {10, 10}));
    Frame();
    Input::Post(InputEvent::FingerMove(2, {25, 25}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A new finger while none is reported is the new first finger.
    Input::Post(InputEvent::FingerDown(3, {30, 30}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 30));
}

TEST_F(InputTest, SwitchingMultiTouchOffCancelsAllButTheFirstFinger) {
    Input::Post(InputEvent::FingerDown(1, {10, 10}));
    Input::Post(InputEvent::FingerDown(2, {20, 20}));
    Input::Post(InputEvent::FingerDown(3, {30, 30}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 3);
    Input::SetMultiTouchEnabled(false);
    Frame();
    // The cancelled fingers are still listed for one frame, so a game can see them end.
    ASSERT_EQ(Input::TouchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Canceled);
    // Finger 2 is still down on the device, and its later moves must not bring it back.
    Input::Post(InputEvent::FingerMove(2, {22, 22}));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
}

// Down and up arrive before a single frame has run. Input spreads them over two frames, so a game
// that looks once a frame sees both the press and the release.
TEST_F(InputTest, PressesBetweenTwoFramesAreNotLost) {
    Input::Post(InputEvent::FingerDown(5, {40, 40}));
    Input::Post(InputEvent::FingerMove(5, {45, 40}));
    Input::Post(InputEvent::FingerUp(5, {50, 40}));
    Input::Post(InputEvent::Key("space", true));
    Input::Post(InputEvent::Key("space", false));
    Input::Post(InputEvent::MouseButton(1, true, {0, 0}));
    Input::Post(InputEvent::MouseButton(1, false, {0, 0}));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 40));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Nothing new is posted here; this frame delivers what the first one held back. The delta of
    // (10, 0) covers both the move to (45, 40) and the lift at (50, 40).
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 40));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, QuickTapsCloseTogetherCountUp) {
    struct Case {
        Vector2 second;
        int gapFrames;
        int expected;
    };
    // The first two cases share the gap and differ in distance. The third repeats the exact
    // position, so only the time can keep its count at 1.
    const Case cases[] = {
        {{102, 101}, 3, 2},   // close and quick
        {{400, 400}, 3, 1},   // too far
        {{100, 100}, 40, 1},  // too late (0.66 s)
    };
    for (const Case& c : cases) {
        // Starts each case without the taps of the one before, which could otherwise raise the
        // count.
        Reset(1.0 / 60.0);
        InputScript::Tap({100, 100});
        // Two frames for the Began and Ended of the first tap, then the gap.
        Frames(2 + c.gapFrames);
        InputScript::Tap(c.second);
        Frame();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected) << c.second.x << " after " << c.gapFrames;
    }
}

TEST_F(InputTest, KeysAndTypedText) {
    PlayScript("0 key Escape\n0 text Hello there\n");
    Frame();  // the script runs after this frame's input update
    Frame();
    // Key names ignore case: the script writes "Escape" and the queries use "escape" and "ESCAPE".
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_EQ(Input::InputString(), "Hello there");
    // A scripted key is down for one frame and up in the next, and typed text is kept for one
    // frame only.
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_EQ(Input::InputString(), "");

    Input::Post(InputEvent::Text("ab"));
    Input::Post(InputEvent::Key("backspace", true));
    Input::Post(InputEvent::Key("backspace", true, true));
    Input::Post(InputEvent::Key("enter", true));
    Frame();
    // Both backspace events add a \b, although the key is already down at the second. Enter adds a
    // newline and can be read under the name "return".
    EXPECT_EQ(Input::InputString(), "ab\b\b\n");
    EXPECT_TRUE(Input::GetKey("return"));
}

TEST_F(InputTest, FocusLossCancelsFingersAndReleasesEverything) {
    Input::Post(InputEvent::FingerDown(1, {10, 10}));
    Input::Post(InputEvent::Key("a", true));
    Frame();
    Input::Post(InputEvent::CancelAll());
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp("a"));
    // Finger 1 had also pressed mouse button 0, so cancelling it has to release that button too.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, BadReadsAndANewEpochAreHarmless) {
    LogCapture capture(LogCapture::Quiet);
    // The touch returned for a bad index has finger id 0, which is also a valid id. Only the
    // logged error tells the two apart.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "out of range"));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(99));

    Input::Post(InputEvent::FingerDown(1, {10, 10}));
    // Ten seconds are 600 frames, so this hold can be gone below only because Reset dropped it.
    InputScript::Hold({5, 5}, 10);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    Reset(1.0 / 60.0);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(InputScript::PendingCount(), 0);
    // One more frame shows that nothing queued before the reset comes through late.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
