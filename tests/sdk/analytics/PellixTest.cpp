/*
 * Sends reports through Pellix and PellixListener, first with no receiver and then with a recorder
 * registered, and compares what the recorder kept, as text and in call order.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/Pellix.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/analytics/PellixRecorder.h"

using Wrenfield::Pellix;
using Wrenfield::PellixListener;
using Wrenfield::PellixRecorder;

namespace {

class PellixTest : public ::testing::Test {
protected:
    // The receiver is static: left registered, it would still get the reports of the next test,
    // which may expect none.
    void TearDown() override { PellixListener::SetListener(nullptr); }
};

TEST_F(PellixTest, WithoutAReceiverReportsAreDroppedAndCallbacksNeverRun) {
    bool called = false;
    Pellix::TrackEvent("coins", "economy", "earn", "basketball", 5.0, [&called](int) { called = true; });
    Pellix::TrackPageView("MainRoom", 3);
    PellixListener::TrackConfigLoaded("cached", 10);
    EXPECT_FALSE(called);
    EXPECT_EQ(PellixListener::Listener(), nullptr);
}

TEST_F(PellixTest, TheRegisteredReceiverGetsEveryReportWithItsArguments) {
    auto recorder = PellixRecorder::Register();
    ASSERT_EQ(PellixListener::Listener(), recorder.get());

    Pellix::TrackEvent("coins", "economy", "earn", "basketball", 5.5);
    // No value is given here, yet the recorded call still has five arguments: an omitted value
    // keeps its place.
    Pellix::TrackEvent("tap", "ui", "press", "play");
    Pellix::TrackPageView("MainRoom");
    PellixListener::TrackConfigLoaded("embedded", 1234);
    PellixListener::TrackAdLoaded(800, false, "no fill", 2, "test_network", "interstitial");
    PellixListener::TrackAdClick("net", "src", "video", "room_exit");
    // Two default-built ads are passed, but the recorder keeps only their count, 2, after the
    // location.
    PellixListener::TrackAdMisconfiguration("room_exit", {Wrenfield::AppConfigAd{}, Wrenfield::AppConfigAd{}});

    const std::vector<PellixRecorder::Call> expected = {
        {"TrackCustomEvent", {"coins", "economy", "earn", "basketball", "5.5"}},
        {"TrackCustomEvent", {"tap", "ui", "press", "play", ""}},
        {"TrackPageView", {"MainRoom", ""}},
        {"TrackConfigLoaded", {"embedded", "1234"}},
        {"TrackAdLoaded", {"800", "false", "no fill", "2", "test_network", "interstitial"}},
        {"TrackAdClick", {"net", "src", "video", "room_exit"}},
        {"TrackAdMisconfiguration", {"room_exit", "2"}},
    };
    // Has to be an ASSERT: the loop indexes the calls by position and would run past the end of a
    // shorter list.
    ASSERT_EQ(recorder->AllCalls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorder->AllCalls()[i].operation, expected[i].operation);
        EXPECT_EQ(recorder->AllCalls()[i].arguments, expected[i].arguments) << expected[i].operation;
    }
    EXPECT_EQ(recorder->Calls("TrackCustomEvent").size(), 2u);
}

}  // namespace
