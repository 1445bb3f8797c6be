/*
 * Checks what the tracker's static calls send to the analytics receiver and what they leave in the
 * saved data. A test makes its calls, then compares the recorded events, written as keyword,
 * category, action, label and value, with an exact list in order, and reads flags or counters back
 * by their stored key. The fixture starts from a fresh store in session 1, so the session numbers
 * in labels follow from how often a test restarts. Where just the later events matter, the
 * recorder is cleared first, which leaves the stored flags alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/framework/PlayerDataManager.h"
#include "tests/game/framework_analytics/AnalyticsFixture.h"

using analytics_test::Event;
using Keyword = AnalyticsTracker::EventKeywords;
using Wrenfield::SavedData;
using namespace Gardening;

namespace {

class AnalyticsTrackerTest : public analytics_test::AnalyticsTest {};

TEST_F(AnalyticsTrackerTest, OnceOnlyEventsSendWhileTheirFlagIsNotOne) {
    // The flag's key is the given key with tracked_ in front. The second call finds it at 1 and
    // sends nothing, so one event is recorded for two calls.
    AnalyticsTracker::TrackEventOnce("Key", Keyword::Gameplay, "Cat", "Act", "Lab", 3);
    AnalyticsTracker::TrackEventOnce("Key", Keyword::Gameplay, "Cat", "Act", "Lab", 3);
    EXPECT_EQ(Events(), (std::vector<Event>{{"Gameplay", "Cat", "Act", "Lab", "3"}}));
    EXPECT_EQ(Stored("tracked_Key"), "1");

    // Anything but 1 counts as not sent yet.
    SavedData::SetString("tracked_Key", "2");
    AnalyticsTracker::TrackEventOnce("Key", Keyword::Gameplay, "Cat", "Act", "Lab", 3);
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_EQ(Stored("tracked_Key"), "1");
}

TEST_F(AnalyticsTrackerTest, FirstUseLogsTheInitialisationOnce) {
    AnalyticsTracker::TrackGameSession();
    // A second, different call shows that the line belongs to the tracker's first use and not to
    // each method's.
    AnalyticsTracker::RegisterCpm(Scenes::MainRoom, 3);
    std::size_t lines = 0;
    // Counts exact matches instead of asking whether the line is present, so a repeated line would
    // give 2 and fail.
    for (const auto& entry : log_.Entries()) lines += entry.text == AnalyticsTracker::INITIALIZED_LOG ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(AnalyticsTrackerTest, ToyUnlockJoinsItsOnceKeyAndLabelsWithAColon) {
    AnalyticsTracker::TrackToyUnlock("Slide");
    AnalyticsTracker::TrackToyUnlock("Slide");
    EXPECT_EQ(Events(), (std::vector<Event>{{"Gameplay", "Unlockable Toys", "Slide", "Session: 1", "1"}}));
    // The key is the category and the toy's name joined without a separator. The label has a colon
    // after Session, which the egg events' labels do not.
    EXPECT_EQ(Stored("tracked_Unlockable ToysSlide"), "1");
}

TEST_F(AnalyticsTrackerTest, EggSpawnEventsGoOutForAKindsFirstEggOnly) {
    RestartUntilSession(3);
    AnalyticsTracker::TrackEggSpawned(BabyTypes::fox);
    // The order is part of the check. Each of the three events has its own flag, read below, and
    // the session and time events carry their number both in the label and as the value.
    EXPECT_EQ(Events(), (std::vector<Event>{{"Balance", "Balance", "PetUnlockTime", "fox", "0"},
                                            {"Gameplay", "Egg Spawned", "fox", "Session 3", "3"},
                                            {"Gameplay", "Egg Spawned", "fox", "Time 0", "0"}}));
    EXPECT_EQ(Stored("tracked_fox_boughtFirstTime"), "1");
    EXPECT_EQ(Stored("tracked_SpawnedEgg_AvgSes_fox"), "1");
    EXPECT_EQ(Stored("tracked_SpawnedEgg_AvgTime_fox"), "1");

    // The flags stay in the store, so the fox is silent from here on. The panda has flags of its
    // own and sends its three events.
    recorder->Clear();
    AnalyticsTracker::TrackEggSpawned(BabyTypes::fox);
    EXPECT_TRUE(Events().empty());
    AnalyticsTracker::TrackEggSpawned(BabyTypes::panda);
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(AnalyticsTrackerTest, HatchSendsTheAdCountOnlyWithAdsAndResetsIt) {
    // No ad was counted for the moon egg, so there is no third event with a count of 0.
    AnalyticsTracker::TrackHatchedCharacter(BabyTypes::moon);
    EXPECT_EQ(Events(), (std::vector<Event>{{"Gameplay", "Egg Hatched", "moon", "Session 1", "1"},
                                            {"Gameplay", "Egg Hatched", "moon", "Time 0", "0"}}));

    // Ads watched for an egg survive a restart and go with its hatch.
    AnalyticsTrackerPersistentData::AddWatchedAdForEggHatching(BabyTypes::star);
    AnalyticsTrackerPersistentData::AddWatchedAdForEggHatching(BabyTypes::star);
    // The restart drops the record held in memory, so the 2 read next has to come from the store.
    Restart();
    EXPECT_EQ(AnalyticsTrackerPersistentData::GetWatchedAdsCountForEggHatching(BabyTypes::star), 2);
    recorder->Clear();
    AnalyticsTracker::TrackHatchedCharacter(BabyTypes::star);
    ASSERT_EQ(Events("Egg Hatched").size(), 3u);
    EXPECT_EQ(Events("Egg Hatched")[2], (Event{"Gameplay", "Egg Hatched", "star", "AdCount 2", "2"}));
    EXPECT_EQ(AnalyticsTrackerPersistentData::GetWatchedAdsCountForEggHatching(BabyTypes::star), 0);
    // The kind's entry is removed from the stored record, not just set to 0.
    EXPECT_EQ(StoredJson(AnalyticsTrackerPersistentData::SAVE_KEY).find("star"), std::string::npos);
}

TEST_F(AnalyticsTrackerTest, CoinsPerMinuteReportsAndDeletesEveryCounterButTheIntros) {
    // 120 coins in 300 seconds (5 minutes) are 24 a minute; the event's value is 2400, a hundred
    // times that.
    AnalyticsTracker::RegisterCpm(Scenes::MainRoom, 120);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::MainRoom, 300);
    AnalyticsTracker::RegisterCpm(Scenes::Runner, 50);  // coins without seconds
    // Both intro scenes have coins and seconds, so they would qualify for a report. They are
    // passed over by the report and by the deletion.
    AnalyticsTracker::RegisterCpm(Scenes::WrenfieldIntro, 7);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::WrenfieldIntro, 60);
    AnalyticsTracker::RegisterCpm(Scenes::IntroScene, 9);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::IntroScene, 60);

    AnalyticsTracker::TrackCoinsPerMinuteEachMap();

    EXPECT_EQ(Events(), (std::vector<Event>{{"Balance", "Balance", "CoinsPerMinute", "MainRoom", "2400"}}));
    // Runner's coins are deleted although no rate could be reported for them without seconds.
    for (const char* key : {"CoinsCount_MainRoom", "SecondsPlayed_MainRoom", "CoinsCount_Runner"}) {
        EXPECT_FALSE(SavedData::HasKey(key)) << key;
    }
    EXPECT_EQ(Stored("CoinsCount_WrenfieldIntro"), "7");
    EXPECT_EQ(Stored("SecondsPlayed_WrenfieldIntro"), "60");
    EXPECT_EQ(Stored("CoinsCount_IntroScene"), "9");
    EXPECT_EQ(Stored("SecondsPlayed_IntroScene"), "60");
}

TEST_F(AnalyticsTrackerTest, TimeSpentNamesTheUnlockedMinigamesAndKeepsTheCounters) {
    // The count becomes part of the action's text, as in TimeSpent 4.
    PlayerDataManager::SetUnlockedMinigameCount(4);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::MainRoom, 30);
    AnalyticsTracker::RegisterTimeSpentInScene(Scenes::IntroScene, 12);
    Frames(10);  // a clock that has run a little

    AnalyticsTracker::TrackEachSceneTimeCountWithMinigames();

    const auto events = Events();
    // The intro scene is reported here, unlike in the coins per minute pass.
    ASSERT_EQ(events.size(), 2u);
    // The value is left out of this comparison, so the test does not pin it.
    EXPECT_EQ((Event{events[0][1], events[0][2], events[0][3]}), (Event{"Balance", "TimeSpent 4", "MainRoom"}));
    EXPECT_EQ(events[1][3], "IntroScene");
    EXPECT_EQ(Stored("SecondsPlayed_MainRoom"), "30");
}

// A row per catalogue entry whose wording is easy to get wrong.
TEST_F(AnalyticsTrackerTest, CatalogueRowsCarryTheirTexts) {
    using P = Plants::GardeningPlantType;
    // Each row holds a call and the single event it must send. The calls are wrapped in lambdas so
    // that they run in the loop below, after the recorder is cleared. Session 1 in the first row
    // comes from the store, while Session 6 and Session 4 are the numbers passed in.
    const std::vector<std::pair<std::function<void()>, Event>> rows = {
        {[] { AnalyticsTracker::TrackDropRateByTime(15); }, {"Gameplay", "Drop rate by time", "15 minutes", "Session 1", "1"}},
        {[] { AnalyticsTracker::TrackCoinsEarnedPerSession("Runner", 6, 25); }, {"Gameplay", "Coins earned", "Runner", "Session 6", "25"}},
        {[] { AnalyticsTracker::TrackBirthdayStart("Bo"); }, {"Gameplay", "Birthday Start", "Bo", "", ""}},
        {[] { AnalyticsTracker::TrackActivityEnter("Runner", "RunnerBed"); }, {"Minigames", "Minigame Enter", "Runner", "RunnerBed", ""}},
        {[] { AnalyticsTracker::TrackRunnerFirstTimeFinish("Bo"); }, {"Minigames", "Runner-Game", "First Time Finish", "Bo", "1"}},
        {[] { AnalyticsTracker::TrackGardeningSeedBoughtFirstTime(P::carrot, 2); }, {"Minigames", "Gardening", "(FT) Seed Bought", "carrot", "2"}},
        {[] { AnalyticsTracker::TrackGardeningPlantHarvested(P::corn, 4); }, {"Minigames", "Gardening", "Seed Harvested", "corn", "4"}},
        {[] { AnalyticsTracker::TrackRecipeMadeFirstTime(Recipes::RecipeName::BigCake, 3); }, {"Minigames", "Gardening", "(FT) Recipe Made", "BigCake", "3"}},
        {[] { AnalyticsTracker::TrackGardeningLevelUnlocked(2); }, {"Minigames", "Gardening", "Level Unlocked", "Level_2", "1"}},
        {[] { AnalyticsTracker::TrackGardeningTutorialCompleted(5); }, {"Minigames", "Gardening", "Tutorial Completed", "Visited_5", "5"}},
        {[] { AnalyticsTracker::TrackGardeningToolUsed(Tools::ToolType::WateringCan, 1); }, {"Minigames", "Gardening", "Tool Used", "WateringCan", "1"}},
        {[] { AnalyticsTracker::TrackMergeLevelEnd(7, 2, 95); }, {"Minigames", "Merge-Game", "End level 7", "2", "95"}},
        {[] { AnalyticsTracker::TrackAverageInterstitialAdsCount("From Jumper to MainRoom", 4, 2); }, {"Ads", "Interstitial ads per session", "From Jumper to MainRoom", "Session 4", "2"}},
        {[] { AnalyticsTracker::TrackAverageAdsCountPerMinigameLevel("Merge", 3, 1); }, {"Ads", "Average ads per level", "Merge", "Level 3", "1"}},
    };
    for (const auto& [send, expected] : rows) {
        recorder->Clear();
        send();
        // The category and action are printed on failure to show which row went wrong.
        EXPECT_EQ(Events(), std::vector<Event>{expected}) << expected[1] << " / " << expected[2];
    }

    // The first visit's two events, once.
    recorder->Clear();
    AnalyticsTracker::TrackGardeningFirstTimeVisit();
    // The repeated visit adds nothing, so the list below holds one session event and one time
    // event.
    AnalyticsTracker::TrackGardeningFirstTimeVisit();
    EXPECT_EQ(Events(), (std::vector<Event>{{"Minigames", "Gardening", "First Time Visit (Session)", "Session_1", "1"},
                                            {"Minigames", "Gardening", "First Time Visit (TPT)", "TPT_0", "0"}}));
}

}  // namespace
