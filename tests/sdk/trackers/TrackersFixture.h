// The SDK core fixture with the trackers, the ad-service layer's show counters and
// the mobile analytics stand-in back at the start of a run.
#pragma once

#include "sdk/ads/AdServices.h"
#include "sdk/core/AdsPerMinuteTracker.h"
#include "sdk/core/FPSTrackerController.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/SceneFPSTracker.h"
#include "sdk/core/TimeUtils.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace testing_support {

class TrackersTest : public SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        ResetTrackers();
    }

    void TearDown() override {
        ResetTrackers();
        SdkCoreTest::TearDown();
    }

    static void ResetTrackers() {
        Wrenfield::FPSTrackerController::ResetForTests();
        Wrenfield::AdsPerMinuteTracker::ResetForTests();
        Wrenfield::AdServices::ResetForTests();
        Wrenfield::SceneFPSTracker::SetConsoleOpenQuery({});
        Wrenfield::TimeUtils::SetUnscaledDeltaTimeCap(std::nullopt);
        Wrenfield::MobileAnalyticsSink::Set(nullptr);
        Wrenfield::MobileAnalyticsSink::StandIn().Clear();
    }
};

}  // namespace testing_support
