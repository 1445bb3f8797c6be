#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/PlaceholderAdScreen.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/ads/mediation/MediationSdk.h"
#include "sdk/adnetworks/ironsource/IronSourceWrapper.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace {

using platform::ads::MediationSdk;
using Wrenfield::AdData;
using Wrenfield::AdService;
using Wrenfield::IronSourceWrapper;
using MetaData = std::vector<std::pair<std::string, std::string>>;

class IronSourceWrapperTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The delays are set after the reset, in the same order as in the tests that reset the SDK
        // again in their own loops.
        MediationSdk::Reset();
        MediationSdk::SetDelay(std::chrono::milliseconds(0));
        MediationSdk::SetImpressionDelay(std::chrono::milliseconds(0));
        Wrenfield::SDKDebug::TakeLogs();        // each test reads its own debug lines
        Wrenfield::MainThreadExecutor::Init();  // where the 1000 ms impression wait runs
        Frame();
    }
    void TearDown() override {
        // Waiting comes first so that work still running in the scheduler cannot put anything into
        // the main-thread queue after it has been cleared.
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Clear();
        platform::ads::PlaceholderAdScreen::Close();
        MediationSdk::Reset();
        AdsTest::TearDown();
    }

    // The stand-in's answers, then a frame for what the executor queued.
    void Answer() {
        // The order matters: the scheduler must have finished before the drain, or an answer could
        // be queued too late for this round.
        platform::ads::StandInScheduler::WaitIdle();
        engine::MainThreadQueue::Drain();
        Frame();
    }

    // Returns an adapter whose start has already been answered, so callers can check its state at
    // once. An empty appKey is passed through as it is, to try a start without a key.
    std::shared_ptr<IronSourceWrapper> Start(const std::string& appKey = "app") {
        auto adapter = std::make_shared<IronSourceWrapper>();
        Wrenfield::AppConfigAdNetwork entry;
        entry.ad_network_id = 7;
        entry.title = "IronSource";
        Wrenfield::AppConfigAdNetworkSettings keys;
        keys.key1 = appKey;
        keys.key2 = "inter";
        keys.key3 = "rewarded";
        keys.key1_no_comp = appKey;
        keys.key2_no_comp = "inter";
        keys.key3_no_comp = "rewarded";
        entry.settings = keys;
        adapter->SetData(entry);
        // The "playable" slot is there on purpose: the adapter does not load that type, and a test
        // needs a slot to be refused.
        for (const char* type : {"interstitial", "video", "banner", "playable"}) {
            auto ad = std::make_shared<AdData>(7, "k", "k", type, nullptr);
            ad->SetAdService(adapter);
            adapter->ads.push_back(ad);
        }
        // Init comes after SetData and the slots, so the adapter has its keys and ads when the SDK
        // answers.
        adapter->Init();
        Answer();
        return adapter;
    }

    // Returns the first slot of the type, or null if there is none. Start() adds one slot per
    // type, so the first match is the right one.
    static std::shared_ptr<AdData> Slot(const IronSourceWrapper& adapter, const std::string& type) {
        for (const auto& ad : adapter.ads) {
            if (ad->type == type) return ad;
        }
        return nullptr;
    }

    // Returns nullopt when the key was not sent, which lets a test tell "not sent" from "sent with
    // an empty value".
    static std::optional<std::string> Meta(const MetaData& data, const std::string& key) {
        for (const auto& [k, v] : data) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
};

