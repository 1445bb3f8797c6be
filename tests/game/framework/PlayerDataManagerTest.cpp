/*
 * Checks the player's progress, coins, colours and dates as PlayerDataManager keeps them over the
 * saved-data store. Setters write through at once, and a restart proves that the values come back
 * from the store alone. Text for a field that is read at start is planted before the manager is
 * built, or the manager is dropped afterwards. Date tests set the clock first, because whether an
 * old date had its day and month mixed up is judged against the current time and the last time
 * played.
 */
#include <map>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/framework/SavedDataHelper.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace data_layer_test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Wrenfield::SavedData;

class PlayerDataManagerTest : public DataLayerTest {
protected:
    // An empty scene is registered so that the load has something to find; its name becomes part
    // of the key that counts raised coins.
    static void EnterScene(const char* name) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(name);
    }
    static void SetNow(int year, int month, int day, int hour = 12) {
        engine::Clock::SetNow(DateTime(year, month, day, hour, 0, 0, DateTimeKind::Local));
    }
};

TEST_F(PlayerDataManagerTest, FirstAccessOnAnEmptyStoreWritesOnlyPortalAndMinigameLevel) {
    // Only keys missing from this copy count as added, so pairs already in the store after Init
    // don't disturb the comparison.
    const SavedData::Dictionary before = SavedData::Pairs();
    auto& player = PlayerDataManager::Instance();
    std::map<std::string, std::string> added;
    for (const auto& [key, value] : SavedData::Pairs()) {
        if (!before.contains(key)) added.emplace(key, value);
    }
    EXPECT_EQ(added, (std::map<std::string, std::string>{{"MinigameLevel", "0"}, {"Portal", "0"}}));
    EXPECT_EQ(player.GetTotalStarsCount(), 2);
    EXPECT_TRUE(player.IsNewPlayer());
    EXPECT_EQ(player.MiniGamesWithStarsCount(), 2);
    EXPECT_EQ(player.LastTime(), DateTime::MinValue());
    EXPECT_EQ(player.PortalCooldownTime(), DateTime::MinValue());
}

TEST_F(PlayerDataManagerTest, ValuesSurviveANewRun) {
    auto& player = PlayerDataManager::Instance();
    player.SetTrophieLevel(4);
    player.SetPortalState(PortalStates::SpawnStar);
    player.SetCollectedPopItStar(true);
    player.SetAvailableStars({3, 7});
    player.SetKitchenDoorState(RoomDoorState::Open);
    player.SetWashingAnimal(BabyTypes::mermaid);
    EXPECT_EQ(Stored("trophieLevel"), "4");
    EXPECT_EQ(Stored("CollectedPopItStar"), "1");
    EXPECT_EQ(StoredJson("AvailableStars"), "[3,7]");

    // The managers are dropped here, so a new reference is taken and the old one is no longer
    // used.
    Restart();
    auto& next = PlayerDataManager::Instance();
    EXPECT_EQ(next.TrophieLevel(), 4);
    EXPECT_EQ(next.PortalState(), PortalStates::SpawnStar);
    EXPECT_TRUE(next.CollectedPopItStar());
    EXPECT_EQ(next.AvailableStars(), (std::vector<int>{3, 7}));
    EXPECT_EQ(next.KitchenDoorState(), RoomDoorState::Open);
    EXPECT_EQ(next.WashingAnimal(), BabyTypes::mermaid);
    // Three room stars and the jumper-portal star are left.
    EXPECT_EQ(next.GetTotalStarsCount(), 3);
    EXPECT_FALSE(next.SpawnStarInPopIt());
}

TEST_F(PlayerDataManagerTest, CoinsAreNeverNegativeAndRaisesCountForTheActiveScene) {
    EnterScene("MainRoom");
    auto& player = PlayerDataManager::Instance();
    std::vector<int> raised;
    PlayerDataManager::OnCoinsChanged += [&](int balance) { raised.push_back(balance); };

    // The negative balance is stored as 0, and since nothing was gained no count is started for
    // the room.
    player.SetCoins(-5);
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(Stored("Coins"), "0");
    EXPECT_FALSE(SavedData::HasKey("CoinsCount_MainRoom"));

    // Each rise adds its difference to the room's count; a drop adds nothing.
    const std::pair<int, int> steps[] = {{120, 120}, {150, 150}, {100, 150}, {130, 180}};
    // From 0 to 120 counts 120, and on to 150 adds 30. The drop to 100 leaves the count at 150,
    // and the rise to 130 adds 30 again, which makes 180.
    for (const auto& [balance, counted] : steps) {
        player.SetCoins(balance);
        EXPECT_EQ(Stored("Coins"), std::to_string(balance));
        EXPECT_EQ(SavedData::GetInt("CoinsCount_MainRoom"), counted) << "after " << balance;
    }
    // Listeners get the balance after clamping, 0 for -5, and hear of drops as well as rises.
    EXPECT_EQ(raised, (std::vector<int>{0, 120, 150, 100, 130}));
}

