// A merge visit without pictures: the mode from the saved level, completion and what it
// saves, the gift box's popup timing, lost creatures and the continue, coins and the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/PlayerDataManager.h"
#include "game/minigames/merge/MergeDataManager.h"
#include "game/minigames/merge/MergeSession.h"
#include "sdk/core/SavedData.h"
#include "tests/support/MinigameFakes.h"

namespace {

using B = BabyTypes;

MergeGameData Data() {
    MergeGameData data;
    data.animalsMergeOrder = {B::strawberry, B::scientist, B::pirate, B::farmer, B::cupid, B::butterfly, B::star, B::moon};
    data.levelsData = {{B::pirate, 3, 2.0f, 0}, {B::scientist, 3, 2.0f, 4}, {B::farmer, 3, 2.0f, 4}};
    data.endlessModeData = {B::None, 3, 2.0f, 4};
    data.maxCameraHeight = 20;
    return data;
}

MergeRewards Rewards() {
    MergeRewards rewards;
    rewards.mergeFinishBonusCoins = 30;
    rewards.mergeNoAdsCoinsMultiplier = 5.0f;
    rewards.clothRewards = {{{{ClothType::Hat, "cap"}}}, {{{ClothType::Shirt, "stripes"}, {ClothType::Shoes, "sneakers"}}}, {}};
    return rewards;
}

MergeBoard::Settings Board() {
    MergeBoard::Settings settings;
    for (float x : {0.0f, 3.0f, -3.0f, 6.0f, -6.0f}) {
        MergePlatformSlot slot;
        slot.x = x;
        slot.initialYPosition = -1.0f;
        settings.platforms.push_back(slot);
    }
    settings.colors = {PlatformColor{}};
    return settings;
}

class MergeSessionTest : public ::testing::Test {
protected:
    void Start(int savedLevel) {
        MergeDataManager::SetMergeGameLevel(savedLevel);
        session = std::make_unique<MergeSession>(Data(), Rewards());
        session->Create(MergeDataManager::MergeGameLevel());
        session->OnWinPopup = [this] { ++winPopups; };
        session->OnContinueOffer = [this](const std::vector<int>& lost) { offers.push_back(lost); };
        session->Begin(Board());
    }
    void Hatch(int platform) {
        for (int i = 0; i < 5; ++i) session->board.Tap(platform);
        session->Advance(2.0f);
    }
    // Plays saved level 1 to its win: two eggs and one merge.
    void WinLevelOne() {
        Start(1);
        Hatch(0);
        ASSERT_EQ(session->board.PlatformsWithAnimal().size(), 2u);
        const int second = session->board.PlatformsWithAnimal()[1];
        Hatch(second);
        ASSERT_TRUE(session->board.DropCreature(second, 0));
    }

    testing_support::MemoryStore store;
    testing_support::RewardedAdsSwitch ads{true};
    std::unique_ptr<MergeSession> session;
    int winPopups = 0;
    std::vector<std::vector<int>> offers;
};

TEST_F(MergeSessionTest, ModeFromTheSavedLevel) {
    Start(0);
    EXPECT_EQ(session->Mode(), MergeGameModes::Tutorial);
    EXPECT_FLOAT_EQ(session->CameraSize(1.65f, 7.0f), 5.3f);
    Start(1);
    EXPECT_EQ(session->Mode(), MergeGameModes::Normal);
    EXPECT_FLOAT_EQ(session->TotalStepsCount(), 3.0f);
    Start(3);
    EXPECT_EQ(session->Mode(), MergeGameModes::Endless);
    EXPECT_EQ(session->NeededToWin(), B::moon);
}

TEST_F(MergeSessionTest, WinningSavesTheNextLevelAndTheSecondRoomGift) {
    WinLevelOne();
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 3.0f);
    EXPECT_TRUE(session->HasGameEnded());
    EXPECT_EQ(session->GiftPlatform(), 0);
    EXPECT_EQ(store.Text("MergeMinigameLevel"), "2");
    const std::string gifts = store.Json("GiftList");
    EXPECT_NE(gifts.find("\"giftIndex\":1"), std::string::npos) << gifts;
    EXPECT_NE(gifts.find("\"scene\":1"), std::string::npos) << gifts;
    // With rewarded ads available there is no coins gift.
    EXPECT_EQ(gifts.find("\"coinAmount\":30"), std::string::npos) << gifts;
    // A board change after the win spawns nothing more.
    const std::size_t shown = session->board.SpawnedPlatforms().size();
    session->UpdateGameState();
    EXPECT_EQ(session->board.SpawnedPlatforms().size(), shown);
}

TEST_F(MergeSessionTest, TheLastLevelTurnsLaterVisitsEndlessAndEndlessSavesNothing) {
    Start(2);
    session->DebugWinLevel();
    EXPECT_EQ(store.Text("MergeMinigameLevel"), "3");
    Start(3);
    session->DebugWinLevel();
    EXPECT_FALSE(session->HasGameEnded());
    EXPECT_EQ(session->GiftPlatform(), -1);
    EXPECT_EQ(store.Text("MergeMinigameLevel"), "3");
}

