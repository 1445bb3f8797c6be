// A merge visit without pictures: the mode from the saved level, completion and what it
// saves, the gift box's popup timing, lost creatures and the continue, coins and the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/PlayerDataManager.h"
#include "game/framework/MergeDataManager.h"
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
    void Start(int savedLevel, MergeGameData data = Data()) {
        MergeDataManager::SetMergeGameLevel(savedLevel);
        session = std::make_unique<MergeSession>(std::move(data), Rewards());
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
    session->UpdateTutorialSequence();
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
    session->GetAndSaveHighscore();
    EXPECT_EQ(store.Text("MergesHighscores"), "13");
    session->SetCurrentStepsCount(4.0f);
    session->GetAndSaveHighscore();
    EXPECT_EQ(store.Text("MergesHighscores"), "13");
}

TEST_F(MergeSessionTest, PowerUpSteps) {
    Start(2);  // goal farmer: steps 1, 2, 4, 8
    session->UpdateCurrentStepsCount(2, PowerUpTypes::Basic, false, {});
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 4.0f);
    session->UpdateCurrentStepsCount(2, PowerUpTypes::AdLocked, false, {});
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 7.0f);
}

// The tutorial level from its first egg to its gift box: the order puts the moon right after
// the scientist and the goal after the moon, so every guided step comes.
TEST_F(MergeSessionTest, TheTutorialGuidesEveryStep) {
    MergeGameData data = Data();
    data.animalsMergeOrder = {B::strawberry, B::scientist, B::moon, B::pirate, B::farmer};
    data.levelsData[0] = {B::pirate, 3, 2.0f, 0};  // loops 0: a sinking platform shakes until it is left
    std::vector<std::string> hints;
    auto at = [](engine::Vector3 v) { return std::to_string(static_cast<int>(std::lround(v.x * 10))); };
    MergeDataManager::SetMergeGameLevel(0);
    session = std::make_unique<MergeSession>(std::move(data), Rewards());
    session->Create(0);
    session->OnTutorialHints = [&](bool on) { hints.push_back(on ? "on" : "off"); };
    session->OnTapHint = [&](engine::Vector3 p) { hints.push_back("tap " + at(p)); };
    session->OnDragHint = [&](engine::Vector3 a, engine::Vector3 b) { hints.push_back("drag " + at(a) + ">" + at(b)); };
    session->OnWinPopup = [this] { ++winPopups; };
    session->Begin(Board());
    auto& board = session->board;
    auto& platforms = board.Platforms();
    EXPECT_EQ(hints, (std::vector<std::string>{"on", "tap 0"}));

    // The first hatch brings a second egg; the first creature can no longer be dragged.
    Hatch(0);
    ASSERT_EQ(board.PlatformsWithAnimal().size(), 2u);
    const int second = board.PlatformsWithAnimal()[1];
    EXPECT_EQ(session->TutorialState(), TutorialStates::FirstMerge);
    EXPECT_FALSE(platforms[0].draggable);
    EXPECT_EQ(hints.back(), "tap " + at(board.Spot(second)));
    Hatch(second);
    EXPECT_EQ(hints.back(), "drag " + at(board.Spot(second)) + ">" + at(board.Spot(0)));
    EXPECT_FALSE(board.DropCreature(0, second));  // not the frozen one
    ASSERT_TRUE(board.DropCreature(second, 0));

    // The lone scientist's platform sinks, an obstacle platform flies in, and nothing else may
    // take the scientist; no egg comes while it shakes, however long.
    EXPECT_EQ(session->TutorialState(), TutorialStates::ObstacleSpawned);
    EXPECT_TRUE(platforms[0].collapsing);
    EXPECT_TRUE(platforms[0].draggable);
    int obstacle = -1;
    for (int i = 0; i < static_cast<int>(platforms.size()); ++i) {
        if (platforms[i].state == PlatformState::Blocked) obstacle = i;
    }
    ASSERT_GE(obstacle, 0);
    EXPECT_EQ(hints.back(), "tap " + at(board.Spot(obstacle)));
    session->Advance(30.0f);
    EXPECT_TRUE(platforms[0].collapsing);
    EXPECT_FALSE(platforms[0].falling);
    EXPECT_EQ(board.PlatformsWithAnimal(), std::vector<int>{0});
    for (int i : board.SpawnedPlatforms()) {
        if (platforms[i].state == PlatformState::Empty) {
            EXPECT_FALSE(platforms[i].colliderOn) << "platform " << i;
        }
    }

    // Broken, the obstacle's platform takes the scientist: the hand shows the way, and the
    // move brings eggs again.
    while (platforms[obstacle].state == PlatformState::Blocked) board.Tap(obstacle);
    EXPECT_EQ(hints.back(), "drag " + at(board.Spot(0)) + ">" + at(board.Spot(obstacle)));
    ASSERT_TRUE(board.DropCreature(0, obstacle));
    EXPECT_EQ(session->TutorialState(), TutorialStates::ObstacleDestroyed);
    ASSERT_EQ(board.PlatformsWithAnimal().size(), 2u);

    // Two more strawberries make a second scientist, the two scientists a lone moon: a
    // power-up platform flies in and the hand points from the moon to it.
    auto newest = [&] { return board.PlatformsWithAnimal().back(); };
    Hatch(newest());
    Hatch(newest());
    const int a = board.PlatformsWithAnimal()[1];
    ASSERT_TRUE(board.DropCreature(newest(), a));
    ASSERT_TRUE(board.DropCreature(a, obstacle));
    EXPECT_EQ(platforms[obstacle].kind, B::moon);
    EXPECT_EQ(session->TutorialState(), TutorialStates::PowerUpSpawned);
    int powerUp = -1;
    for (int i : board.SpawnedPlatforms()) {
        if (platforms[i].state == PlatformState::PoweredUp) powerUp = i;
    }
    ASSERT_GE(powerUp, 0);
    EXPECT_EQ(hints.back(), "drag " + at(board.Spot(obstacle)) + ">" + at(board.Spot(powerUp)));
    EXPECT_EQ(board.PlatformsWithAnimal().size(), 1u);  // no egg beside the power-up

    // The moon on the power-up makes the goal: the gift box comes and the hints go.
    session->Advance(2.0f);
    ASSERT_TRUE(board.DropCreature(obstacle, powerUp));
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), session->TotalStepsCount());
    EXPECT_GE(session->GiftPlatform(), 0);
    EXPECT_EQ(hints.back(), "off");
    EXPECT_EQ(store.Text("MergeMinigameLevel"), "1");
}