TEST_F(PlayerDataManagerTest, JumperLevelFollowsThePreset) {
    auto& player = PlayerDataManager::Instance();
    player.SetMinigameLevel(5);
    player.SetPortalMinigameLevel(2);
    EXPECT_EQ(player.GetCurrentPresetJumperLevel(JumperPresetTypes::Normal), 5);
    EXPECT_EQ(player.GetCurrentPresetJumperLevel(JumperPresetTypes::Portal), 2);
    // In this portal state the normal preset also uses the portal's level, so it changes from 5 to
    // 2 although its own level was not touched.
    player.SetPortalState(PortalStates::SpawnStar);
    EXPECT_EQ(player.GetCurrentPresetJumperLevel(JumperPresetTypes::Normal), 2);
    // A preset outside the enum gives level 0 instead of failing.
    EXPECT_EQ(player.GetCurrentPresetJumperLevel(static_cast<JumperPresetTypes>(7)), 0);
    EXPECT_FALSE(player.IsNewPlayer());
}

TEST_F(PlayerDataManagerTest, SmoothieColourIsStoredAsTextAndMagentaWhenAbsent) {
    auto& player = PlayerDataManager::Instance();
    EXPECT_EQ(player.SmoothieMakerColor(), engine::Color(1, 0, 1, 1));
    player.SetSmoothieMakerColor({0.25f, 0.5f, 1.0f, 1.0f});
    // Components are written with three decimals, so finer values would come back rounded; 0.25
    // and 0.5 survive exactly.
    EXPECT_EQ(Stored("SmoothieMakerColor"), "RGBA(0.250, 0.500, 1.000, 1.000)");
    Restart();
    EXPECT_EQ(PlayerDataManager::Instance().SmoothieMakerColor(), engine::Color(0.25f, 0.5f, 1.0f, 1.0f));
    // Hex text is not the stored form, so it falls back to magenta rather than being read as
    // green.
    SavedData::SetString("SmoothieMakerColor", "#00FF00");
    Restart();
    EXPECT_EQ(PlayerDataManager::Instance().SmoothieMakerColor(), engine::Color(1, 0, 1, 1));
}

TEST_F(PlayerDataManagerTest, TryFixDateSwapsOnlyDatesThatLookReadTheWrongWay) {
    SetNow(2026, 3, 25);
    struct Case {
        const char* name;
        DateTime start, end, lastTime;
        DateTime expectedStart, expectedEnd;
    };
    const DateTime march20{2026, 3, 20};
    // Swapping exchanges day and month, so 2 March becomes 3 February; from day 13 on there is no
    // such month. A start that is already past is swapped only if the result ends earlier and fits
    // the limit: 30 minutes is within 60, 150 is not. A start ahead of now or of the last time
    // played is swapped whatever the length, as 12 February to 12 May becoming 2 to 5 December
    // shows.
    const Case cases[] = {
        {"swapped interval fits and ends earlier", {2026, 3, 2, 10, 0, 0}, {2026, 3, 2, 10, 30, 0}, march20,
         {2026, 2, 3, 10, 0, 0}, {2026, 2, 3, 10, 30, 0}},
        {"swapped interval too long", {2026, 3, 2, 10, 0, 0}, {2026, 3, 2, 12, 30, 0}, march20,
         {2026, 3, 2, 10, 0, 0}, {2026, 3, 2, 12, 30, 0}},
        {"day 13 or later", {2026, 3, 13, 10, 0, 0}, {2026, 3, 13, 10, 30, 0}, march20,
         {2026, 3, 13, 10, 0, 0}, {2026, 3, 13, 10, 30, 0}},
        {"start in the future", {2026, 4, 2, 10, 0, 0}, {2026, 4, 2, 10, 30, 0}, march20,
         {2026, 2, 4, 10, 0, 0}, {2026, 2, 4, 10, 30, 0}},
        {"start after the last time played", {2026, 3, 21, 9, 0, 0}, {2026, 3, 21, 9, 30, 0}, march20,
         {2026, 3, 21, 9, 0, 0}, {2026, 3, 21, 9, 30, 0}},  // day 21: nothing to swap
        {"start after the last time played, day 12", {2026, 2, 12, 9, 0, 0}, {2026, 5, 12, 9, 0, 0},
         DateTime{2026, 2, 1}, {2026, 12, 2, 9, 0, 0}, {2026, 12, 5, 9, 0, 0}},
    };
    for (const Case& c : cases) {
        DateTime start = c.start;
        DateTime end = c.end;
        // The end comes before the start in this call, and both are changed in place, which is why
        // the case's dates are copied first.
        PlayerDataManager::TryFixDate(end, start, c.lastTime, 60);
        EXPECT_EQ(start, c.expectedStart) << c.name;
        EXPECT_EQ(end, c.expectedEnd) << c.name;
    }
}

