/*
 * Drives AdViewer and CrossPromoLoader against a fake ad network and checks when callers get their
 * answer. A rewarded request is answered through OnAdCompleted, at once when refused and otherwise
 * after the network reports the end; an interstitial completes within the call or on the first
 * frame after the layer stops showing. Tests move time by hand with Step(), Frame() and
 * AdServices::Update(), so the order of these calls is part of what is checked. The completion
 * slot, the counters and the creation flags are static and have to be reset between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/ads/CrossPromoLoader.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/GlobalMessage.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/PanelAdController.h"
#include "tests/sdk/ads/AdsFixture.h"

using Utility::AdViewer;
using Wrenfield::AdLocation;
using Wrenfield::AdServices;

namespace {

class AdViewerTest : public testing_support::AdsTest {
protected:
    // The base is set up first because Register() and the recorder belong to it. The static slot,
    // counters and creation flag may still hold values from an earlier test, so they are put back
    // before the network is registered.
    void SetUp() override {
        AdsTest::SetUp();
        AnalyticsTrackerPersistentData::ResetForTests();
        AdViewer::OnAdCompleted.Clear();
        AdViewer::CanCreateInstance = true;
        network = Register(7);
    }
    // Callbacks left in the static slot can refer to locals of the finished test, so they are
    // removed here, before the base is torn down.
    void TearDown() override {
        AdViewer::OnAdCompleted.Clear();
        AnalyticsTrackerPersistentData::ResetForTests();
        AdsTest::TearDown();
    }

    // A layer with a loaded rewarded ad and a loaded interstitial.
    void ApplyAds(bool rewardedEnabled = true, bool withInterstitial = true) {
        // The two ads sit at different locations, so a test can drop the interstitial and keep
        // rewarded ads working, or switch rewarded ads off and keep the interstitial configured.
        ConfigBuilder config = Config().Set("rewarded_ads_enabled", rewardedEnabled).Network(7);
        config.Location("movie_theater", {Ad(7, "r", "video")});
        if (withInterstitial) config.Location("branch_start_end", {Ad(7, "i", "interstitial")}, 2);
        Apply(config);
        Step();  // the fake loads at once
    }

    void Rewarded(const std::string& action = "KitchenFood") {
        // The callback records its result in answers, so the vector shows how often a caller was
        // answered as well as with what.
        AdViewer::PlayAdRewarded(AdLocation::KEYWORD_MOVIE_THEATER, [this](bool ok) { answers.push_back(ok); },
                                 action, "Not defined");
    }

    // A global message overlay with a panel and a label.
    GlobalMessage* MakeOverlay() {
        auto* root = engine::GameObject::Create("GlobalMessage");
        auto* panel = engine::GameObject::Create("Panel", &root->GetTransform());
        auto* overlay = root->AddComponent<GlobalMessage>();
        overlay->messagePanel = panel;
        overlay->label = panel->AddComponent<engine::ui::Text>();
        return overlay;
    }

    // The ad events; the play-time marks of the counters' component are left out.
    std::vector<std::string> EventCategories() const {
        std::vector<std::string> categories;
        // The second argument of a tracked event is its category, as in "Ads", "Rewarded Ads", and
        // so on. The result keeps the order in which the events were sent.
        for (const auto& call : recorder->Calls("TrackCustomEvent")) {
            if (call.arguments[1] != "Drop rate by time") categories.push_back(call.arguments[1]);
        }
        return categories;
    }

    std::shared_ptr<testing_support::FakeNetwork> network;
    std::vector<bool> answers;
    // As a member it starts capturing when the test object is built, before SetUp() runs.
    engine::LogCapture captured{engine::LogCapture::Quiet};
};

TEST_F(AdViewerTest, RefusedRewardedRequestAnswersFalseAtOnceAndSaysSo) {
    GlobalMessage* overlay = MakeOverlay();
    Frame();
    Rewarded();  // the layer has no configuration: nothing can show
    // The false answer is already there when the request returns; no step or frame is needed. A
    // refusal also tracks no event.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(GlobalMessage::IsActive());
    EXPECT_EQ(overlay->label->GetText(), "Ad not available");
    EXPECT_TRUE(recorder->Calls("TrackCustomEvent").empty());

    // Without an overlay the answer is the same.
    engine::Object::DestroyImmediate(&overlay->GetGameObject());
    Rewarded();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(AdViewerTest, CompletedRewardedAdCountsReportsThenAnswersTrue) {
    ApplyAds();
    bool countedBeforeAnswer = false;
    AdViewer::PlayAdRewarded(
        AdLocation::KEYWORD_MOVIE_THEATER,
        [&](bool ok) {
            answers.push_back(ok);
            // Evaluated inside the callback, because checking afterwards could not show the order:
            // the count must be 1 and both events must be sent before the caller hears of success.
            countedBeforeAnswer = AnalyticsTrackerPersistentData::Count("RewardedAdsWatched", "KitchenFood") == 1 &&
                                  EventCategories().size() == 2;
        },
        "KitchenFood", "Not defined");
    // Starting the ad answers nothing yet. The answer follows the network's report and the next
    // step.
    ASSERT_TRUE(answers.empty());
    network->AdCompleted(true);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(countedBeforeAnswer);
    EXPECT_EQ(EventCategories(), (std::vector<std::string>{"Rewarded Ads", "First Rewarded Ad"}));
    const auto event = recorder->Calls("TrackCustomEvent")[0].arguments;
    EXPECT_EQ(event, (std::vector<std::string>{"Ads", "Rewarded Ads", "KitchenFood", "Not defined", "1"}));
    // Counters that were not touched are stored as null, not as empty maps; only
    // RewardedAdsWatched has become a map.
    EXPECT_EQ(Wrenfield::SavedData::GetJSON(AnalyticsTrackerPersistentData::SAVE_KEY),
              R"({"CoinsEarned":null,"EggAdsWatchedCount":null,"RewardedAdsWatched":{"KitchenFood":1},)"
              R"("InterstitialAdsWatched":null})");

    // A second completed ad: counted and reported again, but "First Rewarded Ad" only once.
    Seconds(1);
    Rewarded("AdPopup_Coins");
    network->AdCompleted(true);
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(EventCategories(), (std::vector<std::string>{"Rewarded Ads", "First Rewarded Ad", "Rewarded Ads"}));
}

TEST_F(AdViewerTest, UnfinishedRewardedAdAnswersFalseWithoutAnalytics) {
    ApplyAds();
    Rewarded();
    // The ad was shown but not finished, so the caller gets false and neither the events nor the
    // counter move.
    network->AdCompleted(false);
    Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(recorder->Calls("TrackCustomEvent").empty());
    EXPECT_EQ(AnalyticsTrackerPersistentData::Count("RewardedAdsWatched", "KitchenFood"), 0);
}

TEST_F(AdViewerTest, NewerRewardedRequestReplacesTheWaitingCallback) {
    ApplyAds();
    std::vector<std::string> calls;
    // The first request stays subscribed while its ad runs. The second one is refused and answered
    // by itself, without removing or calling the first.
    AdViewer::PlayAdRewarded(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool) { calls.push_back("first"); }, "A", "L");
    // The layer refuses a second show while one runs; its callback answers false at once.
    AdViewer::PlayAdRewarded(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool) { calls.push_back("second"); }, "B", "L");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // Another subscriber of the slot, added while the first waits, is heard with it.
    AdViewer::OnAdCompleted += [&](bool) { calls.push_back("listener"); };
    network->AdCompleted(true);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first", "listener"}));
    // The refused request must not overwrite the cached action, which still belongs to the running
    // ad.
    EXPECT_EQ(AdViewer::cachedAction, "A");
}

TEST_F(AdViewerTest, RewardedRequestMadeInsideTheCallbackKeepsItsOwnCallback) {
    ApplyAds();
    std::vector<std::string> calls;
    AdViewer::PlayAdRewarded(
        AdLocation::KEYWORD_MOVIE_THEATER,
        [&](bool) {
            calls.push_back("first");
            // The slot is changed here while it is notifying. The callback added now must not be
            // called for the same completion, so the list ends with one entry.
            AdViewer::OnAdCompleted.Clear();
            AdViewer::OnAdCompleted += [&](bool) { calls.push_back("chained"); };
        },
        "A", "L");
    network->AdCompleted(true);
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(AdViewerTest, InterstitialWithoutRewardedAdsCompletesAtOnceWithoutAsking) {
    ApplyAds(/*rewardedEnabled=*/false);
    int completed = 0;
    // With rewarded ads switched off, interstitials are skipped too. The callback runs inside the
    // call, and the missing log line shows that the method returned before it tried the layer.
    AdViewer::PlayAdInterstitial([&] { ++completed; }, "Jumper", "MainRoom", true);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(network->shown.empty());
    EXPECT_FALSE(captured.Contains("Trying to show interstitial..."));
}

