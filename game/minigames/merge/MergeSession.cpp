/*
 * Runs one merge game's rules between the board, which owns platforms and creatures, and the
 * screen, which listens through callbacks. Create picks level, mode and goal, Begin then wires the
 * board and places the first egg, and Advance drives the board and the delays on each step. Board
 * events come back here to count steps and to decide what follows: a merge hint, a new egg, a
 * power-up, the gift box or the offer to continue. The flag for the ended game, the list of lost
 * creatures and the count of bonus merges are shared by nearly all of these paths.
 */
#include "game/minigames/merge/MergeSession.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/GameLists.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/MergeDataManager.h"
#include "sdk/ads/AdServices.h"

// Turns the saved level into a mode, a goal kind and the number of steps to win. With 10 levels, 0
// is the tutorial, 1 to 9 are normal, and 10 or more is endless, as is a negative value.
void MergeSession::Create(int savedLevel) {
    mergeLevel_ = savedLevel;
    const int levels = static_cast<int>(data_.levelsData.size());
    if (savedLevel >= 0 && savedLevel < levels) {
        mergeLevelData_ = data_.levelsData[static_cast<std::size_t>(savedLevel)];
        neededToWin_ = mergeLevelData_.animalType;
        requiredMergeBonus_ = mergeLevelData_.MergeComboCount();
        spawnedTypeModifier_ = mergeLevelData_.NextSpawnedTypeModifier();
        currentMode_ = savedLevel < 1 ? MergeGameModes::Tutorial : MergeGameModes::Normal;
    } else {
        // A saved level past the list (or a broken negative one) plays on endlessly.
        currentMode_ = MergeGameModes::Endless;
        mergeLevelData_ = data_.endlessModeData;
        // Endless play aims at the last kind of the order. An empty order gives None, whose index
        // is then looked up as -1.
        neededToWin_ = data_.animalsMergeOrder.empty() ? BabyTypes::None : data_.animalsMergeOrder.back();
        requiredMergeBonus_ = data_.endlessModeData.MergeComboCount();
        spawnedTypeModifier_ = data_.endlessModeData.NextSpawnedTypeModifier();
    }
    // Needs the goal chosen above in either branch. The step total and the steps per kind both
    // depend on this index.
    neededToWinIndex_ = data_.AnimalsOrderIndexOf(neededToWin_);
    const MergeSteps steps = MergeRules::TotalSteps(data_.animalsMergeOrder, neededToWinIndex_, spawnedTypeModifier_);
    totalStepsCount_ = steps.total;
    progressStepsMap_ = steps.perKind;
}

// Starts play after Create. The settings arrive with the layout's values, and the fields set here
// come from the chosen level. The merge order must hold at least one kind, because its first is
// placed at once. Returns the first egg's spot.
engine::Vector3 MergeSession::Begin(MergeBoard::Settings settings) {
    settings.order = data_.animalsMergeOrder;
    settings.neededToWin = neededToWin_;
    settings.endless = IsGameEndless();
    settings.collapsingPlatformLoops = mergeLevelData_.CollapsingPlatformLoopCount();
    settings.maxCameraHeight = data_.maxCameraHeight;
    board.Init(std::move(settings));
    // The callbacks are set before the first platform is spawned, so events raised by the spawning
    // already arrive. They capture this, so the session has to stay at one address while the board
    // lives.
    board.OnGameStateUpdate = [this] {
        if (IsTutorialEnabled()) UpdateTutorialSequence();
        else UpdateGameState();
    };
    board.OnCoinsCollect = [this](int coins, engine::Vector3 at) { OnObstacleBreakOrCoinsGain(coins, at); };
    board.OnMergeLevelIncrease = [this](int level, PowerUpTypes type, bool bonus, engine::Vector3 at) {
        UpdateCurrentStepsCount(level, type, bonus, at);
    };
    board.OnCameraHeightIncrease = [this](int collapsing) { IncreaseCameraHeight(collapsing); };
    if (OnProgress) OnProgress(currentStepsCount_, totalStepsCount_);
    if (IsTutorialEnabled() && OnTutorialHints) OnTutorialHints(true);
    const engine::Vector3 spot = board.SpawnFirstPlatform(data_.animalsMergeOrder.front());
    if (OnEggSpawned) OnEggSpawned(0);
    if (IsTutorialEnabled() && OnTapHint) OnTapHint(spot);
    return spot;
}