TEST_F(PlayerDataManagerTest, OldLastTimeIsRepairedOnceAndNeverLiesAhead) {
    struct Case {
        const char* stored;
        int nowMonth, nowDay;
        DateTime expected;
    };
    // Slash text is taken day first unless that date still lies ahead. 03/05 is therefore 5 March
    // when seen in April, but 3 May when seen in June, and then its time of day is lost. In 03/25
    // the 25 can only be a day, and 14:20 is cut back to the clock's noon.
    const Case cases[] = {
        {"03/05/2026 14:20:00", 4, 10, {2026, 3, 5, 14, 20, 0}},  // 3 May is not yet past
        {"03/05/2026 14:20:00", 6, 10, {2026, 5, 3}},             // 3 May, midnight
        {"03/25/2026 14:20:00", 3, 25, {2026, 3, 25, 12, 0, 0}},  // later than now: now
        {"2027-01-01T00:00:00.0000000", 3, 25, {2027, 1, 1}},     // round-trip text stays
    };
    for (const Case& c : cases) {
        SetNow(2026, c.nowMonth, c.nowDay);
        SavedData::SetString("LastTime", c.stored);
        // LastTime is read while the manager is built, so the old one is dropped once the new text
        // and clock are in place.
        PlayerDataManager::ResetForTests();
        EXPECT_EQ(PlayerDataManager::Instance().LastTime(), c.expected) << c.stored;
        EXPECT_EQ(Stored("LastTime"), c.stored) << "reading writes nothing back";
    }
}

TEST_F(PlayerDataManagerTest, CooldownDatesAreRepairedAndRewrittenOncePerRun) {
    SetNow(2026, 3, 25);
    // Round-trip text is taken as it stands, which gives the repair a firm 20 March as the last
    // time played.
    SavedData::SetString("LastTime", "2026-03-20T00:00:00.0000000");
    SavedData::SetString("PortalCooldownStartTime", "03/02/2026 10:00:00");
    SavedData::SetString("PortalCooldownTime", "03/02/2026 10:30:00");
    auto& player = PlayerDataManager::Instance();
    // The 30 minutes from 2 March fit the limit, so both dates move to 3 February. They are stored
    // again as round-trip text, where day and month can't be confused.
    EXPECT_TRUE(player.LoadAndTryFixPortalCooldownTimes(3600));
    EXPECT_EQ(player.PortalCooldownStartTime(), DateTime(2026, 2, 3, 10, 0, 0));
    EXPECT_EQ(Stored("PortalCooldownStartTime"), "2026-02-03T10:00:00.0000000");
    EXPECT_EQ(Stored("PortalCooldownTime"), "2026-02-03T10:30:00.0000000");

    player.SetPortalCooldownTime(DateTime(2026, 3, 25, 13, 0, 0));
    // The store is changed behind the manager's back to show that a second call in the same run
    // reads nothing: it returns false and leaves both the 13:00 in memory and this text alone.
    SavedData::SetString("PortalCooldownTime", "03/01/2026 10:30:00");
    EXPECT_FALSE(player.LoadAndTryFixPortalCooldownTimes(3600));
    EXPECT_EQ(player.PortalCooldownTime(), DateTime(2026, 3, 25, 13, 0, 0));
    EXPECT_EQ(Stored("PortalCooldownTime"), "03/01/2026 10:30:00");

    // The washing machine's pair is its own.
    EXPECT_TRUE(player.LoadAndTryFixWashingMachineTimes(600));
    EXPECT_EQ(Stored("WashingMachineWorkEnd"), "0001-01-01T00:00:00.0000000");
}

}  // namespace
}  // namespace data_layer_test
