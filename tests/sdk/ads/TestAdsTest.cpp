/*
 * Exercises the test network from load to close, both alone and under the ad layer. A load hands a
 * delay and a completion to a scheduler, which the fixture replaces with one that only queues
 * them, so the clock and the loading advance independently. A show goes from the layer to the
 * wrapper and on to the controller's screen or panel; TestAdsEvents reports the close, and the
 * layer answers its caller on the following step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/threads/WorkerPool.h"
#include "sdk/ads/TestAdsController.h"
#include "sdk/ads/TestAdsWrapper.h"
#include "tests/sdk/ads/AdsFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdLocation;
using Wrenfield::AdService;
using Wrenfield::AdServices;
using Wrenfield::TestAdsController;
using Wrenfield::TestAdsEvents;
using Wrenfield::TestAdsWrapper;

namespace {

class TestAdsTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        controller = engine::GameObject::Create("TestAds")->AddComponent<TestAdsController>();
        // Records the requested delay instead of waiting for it; a load queued here ends only when
        // a test calls FinishLoads.
        TestAdsWrapper::SetLoadScheduler([this](int delayMs, std::function<void()> completion) {
            delays.push_back(delayMs);
            pending.push_back(std::move(completion));
        });
    }

    void FinishLoads() {
        // The queue is taken out before it runs, so a completion that requests another load adds
        // to the emptied member, not to the vector being walked.
        auto loads = std::move(pending);
        pending.clear();
        for (auto& load : loads) load();
    }

    // A configuration served by a network that never loads, then the test network in its place.
    void InstallTestAds() {
        Register(7)->loadsAtOnce = false;
        Apply(Config()
                  .Network(7)
                  .Location("tool_unlock", {Ad(7, "v", "video")}, 1)
                  .Location("between_scenes", {Ad(7, "i", "interstitial")}, 2)
                  .Location("start_panel", {Ad(7, "p", "panel")}, 3)
                  .Location("forced", {Ad(7, "x", "playable")}, 4)
                  .Location("double_coins", {Ad(7, "v2", "video")}, 5));
        AdServices::SetupTestAds();
        ASSERT_EQ(AdServices::ad_services.size(), 2u);
        testAds = std::dynamic_pointer_cast<TestAdsWrapper>(AdServices::ad_services.back());
        ASSERT_NE(testAds, nullptr);
    }

    TestAdsController* controller = nullptr;
    std::shared_ptr<TestAdsWrapper> testAds;
    std::vector<int> delays;
    std::vector<std::function<void()>> pending;
};

// double_coins repeats the video type, so five configured ads leave four unique ones, in the order
// their types first occur.
TEST_F(TestAdsTest, SetUpKeepsOneAdPerTypeBoundToTheTestNetwork) {
    InstallTestAds();
    EXPECT_EQ(testAds->service_id, AdService::SERVICE_TEST_ADS);
    EXPECT_EQ(testAds->title, "Test ads");
    EXPECT_EQ(testAds->state, AdService::STATE_ENABLED);
    std::vector<std::string> types;
    for (const auto& ad : AdServices::unique_ads) {
        types.push_back(ad->type);
        EXPECT_EQ(ad->ad_service(), testAds);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"video", "interstitial", "panel", "playable"}));
    EXPECT_EQ(testAds->ads.size(), 4u);
    EXPECT_EQ(AdServices::ad_services.front()->ads.size(), 9u);  // the first read's five, then these four
}

TEST_F(TestAdsTest, LoadsCompleteHalfASecondLaterAndAreReported) {
    InstallTestAds();
    // One step asks for the loads. The playable is marked as loading like the others, though
    // nothing is scheduled for it.
    Step();
    EXPECT_EQ(delays, (std::vector<int>{500, 500, 500}));  // not the playable
    for (const auto& ad : AdServices::unique_ads) EXPECT_EQ(ad->state, AdData::STATE_LOADING) << ad->type;
    // Only the clock moves here; the queued completions still need FinishLoads. The half second
    // matches the 500 found later in the load report.
    Seconds(0.5);
    FinishLoads();
    for (const auto& ad : AdServices::unique_ads) {
        EXPECT_EQ(ad->state, ad->type == "playable" ? AdData::STATE_LOADING : AdData::STATE_LOADED) << ad->type;
    }
    const auto loads = recorder->Calls("TrackAdLoaded");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].arguments, (std::vector<std::string>{"500", "true", "", "-1", "Test ads", "video"}));
}

TEST_F(TestAdsTest, RewardedVideoClosedEarlyPaysOnlyWhenTheRewardTimeIsShort) {
    struct Case {
        float rewardTime;
        bool expected;
    };
    // The ad stays up for three seconds before it is closed early: a reward time of 5 is not
    // reached, so the answer is false, while 2 is, so the answer is true.
    for (const Case& c : {Case{5.0f, false}, Case{2.0f, true}}) {
        AdServices::ResetForTests();
        AdServices::SetGlobalVolumeHook([this](float volume) { volumes.push_back(volume); });
        InstallTestAds();
        Step();
        FinishLoads();
        Wrenfield::AppConfig::settings.ad_reward_time = c.rewardTime;

        std::vector<bool> answers;
        ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_TOOL_UNLOCK, [&](bool done) { answers.push_back(done); }));
        EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
        EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
        // Emptied so that only the show is counted: 3 seconds at a tenth of a second per frame
        // make 30 calls, each with volume 0.
        volumes.clear();
        Seconds(3);
        ASSERT_TRUE(controller->IsScreenShown());
        EXPECT_EQ(controller->testAdsReferences->textAdTypeName, "video");
        EXPECT_EQ(controller->testAdsReferences->textAdLocationName, "tool_unlock");
        EXPECT_EQ(volumes, std::vector<float>(30, 0.0f));

        TestAdsEvents::CloseNotCompleted();
        EXPECT_FALSE(controller->IsScreenShown());
        EXPECT_TRUE(answers.empty());  // the layer answers on its next frame
        Step();
        EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.rewardTime;
        EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
        Step();
        EXPECT_EQ(AdServices::GlobalVolume(), 1.0f);
        // The shown ad is emptied without back-off, so it is asked for again at once.
        EXPECT_EQ(delays.size(), 4u);
        // The list belongs to the fixture and outlives the pass; uncleared, the second count would
        // be 8 instead of 4.
        delays.clear();
    }
}

TEST_F(TestAdsTest, UnknownTypesNeverLoadAndBackOffAfterTheTimeOut) {
    InstallTestAds();
    Step();
    std::shared_ptr<AdData> playable;
    for (const auto& ad : AdServices::unique_ads) {
        if (ad->type == "playable") playable = ad;
    }
    ASSERT_NE(playable, nullptr);
    // Measured from the step that asked for the loads, 9.8 seconds is still short of the time-out
    // and 10.1 is past it, so the limit lies near ten seconds.
    Seconds(9.8);
    EXPECT_EQ(playable->state, AdData::STATE_LOADING);
    Seconds(0.3);
    EXPECT_EQ(playable->state, AdData::STATE_EMPTY);
    EXPECT_EQ(playable->attempt, 1);
    EXPECT_GT(playable->preload_timeout, 2.5);
}

TEST_F(TestAdsTest, PanelLeavesTheNetworkEnabledSoTheShowEndsOnTheNextFrame) {
    InstallTestAds();
    Step();
    FinishLoads();
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_START_PANEL));
    EXPECT_TRUE(controller->showPanel);
    // Unlike a video, a panel does not put the network into its showing state, so the layer is
    // free again after one step. The panel's own flag is cleared by HidePanelAd.
    EXPECT_EQ(testAds->state, AdService::STATE_ENABLED);
    Step();
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    AdServices::HidePanelAd(false);
    EXPECT_FALSE(controller->showPanel);
}

TEST_F(TestAdsTest, OneLoadCompletesEveryAdOfItsType) {
    auto wrapper = std::make_shared<TestAdsWrapper>();
    wrapper->Init();
    auto first = std::make_shared<AdData>(100, "a", "", "interstitial", nullptr);
    auto second = std::make_shared<AdData>(100, "b", "", "interstitial", nullptr);
    // The second ad is never passed to LoadAd; the wrapper can reach it only through this list
    // when the load completes.
    wrapper->ads = {first, second};
    EXPECT_TRUE(wrapper->LoadAd(first, Wrenfield::AdPreferences::DefaultSettings()));
    EXPECT_FALSE(wrapper->LoadAd(first, Wrenfield::AdPreferences::DefaultSettings()));  // already loading
    FinishLoads();
    EXPECT_EQ(first->state, AdData::STATE_LOADED);
    EXPECT_EQ(second->state, AdData::STATE_LOADED);
}

TEST_F(TestAdsTest, DefaultLoadWaitsOnAWorkerAndCompletesOnTheMainThread) {
    TestAdsWrapper::SetLoadScheduler(nullptr);
    auto wrapper = std::make_shared<TestAdsWrapper>();
    wrapper->Init();
    auto ad = std::make_shared<AdData>(100, "a", "", "video", nullptr);
    wrapper->ads = {ad};
    ASSERT_TRUE(wrapper->LoadAd(ad, Wrenfield::AdPreferences::DefaultSettings()));
    // WaitIdle covers the worker's part only. The state change was posted to the main thread and
    // Frame runs it there, so the ad is not altered from the worker.
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(ad->state, AdData::STATE_LOADING);  // posted, not yet run
    Frame();
    EXPECT_EQ(ad->state, AdData::STATE_LOADED);
}

TEST_F(TestAdsTest, ShowWithoutALocationPutsUpAnUndefinedScreenAfterSixTries) {
    // This wrapper is not part of the layer, so no location is known for the ad. Five updates pass
    // without a screen, and the sixth puts one up with both names undefined.
    auto wrapper = std::make_shared<TestAdsWrapper>();
    wrapper->Init();
    auto ad = std::make_shared<AdData>(100, "a", "", "video", nullptr);
    ASSERT_TRUE(wrapper->ShowAd(ad));
    EXPECT_EQ(wrapper->state, AdService::STATE_SHOWING_AD);
    for (int i = 0; i < 5; ++i) wrapper->Update();
    EXPECT_FALSE(controller->IsScreenShown());
    wrapper->Update();
    ASSERT_TRUE(controller->IsScreenShown());
    EXPECT_EQ(controller->testAdsReferences->textAdTypeName, "undefined");
    EXPECT_EQ(controller->testAdsReferences->textAdLocationName, "undefined");
    TestAdsEvents::CloseCompleted();
    EXPECT_EQ(wrapper->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(wrapper->ad_completed);
    EXPECT_FALSE(wrapper->ShowAd(std::make_shared<AdData>(100, "s", "", "static", nullptr)));
}

TEST_F(TestAdsTest, SecondControllerDestroysItself) {
    auto* second = engine::GameObject::Create("More")->AddComponent<TestAdsController>();
    (void)second;
    // Gives the scheduled destruction its frame; the second controller must not be used
    // afterwards.
    Frame();
    EXPECT_EQ(TestAdsController::instance(), controller);
}

TEST_F(TestAdsTest, ParametersEntryDescribesTheTestNetwork) {
    const auto entry = TestAdsWrapper::GetAdnetworkParameters();
    EXPECT_EQ(entry.ad_network_id, 100);
    EXPECT_EQ(entry.keyword, "testads");
    ASSERT_TRUE(entry.settings.has_value());
    EXPECT_TRUE(entry.settings->enabled);
    EXPECT_TRUE(entry.settings->allow_no_comp);
    EXPECT_EQ(entry.settings->max_in_game_attempts, -1);
}

}  // namespace