// Each timer is off below zero and running from zero on, so setting one to 0 starts it and -1
// stops it. The board moves first, and a timer started by one of its events gets this step's time
// as well.
void MergeSession::Advance(float dt) {
    board.Advance(dt);
    if (powerUpTimer_ >= 0.0f) {
        powerUpTimer_ += dt;
        if (powerUpTimer_ >= SHOW_POWER_UP_BUTTON_DELAY) {
            powerUpTimer_ = -1.0f;
            // If no ad can be shown at this moment the timer just ends. The next game update
            // starts a new wait.
            if (!hasGameEnded_ && canShowPowerUpAd && canShowPowerUpAd()) {
                powerUpButtonShown_ = true;
                if (OnPowerUpButton) OnPowerUpButton(true);
            }
        }
    }
    if (powerUpActivation_ >= 0.0f) {
        powerUpActivation_ += dt;
        if (powerUpActivation_ >= ACTIVATE_POWER_UP_DELAY) {
            powerUpActivation_ = -1.0f;
            // Cleared before the board acts, so merges it reports from here on start a fresh
            // count.
            mergeBonusCount_ = 0;
            board.ActivateAdLockedPowerUp();
        }
    }
    if (giftTime_ >= 0.0f && !winPopupOpened_) {
        giftTime_ += dt;
        if (giftTime_ >= GIFT_POPUP_DELAY) OpenWinPopup();
    }
}

// A tap opens the gift early, but not before GIFT_TAP_DELAY. If nobody taps, Advance opens it
// after GIFT_POPUP_DELAY.
void MergeSession::TapGiftBox() {
    if (giftTime_ >= GIFT_TAP_DELAY) OpenWinPopup();
}

// Reached from both the tap and the timer. The flag lets the first one through, so the clothes are
// given and the popup is announced once.
void MergeSession::OpenWinPopup() {
    if (winPopupOpened_) return;
    winPopupOpened_ = true;
    TryGiveClothReward();
    if (OnWinPopup) OnWinPopup();
}

// Finds the lowest level among occupied platforms and leaves the choice to MergeRules. Levels 3
// and 2 give 2, but an egg beside them gives 0. With nothing occupied the value stays empty.
int MergeSession::GetNextAnimalIndex(int maxLevel) const {
    std::optional<int> lowest;
    for (int i : board.PlatformsWithAnimal()) {
        const MergePlatformSlot& p = board.Platforms()[static_cast<std::size_t>(i)];
        const int level = p.HasEgg() ? 0 : p.mergeLevel;
        lowest = lowest ? std::min(*lowest, level) : level;
    }
    return MergeRules::NextAnimalIndex(spawnedTypeModifier_, neededToWinIndex_, static_cast<int>(data_.animalsMergeOrder.size()),
                                       maxLevel, lowest);
}

// Decides what happens after a board change, in a fixed order: win, loss, merge hint, new object.
// The win comes first, so a creature that falls in the same update as the last needed step does
// not cost the game.
void MergeSession::UpdateGameState() {
    if (TrySpawnGiftBox() || hasGameEnded_) return;
    if (TryAddLostAnimals()) {
        if (IsTutorialEnabled()) {
            // The tutorial has no continue: a fallen creature is just gone.
            lostAnimals_.clear();
        } else {
            // Set before the board destroys platforms, so an update raised by that work stops at
            // the test on top.
            hasGameEnded_ = true;
            // Creatures still on collapsing platforms join those that already fell, so Continue
            // brings all of them back.
            for (int level : board.DestroyCollapsingPlatforms()) lostAnimals_.push_back(level);
            board.ClearBlockedPlatforms();
            if (OnContinueOffer) OnContinueOffer(lostAnimals_);
            return;
        }
    }
    const bool merge = board.TryShowMergeHints();
    // A new egg comes only when the player has nothing else to do. The last test spawns a power-up
    // platform as a side effect, so it has to stay last.
    if (!merge && !board.IsEggSpawnedOrAnimalCollapsing() && !board.IsPowerUpSpawned() && !TrySpawnPlatformWithPowerUp()) {
        // After a watched ad or a continue, this egg comes without a camera climb. The timer call
        // below clears the flag, so the order of the two matters.
        SpawnNewEgg(!hasWatchedAd_);
    }
    StartPowerUpButtonTimer();
}