TEST_F(MergeSessionTest, WithoutRewardedAdsTheWinAddsTheBonusCoinsGift) {
    ads.Set(false);
    WinLevelOne();
    // The coins gift is held back with the collected reward coins until it can show.
    EXPECT_EQ(store.Text("CollectedRewardCoins"), "30");
}

TEST_F(MergeSessionTest, WinPopupOpensOnceAfterTheGiftLandsAndUnlocksTheClothes) {
    WinLevelOne();
    session->TapGiftBox();  // still falling
    session->Advance(3.0f);
    session->TapGiftBox();
    EXPECT_EQ(winPopups, 0);
    session->Advance(0.2f);  // 3.2 s: landed
    session->TapGiftBox();
    EXPECT_EQ(winPopups, 1);
    session->Advance(1.0f);
    session->TapGiftBox();
    EXPECT_EQ(winPopups, 1);
    EXPECT_TRUE(PlayerDataManager::Instance().IsClothUnlocked(ClothType::Shirt, "stripes"));
    EXPECT_TRUE(PlayerDataManager::Instance().IsClothUnlocked(ClothType::Shoes, "sneakers"));
    EXPECT_FALSE(PlayerDataManager::Instance().IsClothUnlocked(ClothType::Hat, "cap"));
}

TEST_F(MergeSessionTest, WinPopupOpensByItselfAfterTheFigureLands) {
    WinLevelOne();
    session->Advance(3.6f);
    EXPECT_EQ(winPopups, 0);
    session->Advance(0.1f);
    EXPECT_EQ(winPopups, 1);
}

TEST_F(MergeSessionTest, LostCreaturesComeBackInOrderOnContinue) {
    Start(1);
    auto& board = session->board;
    // Two creatures of levels 2 and 5 on platforms that fall.
    Hatch(0);
    const int second = board.PlatformsWithAnimal()[1];
    Hatch(second);
    ASSERT_EQ(board.PlatformsWithAnimal().size(), 2u);
    board.Platforms()[0].kind = B::pirate;
    board.Platforms()[0].mergeLevel = 2;
    board.Platforms()[second].kind = B::butterfly;
    board.Platforms()[second].mergeLevel = 5;
    board.Platforms()[0].state = PlatformState::Destroyed;
    board.Platforms()[second].state = PlatformState::Destroyed;
    session->UpdateGameState();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0], (std::vector<int>{2, 5}));
    EXPECT_TRUE(session->HasGameEnded());
    EXPECT_TRUE(board.PlatformsWithAnimal().empty());

    session->Continue();
    EXPECT_FALSE(session->HasGameEnded());
    std::vector<B> back;
    for (int i : board.PlatformsWithAnimal()) back.push_back(board.Platforms()[i].kind);
    // Both back in the order they fell, then the next egg (nothing to merge).
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], B::pirate);
    EXPECT_EQ(back[1], B::butterfly);
}

TEST_F(MergeSessionTest, TheTutorialForgetsAFallenCreature) {
    Start(0);
    Hatch(0);
    session->board.Platforms()[0].state = PlatformState::Destroyed;
    session->UpdateGameState();
    EXPECT_TRUE(offers.empty());
    EXPECT_FALSE(session->HasGameEnded());
    EXPECT_TRUE(session->LostAnimals().empty());
}

TEST_F(MergeSessionTest, CoinsAndTheHighscore) {
    ads.Set(false);
    Start(1);
    std::vector<int> paid;
    session->OnCoins = [&](int coins, engine::Vector3) { paid.push_back(coins); };
    session->OnObstacleBreakOrCoinsGain(1, {});
    session->OnObstacleBreakOrCoinsGain(2, {});
    session->OnObstacleBreakOrCoinsGain(7, {});
    EXPECT_EQ(paid, (std::vector<int>{5, 5, 7}));
    EXPECT_EQ(session->CollectedCoins(), 17);

    MergeDataManager::SetMergesHighscore(10);
    session->SetCurrentStepsCount(13.0f);
    session->SaveHighscore();
    EXPECT_EQ(store.Text("MergesHighscores"), "13");
    session->SetCurrentStepsCount(4.0f);
    session->SaveHighscore();
    EXPECT_EQ(store.Text("MergesHighscores"), "13");
}

TEST_F(MergeSessionTest, PowerUpSteps) {
    Start(2);  // goal farmer: steps 1, 2, 4, 8
    session->UpdateCurrentStepsCount(2, PowerUpTypes::Basic, false, {});
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 4.0f);
    session->UpdateCurrentStepsCount(2, PowerUpTypes::AdLocked, false, {});
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 7.0f);
}

}  // namespace
