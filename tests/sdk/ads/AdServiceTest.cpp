/*
 * Checks the base behaviour of an ad service with a fake network: marking slots by type or key,
 * deciding whether a show was completed, and passing its events on to trackers, analytics and the
 * debug console. TrackEvent is the main path: a show event raises the saved count and goes through
 * AnalyticsHelper to the trackers, while clicks and finishes go to the analytics front end.
 * Trackers are chosen by bit flags, and RecordingTracker stores what reached it as text so that a
 * whole call can be compared in one line. The saved counts and AnalyticsHelper's tracker lists are
 * shared state, so the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefabs.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/tabs/ContentAds.h"
#include "sdk/console/ui/ConsolePrefabs.h"
#include "engine/core/Clock.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/core/SavedData.h"
#include "tests/sdk/ads/AdsFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdLocation;
using Wrenfield::AdService;
using Wrenfield::AdServices;
using Wrenfield::AnalyticsHelper;
using Wrenfield::ImpressionData;
using Wrenfield::SavedData;
namespace Trackers = Wrenfield::Trackers;

namespace {

// A tracker of every kind that records what reached it.
class RecordingTracker : public Wrenfield::IOnTrackAdImpressionEvent,
                         public Wrenfield::IOnTrackAdRevenueEvent,
                         public Wrenfield::IOnTrackAdDayImpressionEvents {
public:
    explicit RecordingTracker(int flags) : flags(flags) {}
    // The value is a set of bits, so one tracker can answer to several kinds at once, as the first
    // test that combines flags shows.
    int GetTracker() override { return flags; }
    void TrackAdImpressionEvent(const std::string& network, const std::string& type, const std::string& count,
                                const std::string& location, const std::optional<ImpressionData>&) override {
        impressions.push_back(network + "|" + type + "|" + count + "|" + location);
    }
    void TrackAdRevenueEvent(const std::string& network, const std::string& type,
                             const std::optional<std::string>& count, const std::string& location,
                             const std::optional<ImpressionData>& data) override {
        // A missing count is written as "none" and missing impression data as "-", so both stay
        // visible in the compared text.
        revenues.push_back(network + "|" + type + "|" + count.value_or("none") + "|" + location + "|" +
                           (data ? data->currency : "-"));
    }
    void TrackAdDayImpressionEvents(int days, const std::string& network, const std::string& type,
                                    const std::string& count) override {
        dayReports.push_back(std::to_string(days) + "|" + network + "|" + type + "|" + count);
    }

    int flags;
    std::vector<std::string> impressions, revenues, dayReports;
};

class AdServiceTest : public testing_support::AdsTest {
protected:
    // The network is enabled by hand and has the title "Net", which appears at the start of the
    // recorded tracker lines.
    void SetUp() override {
        AdsTest::SetUp();
        network = std::make_shared<testing_support::FakeNetwork>();
        network->title = "Net";
        network->state = AdService::STATE_ENABLED;
        location = std::make_shared<AdLocation>();
        location->keyword = AdLocation::KEYWORD_TOOL_UNLOCK;
    }

    // Links the ad both ways: the ad knows its network, and the network's list holds the ad, which
    // is where the calls by type and key look for it.
    std::shared_ptr<AdData> AddAd(const std::string& key, const std::string& type) {
        auto ad = std::make_shared<AdData>(7, key, "", type, location);
        ad->SetAdService(network);
        network->ads.push_back(ad);
        return ad;
    }

    // Puts the same object into the three lists, so impressions, revenues and day reports of one
    // tracker can be checked together.
    std::shared_ptr<RecordingTracker> AddTracker(int flags) {
        auto tracker = std::make_shared<RecordingTracker>(flags);
        AnalyticsHelper::onTrackAdImpressionEvents.push_back(tracker);
        AnalyticsHelper::onTrackAdRevenueEvents.push_back(tracker);
        AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(tracker);
        return tracker;
    }

    std::shared_ptr<testing_support::FakeNetwork> network;
    std::shared_ptr<AdLocation> location;
};

// Without a key a report applies to the ads of that type; with a key both key and type must match.
// The interstitial with key "a" stays empty although a video has the same key.
TEST_F(AdServiceTest, LoadReportsActOnEveryAdOfTheTypeOrOnlyOnTheKey) {
    auto a = AddAd("a", "video");
    auto b = AddAd("b", "video");
    auto other = AddAd("a", "interstitial");
    network->SetAdLoaded(std::nullopt, "video");
    EXPECT_EQ(a->state, AdData::STATE_LOADED);
    EXPECT_EQ(b->state, AdData::STATE_LOADED);
    EXPECT_EQ(other->state, AdData::STATE_EMPTY);

    network->SetAdEmpty(std::string("b"), "video");
    EXPECT_EQ(a->state, AdData::STATE_LOADED);
    EXPECT_EQ(b->state, AdData::STATE_EMPTY);
    // Being cached is a flag beside the state: the ad is cached and still counts as empty.
    network->SetAdCached(std::string("b"), "video");
    EXPECT_TRUE(b->is_ad_cached);
    EXPECT_EQ(network->GetAdState(std::string("b"), "video"), AdData::STATE_EMPTY);
    // Asked without a key, the type counts as loaded here with "a" loaded and "b" empty. A type
    // that has no ad gives -1.
    EXPECT_EQ(network->GetAdState(std::nullopt, "video"), AdData::STATE_LOADED);
    EXPECT_EQ(network->GetAdState(std::nullopt, "panel"), -1);
}

// The show lasts 3 seconds. With a reward time of 5 it is not completed, with 2 it is, and with 5
// it is completed when the network itself says so.
TEST_F(AdServiceTest, ShowLongerThanTheRewardTimeCountsAsCompleted) {
    struct Case {
        float rewardTime;
        bool reportedCompleted;
        bool expected;
    };
    auto ad = AddAd("v", "video");
    // The same ad can be shown again in each round because AdCompleted puts the network back to
    // ENABLED.
    for (const Case& c : {Case{5.0f, false, false}, Case{2.0f, false, true}, Case{5.0f, true, true}}) {
        Wrenfield::AppConfig::settings.ad_reward_time = c.rewardTime;
        ASSERT_TRUE(network->ShowAd(ad));
        Seconds(3);
        network->AdCompleted(c.reportedCompleted);
        EXPECT_EQ(network->ad_completed, c.expected) << c.rewardTime << " " << c.reportedCompleted;
        EXPECT_EQ(network->state, AdService::STATE_ENABLED);
    }
}

TEST_F(AdServiceTest, FailedShowTimeOutPaysOnlyForAnAdThatOpened) {
    // Far longer than the show in this test, so the elapsed time cannot make it completed and the
    // result depends on whether the ad opened.
    Wrenfield::AppConfig::settings.ad_reward_time = 100.0f;
    auto ad = AddAd("v", "video");
    for (bool opened : {true, false}) {
        ASSERT_TRUE(network->ShowAd(ad));
        if (opened) network->AdStarted();
        // The test calls Update itself after each frame, which lets it stop just before and just
        // after the time-out.
        const auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                Frame();
                network->Update();
            }
        };
        // With 0.1 s per frame, the show is still running after 48 frames and has ended after 51,
        // at 5.1 s, so the time-out lies between those two points.
        frames(48);  // 4.8 s
        EXPECT_EQ(network->state, AdService::STATE_SHOWING_AD) << opened;
        frames(3);
        EXPECT_EQ(network->state, AdService::STATE_ENABLED) << opened;
        EXPECT_EQ(network->ad_completed, opened);
    }
}

TEST_F(AdServiceTest, EndOfAShowIsToldToTheConsole) {
    using namespace Wrenfield::Utils::Debug::Console;
    // The console's prefabs must be registered before the console can be created from them.
    ConsolePrefabs::Register();
    engine::Prefabs::Instantiate(ConsolePrefabs::CONSOLE);
    Frame();
    // Told before the console's window is built (it is at its first opening): the Ads tab
    // shows it once there.
    network->ShowAd(AddAd("v", "video"));
    network->AdCompleted(true);
    DebugConsole::instance()->BuildWindow();
    auto* ads = dynamic_cast<ContentAds*>(DebugConsole::instance()->console->content_ads.Get());
    // The cast gives null if the tab is missing or of another type; the test must stop before it
    // reads the text.
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->lastAdInfoText->GetText(),
              "Last completed ad info:\nAd network: Net\nAd type: video\nReward given: True\n");
    // The window exists now, so this second show has to change the text already on display.
    network->ShowAd(AddAd("w", "interstitial"));
    network->AdCompleted(false);
    EXPECT_NE(ads->lastAdInfoText->GetText().find("Ad type: interstitial\nReward given: False\n"), std::string::npos);
}

// One show of each of three types, sent with different results. The video reaches the trackers,
// the interstitial, sent with false as its last argument, does not, and neither does the panel.
TEST_F(AdServiceTest, ShowEventsCountFanOutAndRaiseTheImpressionEvent) {
    auto all = AddTracker(Trackers::firebase | Trackers::singular | Trackers::pellix);
    auto firebase = AddTracker(Trackers::firebase);
    auto pellix = AddTracker(Trackers::pellix);
    int impressionEvents = 0;
    AdServices::OnAdImpression += [&] { ++impressionEvents; };

    network->TrackEvent(AdService::EVENT_SHOW, location, "video", std::nullopt, true);
    network->TrackEvent(AdService::EVENT_SHOW, location, "interstitial", std::nullopt, false);
    network->TrackEvent(AdService::EVENT_SHOW, location, "panel", std::nullopt, true);

    // The saved total counts the three shows, panel included, while total_shown below counts just
    // the video and the interstitial.
    EXPECT_EQ(SavedData::GetInt(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY), 3);
    // The count in the line is 1 because the video was the first show. The three trackers have
    // different flags and receive the same line.
    EXPECT_EQ(all->impressions, std::vector<std::string>{"Net|video|1|tool_unlock"});
    EXPECT_EQ(firebase->impressions, all->impressions);
    EXPECT_EQ(pellix->impressions, all->impressions);
    EXPECT_EQ(impressionEvents, 1);  // the panel reaches no tracker
    EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
    EXPECT_EQ(AdServices::interstitials_shown, 1);
    EXPECT_EQ(AdServices::total_shown, 2);
}

// The mask decides which trackers get the event, not whether OnAdImpression is raised: with the
// mask set to firebase the pellix tracker gets nothing, yet the event fires.
TEST_F(AdServiceTest, MaskSelectsTrackersYetTheMakersClientStillRaisesTheImpressionEvent) {
    auto firebase = AddTracker(Trackers::firebase);
    auto pellix = AddTracker(Trackers::pellix);
    int impressionEvents = 0;
    AdServices::OnAdImpression += [&] { ++impressionEvents; };
    // Calls the helper directly, because the mask is an argument here and TrackEvent takes none.
    AnalyticsHelper::TrackAdImpressionEvent("Net", "video", "1", "tool_unlock", Trackers::firebase, std::nullopt);
    EXPECT_EQ(firebase->impressions.size(), 1u);
    EXPECT_TRUE(pellix->impressions.empty());
    EXPECT_EQ(impressionEvents, 1);
    AnalyticsHelper::TrackAdImpressionEvent("Net", "static", "1", "tool_unlock", Trackers::firebase, std::nullopt);
    EXPECT_EQ(impressionEvents, 1);  // not an ad type that counts
}

TEST_F(AdServiceTest, DayReportsCountWholeDaysSinceTheFirstLaunch) {
    auto tracker = AddTracker(Trackers::pellix);
    // The days are counted from this time, so the test makes no sense without one.
    ASSERT_GT(SavedData::first_launch_timestamp(), 0.0);
    // 73 hours are 3 days and 1 hour; the rest is cut off and the report says 3.
    engine::Clock::Advance(engine::TimeSpan::FromHours(73));
    AnalyticsHelper::TrackAdDayImpressionEvents("Net", "video", "4", AnalyticsHelper::ALL_TRACKERS);
    EXPECT_EQ(tracker->dayReports, std::vector<std::string>{"3|Net|video|4"});

    SavedData::ResetForTests();  // a store that never started has no first launch
    AnalyticsHelper::TrackAdDayImpressionEvents("Net", "video", "4", AnalyticsHelper::ALL_TRACKERS);
    // Still the one report from before: without a first launch no day count can be made and
    // nothing is sent.
    EXPECT_EQ(tracker->dayReports.size(), 1u);
}

// Four events leave two revenue lines. The first has no impression data and is dropped, and the
// show event belongs to the impressions. The count is "none" until that show saves it as 1.
TEST_F(AdServiceTest, RevenueNeedsImpressionDataAndCarriesTheSavedCount) {
    auto tracker = AddTracker(Trackers::singular);
    ImpressionData data;
    data.currency = "USD";
    data.value = 0.002;
    network->TrackEvent(AdService::EVENT_REVENUE, location, "video", std::nullopt, true);
    network->TrackEvent(AdService::EVENT_REVENUE, location, "video", data, true);
    network->TrackEvent(AdService::EVENT_SHOW, location, "video", data, true);
    network->TrackEvent(AdService::EVENT_REVENUE, location, "video", data, true);
    EXPECT_EQ(tracker->revenues,
              (std::vector<std::string>{"Net|video|none|tool_unlock|USD", "Net|video|1|tool_unlock|USD"}));
}

// Clicks and finishes are checked by their arguments: title, ad source, type and location.
TEST_F(AdServiceTest, RequestsClicksAndFinishesGoToTheAnalyticsFrontEnd) {
    ImpressionData data;
    data.ad_source = "src";
    network->TrackEvent(AdService::EVENT_REQUEST, location, "video", std::nullopt, true);
    network->TrackEvent(AdService::EVENT_CLICK, location, "video", data, true);
    network->TrackEvent(AdService::EVENT_FINISHED, location, "video", std::nullopt, true);
    // A click from a network without a title is not passed on, which is why one click is expected
    // below although two were sent.
    network->title.clear();
    network->TrackEvent(AdService::EVENT_CLICK, location, "video", data, true);

    const auto clicks = recorder->Calls("TrackAdClick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].arguments, (std::vector<std::string>{"Net", "src", "video", "tool_unlock"}));
    const auto finishes = recorder->Calls("TrackAdFinished");
    ASSERT_EQ(finishes.size(), 1u);
    // Without impression data the ad source is sent as an empty text.
    EXPECT_EQ(finishes[0].arguments, (std::vector<std::string>{"Net", "", "video", "tool_unlock"}));
    // None of these events is a show, so the saved count is not even created.
    EXPECT_FALSE(SavedData::HasKey(AnalyticsHelper::TOTAL_ADS_SHOWED_SAVE_KEY));
}

TEST_F(AdServiceTest, ImpressionRateHasAFieldPerAdTypeButNotForInGame) {
    // Starts at -1 so that the 0.0 below proves that a failed lookup writes to the output as well.
    double rate = -1;
    EXPECT_FALSE(network->TryGetImpressionRate("video", rate));
    EXPECT_EQ(rate, 0.0);
    Wrenfield::AppConfigAdImpressionRate record;
    record.video = 1.25;
    // The field has a trailing underscore because static is a reserved word in C++; the type's
    // text is still "static".
    record.static_ = 0.5;
    network->SetAdImpressionRate(record);
    EXPECT_TRUE(network->TryGetImpressionRate("video", rate));
    EXPECT_EQ(rate, 1.25);
    EXPECT_TRUE(network->TryGetImpressionRate("static", rate));
    EXPECT_EQ(rate, 0.5);
    // The type has no field in the record, so the lookup fails and sets the rate from 0.5 back to
    // 0.0.
    EXPECT_FALSE(network->TryGetImpressionRate("in_game", rate));
    EXPECT_EQ(rate, 0.0);
}

// A limit that the settings leave out ends up as -1, as the rewarded video limit shows, and a
// test_mode of 1 becomes true.
TEST_F(AdServiceTest, SetDataTakesTitleLimitsAndTestMode) {
    Wrenfield::AppConfigAdNetwork entry;
    entry.title = "Other";
    Wrenfield::AppConfigAdNetworkSettings settings;
    settings.max_panel_attempts = 4;
    settings.test_mode = 1;
    entry.settings = settings;
    network->SetData(entry);
    EXPECT_EQ(network->title, "Other");
    EXPECT_EQ(network->max_panel_attempts, 4);
    EXPECT_EQ(network->max_rewarded_video_attempts, -1);
    EXPECT_TRUE(network->test_mode);
}

}  // namespace