// The tutorial's version of UpdateGameState. The states run FirstHatch, FirstMerge,
// ObstacleSpawned, ObstacleDestroyed, PowerUpSpawned; a step is taken only while no merge is
// possible, and an egg is added when nothing else is waiting.
void MergeSession::UpdateTutorialSequence() {
    if (TrySpawnGiftBox()) return;
    // A creature that falls in the tutorial is just gone: no continue, no lose popup.
    if (TryAddLostAnimals()) lostAnimals_.clear();
    const auto& platforms = board.Platforms();
    auto resting = [&](int platform) { return board.Spot(platform); };
    auto creatureSpot = [&](int platform) { return board.Spot(platform) + engine::Vector3{0.0f, MergeBoard::CREATURE_OFFSET_Y, 0.0f}; };
    auto lone = [&](BabyTypes kind) {
        int platform = -1;
        return TryGetFirstSpawnedAnimalPlatform(kind, platform) ? platform : -1;
    };
    if (board.TryShowMergeHints()) {
        // The hand points from the newer creature to the older one.
        const auto& hinted = board.AnimalsWithHint();
        if (hinted.size() >= 2 && OnDragHint) OnDragHint(creatureSpot(hinted[0]), creatureSpot(hinted[1]));
        return;
    }
    const TutorialStates before = tutorialState_;
    switch (tutorialState_) {
        case TutorialStates::ObstacleSpawned:
            board.SetEmptyPlatformsColliderEnabled(true);
            tutorialState_ = TutorialStates::ObstacleDestroyed;
            break;
        case TutorialStates::FirstMerge:
            // lone gives -1 unless the one occupied platform holds a grown creature of that kind,
            // so the step waits until all merges have led to a single scientist.
            if (const int scientist = lone(BabyTypes::scientist); scientist >= 0) {
                board.StartCollapse(scientist);
                const int obstacle = board.SpawnPlatformWithObstacle();
                // Empty platforms are closed to touches here and opened again by the
                // ObstacleSpawned case on a later update.
                board.SetEmptyPlatformsColliderEnabled(false);
                if (OnTapHint) OnTapHint(resting(obstacle));
                tutorialState_ = TutorialStates::ObstacleSpawned;
            }
            break;
        case TutorialStates::ObstacleDestroyed:
            if (const int moon = lone(BabyTypes::moon); moon >= 0) {
                const int powerUp = SpawnPowerUpPlatform();
                board.SetEmptyPlatformsColliderEnabled(false);
                if (OnDragHint) OnDragHint(creatureSpot(moon), resting(powerUp));
                tutorialState_ = TutorialStates::PowerUpSpawned;
            }
            break;
        // FirstHatch is left further down, once the second egg is placed, and PowerUpSpawned is
        // the final state.
        case TutorialStates::FirstHatch:
        case TutorialStates::PowerUpSpawned:
            break;
    }
    if (tutorialState_ != before) LogTutorialStep();
    if (board.IsEggSpawnedOrAnimalCollapsing() || board.IsPowerUpSpawned()) return;
    const engine::Vector3 egg = SpawnNewEgg(true);
    if (tutorialState_ == TutorialStates::FirstHatch) {
        // The first creature waits: the merge is made by dragging the newer one onto it.
        const int first = board.PlatformsWithAnimal().front();
        board.Platforms()[static_cast<std::size_t>(first)].draggable = false;
        tutorialState_ = TutorialStates::FirstMerge;
        LogTutorialStep();
    }
    if (OnTapHint) OnTapHint(egg);
}

