/*
 * Plays the basketball scene through its rewards, wins, losses and exits, and checks the popups,
 * the stored values and the scenes loaded. Several tests change controller fields between Open()
 * and Seconds(4), so that Start finds them, then report a landing through ClearShotLanded instead
 * of flying a creature. A loss is brought about by emptying gamePlayAnimals and calling
 * CheckGameState. An exit goes through a button and then transition_->Cover(), after which the
 * recorded loads are compared.
 */
#include "tests/game/minigames_basketball/BasketballFixture.h"

#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "sdk/core/SavedData.h"

namespace basketball_test {
namespace {

using testing_support::MemoryStore;
using Wrenfield::SavedData;

// A creature scored: what its landing raises.
void ClearShotLanded(BasketballGameController& game) { game.InitNewLevel(nullptr); }

TEST_F(BasketballTest, TheCourtStartsWithThreeCreaturesAndTheFirstLevelPaysACoin) {
    BasketballGameController& game = Play();
    ASSERT_EQ(game.players.size(), 3u);
    EXPECT_EQ(game.state, BasketballGameState::Gameplay);
    EXPECT_EQ(game.cannon->State(), ToyState::Equipped) << "the first creature sits in the cannon";
    EXPECT_EQ(game.levelData.front().rewardType, RewardType::Coin);
    EXPECT_EQ(game.levelData.front().basketMovement, BasketMovement::None);
    // Trophy levels count cleared levels from one, so the entry 1 is reached by clearing
    // levelData[0]. The tests below that keep the court's own levels depend on these three values.
    EXPECT_EQ(*game.trophieLevels, (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(game.skinNames.size(), 3u);
    EXPECT_FALSE(log_.ContainsFragment(engine::LogType::Error, "Basketball"));
}

TEST_F(BasketballTest, ATrophyLevelWinsSavesTheTrophyAndHomeIsTheMainRoom) {
    TempDataManager::instance().RecentlyVisitedRoom = RoomID::Second;
    BasketballGameController& game = Open();
    *game.trophieLevels = {3, 6};
    // Start runs only now, after the trophy levels have been replaced.
    Seconds(4);
    EXPECT_EQ(game.HomeScene(), Scenes::SecondRoom) << "nothing won yet: back where the player came from";
    // The landing raises currentLevel by one: 2 becomes 3, the first entry of {3, 6}, so the
    // trophy is won and stored under its level number as trophie3owned. Level 6 must stay
    // unwritten.
    game.currentLevel = 2;
    ClearShotLanded(game);
    EXPECT_TRUE(Shown(game.winPopup));
    EXPECT_EQ(game.state, BasketballGameState::Win);
    EXPECT_EQ(MemoryStore::Text("trophie3owned"), "1");
    EXPECT_EQ(MemoryStore::Text("scrollToTrophy"), "1");
    EXPECT_EQ(PlayerDataManager::Instance().TrophieLevel(), 1);
    EXPECT_EQ(MemoryStore::Text("trophie6owned"), "<absent>");

    game.winTrophyButton->onClick.Invoke();
    game.winHomeButton->onClick.Invoke();  // a second tap in the same frame
    // Both taps come before the cover, so a second tap that got through would show as a second
    // entry in loads.
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

TEST_F(BasketballTest, AnOwnedTrophyLevelPassesWithoutEndingTheGame) {
    // Level 1 is a trophy level on the unchanged court, and without this call the same landing
    // would end the run with the win popup. With the trophy owned, currentLevel goes from 0 to 1
    // and play moves on.
    BasketballGameController::SetTrophyOwned(1, true);
    BasketballGameController& game = Play();
    ClearShotLanded(game);
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.state, BasketballGameState::LevelTransition);
    EXPECT_FALSE(Shown(game.winPopup));
}

TEST_F(BasketballTest, WithThePopItStarPendingTheStarLevelWinsWithoutATrophy) {
    PlayerDataManager::Instance().SetSpawnedPortalLockedEgg(true);
    BasketballGameController& game = Open();
    // Counted from one like the trophy levels, so 2 puts the star in levelData[1].
    game.spawnStarInBasketballLevel = 2;
    Seconds(4);
    EXPECT_EQ(game.levelData[1].rewardType, RewardType::Star);
    EXPECT_FALSE(game.endlessMode);
    ClearShotLanded(game);  // level index 0 cleared: the star level comes
    EXPECT_EQ(game.state, BasketballGameState::LevelTransition);
    Seconds(1);
    EXPECT_EQ(game.reward->Reward(), RewardType::Star);
    ClearShotLanded(game);
    EXPECT_TRUE(Shown(game.winPopup));
    EXPECT_TRUE(game.isTrophyCollected);
    // Level 1 is checked too because it is normally a trophy level: while the star is pending,
    // clearing it must neither win a trophy nor end the run.
    for (int level : {1, 2, 3, 6}) EXPECT_EQ(MemoryStore::Text(BasketballGameController::TrophyKey(level)), "<absent>");
    EXPECT_EQ(game.HomeScene(), Scenes::MainRoom);
}

TEST_F(BasketballTest, EveryTrophyWonMakesTheGameEndlessAndALossWinsWithANewBest) {
    struct Case {
        int count;
        bool win;
    };
    for (const Case c : {Case{5, true}, Case{7, false}}) {
        SCOPED_TRACE(c.count);
        // Each case needs its own store and scene; otherwise the best score and state left by the
        // first case would decide the second.
        TearDown();
        SetUp();
        PlayerDataManager::Instance().SetTrophieLevel(3);
        // The stored best decides the outcome: 5 levels beat a best of 3 and win, while 7 levels
        // against a best of 9 lose and leave the 9 untouched.
        SavedData::SetInt("BasketballHighscore", c.win ? 3 : 9);
        BasketballGameController& game = Play();
        EXPECT_TRUE(game.endlessMode);
        EXPECT_FALSE(game.progressBar->IsActive());
        EXPECT_FALSE(game.progressBar->GetGameObject().ActiveSelf());
        game.endlessLevelCount = c.count;
        // With no creature left in the queue, CheckGameState takes the run as over.
        game.gamePlayAnimals.clear();
        game.CheckGameState();
        if (c.win) {
            EXPECT_TRUE(Shown(game.winPopup));
            EXPECT_EQ(MemoryStore::Text("BasketballHighscore"), "5");
        } else {
            // Rewarded ads are off: the continue is offered for coins.
            EXPECT_TRUE(Shown(game.watchAdPopup));
            EXPECT_EQ(game.state, BasketballGameState::Lose);
            EXPECT_EQ(MemoryStore::Text("BasketballHighscore"), "9");
        }
    }
}

TEST_F(BasketballTest, WithoutRewardedAdsCoinsAreMultipliedAndTheTrophyBonusIsAGiftSavedAtOnce) {
    PlayerDataManager::Instance().SetCoins(100);
    // The waiting gift of 30 is what the trophy bonus joins: 30 + 40 gives the 70 looked for in
    // GiftList. Without a waiting gift the bonus goes to CollectedRewardCoins, as the next test
    // shows.
    GiftsDataManager::instance().AddOrIncreaseCoinsGift(30, true);  // a Coins gift waits in the room
    GiftsDataManager::instance().SaveGifts();
    BasketballGameController& game = Open();
    game.basketballNoAdsCoinsMultiplier = 2.5f;
    game.basketballTrophyObtainBonusCoins = 40;
    Seconds(4);
    EXPECT_EQ(game.levelData[0].coinValue, 12) << "5 x 2.5, truncated";
    // The coin is taken before the landing, as in a real shot, so the 12 coins reach the purse
    // (100 + 12 = 112) and the earned count, while the bonus of 40 stays out of both.
    game.TakeLevelReward(game.reward->GetTransform().Position());
    ClearShotLanded(game);
    Seconds(1);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 112);
    EXPECT_TRUE(Shown(game.winPopup));
    EXPECT_EQ(AnalyticsTrackerPersistentData::Count("CoinsEarned", "Basketball"), 12);
    EXPECT_NE(MemoryStore::Json("GiftList").find("\"coinAmount\":70"), std::string::npos) << MemoryStore::Json("GiftList");
    // The gift list is read both before and after the quit, to show that the saving did not wait
    // for it.
    store_->Quit();
    EXPECT_NE(MemoryStore::Json("GiftList").find("\"coinAmount\":70"), std::string::npos) << "kept over a quit";
}

TEST_F(BasketballTest, AFirstTrophyWithNoGiftPendingParksItsBonus) {
    BasketballGameController& game = Open();
    game.basketballTrophyObtainBonusCoins = 40;
    Seconds(4);
    ClearShotLanded(game);
    EXPECT_EQ(MemoryStore::Text("CollectedRewardCoins"), "40");
}

TEST_F(BasketballTest, AContinueBoughtWithCoinsDoesNotLowerTheCoinsCollected) {
    PlayerDataManager::Instance().SetCoins(100);
    BasketballGameController& game = Open();
    game.rewindCost = 20;
    // The popup is given its price here, separately from rewindCost, so both must be set to 20 for
    // the sum below to hold.
    game.watchAdPopup->Initialize([&](bool ok) { game.OnFinishAd(ok); }, 20);
    Seconds(4);
    const int paid = game.levelData[0].coinValue;
    game.TakeLevelReward(game.reward->GetTransform().Position());
    game.gamePlayAnimals.clear();
    game.CheckGameState();
    ASSERT_TRUE(Shown(game.watchAdPopup));
    game.watchAdPopup->OnCoinsClick();  // pays rewindCost, play goes on
    Seconds(4);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100 + paid - 20);
    EXPECT_EQ(game.gamePlayAnimals.size(), 3u);
    // A second loss after the continue. The popup is hidden by hand and GameLost called directly,
    // so the result must report the full coin value collected, not that value less the 20 paid.
    game.gamePlayAnimals.clear();
    game.watchAdPopup->GetGameObject().SetActive(false);
    game.GameLost();
    EXPECT_EQ(game.CreateRewardData().coinsCollected, paid);
    EXPECT_TRUE(Shown(game.losePopup));
}

TEST_F(BasketballTest, NoOwnedAdultGivesTheFirstKindsAndThreeDistinctSkins) {
    BasketballGameController& game = Play();
    EXPECT_EQ(game.availableSkins, (std::vector<BabyTypes>{BabyTypes::strawberry, BabyTypes::scientist, BabyTypes::pirate}));
    std::vector<BabyTypes> kinds;
    for (const auto& player : game.players) kinds.push_back(player->animalType);
    // The creatures may have taken the kinds in any order, so they are sorted first. The
    // comparison therefore needs availableSkins to stand in ascending enum order.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, game.availableSkins) << "each court creature wears one of the three kinds";
}

TEST_F(BasketballTest, HomeDuringPlayGoesBackToTheRoomItCameFromAndForgetsTheTeamSkins) {
    BasketballGameController& game = Play();
    // The skins are checked as present first; otherwise the check after leaving would pass even if
    // they had never been set.
    for (const auto& player : game.players) EXPECT_TRUE(AnimalSkinsManager::instance().GetCustomSkin(player->animalType));
    game.homeButton->onClick.Invoke();
    EXPECT_EQ(game.state, BasketballGameState::Exit);
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
    for (const auto& player : game.players) {
        EXPECT_FALSE(AnimalSkinsManager::instance().GetCustomSkin(player->animalType)) << EnumName(player->animalType);
    }
}

TEST_F(BasketballTest, BadCourtDataIsLoggedAndHomeStillLeaves) {
    BasketballGameController& game = Open();
    // Two faults at once, both made before Start: no levels, and one waiting spot for three
    // players. Each must be logged, and the home button must still load exactly one scene.
    game.levelData.clear();
    game.waitingSpots.resize(1);
    Seconds(4);
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "the scene has no levels"));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "only 1 waiting spots for 3 players"));
    EXPECT_TRUE(Shown(game.winPopup)) << "no level to play: the game ends at once";
    game.winHomeButton->onClick.Invoke();
    transition_->Cover();
    EXPECT_EQ(transition_->loads.size(), 1u);
}

}  // namespace
}  // namespace basketball_test
