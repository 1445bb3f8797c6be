// The jumper run's end: falls and wins, the continue offer, the gift, the result record
// with the high score, the portal quest's progress and leaving.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/Fade.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperUIController.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "game/world/rooms/PortalData.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdServices.h"

using engine::Vector3;

namespace {

// Without a SoundController the call does nothing, so the run's end does not depend on sound.
void PlayMinigame(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

}  // namespace

// Ends the run for falls and for taken gifts alike: FAILED here means the run is over and its
// popup is pending. The guard stops a repeated call from starting a second popup coroutine.
void JumperControllerV2::Failed(bool isFalling) {
    if (jumperState == JumperState::FAILED) return;
    if (JumperUIController* ui = uiController.Get()) {
        ui->SetJumpButtonStatus(false);
        ui->SetBackButtonState(false);
    }
    if (isFalling) {
        // Set before GameOverTime is called below, since the delay depends on it; the popup and
        // the portal update read it later too.
        fell = true;
        PlayAnimation(FALL_START_ANIMATION, false);
        if (engine::SkeletonComponent* skeleton = skelAnim.Get()) {
            auto it = animationNames.find(FALL_CONTINUE_ANIMATION);
            // The map translates the animation's name for this skeleton; a name without an entry
            // is used as it stands.
            const std::string name = it == animationNames.end() ? FALL_CONTINUE_ANIMATION : it->second;
            const engine::SkeletonData* data = skeleton->GetSkeletonData() ? skeleton->GetSkeletonData().get() : nullptr;
            if (engine::AnimationState* state = skeleton->GetAnimationState(); state && data && data->FindAnimation(name)) {
                // Added to the queue on track 3 as a loop, and only when the skeleton has the
                // animation.
                state->AddAnimation(3, name, true, 0.0f);
            }
        }
        PlayMinigame(MinigameSounds::JumperFallDown);
        PlayMinigame(MinigameSounds::JumperBabyFall);
    }
    // Must be set before the coroutine starts, because ShowGameOverPopup gives up unless the state
    // is still FAILED after its wait.
    jumperState = JumperState::FAILED;
    engine::Log::Info(std::string("Jumper: the run ") + (isFalling ? "fell" : "reached the gift") + " at score " +
                      std::to_string(Score()));
    StartCoroutine(ShowGameOverPopup(GameOverTime()));
}

// The portal's own delay applies only to a fall in the portal preset before the SpawnCoins state;
// a taken gift gets the usual time.
float JumperControllerV2::GameOverTime() const {
    if (IsPortalPreset() && fell && PlayerDataManager::Instance().PortalState() != PortalStates::SpawnCoins) return gameOverPortalTime;
    return GAME_OVER_TIME;
}

engine::Routine JumperControllerV2::ShowGameOverPopup(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The player may have left during the wait, which sets EXIT; the popup must not appear then.
    if (jumperState != JumperState::FAILED) co_return;
    JumperUIController* ui = uiController.Get();
    if (fell) {
        // While the offer is open the state stays FAILED, and OnAdFinished decides between
        // continuing and losing. Without an offer the loss follows at once.
        if (TryShowWatchAdPopup()) {
            if (ui) ui->EnablePopupCamera(true, PopupAnimState::WatchAd);
        } else {
            GameLost();
        }
        co_return;
    }
    PlayMinigame(MinigameSounds::JumperWin);
    PlayMinigame(MinigameSounds::MinigameBabyHappy);
    if (ui) ui->EnablePopupCamera(true, PopupAnimState::Win);
    // Created once and passed to whichever win popup is shown, because creating it also books the
    // earned coins.
    const RewardData data = CreateRewardData();
    JumperWordController* words = jumperWordController.Get();
    // Portal runs, and runs without a current word, get the plain win popup; the others save the
    // word and show it with the result.
    if (IsPortalPreset() || words == nullptr || words->WordCurrent() == nullptr) {
        if (ui) ui->OnGameWin(data);
    } else {
        words->SaveLevelFinishedWord();
        if (ui) ui->ShowWordEndDisplay(*words->WordCurrent(), words->GetWordAudioClip(), data);
        if (words->CheckIsWordFinished()) PlayAnimation(MINIGAME_WIN, true);
    }
    jumperState = JumperState::WIN;
    if (ui) ui->SetJumpButtonStatus(false);
}

// Ordinary runs qualify for the offer, while portal runs do so only in the SpawnCoins state or
// after the move to space. Even then the answer is false when there is no popup or it declines to
// show, and the caller goes on to GameLost.
bool JumperControllerV2::TryShowWatchAdPopup() {
    const bool offered = !IsPortalPreset() || PlayerDataManager::Instance().PortalState() == PortalStates::SpawnCoins ||
                         TransitionedToSpace;
    if (!offered) return false;
    JumperUIController* ui = uiController.Get();
    SimpleAdPopup* offer = ui ? ui->WatchAdPopup() : nullptr;
    return offer != nullptr && offer->TryShow();
}

void JumperControllerV2::OnAdFinished(bool isSuccess) {
    if (isSuccess) {
        PartialRestart();
        return;
    }
    if (JumperUIController* ui = uiController.Get()) {
        // The offer is hidden first so that it does not stay up alongside the lost popup.
        if (SimpleAdPopup* offer = ui->WatchAdPopup()) offer->GetGameObject().SetActive(false);
    }
    GameLost();
}

// Looks for a platform to continue on, starting at the creature's current row and going up a row
// each time none fits. The state stays as it is here; the two successful exits hand the platform
// to ResetToPlatform.
void JumperControllerV2::PartialRestart() {
    if (JumperUIController* ui = uiController.Get()) ui->HideWatchAddPopUp();
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    const JumperPresetData& preset = Preset();
    // Bounds the search: a grid 12 rows high allows 48 passes before the run is given up as lost.
    for (int guard = 0; guard < preset.gridHeight * 4; ++guard) {
        if (engine::Transform* creature = animal.Get()) creature->SetPosition(jumpEnd);
        Vector3 ignored;
        TrySetCorrectPlatformInRow(0, ignored);
        int row = animalY;
        TryFixAdjustedIndex(row);
        for (int c = 0; c < preset.gridWidth; ++c) {
            JumperPlatformV2* platform = PlatformAt(row, c);
            if (platform == nullptr) continue;
            // A power-up platform is accepted only when the row below gridTopIndex is the level's
            // top row. The creature's target then takes x and y from the power-up's jump position
            // and keeps its own z.
            if (platform->PowerUp() && gridTopIndex - 1 == levelTopRow) {
                ResetToPlatform(*platform, c, 3.0f);
                const Vector3 at = platform->PowerUp()->AnimalJumpPos();
                jumpEnd = {at.x, at.y, jumpEnd.z};
                if (engine::Transform* creature = animal.Get()) {
                    engine::Tweens::Scale(*creature, 0.0f, 0.8f).SetEase(engine::Ease::InCirc);
                }
                return;
            }
            // The continue needs a platform that will hold: active, on the correct path, and
            // neither fake, broken, collapsing nor carrying a power-up.
            if (!platform->IsPlatformFake() && !platform->IsPlatformBroken() && !platform->IsPlatformCollapsing() &&
                platform->GetGameObject().ActiveSelf() && platform->IsCorrectPath && !platform->PowerUp()) {
                ResetToPlatform(*platform, c, 3.0f);
                return;
            }
        }
        // The row, the height reached and the generated rows advance together, as one step up;
        // changing one alone would put them out of step.
        animalY += 1;
        totalCurrentHeightReached += 1;
        GenerateRow();
    }
    engine::Log::Error("Jumper: no safe platform found for the continue");
    GameLost();
}

// FAILED passes the guard because it is the state a fall arrives in; GAMEOVER and EXIT stop a
// second loss or one after leaving.
void JumperControllerV2::GameLost() {
    if (jumperState == JumperState::GAMEOVER || jumperState == JumperState::EXIT) return;
    PlayMinigame(MinigameSounds::MinigameBabySad);
    jumperState = JumperState::GAMEOVER;
    const RewardData data = CreateRewardData();
    if (JumperUIController* ui = uiController.Get()) ui->OnGameLost(data);
    engine::Log::Info("Jumper: lost with score " + std::to_string(data.score));
}

// Credits the gift first and then ends the run through Failed(false), which leaves fell untouched,
// so the popup takes the win branch.
void JumperControllerV2::TakeGift() {
    AddGift();
    if (JumperUIController* ui = uiController.Get()) ui->SetGiftboxVisibility(false);
    PlayMinigame(MinigameSounds::JumperSparkle);
    if (engine::Transform* creature = animal.Get()) {
        engine::GameObject* fx = engine::GameObject::Create("GiftBoxFX");
        fx->GetTransform().SetPosition(creature->Position());
        auto* sprite = fx->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(Preset().giftBoxFXTemplate);
        sprite->SetSortingOrder(15);
        // The effect object removes itself after one second, so nothing has to keep track of it.
        engine::Object::Destroy(fx, 1.0f);
    }
    Failed(false);
}

// A gift in the SpawnStar state yields the star and moves to SpawnCoins, whatever the preset. In
// the portal preset, SpawnEgg moves on to SpawnStar, and SpawnCoins changes nothing. In these
// cases the function returns before the ordinary gifts and the minigame level.
void JumperControllerV2::AddGift() {
    isGiftCollected = true;
    PlayerDataManager& player = PlayerDataManager::Instance();
    const PortalStates portal = player.PortalState();
    if (portal == PortalStates::SpawnStar) {
        player.SetCollectedJumperPortalStar(true);
        player.SetPortalState(PortalStates::SpawnCoins);
        return;
    }
    if (IsPortalPreset()) {
        if (portal == PortalStates::SpawnEgg) player.SetPortalState(PortalStates::SpawnStar);
        // Tests the state read at the start, not the one just stored, so a run that began in
        // SpawnEgg still returns here.
        if (portal == PortalStates::SpawnEgg || portal == PortalStates::SpawnCoins) return;
    }
    GiftsDataManager& gifts = GiftsDataManager::instance();
    // The bonus coins are added only while rewarded ads are off.
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && rewardsData) gifts.AddOrIncreaseCoinsGift(rewardsData->jumperBonusCoins(), false);
    gifts.AddLevelItemGift(RoomID::Main, 0);
    gifts.SaveGifts();
    player.SetMinigameLevel(player.MinigameLevel() + 1);
}