void MergeSession::LogTutorialStep() const {
    engine::Log::Info("Merge: tutorial step " + std::string(EnumName(tutorialState_)));
}

// Called at the end of each normal update that did not end the game. A running timer or a visible
// button is left alone, so frequent updates do not keep pushing the button back.
void MergeSession::StartPowerUpButtonTimer() {
    hasWatchedAd_ = false;
    if (!Wrenfield::AdServices::RewardedAdsEnabled() || IsTutorialEnabled() || powerUpButtonShown_ || powerUpTimer_ >= 0.0f) return;
    powerUpTimer_ = 0.0f;
}

// Returns true when the ad flow has begun, even if no ad function is set; that case finishes at
// once as a failure. It refuses while a fallen creature has not yet been counted as lost.
bool MergeSession::TryShowPowerUpAd() {
    if (hasWatchedAd_ || hasGameEnded_ || !powerUpButtonShown_ || board.IsPowerUpAnimInProgress() ||
        IsAnyDestroyedPlatformWithAnimal()) {
        return false;
    }
    // Set before the ad starts, because its callback may run immediately and has to be able to
    // clear the flag.
    hasWatchedAd_ = true;
    board.StopCollapsingPlatforms(false);
    if (OnFade) OnFade(true, 0.25f);
    if (showPowerUpAd) showPowerUpAd([this](bool completed) { OnPowerUpAdFinished(completed); });
    else OnPowerUpAdFinished(false);
    return true;
}

// Success starts the short activation delay and hides the button. Failure clears the flag and
// leaves the button up, so the player can try again.
void MergeSession::OnPowerUpAdFinished(bool success) {
    if (success) {
        powerUpActivation_ = 0.0f;
        powerUpButtonShown_ = false;
        if (OnPowerUpButton) OnPowerUpButton(false);
    } else {
        hasWatchedAd_ = false;
    }
    if (OnFade) OnFade(false, 0.25f);
}

// Detects the gap between a platform breaking and TryAddLostAnimals taking its creature off the
// occupied list.
bool MergeSession::IsAnyDestroyedPlatformWithAnimal() const {
    for (int i : board.PlatformsWithAnimal()) {
        const PlatformState state = board.Platforms()[static_cast<std::size_t>(i)].state;
        if (state == PlatformState::Empty || state == PlatformState::Destroyed) return true;
    }
    return false;
}

// Succeeds only with exactly one occupied platform, and an egg does not count. platform is left
// untouched on failure.
bool MergeSession::TryGetFirstSpawnedAnimalPlatform(BabyTypes kind, int& platform) const {
    const auto& occupied = board.PlatformsWithAnimal();
    if (occupied.size() != 1) return false;
    const MergePlatformSlot& p = board.Platforms()[static_cast<std::size_t>(occupied.front())];
    if (!p.HasAdultAnimal() || p.kind != kind) return false;
    platform = occupied.front();
    return true;
}

// Moves fallen creatures from the board's occupied list into lostAnimals_, keeping their merge
// level so they can be made again. The result also covers losses from earlier calls, so the list
// has to be emptied once they are dealt with.
bool MergeSession::TryAddLostAnimals() {
    auto& occupied = board.PlatformsWithAnimal();
    for (auto it = occupied.begin(); it != occupied.end();) {
        const MergePlatformSlot& p = board.Platforms()[static_cast<std::size_t>(*it)];
        if (p.state == PlatformState::Empty || p.state == PlatformState::Destroyed) {
            lostAnimals_.push_back(p.mergeLevel);
            it = occupied.erase(it);
        } else {
            ++it;
        }
    }
    return !lostAnimals_.empty();
}

// The count has to exceed the requirement: with 3 required, the fourth counted merge earns the
// power-up. More than one occupied platform holds it back.
bool MergeSession::TrySpawnPlatformWithPowerUp() {
    if (mergeBonusCount_ <= requiredMergeBonus_ || board.PlatformsWithAnimal().size() > 1) return false;
    SpawnPowerUpPlatform();
    return true;
}

