/*
 * Follows touch records from a posted finger to the touchable that receives them. The swipe tests
 * step time finely around the single swipe check a record gets, the record tests build one
 * directly, and the event tests watch start, hold and end on a touchable. Time advances only
 * through Frame(), so the number of frames since Down decides what a test sees.
 */
#include <gtest/gtest.h>

#include "game/framework/input/TouchableEvent.h"
#include "tests/game/framework_input/InputStandIns.h"

using engine::GameObject;
using engine::TouchPhase;
using namespace input_test;

namespace {

class SwipeTest : public RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        // Starts the engine anew with 0.02 s steps. The input and router made by the base set-up
        // do not carry over, so they are made again below and `router` is pointed at the new one.
        Reset(0.02);  // fine steps around the 0.05 s test
        engine::Input::Attach();
        auto* object = GameObject::Create("Router");
        router = object->AddComponent<InputManager>();
        router->gameCamera = std::make_shared<ScaleCamera>();
        toy = AddTouchable("Toy", {1, 1, 0});
    }
    LoggingTouchable* toy = nullptr;
};

TEST_F(SwipeTest, QuickMoveBecomesASwipeAtTheFirstUpdateAfterTheDelay) {
    Down(1, 1, 1);
    Frame();  // t = 0: made
    // Shares the record the touchable received, so later frames can be watched through it. at()
    // throws if the touch never arrived.
    const auto record = toy->received.at(0);
    Move(1, 1.15f, 1);
    Frame();  // 0.02
    Move(1, 1.3f, 1);
    Frame();  // 0.04: 0.3 units moved, test not due yet
    EXPECT_EQ(record->gesture, TouchGesture::None);
    EXPECT_FALSE(record->swipeTested);
    Move(1, 1.4f, 1);
    Frame();  // 0.06
    EXPECT_TRUE(record->swipeTested);
    EXPECT_EQ(record->gesture, TouchGesture::Swipe);
    // Measured from the start of the touch, 1.4 - 1 = 0.4, which is over the 0.2 threshold.
    EXPECT_NEAR(record->swipeDistance, 0.4f, 1e-4f);
    // Against the last motion: from this update's screen point back to the previous one.
    EXPECT_NEAR(record->swipeDirection.x, -1.0f, 1e-5f);
    EXPECT_NEAR(record->swipeDirection.y, 0.0f, 1e-5f);
}

TEST_F(SwipeTest, SwipeWithoutMotionAtTheTestHasNoDirection) {
    Down(1, 1, 1);
    Frame();
    // The whole movement happens in one step, then the finger rests. At the check the distance
    // from the start is still 0.3, enough for a swipe, while the last motion is zero and leaves no
    // direction to normalise.
    Move(1, 1.3f, 1);
    Frame();
    Frame();
    Frame();  // 0.06, still at 1.3
    const auto record = toy->received.at(0);
    EXPECT_EQ(record->gesture, TouchGesture::Swipe);
    EXPECT_EQ(record->swipeDirection, engine::Vector2::Zero());
}

TEST_F(SwipeTest, FingerThatWaitsFirstNeverSwipes) {
    Down(1, 1, 1);
    Frame();
    Frame();
    Frame();
    Frame();  // 0.06: tested, no movement
    const auto record = toy->received.at(0);
    // The check is spent: it ran at 0.06 with no distance covered. The 8 units moved afterwards
    // are far over the threshold and still change nothing.
    EXPECT_TRUE(record->swipeTested);
    Move(1, 5, 1);
    Frame();
    Move(1, 9, 1);
    Frame();
    EXPECT_EQ(record->gesture, TouchGesture::None);
}