class MergePowerUpButtonTest : public MergeSessionTest {
protected:
    void Play(int savedLevel) {
        Start(savedLevel);
        session->canShowPowerUpAd = [this] { return adCanShow; };
        session->showPowerUpAd = [this](std::function<void(bool)> done) { pending = std::move(done); };
        session->OnPowerUpButton = [this](bool shown) { button.push_back(shown); };
        Hatch(0);  // a board change starts the minute
    }
    bool adCanShow = true;
    std::function<void(bool)> pending;
    std::vector<bool> button;
};

TEST_F(MergePowerUpButtonTest, ShowsAMinuteAfterABoardChangeAndRaisesTheHighestCreature) {
    Play(2);
    session->Advance(57.0f);  // 59 s with the hatch's 2
    EXPECT_TRUE(button.empty());
    session->Advance(1.5f);
    EXPECT_EQ(button, std::vector<bool>{true});

    auto& board = session->board;
    ASSERT_TRUE(session->TryShowPowerUpAd());
    ASSERT_TRUE(pending);
    EXPECT_FALSE(session->TryShowPowerUpAd());  // one ad at a time
    pending(true);
    EXPECT_EQ(button, (std::vector<bool>{true, false}));
    EXPECT_EQ(board.Platforms()[0].kind, B::strawberry);  // a moment later, once the egg's sparkle arrives
    session->Advance(0.15f);
    EXPECT_EQ(board.Platforms()[0].kind, B::strawberry);
    EXPECT_FALSE(board.Platforms()[0].draggable);
    session->Advance(0.6f);
    EXPECT_EQ(board.Platforms()[0].kind, B::scientist);
    EXPECT_TRUE(board.Platforms()[0].draggable);
    // The egg went into it; the board's change brought the next one.
    EXPECT_EQ(board.PlatformsWithAnimal().front(), 0);
    EXPECT_EQ(board.PlatformsWithAnimal().size(), 2u);
    EXPECT_FLOAT_EQ(session->CurrentStepsCount(), 3.0f);  // strawberry 1 + scientist 2
}

TEST_F(MergePowerUpButtonTest, AFailedAdLeavesTheButtonForAnotherClick) {
    Play(1);
    session->Advance(60.0f);
    ASSERT_EQ(button, std::vector<bool>{true});
    ASSERT_TRUE(session->TryShowPowerUpAd());
    pending(false);
    EXPECT_FALSE(session->HasWatchedAd());
    EXPECT_EQ(button, std::vector<bool>{true});
    EXPECT_TRUE(session->TryShowPowerUpAd());
}

TEST_F(MergePowerUpButtonTest, NeverShowsWithoutRewardedAdsInTheTutorialOrWithoutAnAd) {
    struct Case {
        const char* name;
        bool rewarded;
        int level;
        bool adCanShow;
    };
    for (const Case& c : {Case{"no rewarded ads", false, 1, true}, Case{"tutorial", true, 0, true}, Case{"no ad to show", true, 1, false}}) {
        ads.Set(c.rewarded);
        button.clear();
        adCanShow = c.adCanShow;
        Play(c.level);
        session->Advance(200.0f);
        EXPECT_TRUE(button.empty()) << c.name;
        EXPECT_FALSE(session->TryShowPowerUpAd()) << c.name;
    }
}

}  // namespace