int MergeSession::SpawnPowerUpPlatform() {
    const int platform = board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot() && !p.shown; }, true,
                                                      PlatformState::PoweredUp);
    mergeBonusCount_ = 0;
    engine::Log::Info("Merge: a power-up on platform " + std::to_string(platform));
    return platform;
}

// Places an egg and returns its resting spot for the tap hint. Once the static background counter
// is above 1, only platforms not yet shown are taken; before that, a visible empty one will do.
engine::Vector3 MergeSession::SpawnNewEgg(bool increaseCamHeight) {
    const bool fresh = board.StaticBackgroundCounter() > 1;
    const int platform = board.FindOrSpawnNewPlatform(
        [fresh](const MergePlatformSlot& p) { return p.HasEmptySpot() && (!fresh || !p.shown); }, increaseCamHeight, PlatformState::Empty);
    int kind = 0;
    int highest = -1;
    for (int i : board.PlatformsWithAnimal()) highest = std::max(highest, board.Platforms()[static_cast<std::size_t>(i)].mergeLevel);
    const int length = static_cast<int>(data_.animalsMergeOrder.size());
    // With no creature above level 0 the egg is of the first kind. Otherwise the index is capped
    // at the order's end, so with 8 kinds it is at most 7.
    if (highest >= 1) kind = std::min(GetNextAnimalIndex(highest), length - 1);
    board.SpawnEggOnEmptyPlatform(platform, data_.animalsMergeOrder[static_cast<std::size_t>(kind)], kind);
    // Each egg restarts the count, so the bonus merges have to follow one another with no new egg
    // in between.
    mergeBonusCount_ = 0;
    if (OnEggSpawned) OnEggSpawned(platform);
    const MergePlatformSlot& p = board.Platforms()[static_cast<std::size_t>(platform)];
    return {p.x, p.restingY, 0.0f};
}

// Also returns true when the game has already ended, which makes callers stop there. Endless games
// get no gift box.
bool MergeSession::TrySpawnGiftBox() {
    if (hasGameEnded_) return true;
    if (IsGameEndless() || currentStepsCount_ < totalStepsCount_) return false;
    giftPlatform_ = board.SpawnGiftBox();
    SetLevelAsComplete();
    giftTime_ = 0.0f;
    if (OnGiftBox) OnGiftBox(giftPlatform_);
    return true;
}

// Records the win: coins in place of ads where rewarded ads are off, the next level and the
// level's item. The gifts are saved after both have been added.
void MergeSession::SetLevelAsComplete() {
    if (IsGameEndless()) return;
    if (IsTutorialEnabled() && OnTutorialHints) OnTutorialHints(false);
    hasGameEnded_ = true;
    GiftsDataManager& gifts = GiftsDataManager::instance();
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) gifts.AddOrIncreaseCoinsGift(rewards_.mergeFinishBonusCoins, false);
    // With 10 levels, winning 3 saves 4, and winning 9 saves 10, which Create reads as endless.
    // mergeLevel_ itself stays at the level just won, as the gift and the clothes need it.
    MergeDataManager::SetMergeGameLevel(MergeRules::NextSavedLevel(mergeLevel_, static_cast<int>(data_.levelsData.size())));
    gifts.AddLevelItemGift(RoomID::Second, mergeLevel_);
    gifts.SaveGifts();
}

void MergeSession::TryGiveClothReward() const {
    if (mergeLevel_ < 0 || mergeLevel_ >= static_cast<int>(rewards_.clothRewards.size())) return;
    for (const ClothReward& cloth : rewards_.clothRewards[static_cast<std::size_t>(mergeLevel_)].rewards) {
        PlayerDataManager::Instance().UnlockCloth(cloth.Type, cloth.Name);
    }
}

