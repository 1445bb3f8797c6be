// How a serving level ends (won or lost, the failed-levels counter, the end popup or the
// rewind offer), rewinding and restarting, and leaving the scene through the transition
// and an interstitial.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/restaurant/orders/OrderingAnimal.h"
#include "game/restaurant/popups/FoodEndGamePopup.h"
#include "game/restaurant/popups/FoodWatchAdPopup.h"
#include "game/restaurant/serving/ServerGameManager.h"
#include "game/restaurant/sound/FoodGameSoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace {

void ClickSound() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

}  // namespace

// A first run is judged by the level's own count of needed orders, and a missing level counts as
// lost. A rewound run, marked by the failed list RewindLevel leaves behind, needs a share of that
// list: with a threshold of 0.5 and 5 orders the need is 2.5, so 2 served lose and 3 win.
bool ServerGameManager::IsWon() const {
    const auto& failedList = PlayerDataManager::Instance().FailedOrderList();
    if (!failedList) return level != nullptr && successfullyServed >= level->NeededOrderToWin();
    const float needed = (level != nullptr ? level->SuccessOrdersThreshold() : 0.0f) * static_cast<float>(failedList->size());
    return needed <= static_cast<float>(successfullyServed);
}

// The finished flag lets the ending run once, so a second call can't move the failed-levels
// counter or open a popup again.
void ServerGameManager::FinishGame() {
    if (finished) return;
    finished = true;
    isWaitingForOrder = false;
    PlayerDataManager& player = PlayerDataManager::Instance();
    const AnimalAnimationsData* a = Anims();
    const bool won = IsWon();
    if (won) {
        if (a) {
            Play(chefAnimal, a->happy, true);
            Queue(chefAnimal, a->nod, true);
        }
        for (engine::GameObject* particles : winParticles) particles->SetActive(true);
        // The counter runs both ways: losses push it up, wins push it down to a floor of -3. From
        // 2 a win gives 1, from 0 it gives -1, and at -3 it stays.
        failedLevels = std::max(failedLevels - 1, -3);
        player.SetFailedFoodGameLevels(failedLevels);
        if (endPopup != nullptr) endPopup->Show(true, totalCoins);
    } else {
        // Read later by OnGameFinish, which then forgets the selected level; after a win the
        // selection is kept.
        clearLevelData = true;
        if (a) {
            Play(chefAnimal, a->sad, true);
            Queue(chefAnimal, a->headShake, true);
        }
        // A loss after a run of wins saves 0 instead of stepping up by one, so -2 is stored as 0
        // while 1 is stored as 2, up to MAX_FAILED_LEVELS.
        if (failedLevels < 0) {
            player.SetFailedFoodGameLevels(0);
        } else {
            failedLevels = std::min(failedLevels + 1, MAX_FAILED_LEVELS);
            player.SetFailedFoodGameLevels(failedLevels);
        }
        // With rewarded ads switched off the offer still opens, because OnAdButtonClick then
        // charges coins. With them on it opens if an ad can be shown; otherwise the player goes
        // straight to the lost popup.
        if (!Wrenfield::AdServices::RewardedAdsEnabled() ||
            Wrenfield::AdServices::CanShowAd(Wrenfield::AdLocation::KEYWORD_PURCHASE_LIVE, true)) {
            if (watchAdPopup != nullptr) watchAdPopup->Show();
        } else if (endPopup != nullptr) {
            endPopup->Show(false, totalCoins);
        }
    }
    if (soundsController != nullptr) soundsController->PlayEndGameSounds(won);
    engine::Log::Info(std::string("Serving level ") + (won ? "won" : "lost") + ": " + std::to_string(successfullyServed) +
                      " served, tips " + std::to_string(totalCoins));
}

// --- rewind and replay ------------------------------------------------------------------------

void ServerGameManager::OnAdButtonClick() {
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        TryBuyRewind();
    } else {
        TryShowAd();
    }
}

void ServerGameManager::TryShowAd() {
    // Nothing here clears the flag again, as the ad's callback goes on to RewindLevel, which
    // leaves the scene.
    if (isShowingAd) return;
    isShowingAd = true;
    if (fader != nullptr) {
        engine::Tweens::Kill(*fader);
        fader->GetGameObject().SetActive(true);
        FadeAlpha(*fader, 1.0f, 0.8f).SetEase(engine::Ease::OutQuart);
    }
    if (watchAdPopup != nullptr) watchAdPopup->Hide();
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_PURCHASE_LIVE,
        [alive = std::weak_ptr<bool>(alive_), this](bool completed) {
            // The ad may end after this manager is gone. The weak pointer expires with alive_, so
            // the raw this is not touched then.
            if (!alive.expired()) RewindLevel(completed);
        },
        "FoodGameRewind", "Not defined");
}