// More than a getter: it may raise the stored high score and adds the run's coins to the analytics
// total, so a second call for the same run would count those coins twice.
RewardData JumperControllerV2::CreateRewardData() {
    RewardData data;
    data.score = Score();
    PlayerDataManager& player = PlayerDataManager::Instance();
    // Updated before it is read back, so the record includes this run: with a stored 40, a score
    // of 55 gives 55 for both; with a stored 80, the high score stays 80.
    if (player.JumperHighScore() < data.score) player.SetJumperHighScore(data.score);
    data.highscore = player.JumperHighScore();
    data.coinsCollected = CoinsCollected;
    data.skinName = EnumName(TempDataManager::instance().SelectedAnimalForJumper);
    AnalyticsTrackerPersistentData::AddEarnedCoins(IsPortalPreset() ? "PortalJumper" : "Jumper", CoinsCollected);
    return data;
}

// Retry is set only by the request that actually starts the exit; once the run is leaving, a later
// restart press has no effect.
void JumperControllerV2::OnLevelRestart() {
    if (OnDone()) retry = true;
}

void JumperControllerV2::OnLevelExit() { OnDone(); }

bool JumperControllerV2::OnDone() {
    if (jumperState == JumperState::EXIT) return false;
    // Saved first, because the next line overwrites the state with EXIT.
    stateBeforeExit_ = jumperState;
    jumperState = JumperState::EXIT;
    // The way home plays the click, covers the screen, asks the interstitial "Jumper" ->
    // "MainRoom" and then loads (UpdatePortalGameData runs just before the load).
    if (wayHome_) wayHome_->LoadHome();
    return true;
}

