/*
 * Runs the adapter between the SDK's ad slots and the ad network's client through load, show,
 * close and failure. A test calls LoadAd or ShowAd, lets Answer() deliver the library's messages,
 * then reads the slot states, the adapter state, the debug log and the recorded reports. The
 * "video" and "interstitial_video" slots share one rewarded video, so several tests check both
 * after a single call. The last fixture sets this network beside three others in a full
 * configuration.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/adnetworks/brisko/BriskoWrapper.h"
#include "sdk/adnetworks/ironsource/IronSourceWrapper.h"
#include "sdk/adnetworks/kidoz/KidozWrapper.h"
#include "sdk/adnetworks/superawesome/SuperAwesomeWrapper.h"
#include "sdk/core/SDKDebug.h"
#include "tests/sdk/adnetworks/BriskoFixture.h"

namespace {

using platform::ads::PlaceholderAdScreen;
using platform::ads::TessanStandIn;
using Wrenfield::AdData;
using Wrenfield::AdService;
using Wrenfield::Ads::BriskoWrapper;

class BriskoWrapperTest : public testing_support::BriskoFixture {
protected:
    // The slots are given their service and added before Init, so the adapter starts with one slot
    // of each type. They share network 17 and the key "b" and differ in type alone, which is why
    // Slot can look them up by type.
    void SetUp() override {
        BriskoFixture::SetUp();
        adapter = std::make_shared<BriskoWrapper>();
        adapter->title = "Brisko";
        for (const char* type : {"video", "interstitial_video", "interstitial", "banner"}) {
            auto ad = std::make_shared<AdData>(17, "b", "b", type, nullptr);
            ad->SetAdService(adapter);
            adapter->ads.push_back(ad);
        }
        adapter->Init();
    }

    // The first slot of the type, or null when there is none.
    std::shared_ptr<AdData> Slot(const std::string& type) const {
        for (const auto& ad : adapter->ads) {
            if (ad->type == type) return ad;
        }
        return nullptr;
    }

    std::vector<std::string> DebugLines() const {
        std::vector<std::string> lines;
        for (const auto& log : Wrenfield::SDKDebug::logQueue()) lines.push_back(log.message);
        return lines;
    }
    // True only if a whole line equals the text, prefix included; part of a line does not match.
    bool Logged(const std::string& line) const {
        const auto lines = DebugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::shared_ptr<BriskoWrapper> adapter;
};

TEST_F(BriskoWrapperTest, StartsEnabledWithTheSettingsPassedOn) {
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_EQ(tessan().CallsOf("init").size(), 1u);
    // Absent from the configuration, installed-apps tracking defaults to on, the rest off.
    EXPECT_EQ(tessan().CallsOf("setInstallAppTracking").at(0).args, (std::vector<std::string>{"true"}));
    EXPECT_EQ(tessan().CallsOf("setCampaignCappingState").at(0).args, (std::vector<std::string>{"false"}));
    EXPECT_TRUE(Logged("Brisko: Initialization sucessful"));
}

TEST_F(BriskoWrapperTest, ARewardedVideoLoadFillsBothVideoSlotsButReportsOnlyVideo) {
    ASSERT_TRUE(adapter->LoadAd(Slot("video"), {}));
    // The library has been asked but its answer is still queued, so the slot is loading until
    // Answer() runs.
    EXPECT_EQ(Slot("video")->state, AdData::STATE_LOADING);
    Answer();
    EXPECT_EQ(Slot("video")->state, AdData::STATE_LOADED);
    // This slot was never requested; the answer for "video" filled it as well. Still, a single
    // load is reported, which keeps one ad from being counted twice.
    EXPECT_EQ(Slot("interstitial_video")->state, AdData::STATE_LOADED);
    const auto reports = recorder->Calls("TrackAdLoaded");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments.back(), "video");
    EXPECT_TRUE(Logged("Brisko: Event video ad loaded"));
}

TEST_F(BriskoWrapperTest, ShowingALoadedRewardedVideoEmptiesBothAndTheTapClosesItCompleted) {
    adapter->LoadAd(Slot("video"), {});
    Answer();
    ASSERT_TRUE(adapter->ShowAd(Slot("video")));
    EXPECT_EQ(adapter->state, AdService::STATE_SHOWING_AD);
    // Showing uses up the shared ad, so both slots are emptied as soon as ShowAd returns, before
    // any message from the library arrives.
    EXPECT_EQ(Slot("video")->state, AdData::STATE_EMPTY);
    EXPECT_EQ(Slot("interstitial_video")->state, AdData::STATE_EMPTY);
    EXPECT_TRUE(PlaceholderAdScreen::IsShown());
    // The start of the show is reported by a library message, so ad_started is set only after this
    // delivery.
    Answer();
    EXPECT_TRUE(adapter->ad_started);

    // Closing the placeholder screen plays the part of the user's tap. The adapter hears of it
    // through queued messages, so it returns to enabled only after the next Answer().
    PlaceholderAdScreen::Close();
    Answer();
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(adapter->ad_completed);
}

TEST_F(BriskoWrapperTest, RefusedLoadsStillBecomeTheLastSlotOfTheirType) {
    // The adapter refuses banners, yet the slot is noted as the last of its type and stays empty.
    EXPECT_FALSE(adapter->LoadAd(Slot("banner"), {}));
    EXPECT_EQ(adapter->lastAdData.at("banner"), Slot("banner"));
    EXPECT_EQ(Slot("banner")->state, AdData::STATE_EMPTY);

    // A slot that is not empty is refused without becoming the last slot.
    auto second = std::make_shared<AdData>(17, "c", "c", "interstitial_video", nullptr);
    second->state = AdData::STATE_LOADED;
    // Slot("interstitial_video") is empty and is accepted, which makes it the last slot. The
    // refused second slot must not replace it.
    EXPECT_TRUE(adapter->LoadAd(Slot("interstitial_video"), {}));
    EXPECT_TRUE(Logged("Brisko: Load interstitial video ad"));
    EXPECT_FALSE(adapter->LoadAd(second, {}));
    EXPECT_EQ(adapter->lastAdData.at("interstitial_video"), Slot("interstitial_video"));
}

TEST_F(BriskoWrapperTest, ShowErrorsEndTheShowUnlessTheyAreTimeOuts) {
    struct Case {
        const char* message;
        int stateAfterError;
    };
    // The first message contains TIMEOUT_ERROR and leaves the show running; the second has no such
    // text and ends it at once.
    for (const Case& c : {Case{"TIMEOUT_ERROR while showing", AdService::STATE_SHOWING_AD},
                          Case{"RENDER_FAILED", AdService::STATE_ENABLED}}) {
        tessan().SetShowError(TessanStandIn::AdKind::Interstitial, std::string(c.message));
        // LoadAd refuses a slot that is not empty, so the second case starts by clearing what the
        // first may have left behind.
        Slot("interstitial")->state = AdData::STATE_EMPTY;
        adapter->LoadAd(Slot("interstitial"), {});
        Answer();
        ASSERT_TRUE(adapter->ShowAd(Slot("interstitial")));
        Answer();
        EXPECT_EQ(adapter->state, c.stateAfterError) << c.message;
        EXPECT_TRUE(Logged(std::string("Brisko: Event interstitial ad error with message: ") + c.message));
        // The failed-show time-out ends any show that is still running.
        for (int frame = 0; frame < 330; ++frame) {  // 5.5 s
            // 330 frames for 5.5 s are 60 a second, enough to pass the failed-show time-out. The
            // adapter is updated by hand after each frame.
            Frame();
            adapter->Update();
        }
        EXPECT_EQ(adapter->state, AdService::STATE_ENABLED) << c.message;
        // However the failed show ended, by error or by time-out, it does not count as completed.
        EXPECT_FALSE(adapter->ad_completed);
    }
}

TEST_F(BriskoWrapperTest, NoFillEmptiesOnlyItsTypeAndReportsNofill) {
    tessan().SetLoadAnswer(TessanStandIn::AdKind::InterstitialVideo, {TessanStandIn::Answer::NoFill, ""});
    // Marked as loaded by hand, so the check below can show that a no-fill for the other video
    // type leaves it alone.
    Slot("video")->SetLoaded();
    adapter->LoadAd(Slot("interstitial_video"), {});
    Answer();
    EXPECT_EQ(Slot("interstitial_video")->state, AdData::STATE_EMPTY);
    EXPECT_EQ(Slot("video")->state, AdData::STATE_LOADED);
    const auto reports = recorder->Calls("TrackAdLoaded");
    ASSERT_EQ(reports.size(), 1u);
    // A no-fill is reported through the same TrackAdLoaded call as a successful load; the third
    // argument tells them apart.
    EXPECT_EQ(reports[0].arguments[2], "nofill");
}

TEST_F(BriskoWrapperTest, ACachedVideoIsShownFromTheCacheAndKeepsItsState) {
    tessan().SetLoadAnswer(TessanStandIn::AdKind::RewardedVideo, {TessanStandIn::Answer::Cached, ""});
    adapter->LoadAd(Slot("video"), {});
    Answer();
    // A cached answer sets the flag on both video slots, as they share the ad, and leaves the
    // plain interstitial untouched.
    EXPECT_TRUE(Slot("video")->is_ad_cached);
    EXPECT_TRUE(Slot("interstitial_video")->is_ad_cached);
    EXPECT_FALSE(Slot("interstitial")->is_ad_cached);
    ASSERT_TRUE(adapter->ShowAd(Slot("video")));
    EXPECT_EQ(tessan().CallsOf("showCachedRewardedVideo").size(), 1u);
    // A cached answer never moved the slot on to loaded, and showing from the cache does not empty
    // it, so it is still loading as LoadAd left it. An ordinary show would have emptied it.
    EXPECT_EQ(Slot("video")->state, AdData::STATE_LOADING);
}

TEST_F(BriskoWrapperTest, ANewConversionModelReachesTheListenersAndNativeLinesTheDebugLog) {
    std::vector<std::string> names;
    // The event is static and the handler refers to a local vector, so the handler is removed by
    // its id before the test ends.
    auto id = BriskoWrapper::ConversionModelUpdatedEvent += [&](const Wrenfield::ConversionModel& m) { names.push_back(m.name); };
    tessan().SetConversionModelJson(R"({"name":"spring","keyword":"k","ad_type":"video","levels":[]})");
    Answer();
    BriskoWrapper::ConversionModelUpdatedEvent -= id;
    EXPECT_EQ(names, (std::vector<std::string>{"spring"}));
    EXPECT_TRUE(Logged("Brisko: Conversion model updated"));

    // In debug mode the library copies its log lines to the game.
    client->SetDebugMode(true);
    // Debug mode has to be on before the load, since the line expected below is written by that
    // load.
    adapter->LoadAd(Slot("interstitial"), {});
    Answer();
    EXPECT_TRUE(Logged("Brisko (native): load interstitial"));
}

}  // namespace

namespace {

class AdNetworksLayerTest : public testing_support::BriskoFixture {};

TEST_F(AdNetworksLayerTest, NetworksWithoutKeysStayOffAndTheMakersNetworkServesAlone) {
    Wrenfield::Ads::BriskoWrapper::RegisterAdService();
    Wrenfield::IronSourceWrapper::RegisterAdService();
    Wrenfield::KidozWrapper::RegisterAdService();
    Wrenfield::SuperAwesomeWrapper::RegisterAdService();
    // The networks given these settings are enabled in the configuration, so it is not the enabled
    // flag that turns them off.
    const nlohmann::json noKeys = {{"enabled", true}, {"key1", ""}, {"key2", ""}, {"key3", ""}};
    Apply(Config()
              .Network(17)
              .Network(7, noKeys)
              .Network(4, noKeys)
              .Network(3, noKeys)
              .Location("between_scenes", {Ad(7, "m", "interstitial", 1), Ad(4, "k", "interstitial", 2),
                                           Ad(3, "11", "interstitial", 3), Ad(17, "b", "interstitial", 4)}));
    // Each round delivers waiting answers before the SDK takes its step, so the step can act on
    // them. Several rounds let start-up and loading run through.
    for (int i = 0; i < 5; ++i) {
        Answer();
        Step();
    }
    std::map<int, int> states;
    // States are keyed by network id, as the services need not be listed in the order they were
    // registered.
    for (const auto& service : Wrenfield::AdServices::ad_services) states[service->service_id] = service->state;
    EXPECT_EQ(states[17], AdService::STATE_ENABLED);
    EXPECT_EQ(states[7], AdService::STATE_DISABLED);
    EXPECT_EQ(states[4], AdService::STATE_DISABLED);
    EXPECT_EQ(states[3], AdService::STATE_DISABLED);
    for (const auto& ad : Wrenfield::AdServices::unique_ads) {
        // Slots of the other three networks are passed over; with their services disabled, no load
        // is expected of them.
        if (ad->ad_network_id == 17) EXPECT_EQ(ad->state, AdData::STATE_LOADED);
    }
}

}  // namespace
