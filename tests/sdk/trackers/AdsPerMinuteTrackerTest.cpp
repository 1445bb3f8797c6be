#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/ads/AdData.h"
#include "tests/sdk/trackers/TrackersFixture.h"

using Wrenfield::AdData;
using Wrenfield::AdServices;
using Wrenfield::AdsPerMinuteTracker;
using Wrenfield::AnalyticsParameters;
using Wrenfield::MobileAnalyticsSink;
using Wrenfield::SavedData;

namespace {

constexpr double QUARTER = 0.25;
// One minute is 60 / 0.25 = 240 frames, so this must change together with QUARTER. A quarter is
// exact in binary, so adding frames up brings no rounding drift.
constexpr int FRAMES_PER_MINUTE = 240;

class AdsPerMinuteTrackerTest : public testing_support::TrackersTest {
protected:
    void SetUp() override {
        TrackersTest::SetUp();
        Reset(QUARTER);
    }

    // Frames as the SDK root runs them: the store's step (play time), then the tracker.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            SavedData::Update();
            // Runs after the store's step so that it sees play time with the current frame
            // included.
            AdsPerMinuteTracker::Update();
        }
    }
    void PlayMinutes(int minutes) { Play(minutes * FRAMES_PER_MINUTE); }

    static void Shows(const char* type, int count) {
        for (int i = 0; i < count; ++i) AdServices::CountShow(type);
    }

    // A later launch of a player with these saved values and this much play so far.
    void Relaunch(const std::optional<std::string>& counters, int playedMinutes) {
        // No value means an existing player who has no record at all, which differs from a record
        // that says "off".
        if (counters) SavedData::SetJSON(AdsPerMinuteTracker::SAVE_KEY, *counters);
        else SavedData::DeleteKey(AdsPerMinuteTracker::SAVE_KEY);
        // The play time comes from the saved session values.
        SavedData::Dictionary pairs = SavedData::Pairs();
        // Play time is saved in seconds, so 130 minutes become 7800. The pairs are taken after the
        // counters were set, so one save carries both.
        pairs.insert_or_assign("total_play_time", std::to_string(playedMinutes * 60));
        SavedData::Save(&pairs);
        Restart();
        // On a first run the tracker switches itself on, which would hide what the saved record
        // does.
        ASSERT_FALSE(SavedData::first_run());
        // Shows and events of the previous run must not leak into this one; earlier shows may come
        // back only through the saved record.
        AdsPerMinuteTracker::ResetForTests();
        AdServices::ResetForTests();
        MobileAnalyticsSink::StandIn().Clear();
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : MobileAnalyticsSink::StandIn().Events()) names.push_back(e.name);
        return names;
    }
};

TEST_F(AdsPerMinuteTrackerTest, NewInstallReportsTheThirtyMinuteMarkWithItsShows) {
    StartStore();
    AdsPerMinuteTracker::Init();
    ASSERT_TRUE(AdsPerMinuteTracker::IsEnabled());
    EXPECT_TRUE(log.Contains("User first run, AdsPerMinuteTracker will be enabled."));

    Shows(AdData::TYPE_INTERSTITIAL, 2);
    // Interstitial videos count as interstitials: 2 + 1 gives the 3 expected below.
    Shows(AdData::TYPE_INTERSTITIAL_VIDEO, 1);
    Shows(AdData::TYPE_VIDEO, 4);
    PlayMinutes(29);
    EXPECT_TRUE(EventNames().empty());
    // 29 + 2 = 31 minutes passes the 30-minute mark once, and the second field of the record then
    // becomes 30.
    PlayMinutes(2);

    const auto events = MobileAnalyticsSink::StandIn().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ads_in_30_mins");
    EXPECT_EQ(events[0].parameters,
              (AnalyticsParameters{{"interstitialWatched", "3"}, {"rewardedWatched", "4"}, {"playableWatched", "0"}}));
    EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), "1|30|3|4|0");
}