void ServerGameManager::TryBuyRewind() {
    const int cost = rewards ? rewards->rewindCoins() : 0;
    if (playerCoins >= cost) {
        PlayerDataManager::Instance().SetCoins(playerCoins - cost);
        RewindLevel(true);
    } else {
        RewindLevel(false);
    }
}

// The failed list lives in PlayerDataManager, so it outlasts the reload and tells the next run
// which orders to judge by. Passing false empties it, which makes the reloaded scene an ordinary
// run of the level.
void ServerGameManager::RewindLevel(bool keepFailedOrders) {
    if (fader != nullptr) {
        engine::Tweens::Kill(*fader);
        fader->GetGameObject().SetActive(false);
    }
    auto& failedList = PlayerDataManager::Instance().FailedOrderList();
    if (keepFailedOrders) {
        failedList = std::vector<int>(failedOrders.begin(), failedOrders.end());
    } else {
        failedList.reset();
    }
    if (watchAdPopup != nullptr) watchAdPopup->Hide();
    GoToScene(ActiveSceneValue(), keepFailedOrders);
}

void ServerGameManager::RestartLevel() { RewindLevel(false); }

void ServerGameManager::OnAdPopupClose() {
    if (watchAdPopup != nullptr) watchAdPopup->Hide();
    if (endPopup != nullptr) endPopup->Show(false, totalCoins);
}

// --- leaving --------------------------------------------------------------------------------

void ServerGameManager::AddCoinsToBalance() {
    // The balance is read afresh instead of from playerCoins. totalCoins is not cleared, so a
    // second call would pay the same tips twice.
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoins(player.Coins() + totalCoins);
}

void ServerGameManager::OnGameFinish() {
    if (clearLevelData) TempDataManager::instance().SelectedFoodLevel.reset();
    AddCoinsToBalance();
    PlayerDataManager::Instance().FailedOrderList().reset();
    ClickSound();
    GoToScene(Scenes::FoodGameMap, false);
}

void ServerGameManager::GoBackClick() {
    ClickSound();
    AddCoinsToBalance();
    TempDataManager::instance().SelectedFoodLevel.reset();
    PlayerDataManager::Instance().FailedOrderList().reset();
    GoToScene(Scenes::FoodGameMap, false);
}

void ServerGameManager::GoToScene(Scenes scene, bool replayFailedOrders) {
    // A replay of the failed orders goes without the interstitial; other ways out of the scene ask
    // for one.
    showAdOnSceneEnd = !replayFailedOrders;
    sceneToLoad = scene;
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
    if (transition == nullptr) {
        OnSceneSwitchFadeEnd();
        return;
    }
    // Zero means not subscribed. Without dropping the earlier handler, a second call would make
    // OnSceneSwitchFadeEnd run twice for one loading screen.
    if (screenShownId_ != 0) transition->onScreenShown -= screenShownId_;
    screenShownId_ = transition->onScreenShown += [alive = std::weak_ptr<bool>(alive_), this] {
        if (!alive.expired()) OnSceneSwitchFadeEnd();
    };
    // Comes after the subscription, so the shown event can't slip by before the handler is in
    // place.
    transition->ShowLoadingScreen(true, 0.0f);
}

void ServerGameManager::OnSceneSwitchFadeEnd() {
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    // The custom skins come from the shared AnimalSkinsManager, not from this scene, so the
    // restaurant's clothes are taken off them before leaving. Kinds without a custom skin are
    // passed over.
    if (clothController != nullptr) {
        for (BabyTypes kind : selectedAnimals) {
            auto skin = skins.GetCustomSkin(kind);
            if (!skin) continue;
            for (const auto& cloth : orderingClothes) {
                if (cloth != nullptr) clothController->RemoveCustomSkinCloth(*skin, *cloth);
            }
        }
    }
    skins.TryUnloadSkins({chefAnimalType});
    if (SceneTransitionController* transition = SceneTransitionController::Instance(); transition && screenShownId_ != 0) {
        transition->onScreenShown -= screenShownId_;
    }
    screenShownId_ = 0;
    if (showAdOnSceneEnd) {
        Utility::AdViewer::PlayAdInterstitial(
            [alive = std::weak_ptr<bool>(alive_), this] {
                if (!alive.expired()) OnInterstitialAdFinished();
            },
            EnumName(Scenes::Restaurant), EnumName(Scenes::FoodGameMap), true);
    } else {
        OnInterstitialAdFinished();
    }
}

void ServerGameManager::OnInterstitialAdFinished() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->StartSceneLoad(sceneToLoad);
    } else {
        engine::SceneManager::LoadScene(EnumName(sceneToLoad));
    }
}

void ServerGameManager::CompleteLevel() {
    // Rewards and the served count are set before FinishGame, since IsWon reads the count and the
    // end popup shows the coins.
    for (const Order& order : orders) totalCoins += order.Reward();
    successfullyServed = level != nullptr ? static_cast<int>(level->Orders().size()) : 0;
    FinishGame();
}