// The stored score is whole, so 12.5 steps are saved as 12. Returns the higher of the old and new
// score.
int MergeSession::GetAndSaveHighscore() const {
    const int steps = static_cast<int>(currentStepsCount_);
    const int highscore = MergeDataManager::MergesHighscore();
    if (static_cast<float>(highscore) >= currentStepsCount_) return highscore;
    MergeDataManager::SetMergesHighscore(steps);
    return steps;
}

// Goes through the normal update, so the usual win path runs. An endless game has no such path and
// plays on.
void MergeSession::DebugWinLevel() {
    currentStepsCount_ = totalStepsCount_;
    UpdateGameState();
}

void MergeSession::OnObstacleBreakOrCoinsGain(int coins, engine::Vector3 position) {
    if (IsTutorialEnabled() && tutorialState_ == TutorialStates::ObstacleSpawned && !board.PlatformsWithAnimal().empty() && OnDragHint) {
        // The creature in danger is to be moved onto the freed platform.
        OnDragHint(board.Spot(board.PlatformsWithAnimal().front()), position);
    }
    // Without rewarded ads the multiplier works as a minimum and multiplies nothing: at 5, a gain
    // of 2 becomes 5 and a gain of 7 stays 7.
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && rewards_.mergeNoAdsCoinsMultiplier > static_cast<float>(coins)) {
        coins = static_cast<int>(rewards_.mergeNoAdsCoinsMultiplier);
    }
    collectedCoins_ += coins;
    if (OnCoins) OnCoins(coins, position);
}

// A climb that puts an occupied platform into collapse also restarts the count of bonus merges.
void MergeSession::IncreaseCameraHeight(int collapsingOccupied) {
    ++cameraHeight_;
    if (OnCameraHeight) OnCameraHeight(cameraHeight_);
    if (collapsingOccupied > 0) mergeBonusCount_ = 0;
}

// Adds the steps for a creature just made. A plain merge or hatch gives 1, a basic power-up gives
// the steps of the kind reached, and the ad's power-up sets the total anew from the start of the
// order.
void MergeSession::UpdateCurrentStepsCount(int level, PowerUpTypes type, bool countsForBonus, engine::Vector3 position) {
    const auto& order = data_.animalsMergeOrder;
    switch (type) {
        case PowerUpTypes::AdLocked: {
            currentStepsCount_ = 0.0f;
            int taken = 0;
            for (const auto& [kind, steps] : progressStepsMap_) {
                // Takes the entries 0 to level: for level 2 three are added and the loop stops at
                // the fourth. This relies on the map keeping the merge order.
                if (taken++ > level) break;
                currentStepsCount_ += steps;
            }
            break;
        }
        case PowerUpTypes::Basic:
            if (level < static_cast<int>(order.size())) {
                auto it = progressStepsMap_.find(order[static_cast<std::size_t>(level)]);
                if (it != progressStepsMap_.end()) currentStepsCount_ += it->second;
            }
            break;
        case PowerUpTypes::None:
            currentStepsCount_ += 1.0f;
            break;
    }
    if (type != PowerUpTypes::None && OnPowerUpEffect) OnPowerUpEffect(type, position);
    if (OnStepsEarned) OnStepsEarned(currentStepsCount_, position);
    if (countsForBonus) ++mergeBonusCount_;
    if (OnProgress) OnProgress(currentStepsCount_, totalStepsCount_);
}

void MergeSession::SpawnLostAnimals() {
    // Works on a copy and empties the list first, so an update raised while spawning does not find
    // the same losses again.
    const std::vector<int> lost = lostAnimals_;
    lostAnimals_.clear();
    for (int level : lost) {
        const int platform = board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot(); }, false,
                                                          PlatformState::Empty);
        board.SpawnAnimalWithEntranceAnimation(platform, board.KindAt(level), level);
    }
}

// Resumes after the continue offer. The creatures return while the game still counts as ended, so
// updates raised by the spawning do nothing. With the lost list empty, the final update does not
// end the game again.
void MergeSession::Continue() {
    SpawnLostAnimals();
    hasGameEnded_ = false;
    hasWatchedAd_ = true;
    board.TryShowMergeHints();
    UpdateGameState();
}