TEST_F(AdsPerMinuteTrackerTest, MarksPassedWhileAwayAreReportedOnePerFrameWithEarlierRunsCounted) {
    StartStore();
    // The last mark reported is 30 and play time is already 130 minutes, so both 60 and 120 are
    // due.
    Relaunch("1|30|3|4|0", 130);
    Shows(AdData::TYPE_VIDEO, 1);
    Shows(AdData::TYPE_PLAYABLE, 2);

    Play(1);  // the first step only initialises
    EXPECT_TRUE(EventNames().empty());
    Play(1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"ads_in_60_mins"});
    Play(1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ads_in_60_mins", "ads_in_120_mins"}));
    const auto last = MobileAnalyticsSink::StandIn().Events().back();
    // Saved and new shows are added: rewarded 4 + 1 = 5, playable 0 + 2 = 2, and interstitials
    // stay at 3.
    EXPECT_EQ(last.parameters,
              (AnalyticsParameters{{"interstitialWatched", "3"}, {"rewardedWatched", "5"}, {"playableWatched", "2"}}));
    EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), "1|120|3|5|2");

    // 130 + 200 = 330 minutes, beyond the 300 mark.
    PlayMinutes(200);  // 300 minutes reached: the last mark, then nothing more
    EXPECT_EQ(EventNames().size(), 3u);
    EXPECT_EQ(EventNames().back(), "ads_in_300_mins");
    PlayMinutes(10);
    EXPECT_EQ(EventNames().size(), 3u);
}

TEST_F(AdsPerMinuteTrackerTest, PlayersWithoutReadableCountersAreNeverTracked) {
    // An existing player without the key, a saved "off", and texts this tracker never writes.
    const std::vector<std::optional<std::string>> saved = {
        std::nullopt, "0|0|0|0|0", "", "1|30|3|4", "1|30|3|4|0|9", "1|30||4|0", "1|30|3|4|x", "1;30;3;4;0", " 1|30|3|4|0"};
    StartStore();
    for (const auto& text : saved) {
        const std::string label = text ? "'" + *text + "'" : "no key";
        Relaunch(text, 29);
        // Play runs from 29 to 31 minutes, across the 30-minute mark, so a tracker that was on
        // would have reported.
        PlayMinutes(2);
        // Tells a tracker that has decided to stay off from one still waiting for the store.
        EXPECT_TRUE(AdsPerMinuteTracker::initialized()) << label;
        EXPECT_FALSE(AdsPerMinuteTracker::IsEnabled()) << label;
        EXPECT_TRUE(EventNames().empty()) << label;
        AdsPerMinuteTracker::OnApplicationQuit();
        // What is there stays as it was (an "off" record is written back as it reads).
        if (text) EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), *text) << label;
        else EXPECT_FALSE(SavedData::HasKey("AdsPerMinute"));
    }
}

TEST_F(AdsPerMinuteTrackerTest, WaitsForTheSavedDataStore) {
    // Called too early on purpose: it leaves the tracker uninitialised, and a later Update
    // completes the start once the store is there.
    AdsPerMinuteTracker::Init();
    Play(3);
    EXPECT_FALSE(AdsPerMinuteTracker::initialized());
    StartStore();
    Play(1);
    EXPECT_TRUE(AdsPerMinuteTracker::initialized());
    EXPECT_TRUE(AdsPerMinuteTracker::IsEnabled());
}

class ThrowingSink : public Wrenfield::IMobileAnalyticsSink {
public:
    int calls = 0;
    void LogEvent(const std::string&, const AnalyticsParameters&) override {
        // Counted before the throw, so calls holds the attempts, including failed ones.
        ++calls;
        throw std::runtime_error("analytics not started");
    }
};

TEST_F(AdsPerMinuteTrackerTest, ARejectedEventCountsAsReported) {
    auto sink = std::make_shared<ThrowingSink>();
    MobileAnalyticsSink::Set(sink);
    StartStore();
    AdsPerMinuteTracker::Init();
    // Leaves about a minute of further steps after the mark, in which a retry would raise the call
    // count above 1.
    PlayMinutes(31);
    EXPECT_EQ(sink->calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Could not send event:\nanalytics not started"));
    // The mark moves to 30 even though the sink threw, which is what prevents a second attempt.
    EXPECT_EQ(SavedData::GetJSON("AdsPerMinute"), "1|30|0|0|0");
}

}  // namespace