// Covers three of the four combinations. Under the age limit, consent does not count: the case
// {false, true} still sends SetConsent "false" and opts out of the device id. Consent goes out as
// "true" when both flags are set. The content rating is expected just for the case under the
// limit.
TEST_F(IronSourceWrapperTest, PrivacyMetaDataFollowsTheAgeLimitAndConsent) {
    struct Case {
        bool over;
        bool consent;
        const char* childDirected;
        const char* deviceIdOptOut;
        std::optional<std::string> rating;
        const char* pangle;
        const char* consentSent;
    };
    for (const Case& c : {Case{false, true, "true", "true", "MAX_AD_CONTENT_RATING_G", "1", "false"},
                          Case{true, false, "false", "true", std::nullopt, "0", "false"},
                          Case{true, true, "false", "false", std::nullopt, "0", "true"}}) {
        // Each case resets the SDK and the settings, so the meta data and calls read below come
        // from this case's Start() alone.
        MediationSdk::Reset();
        MediationSdk::SetDelay(std::chrono::milliseconds(0));
        Wrenfield::PrivacySettings::ResetForTests();
        // The saved answers are written before PrivacySettings::Init and Start(), so the adapter
        // starts with the values of this case.
        Wrenfield::SavedData::SetInt(Wrenfield::PrivacySettings::AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, c.over ? 1 : 0);
        Wrenfield::SavedData::SetInt(Wrenfield::PrivacySettings::GAVE_CONSENT_TO_COLLECT_DATA_KEY, c.consent ? 1 : 0);
        Wrenfield::PrivacySettings::Init();
        Start();
        const MetaData data = MediationSdk::MetaData();
        EXPECT_EQ(Meta(data, "is_child_directed"), c.childDirected) << c.over << c.consent;
        EXPECT_EQ(Meta(data, "is_deviceid_optout"), c.deviceIdOptOut);
        EXPECT_EQ(Meta(data, "AdMob_MaxContentRating"), c.rating);
        EXPECT_EQ(Meta(data, "Pangle_COPPA"), c.pangle);
        EXPECT_EQ(Meta(data, "META_Mixed_Audience"), c.over ? "true" : "false");
        const auto calls = MediationSdk::Calls();
        const auto consent = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.method == "SetConsent"; });
        // Stops the test here if SetConsent was not called, because the next line dereferences the
        // iterator.
        ASSERT_NE(consent, calls.end());
        EXPECT_EQ(consent->args.at(0), c.consentSent);
    }
}

// Pins the border of the segment: session 3 still sends "1" and session 4 sends "0".
TEST_F(IronSourceWrapperTest, TheSegmentTellsWhetherTheUserHadFewerThanFourSessions) {
    // One restart here and one at the top of the loop lead from the first session to session 3;
    // the second round then reaches session 4.
    Restart();
    for (const auto& [session, flag] : std::vector<std::pair<int, std::string>>{{3, "1"}, {4, "0"}}) {
        Restart();
        ASSERT_EQ(Wrenfield::SavedData::session_num(), session);
        MediationSdk::Reset();
        MediationSdk::SetDelay(std::chrono::milliseconds(0));
        Start();
        std::vector<std::string> segment;
        for (const auto& call : MediationSdk::Calls()) {
            // A later SetSegment call replaces an earlier one, so the last segment sent is
            // checked. Its arguments are "name=value" strings.
            if (call.method == "SetSegment") segment = call.args;
        }
        EXPECT_NE(std::find(segment.begin(), segment.end(), "under3SessionsUser=" + flag), segment.end()) << session;
    }
}

TEST_F(IronSourceWrapperTest, StartsOnTheSdksAnswerAndLoadsOnlyItsThreeFormats) {
    auto adapter = Start();
    ASSERT_EQ(adapter->state, AdService::STATE_ENABLED);
    ASSERT_TRUE(adapter->LoadAd(Slot(*adapter, "interstitial"), {}));
    Answer();
    EXPECT_EQ(Slot(*adapter, "interstitial")->state, AdData::STATE_LOADED);

    // A refused type is handled as a failed load, not just ignored: LoadAd returns false, the slot
    // stays empty, its attempt goes from 0 to 1, and a wait before the next try is set.
    auto playable = Slot(*adapter, "playable");
    EXPECT_FALSE(adapter->LoadAd(playable, {}));
    EXPECT_EQ(playable->state, AdData::STATE_EMPTY);
    EXPECT_EQ(playable->attempt, 1);
    EXPECT_GT(playable->preload_timeout, 0.0);  // back-off

    // Without an application key nothing starts.
    auto silent = Start("");
    EXPECT_EQ(silent->state, AdService::STATE_DISABLED);
}

// The exception must not leave ShowAd: the adapter catches it, logs its text after a fixed prefix
// and returns false, so a caller sees an ordinary failed show.
TEST_F(IronSourceWrapperTest, AShowWhoseSdkCallThrowsIsLoggedAndAnsweredFalse) {
    auto adapter = Start();
    adapter->LoadAd(Slot(*adapter, "video"), {});
    Answer();
    MediationSdk::ThrowOnShow("surface lost");
    EXPECT_FALSE(adapter->ShowAd(Slot(*adapter, "video")));
    EXPECT_TRUE(log.Contains("IronSource ShowAd exception: surface lost"));
}