// Runs after AddGift may have moved the portal state on. A star just taken has already made it
// SpawnCoins, so that run does not set ClosePortal.
void JumperControllerV2::UpdatePortalGameData() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    TempDataManager& temp = TempDataManager::instance();
    if (portalRunBeforeSpace_ && !TransitionedToSpace) {
        UpdatePortalLevel();
        temp.WonPortal = !fell;
        if (player.PortalState() != PortalStates::SpawnCoins) temp.ClosePortal = true;
    } else if (player.PortalState() == PortalStates::SpawnStar) {
        UpdatePortalLevel();
    }
}

void JumperControllerV2::UpdatePortalLevel() {
    // A run counts as won when its gift was taken; anything else (a fall, leaving early)
    // counts as lost.
    const bool won = isGiftCollected;
    const int increase = portalData ? portalData->jumperDifficultyIncreasePerWin : 0;
    const int decrease = portalData ? portalData->jumperDifficultyDecreasePerLose : 0;
    PlayerDataManager& player = PlayerDataManager::Instance();
    const int level = player.PortalMinigameLevel();
    // The level never drops below 1: level 2 with a decrease of 3 gives -1, which is stored as 1.
    // Without portalData both steps are 0.
    player.SetPortalMinigameLevel(std::max(1, won ? level + increase : level - decrease));
}

// Ends the level as if the gift had been reached, with an estimated coin count that replaces the
// coins collected so far.
void JumperControllerV2::DebugEndLevel() {
    int m = 1;
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && rewardsData) m = static_cast<int>(rewardsData->jumperNoAdsCoinsCof());
    // The fraction is cut off: a factor of 1, a chance of 0.25 and 30 rows give 7.5, stored as 7.
    // It must be set before TakeGift, whose popup later reports CoinsCollected.
    CoinsCollected = static_cast<int>(static_cast<float>(m) * CoinSpawnChance() * static_cast<float>(levelTopRow));
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoins(player.Coins() + CoinsCollected);
    if (JumperUIController* ui = uiController.Get(); ui && ui->CoinsBarRef()) ui->CoinsBarRef()->UpdateCoins(player.Coins());
    TakeGift();
}