TEST_F(AdViewerTest, InterstitialNotShownCompletesAtOnce) {
    ApplyAds(true, /*withInterstitial=*/false);
    int completed = 0;
    // Here the layer is asked and has no interstitial to show. The caller is still completed
    // within the call, so its flow does not hang on an ad that will not appear.
    AdViewer::PlayAdInterstitial([&] { ++completed; }, "Jumper", "MainRoom", true);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(captured.Contains("Trying to show interstitial..."));
    EXPECT_TRUE(captured.Contains("Interstitial was NOT shown because of AD SERVICES"));
}

TEST_F(AdViewerTest, ShownInterstitialCompletesOnTheFirstFrameTheLayerStopsShowing) {
    ApplyAds();
    int completed = 0;
    AdViewer::PlayAdInterstitial([&] { ++completed; }, "Jumper", "MainRoom", true);
    EXPECT_TRUE(captured.Contains("Interstitial should be appearing now. From Jumper to MainRoom"));
    ASSERT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
    ASSERT_NE(AdViewer::Instance(), nullptr);
    EXPECT_EQ(AdViewer::Instance()->GetGameObject().Name(), "AdViewer");
    EXPECT_EQ(EventCategories(), std::vector<std::string>{"Interstitial Ads"});
    EXPECT_EQ(recorder->Calls("TrackCustomEvent")[0].arguments[3], "Session 1");
    // The counter's key is built from the two scene names, "From Jumper to MainRoom", so each
    // direction between two scenes is counted separately.
    EXPECT_EQ(AnalyticsTrackerPersistentData::Count("InterstitialAdsWatched", "From Jumper to MainRoom"), 1);

    // Frames alone do not end the wait while the layer is still showing.
    Frames(5);
    EXPECT_EQ(completed, 0);
    network->AdCompleted(true);
    // Only the layer is updated here, without an engine frame. Its state has changed, but the
    // viewer finds out on its next frame, so completed is still 0.
    AdServices::Update();  // the layer leaves the showing state
    ASSERT_NE(AdServices::state(), AdServices::STATE_SHOWING_AD);
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(AdViewer::Instance()->IsWaitingForInterstitial());
    // More frames must not run the callback again once the wait has ended.
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdViewerTest, SecondInterstitialCancelsTheFirstWait) {
    ApplyAds();
    std::vector<std::string> calls;
    AdViewer::PlayAdInterstitial([&] { calls.push_back("first"); }, "Jumper", "MainRoom", false);
    // Called directly, this starts a new wait while the first is still open. The first callback is
    // dropped and is not called even after the ad ends.
    AdViewer::Instance()->ShowInterstitial([&] { calls.push_back("second"); });
    network->AdCompleted(true);
    Step();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // An untracked interstitial counts nothing.
    EXPECT_TRUE(recorder->Calls("TrackCustomEvent").empty());
}

