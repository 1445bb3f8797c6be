/*
 * Tests the counters that outlive a run: the five-minute marks of play time, and the coins and ads
 * counted in one run and reported at the start of the next. Counts are written to a single JSON
 * record as they change. After Restart(), the first Instance() reports the earlier run's coins and
 * session ads under that run's number and empties them, so tests restart, call Instance() and then
 * read the recorder. The marks also need frames, since they go out one per frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/framework_analytics/AnalyticsFixture.h"

using analytics_test::Event;
using Counters = AnalyticsTrackerPersistentData;
using Wrenfield::SavedData;

namespace {

class PersistentCountersTest : public analytics_test::AnalyticsTest {
protected:
    // Frames with the store's play clock running, as the SDK root runs it.
    void Play(double seconds) {
        // The small margin keeps rounding in the summed frame times from adding a frame at the
        // end.
        for (double played = 0.0; played < seconds - 1e-6; played += FRAME) {
            Frame();
            SavedData::Update();
        }
    }
    // A new run whose store holds this much total play.
    void RestartWithPlayTime(int seconds) {
        // The play time comes from the saved session values.
        SavedData::Dictionary pairs = SavedData::Pairs();
        pairs.insert_or_assign("total_play_time", std::to_string(seconds));
        SavedData::Save(&pairs);
        Restart();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(SavedData::total_play_time(), seconds);
    }
};

TEST_F(PersistentCountersTest, FirstRunSendsTheZeroMarkAtOnceAndTheNextAtFiveMinutes) {
    Counters::Instance();
    // Index 0 stands for the mark at 0 minutes. The stored index is the next mark to send, so it
    // is 1 once this one has gone out.
    Frame();
    EXPECT_EQ(Events(), (std::vector<Event>{{"Gameplay", "Drop rate by time", "0 minutes", "Session 1", "1"}}));
    EXPECT_EQ(Stored(Counters::TIME_TRACK_INDEX_KEY), "1");

    // 299 seconds stay below the 300 of the second mark; the further 1.5 seconds pass it.
    Play(299.0);
    EXPECT_EQ(Events().size(), 1u);
    Play(1.5);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1][2], "5 minutes");
    EXPECT_EQ(Stored(Counters::TIME_TRACK_INDEX_KEY), "2");
}

TEST_F(PersistentCountersTest, AnAbsentIndexStartsFromThePlayTimeAndABacklogGoesOutOnePerFrame) {
    RestartWithPlayTime(1000);
    // Without a stored index, it is worked out from the play time: 1000 / 300 gives 3 whole steps.
    // Mark 3 is 3 * 5 = 15 minutes, which goes out on the first frame and moves the index to 4.
    SavedData::DeleteKey(Counters::TIME_TRACK_INDEX_KEY);
    Counters::Instance();
    EXPECT_EQ(Stored(Counters::TIME_TRACK_INDEX_KEY), "3");
    Frame();
    EXPECT_EQ(Events("Drop rate by time").back()[2], "15 minutes");
    EXPECT_EQ(Stored(Counters::TIME_TRACK_INDEX_KEY), "4");

    // A stored index of 1 with that play time: marks 5 and 10 follow, one per frame.
    Restart();
    // Set before Instance() so that the new object starts from it. The 15 minute mark is also due
    // at 1000 seconds, but two frames send just two marks.
    SavedData::SetInt(Counters::TIME_TRACK_INDEX_KEY, 1);
    Counters::Instance();
    Frame();
    Frame();
    const auto marks = Events("Drop rate by time");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0][2], "5 minutes");
    EXPECT_EQ(marks[1][2], "10 minutes");
}

TEST_F(PersistentCountersTest, ARunsCountersAreReportedAtTheNextStartWithThatRunsNumber) {
    RestartUntilSession(6);
    Counters::AddEarnedCoins("MainRoom", 40);
    Counters::AddEarnedCoins("Runner", 25);
    // Added to the room's existing entry: 40 + 2 = 42.
    Counters::AddEarnedCoins("MainRoom", 2);
    Counters::AddWatchedRewardedAd("KitchenFood");
    Counters::AddWatchedInterstitialAd("From Jumper to MainRoom");
    Counters::AddWatchedAdForEggHatching(BabyTypes::fox);
    EXPECT_EQ(StoredJson(Counters::SAVE_KEY),
              R"({"CoinsEarned":{"MainRoom":42,"Runner":25},"EggAdsWatchedCount":{"fox":1},)"
              R"("RewardedAdsWatched":{"KitchenFood":1},"InterstitialAdsWatched":{"From Jumper to MainRoom":1}})");

    // The report is sent in a later session, yet its labels must say Session 6, the run in which
    // the coins were earned.
    Restart();
    Counters::Instance();
    EXPECT_EQ(Events("Coins earned"), (std::vector<Event>{{"Gameplay", "Coins earned", "MainRoom", "Session 6", "42"},
                                                          {"Gameplay", "Coins earned", "Runner", "Session 6", "25"}}));
    EXPECT_EQ(Events("Rewarded ads per session"),
              (std::vector<Event>{{"Ads", "Rewarded ads per session", "KitchenFood", "Session 6", "1"}}));
    EXPECT_EQ(Events("Interstitial ads per session").size(), 1u);
    // The run's counters are emptied; the egg's count waits for its hatch.
    EXPECT_EQ(StoredJson(Counters::SAVE_KEY), R"({"CoinsEarned":{},"EggAdsWatchedCount":{"fox":1},)"
                                              R"("RewardedAdsWatched":{},"InterstitialAdsWatched":{}})");

    // Nothing is reported twice.
    Restart();
    // The restart cleared the recorder, so an event found here would come from this second start.
    Counters::Instance();
    EXPECT_TRUE(Events("Coins earned").empty());
}

TEST_F(PersistentCountersTest, TheStartReportRunsTheBalancePasses) {
    AnalyticsTracker::RegisterCpm(Scenes::MainRoom, 120);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::MainRoom, 300);
    Restart();
    Counters::Instance();
    const auto balance = Events("Balance");
    ASSERT_EQ(balance.size(), 2u);
    // The time pass has to run before the coins pass, which deletes the seconds that both of them
    // read. No minigame is unlocked, hence the 0.
    EXPECT_EQ(balance[0][2], "TimeSpent 0");
    EXPECT_EQ(balance[1], (Event{"Balance", "Balance", "CoinsPerMinute", "MainRoom", "2400"}));
    EXPECT_FALSE(SavedData::HasKey("SecondsPlayed_MainRoom"));
}

TEST_F(PersistentCountersTest, ANullRecordCannotBeReportedButCountingGoesOn) {
    // This is valid JSON but holds no record, so it takes a different path from text that does not
    // parse.
    SavedData::SetJSON(Counters::SAVE_KEY, "null");
    Restart();
    log_.Clear();
    Counters::Instance();
    EXPECT_TRUE(log_.Contains(Counters::NO_PREVIOUS_SESSION_LOG));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, Counters::SAVE_KEY));
    EXPECT_EQ(StoredJson(Counters::SAVE_KEY), "null");  // left until the next change

    Counters::AddEarnedCoins("Runner", 5);
    EXPECT_EQ(Counters::Count("CoinsEarned", "Runner"), 5);
}

TEST_F(PersistentCountersTest, ARecordThatDoesNotReadWarnsOnceAndStartsAfresh) {
    Counters::AddEarnedCoins("Runner", 5);
    // Replaces the good record with unfinished JSON, so Runner's 5 coins are lost and must not be
    // reported.
    SavedData::SetJSON(Counters::SAVE_KEY, "{oops");
    Restart();
    log_.Clear();
    Counters::Instance();
    Frame();
    // The count covers the start and a frame after it, so a warning repeated on update would fail
    // here.
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Warning, Counters::SAVE_KEY));
    EXPECT_FALSE(log_.Contains(Counters::NO_PREVIOUS_SESSION_LOG));
    EXPECT_TRUE(Events("Coins earned").empty());
    Counters::AddEarnedCoins("MainRoom", 1);
    EXPECT_EQ(Counters::Count("CoinsEarned", "MainRoom"), 1);
}

TEST_F(PersistentCountersTest, AnInstanceMadeAgainGoesOnFromTheStoredMark) {
    auto* first = Counters::Instance();
    Frame();
    // The object goes but the run and its store stay, with the index at 1. Creation is then
    // allowed again by hand so that Instance() makes a second object, which must not send the 0
    // minute mark again.
    engine::Object::DestroyImmediate(&first->GetGameObject());
    Counters::CanCreateInstance = true;
    recorder->Clear();
    Counters::Instance();
    Frame();
    EXPECT_TRUE(Events("Drop rate by time").empty());
    EXPECT_EQ(Stored(Counters::TIME_TRACK_INDEX_KEY), "1");
}

}  // namespace
