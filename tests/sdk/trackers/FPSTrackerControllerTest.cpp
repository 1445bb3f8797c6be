/*
 * Drives the static FPS tracker with frames of fixed length and checks what it reports at each
 * full minute, both through its event and to a registered listener. The tests go through Run,
 * which sets a frame time and then alternates engine frames with tracker updates. The tracker
 * keeps its counts from one Run to the next, so a test can stop one frame short of a minute and
 * then cross it. The rounding of averages is checked on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "tests/sdk/trackers/TrackersFixture.h"

using Wrenfield::FPSTrackerController;
using Wrenfield::TimeUtils;

namespace {

// Keeps each report as (seconds, whole-run fps, last-minute fps); a test clears canSend to play a
// listener that declines.
class RecordingListener : public Wrenfield::IFPSTrackerListener {
public:
    bool canSend = true;
    std::vector<std::tuple<int, int, int>> tracked;

    bool CanSendEvent() const override { return canSend; }
    void Track(int seconds, int totalFps, int lastMinuteFps) override {
        tracked.emplace_back(seconds, totalFps, lastMinuteFps);
    }
};

class FPSTrackerControllerTest : public testing_support::TrackersTest {
protected:
    void SetUp() override {
        TrackersTest::SetUp();
        FPSTrackerController::FpsTracked += [this](std::int64_t minutes, int total, int lastMinute) {
            events.emplace_back(static_cast<int>(minutes), total, lastMinute);
        };
        FPSTrackerController::Init();
    }

    // Engine frames of the given length, each followed by the tracker's step.
    void Run(double frameSeconds, int frames) {
        // Only the engine's frame time starts anew here; the tracker's totals must carry over, or
        // 3839 frames and then 1 would never make a minute.
        Reset(frameSeconds);
        for (int i = 0; i < frames; ++i) {
            Frame();
            FPSTrackerController::Update();
        }
    }

    std::vector<std::tuple<int, int, int>> events;
};

TEST_F(FPSTrackerControllerTest, EachFullMinuteReportsTheRunAndTheLastMinute) {
    auto listener = std::make_shared<RecordingListener>();
    FPSTrackerController::SetFpsTracker(listener);

    // 3839 / 64 is just under 60 s. Frame lengths that are powers of two add up exactly in binary,
    // so frame 3840 lands on the minute without rounding drift.
    Run(1.0 / 64.0, 3839);
    EXPECT_TRUE(events.empty());
    Run(1.0 / 64.0, 1);
    EXPECT_EQ(events, (std::vector<std::tuple<int, int, int>>{{1, 64, 64}}));
    EXPECT_EQ(listener->tracked, (std::vector<std::tuple<int, int, int>>{{60, 64, 64}}));

    // A slower second minute: the last-minute counters started again from 0.
    Run(1.0 / 32.0, 1920);
    // The run average is (3840 + 1920) frames / 120 s = 48, while the last minute alone gives 1920
    // / 60 = 32.
    EXPECT_EQ(events.back(), std::make_tuple(2, 48, 32));
    EXPECT_EQ(listener->tracked.back(), std::make_tuple(120, 48, 32));
    EXPECT_EQ(FPSTrackerController::MinutesPassed(), 2);
    EXPECT_EQ(FPSTrackerController::LastTotalFps(), 48);
    EXPECT_EQ(FPSTrackerController::LastMinuteFps(), 32);
}

TEST_F(FPSTrackerControllerTest, LongFramesAddOnlyTheConfiguredCap) {
    struct Case {
        std::optional<float> cap;
        int framesToAMinute;
        int fps;
    };
    // Half-second frames count whole under the default cap of 5 s; under a cap of
    // 0.25 s each adds only a quarter second, so a minute takes twice the frames.
    for (const Case& c : {Case{std::nullopt, 120, 2}, Case{0.25f, 240, 4}}) {
        // The reset also drops the subscribers, so the handler is added again below; if the old
        // one stayed, each minute would be recorded twice.
        FPSTrackerController::ResetForTests();
        events.clear();
        FPSTrackerController::FpsTracked += [this](std::int64_t m, int t, int l) {
            events.emplace_back(static_cast<int>(m), t, l);
        };
        TimeUtils::SetUnscaledDeltaTimeCap(c.cap);
        // One frame short of the minute: 119 * 0.5 = 59.5 s uncapped, 239 * 0.25 = 59.75 s capped.
        Run(0.5, c.framesToAMinute - 1);
        EXPECT_TRUE(events.empty()) << c.framesToAMinute;
        Run(0.5, 1);
        EXPECT_EQ(events, (std::vector<std::tuple<int, int, int>>{{1, c.fps, c.fps}})) << c.framesToAMinute;
    }
}

TEST_F(FPSTrackerControllerTest, OnlyTheFirstListenerCountsAndItMayDeclineEvents) {
    auto first = std::make_shared<RecordingListener>();
    auto second = std::make_shared<RecordingListener>();
    first->canSend = false;
    FPSTrackerController::SetFpsTracker(first);
    FPSTrackerController::SetFpsTracker(second);
    EXPECT_EQ(FPSTrackerController::FpsTracker(), first.get());

    Run(0.5, 120);
    EXPECT_EQ(events.size(), 1u);  // the event is raised whatever the listener says
    EXPECT_TRUE(first->tracked.empty());
    EXPECT_TRUE(second->tracked.empty());
}

TEST(FPSTrackerAverage, RoundsHalvesToEven) {
    struct Case {
        std::int64_t frames;
        double seconds;
        int expected;
    };
    // 2.5 goes to 2 but 3.5 to 4, and both 60.5 and 59.5 go to 60. Zero seconds yields 0 instead
    // of a division by zero.
    for (const Case& c : {Case{5, 2.0, 2}, Case{7, 2.0, 4}, Case{121, 2.0, 60}, Case{119, 2.0, 60},
                          Case{3601, 60.0, 60}, Case{0, 0.0, 0}}) {
        EXPECT_EQ(FPSTrackerController::AverageFps(c.frames, c.seconds), c.expected) << c.frames << "/" << c.seconds;
    }
}

}  // namespace