// Two things can send the show event: the arrival of the impression record, and the end of the
// 1000 ms wait after the display. They share one permission, and whichever comes first uses it up.
// Here the record wins.
TEST_F(IronSourceWrapperTest, TheShowEventGoesOutOnceWithTheImpressionWhenItComesFirst) {
    auto adapter = Start();
    adapter->LoadAd(Slot(*adapter, "interstitial"), {});
    Answer();
    ASSERT_TRUE(adapter->ShowAd(Slot(*adapter, "interstitial")));
    EXPECT_EQ(adapter->state, AdService::STATE_SHOWING_AD);
    Answer();  // displayed, then the impression record from the SDK's thread
    Answer();
    EXPECT_EQ(adapter->interstitialAd->impressionData->ad_platform, "IronSource");
    EXPECT_EQ(adapter->interstitialAd->impressionData->currency, "USD");
    // The 1000 ms wait after the display finds the permission used up.
    Seconds(1.2);
    // Tracking is observed through the debug log, where one tracked impression writes one line
    // with this prefix. A count of 2 would mean that the wait had sent the event again.
    const auto lines = Wrenfield::SDKDebug::logQueue();
    const auto tracked = std::count_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.message.starts_with("IronSource Mediation: AdImplementation tracking impression event for interstitial");
    });
    EXPECT_EQ(tracked, 1);
    // The end of the line shows that the event went out with its impression data and not empty.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.message.ends_with("for interstitial, Impression Data is null: False");
    }));

    platform::ads::PlaceholderAdScreen::Close();
    Answer();
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    EXPECT_TRUE(adapter->ad_completed);  // an interstitial closed at any moment is completed
}

// The reverse order of the test before: the wait runs out first, so the event goes out without
// data. A record that arrives afterwards is stored but sends no second event.
TEST_F(IronSourceWrapperTest, AnImpressionLaterThanTheWaitOnlyServesLaterEvents) {
    auto adapter = Start();
    // The SDK's own impression report is held back; the test hands it over late.
    auto deliver = MediationSdk::OnImpressionDataReady;
    MediationSdk::OnImpressionDataReady = nullptr;
    adapter->LoadAd(Slot(*adapter, "video"), {});
    Answer();
    ASSERT_TRUE(adapter->ShowAd(Slot(*adapter, "video")));
    Answer();  // displayed: the 1000 ms wait starts
    Answer();
    // Passes the 1000 ms wait with some margin, so the event is sent without a record.
    Seconds(1.5);
    // Reads the log anew at each call, so the same helper gives the count before and after the
    // late record.
    auto tracked = [] {
        std::vector<std::string> lines;
        for (const auto& log : Wrenfield::SDKDebug::logQueue()) {
            if (log.message.starts_with("IronSource Mediation: AdImplementation tracking")) lines.push_back(log.message);
        }
        return lines;
    };
    // Must hold before tracked()[0] is read on the next line.
    ASSERT_EQ(tracked().size(), 1u);
    EXPECT_TRUE(tracked()[0].ends_with("Impression Data is null: True"));

    platform::ads::MediationImpression late;
    // The auction id is the one field filled in; it comes back below as impression_id.
    late.auction_id = "late";
    deliver(late);
    Answer();
    Step();
    EXPECT_EQ(tracked().size(), 1u) << tracked().back();  // the permission was used up by the wait
    ASSERT_TRUE(adapter->rewardedVideoAd->impressionData);
    EXPECT_EQ(adapter->rewardedVideoAd->impressionData->impression_id, "late");
    EXPECT_EQ(adapter->rewardedVideoAd->impressionData->value, 0.0);  // no revenue given
}

}  // namespace

namespace {

// The adapter is registered before the configuration is applied, so network 7 finds it. Nothing
// here calls SetData, Init or LoadAd: the ad layer does that from the configuration.
TEST_F(IronSourceWrapperTest, TheLayerStartsItAndItsSlotsLoad) {
    auto adapter = std::make_shared<IronSourceWrapper>();
    Wrenfield::AdServices::RegisterAdService(adapter);
    Apply(Config()
              .Network(7, {{"enabled", true}, {"key1", "app"}, {"key2", "inter"}, {"key3", "rewarded"}})
              .Location("between_scenes", {Ad(7, "mediation", "interstitial")})
              .Location("watch_ad_button", {Ad(7, "mediation", "video")}, 2));
    // Starting the SDK and loading the slots take several rounds of answer and step, since a slot
    // can load only after the start was answered.
    for (int i = 0; i < 5; ++i) {
        Answer();
        Step();
    }
    EXPECT_EQ(adapter->state, AdService::STATE_ENABLED);
    // One slot for each of the two locations; the size is asserted before the slots are read by
    // index.
    ASSERT_EQ(adapter->ads.size(), 2u);
    EXPECT_EQ(adapter->ads[0]->state, AdData::STATE_LOADED);
    EXPECT_EQ(adapter->ads[1]->state, AdData::STATE_LOADED);
}

}  // namespace
