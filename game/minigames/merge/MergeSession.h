// MergeSession: one visit of the merge game without its pictures: the mode from the saved
// level, the progress steps, the next egg, the game-state update after every board change,
// lost creatures and the continue, the gift box, level completion and the high score.
//
//   MergeSession session(data, rewards);
//   session.Create(MergeDataManager::MergeGameLevel());
//   session.Begin(boardSettings);       // the first egg on the first platform
//   session.board.Tap(0);               // the board reports back through the session
//   session.Advance(dt);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/minigames/merge/MergeBoard.h"
#include "game/minigames/merge/MergeRules.h"
#include "game/world/rooms/RewardsData.h"

struct MergeRewards {
    int rewindCost = 0;
    int mergeFinishBonusCoins = 0;
    float mergeNoAdsCoinsMultiplier = 0.0f;
    std::vector<ClothPackReward> clothRewards;
};

class MergeSession {
public:
    static constexpr float GIFT_TAP_DELAY = 3.15f;    // the box has landed
    static constexpr float GIFT_POPUP_DELAY = 3.65f;  // the figure has landed

    MergeSession(MergeGameData data, MergeRewards rewards) : data_(std::move(data)), rewards_(std::move(rewards)) {}

    // --- set-up -------------------------------------------------------------------------
    void Create(int savedLevel);
    // The board's events are bound here; the first egg goes on the first platform.
    engine::Vector3 Begin(MergeBoard::Settings settings);
    float CameraSize(float aspect, float currentSize) const { return MergeRules::CameraSize(aspect, currentSize, IsTutorialEnabled()); }

    // --- play ---------------------------------------------------------------------------
    void Advance(float dt);
    void UpdateGameState();
    int GetNextAnimalIndex(int maxLevel) const;
    engine::Vector3 SpawnNewEgg(bool increaseCamHeight);
    void UpdateCurrentStepsCount(int level, PowerUpTypes type, bool countsForBonus, engine::Vector3 position);
    void OnObstacleBreakOrCoinsGain(int coins, engine::Vector3 position);
    void IncreaseCameraHeight(int collapsingOccupied);
    // The continue after creatures were lost: they come back in the order they fell.
    void Continue();
    // A tap on the gift box (counts once it has landed) or time passing opens the win popup.
    void TapGiftBox();

    // --- the end ------------------------------------------------------------------------
    void SetLevelAsComplete();
    // Every cloth of this level's reward entry becomes the player's.
    void UnlockLevelClothes() const;
    // Stores the steps as the high score when they beat it.
    void SaveHighscore() const;
    // Public for the debug commands: fills the progress and lets the gift box come.
    void DebugWinLevel();

    // --- state --------------------------------------------------------------------------
    MergeBoard board;
    MergeGameModes Mode() const { return currentMode_; }
    bool IsGameEndless() const { return currentMode_ == MergeGameModes::Endless; }
    bool IsTutorialEnabled() const { return currentMode_ == MergeGameModes::Tutorial; }
    int MergeLevel() const { return mergeLevel_; }
    BabyTypes NeededToWin() const { return neededToWin_; }
    float CurrentStepsCount() const { return currentStepsCount_; }
    float TotalStepsCount() const { return totalStepsCount_; }
    const OrderedMap<BabyTypes, float>& ProgressStepsMap() const { return progressStepsMap_; }
    const std::vector<int>& LostAnimals() const { return lostAnimals_; }
    bool HasGameEnded() const { return hasGameEnded_; }
    int CollectedCoins() const { return collectedCoins_; }
    int CameraHeight() const { return cameraHeight_; }
    int GiftPlatform() const { return giftPlatform_; }
    bool WinPopupOpened() const { return winPopupOpened_; }
    const MergeGameData& Data() const { return data_; }
    void SetCurrentStepsCount(float steps) { currentStepsCount_ = steps; }

    // Hooks for the scene's pictures.
    std::function<void(const std::vector<int>& lostLevels)> OnContinueOffer;
    std::function<void(int platform)> OnGiftBox;
    std::function<void()> OnWinPopup;
    std::function<void(int coins, engine::Vector3 position)> OnCoins;
    std::function<void(float current, float total)> OnProgress;
    std::function<void(int platform)> OnEggSpawned;

private:
    bool TryAddLostAnimals();
    bool TrySpawnGiftBox();
    bool TrySpawnPlatformWithPowerUp();
    void OpenWinPopup();

    MergeGameData data_;
    MergeRewards rewards_;
    int mergeLevel_ = 0;
    MergeLevelData mergeLevelData_;
    MergeGameModes currentMode_ = MergeGameModes::Normal;
    BabyTypes neededToWin_ = BabyTypes::None;
    int neededToWinIndex_ = 0;
    int requiredMergeBonus_ = 0;
    int mergeBonusCount_ = 0;
    float spawnedTypeModifier_ = 2.0f;
    int cameraHeight_ = 0;
    int collectedCoins_ = 0;
    float currentStepsCount_ = 0.0f;
    float totalStepsCount_ = 0.0f;
    OrderedMap<BabyTypes, float> progressStepsMap_;
    std::vector<int> lostAnimals_;
    bool hasGameEnded_ = false;
    bool hasWatchedAd_ = false;
    int giftPlatform_ = -1;
    float giftTime_ = -1.0f;
    bool winPopupOpened_ = false;
};
