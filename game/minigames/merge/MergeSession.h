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
#include "game/framework/data/RewardsData.h"

// The guided steps of the tutorial level, in the order they come.
enum class TutorialStates : int { FirstHatch = 0, FirstMerge = 1, ObstacleSpawned = 2, ObstacleDestroyed = 3, PowerUpSpawned = 4 };

template <>
struct EnumNames<TutorialStates> {
    static constexpr std::array<std::pair<TutorialStates, std::string_view>, 5> entries{
        {{TutorialStates::FirstHatch, "FirstHatch"},
         {TutorialStates::FirstMerge, "FirstMerge"},
         {TutorialStates::ObstacleSpawned, "ObstacleSpawned"},
         {TutorialStates::ObstacleDestroyed, "ObstacleDestroyed"},
         {TutorialStates::PowerUpSpawned, "PowerUpSpawned"}}};
};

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
    static constexpr float SHOW_POWER_UP_BUTTON_DELAY = 60.0f;
    static constexpr float ACTIVATE_POWER_UP_DELAY = 0.1f;

    MergeSession(MergeGameData data, MergeRewards rewards) : data_(std::move(data)), rewards_(std::move(rewards)) {}

    // --- set-up -------------------------------------------------------------------------
    void Create(int savedLevel);
    // The board's events are bound here; the first egg goes on the first platform.
    engine::Vector3 Begin(MergeBoard::Settings settings);
    float CameraSize(float aspect, float currentSize) const { return MergeRules::CameraSize(aspect, currentSize, IsTutorialEnabled()); }

    // --- play ---------------------------------------------------------------------------
    void Advance(float dt);
    void UpdateGameState();
    // The tutorial level's update: it walks the player through a hatch, a merge, a rescue
    // from a sinking platform and a power-up, then plays on like a normal level.
    void UpdateTutorialSequence();
    int GetNextAnimalIndex(int maxLevel) const;
    engine::Vector3 SpawnNewEgg(bool increaseCamHeight);
    void UpdateCurrentStepsCount(int level, PowerUpTypes type, bool countsForBonus, engine::Vector3 position);
    void OnObstacleBreakOrCoinsGain(int coins, engine::Vector3 position);
    void IncreaseCameraHeight(int collapsingOccupied);
    // The continue after creatures were lost: they come back in the order they fell.
    void Continue();
    // Each lost creature stands again on a free platform, in the order it was lost.
    void SpawnLostAnimals();
    // A tap on the gift box (counts once it has landed) or time passing opens the win popup.
    void TapGiftBox();

    // --- the rewarded power-up ----------------------------------------------------------
    // A minute after a board change (outside the tutorial, with rewarded ads) the button
    // shows when an ad can play; a click asks for the ad, whose success raises the highest
    // creature and clears every other one into it.
    void StartPowerUpButtonTimer();
    // The button's click; false when it is ignored.
    bool TryShowPowerUpAd();
    void OnPowerUpAdFinished(bool success);
    bool IsPowerUpButtonShown() const { return powerUpButtonShown_; }
    bool IsPowerUpTimerRunning() const { return powerUpTimer_ >= 0.0f; }

    // --- the end ------------------------------------------------------------------------
    void SetLevelAsComplete();
    // Every cloth of this level's reward entry becomes the player's.
    void TryGiveClothReward() const;
    // Stores the steps as the high score when they beat it; the high score either way.
    int GetAndSaveHighscore() const;
    // Public for the debug commands: fills the progress and lets the gift box come.
    void DebugWinLevel();

    // --- state --------------------------------------------------------------------------
    MergeBoard board;
    MergeGameModes Mode() const { return currentMode_; }
    bool IsGameEndless() const { return currentMode_ == MergeGameModes::Endless; }
    bool IsTutorialEnabled() const { return currentMode_ == MergeGameModes::Tutorial; }
    // Some occupied platform has lost what stood on it (emptied or fallen).
    bool IsAnyDestroyedPlatformWithAnimal() const;
    // The only occupied platform, when its creature is of `kind`.
    bool TryGetFirstSpawnedAnimalPlatform(BabyTypes kind, int& platform) const;
    int MergeLevel() const { return mergeLevel_; }
    BabyTypes NeededToWin() const { return neededToWin_; }
    float CurrentStepsCount() const { return currentStepsCount_; }
    float TotalStepsCount() const { return totalStepsCount_; }
    const OrderedMap<BabyTypes, float>& ProgressStepsMap() const { return progressStepsMap_; }
    const std::vector<int>& LostAnimals() const { return lostAnimals_; }
    bool HasGameEnded() const { return hasGameEnded_; }
    bool HasWatchedAd() const { return hasWatchedAd_; }
    TutorialStates TutorialState() const { return tutorialState_; }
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
    // A step (or a power-up's steps) earned at a platform's spot: the bar fills to `current`.
    std::function<void(float current, engine::Vector3 position)> OnStepsEarned;
    std::function<void(int platform)> OnEggSpawned;
    // A power-up raised a creature at `position`: the rainbow crosses the sky.
    std::function<void(PowerUpTypes type, engine::Vector3 position)> OnPowerUpEffect;
    // The camera climbed one step (the background follows).
    std::function<void(int cameraHeight)> OnCameraHeight;
    // The tutorial's hand: shown on or off, a tap at a point, a drag from one point to another.
    std::function<void(bool active)> OnTutorialHints;
    std::function<void(engine::Vector3 at)> OnTapHint;
    std::function<void(engine::Vector3 from, engine::Vector3 to)> OnDragHint;
    // The power-up button shows (true) or goes (false).
    std::function<void(bool shown)> OnPowerUpButton;
    // The game behind an ad darkens (true) or clears (false) over the seconds given.
    std::function<void(bool in, float seconds)> OnFade;
    // Whether a rewarded ad can play for the power-up, and the request for one; the scene
    // sets both to the ad services (unset: no ad can play).
    std::function<bool()> canShowPowerUpAd;
    std::function<void(std::function<void(bool completed)>)> showPowerUpAd;

private:
    bool TryAddLostAnimals();
    bool TrySpawnGiftBox();
    bool TrySpawnPlatformWithPowerUp();
    int SpawnPowerUpPlatform();
    void LogTutorialStep() const;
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
    TutorialStates tutorialState_ = TutorialStates::FirstHatch;
    float powerUpTimer_ = -1.0f;       // seconds into the button's wait; -1 when none runs
    float powerUpActivation_ = -1.0f;  // seconds into the wait before the ad power-up
    bool powerUpButtonShown_ = false;
};