TEST(WrenTouchTest, RecordStartsWhereTheFingerIsInTheWorld) {
    engine::Touch touch;
    touch.fingerId = 3;
    touch.position = {250, 120};
    // Needs neither engine nor router: the camera turns pixel (250, 120) into world (2.5, 1.2) in
    // the constructor.
    const WrenTouch record(touch, std::make_shared<ScaleCamera>());
    EXPECT_TRUE(record.active);
    EXPECT_EQ(record.startPos, (engine::Vector3{2.5f, 1.2f, 0}));
    EXPECT_EQ(record.pos, record.startPos);
    EXPECT_EQ(record.screenPos, (engine::Vector3{250, 120, 0}));
    EXPECT_EQ(record.swipeDistanceThreshold, 0.2f);
    EXPECT_EQ(record.touch.fingerId, 3);

    // The form without an engine touch takes just a screen position, and its finger number stays
    // 0.
    const WrenTouch mouse(engine::Vector2{50, 300}, std::make_shared<ScaleCamera>());
    EXPECT_EQ(mouse.startPos, (engine::Vector3{0.5f, 3, 0}));
    EXPECT_EQ(mouse.touch.fingerId, 0);
}

class TouchableEventTest : public RouterTest {
protected:
    void SetUp() override {
        RouterTest::SetUp();
        // Each moment has a plain event and one that passes the object. Both write to one log, so
        // their order is checked too.
        button = AddTouchable<TouchableEvent>("Button", {1, 1, 0});
        button->TouchStartEvent += [this] { log.push_back("start"); };
        button->TouchStartEventObjParam += [this](GameObject& go) { log.push_back("start " + go.Name()); };
        // Counted and not logged, because holds repeat frame by frame and would bury the start and
        // end entries.
        button->TouchHoldEvent += [this] { ++holds; };
        button->TouchEndEvent += [this] { log.push_back("end"); };
        button->TouchEndEventObjParam += [this](GameObject& go) { log.push_back("end " + go.Name()); };
    }
    TouchableEvent* button = nullptr;
    std::vector<std::string> log;
    int holds = 0;
};

TEST_F(TouchableEventTest, HoldsUntilTheFingerLiftsOrIsCancelled) {
    struct Case {
        const char* name;
        bool cancel;
    };
    // Both ways of ending run on the same button, so the second round also shows that it can be
    // touched again after the first.
    for (const Case c : {Case{"lifted", false}, Case{"cancelled", true}}) {
        log.clear();
        holds = 0;
        Down(1, 1, 1);
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"start", "start Button"})) << c.name;
        Frame();
        Frame();
        // Taken before the end is posted, as the baseline for the check that holding stops.
        const int held = holds;
        EXPECT_GE(held, 2) << c.name;
        if (c.cancel) {
            engine::Input::Post(engine::InputEvent::FingerCancel(1));
        } else {
            Up(1, 1, 1);
        }
        // More than one frame, so that a second end or a late hold would have time to show.
        Frame();
        Frame();
        Frame();
        EXPECT_EQ(log, (std::vector<std::string>{"start", "start Button", "end", "end Button"})) << c.name;
        // One more hold is allowed, for the frame in which the end is handled.
        EXPECT_LE(holds, held + 1) << c.name;  // no holding after the end
        EXPECT_EQ(button->activeTouch, nullptr) << c.name;
    }
}

TEST_F(TouchableEventTest, PauseOrFocusChangeEndsAHeldTouchAsForced) {
    // Placed away from the button at (1, 1), so the finger at (4, 4) reaches only this one.
    auto* plain = AddTouchable("Plain", {4, 4, 0});
    Down(1, 4, 4);
    Frame();
    ASSERT_NE(plain->activeTouch, nullptr);
    EXPECT_EQ(plain->firstTouchPos, (engine::Vector2{400, 400}));

    engine::Engine::Instance().SetFocused(false);
    // No frame is stepped after the focus change: the forced end has already been delivered when
    // SetFocused returns.
    EXPECT_EQ(plain->ends, (std::vector<bool>{true}));
    EXPECT_EQ(plain->activeTouch, nullptr);
    EXPECT_EQ(plain->firstTouchPos, engine::Vector2::Zero());
    engine::Engine::Instance().SetFocused(true);  // nothing held: no second end
    EXPECT_EQ(plain->ends.size(), 1u);
}

}  // namespace