TEST_F(AdViewerTest, WaitStartedAfterTheAdClosedCompletesWithinTheCall) {
    int completed = 0;
    AdViewer* viewer = AdViewer::Instance();
    ASSERT_NE(viewer, nullptr);
    // No ad is showing at this point, so there is nothing to wait for and the callback runs before
    // the method returns.
    viewer->ShowInterstitial([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(viewer->IsWaitingForInterstitial());
}

TEST_F(AdViewerTest, FailureDuringTheInterstitialRequestStillCompletesOnce) {
    ApplyAds();
    // Something the layer calls while the ad starts breaks the request.
    int completed = 0;
    // The handler throws as the layer enters the showing state, which is in the middle of the
    // request. The viewer must catch that, log it and still complete the caller.
    Wrenfield::AdServices::OnStateChange += [](int state) {
        if (state == AdServices::STATE_SHOWING_AD) throw std::runtime_error("layer broke");
    };
    AdViewer::PlayAdInterstitial([&] { ++completed; }, "Jumper", "MainRoom", true);
    EXPECT_TRUE(captured.Contains(engine::LogType::Error, "Problem in AdViewer method PlayAdInterstitial : layer broke"));
    EXPECT_EQ(completed, 1);
    // A wait left over from the failed request would run the callback a second time during these
    // frames.
    Frames(3);
    EXPECT_EQ(completed, 1);
    // The slot is static, so the throwing handler is removed before another test shows an ad.
    AdServices::OnStateChange.Clear();
}

TEST_F(AdViewerTest, FailureInsideOnCompleteDoesNotRunItTwice) {
    ApplyAds(true, /*withInterstitial=*/false);
    int completed = 0;
    AdViewer::PlayAdInterstitial(
        [&] {
            // Counting before the throw makes a second run visible as 2. The exception must end up
            // in the log and not leave PlayAdInterstitial().
            ++completed;
            throw std::runtime_error("caller broke");
        },
        "Jumper", "MainRoom", true);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(captured.Contains(engine::LogType::Error, "Problem in AdViewer method PlayAdInterstitial : caller broke"));
}

class CrossPromoTest : public AdViewerTest {
protected:
    void SetUp() override {
        AdViewerTest::SetUp();
        // An earlier test's engine reset destroyed the loader, which stops new ones.
        CrossPromoLoader::CanCreateInstance = true;
    }
};

TEST_F(CrossPromoTest, PanelGuardsRunInOrder) {
    double played = 120.0;
    // The lambda reads the local by reference, so later changes to played reach the loader without
    // installing a new function.
    CrossPromoLoader::totalPlayTime = [&] { return played; };
    CrossPromoLoader* loader = CrossPromoLoader::Instance();
    ASSERT_NE(loader, nullptr);
    // Each stage below satisfies one more condition, and the logged reason shows which guard
    // refused: first no panel in the scene, then no ads, then too little play time. At 120 seconds
    // the time is not what stops the first two.
    EXPECT_FALSE(loader->CanShowPanelAd());
    EXPECT_TRUE(captured.Contains("Can't show promo panel. Not existing in the current scene"));

    auto* panel = engine::GameObject::Create("Panel")->AddComponent<Wrenfield::PanelAdController>();
    EXPECT_FALSE(loader->CanShowPanelAd());
    EXPECT_TRUE(captured.Contains("Can't show promo panel. No ads"));

    ApplyAds();
    played = 59.9;
    EXPECT_FALSE(loader->CanShowPanelAd());
    EXPECT_TRUE(captured.Contains("Can't show promo panel. Not enough time passed"));
    // The limit is inclusive: 59.9 is refused and 60.0 is accepted.
    played = 60.0;
    EXPECT_TRUE(loader->CanShowPanelAd());

    // Set to false first, so the check below proves that showing the panel turns it on. The
    // argument of both calls ends up in autoShow.
    panel->autoClose = false;
    CrossPromoLoader::ShowPromoPanel(false);
    EXPECT_TRUE(captured.Contains("Showing panel ad"));
    EXPECT_FALSE(panel->autoShow);
    EXPECT_TRUE(panel->autoClose);
    CrossPromoLoader::HidePromoPanel(true);
    EXPECT_TRUE(captured.Contains("Hiding panel ad"));
    EXPECT_TRUE(panel->autoShow);
    // The function refers to a local that ends with this test, so it must not stay installed.
    CrossPromoLoader::totalPlayTime = nullptr;
}

}  // namespace
