/*
 * Drives the room's on-screen controls from engine callbacks, button events and calls by other
 * room code. ToggleUI runs one tween that feeds ApplyScale, and its state flags settle only when
 * that tween completes. The two hint methods check saved flags and game state, start a pulse
 * through HintManager and then wait for the event that ends it. The other handlers relay button
 * clicks, answer the coins bar and reload the scene on an aspect change. Subscription ids are kept
 * so that OnDisable and OnDestroy can release them.
 */
#include "game/world/rooms/RoomUIManager.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/stars/StarsBar.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace {

constexpr float HINT_PULSE_TIME = 0.3f;
constexpr float HINT_SCALE_INCREASE = 0.3f;

void SetScale(engine::Transform* transform, float value) {
    if (transform != nullptr) transform->SetLocalScale({value, value, value});
}

}  // namespace

// Coins can arrive while this component is disabled, so this subscription lasts from awake to
// OnDestroy rather than following OnEnable and OnDisable. The handler goes through a Ref, so it
// does nothing once the manager is gone.
void RoomUIManager::ValidAwake() {
    coinsAdded_ = CoinsBar::OnAnyCoinsAdded() += [self = engine::Ref<RoomUIManager>(this)] {
        if (RoomUIManager* ui = self.Get()) ui->TryShowShopHint();
    };
}

CoinsBar* RoomUIManager::GetCoinsBar() const { return coinsBar.Get(); }

FoodItemsManager* RoomUIManager::FoodItems() const { return foodItemsManager.Get(); }

void RoomUIManager::OnEnable() {
    // The buttons' clicks are passed on through the manager's own events, so listeners subscribe
    // here and need not know the buttons.
    if (auto* games = gamesButton.Get()) games->onClick += [this] { gamesClicked_(); };
    if (auto* shop = shopButton.Get()) shop->onClick += [this] { shopClicked_(); };
    if (auto* bar = coinsBar.Get()) coinsBarClick_ = bar->OnCoinsBarClick() += [this] { OnCoinsBarClickedInMainRoom(); };
    aspectChanged_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [this](float) {
        // The first change of aspect in a room reloads it; later ones wait for that reload.
        if (isReloadingInProgress_) return;
        isReloadingInProgress_ = true;
        SceneTransitionController::ReloadCurrentScene();
    };
}

// Each id goes back to 0 after its release; 0 means "not subscribed", so a second disable releases
// nothing twice.
void RoomUIManager::OnDisable() {
    if (auto* bar = coinsBar.Get(); bar && coinsBarClick_ != 0) bar->OnCoinsBarClick() -= coinsBarClick_;
    coinsBarClick_ = 0;
    if (aspectChanged_ != 0) AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= aspectChanged_;
    aspectChanged_ = 0;
}

void RoomUIManager::OnDestroy() {
    // The tween is stopped first so that it does not go on scaling controls during teardown.
    toggle_.Kill();
    if (coinsAdded_ != 0) CoinsBar::OnAnyCoinsAdded() -= coinsAdded_;
    coinsAdded_ = 0;
    // The room or its managers may already be gone at teardown, so each is checked before its
    // event is touched. The base class's OnDestroy runs last.
    RoomBase* room = RoomBase::instance();
    if (room && room->gamesManager && gamePlayed_ != 0) room->gamesManager->OnGamePlay -= gamePlayed_;
    if (room && room->shopController && babyBought_ != 0) room->shopController->OnBabyBought -= babyBought_;
    Singleton<RoomUIManager>::OnDestroy();
}

// The coins bar's animation is touched only when asked, because a toggle may leave that bar on
// screen and working.
void RoomUIManager::SetAnimationsPaused(bool paused, bool withCoinsBar) {
    for (auto* animated : {gamesButtonAnimatedObj.Get(), shopButtonAnimatedObj.Get()}) {
        if (animated) animated->SetEnabled(!paused);
    }
    if (withCoinsBar && coinsBarAnimatedObj) coinsBarAnimatedObj->SetEnabled(!paused);
}

// Takes the tween's value, 0 for hidden and 1 for full size, and writes it to whichever controls
// exist. At 0.25 each is a quarter of its full size on all axes.
void RoomUIManager::ApplyScale(float value, bool withCoinsBar) {
    if (auto* stars = starsBar.Get()) SetScale(&stars->GetTransform(), value);
    if (auto* games = gamesButton.Get()) SetScale(&games->GetTransform(), value);
    if (auto* shop = shopButton.Get()) SetScale(&shop->GetTransform(), value);
    if (auto* food = foodItemsManager.Get()) SetScale(&food->GetTransform(), value);
    if (withCoinsBar && coinsBar) SetScale(&coinsBar->GetTransform(), value);
}

void RoomUIManager::ToggleUI(bool isOn, bool hideCoinbar) {
    // A call for the state already reached is ignored. During a transition every call goes
    // through, because isUIShown_ still holds the old state until the tween completes: a show
    // asked for in the middle of a hide must be able to replace it.
    if (isOn == isUIShown_ && !isTransitioning_) return;
    // Popups are blocked or allowed from the moment the toggle starts, and an open one is closed
    // in both directions.
    if (PopupsManager* popups = PopupsManager::Instance()) {
        popups->CanShowPopup = isOn;
        popups->CloseActivePopup();
    }
    isTransitioning_ = true;
    // Only one toggle may run: the earlier tween would otherwise keep writing its own scales and
    // later set isUIShown_ to its own target.
    toggle_.Kill();
    if (auto* food = foodItemsManager.Get()) food->CancelInteraction();
    // The stars bar must be active before it scales in, and is switched off only after it has
    // scaled out. One that was never shown stays as it is.
    if (starsBar && starsBar->WasShown() && isOn) starsBar->GetGameObject().SetActive(true);
    // The press animations also write scale-related state on these controls, so they rest while
    // the tween owns the scale.
    SetAnimationsPaused(true, hideCoinbar);
    engine::Ref<RoomUIManager> self(this);
    toggle_ = engine::Tweens::Value(isOn ? 0.0f : 1.0f, isOn ? 1.0f : 0.0f, TOGGLE_SECONDS,
                                    [self, hideCoinbar](const float& value) {
                                        if (self) self->ApplyScale(value, hideCoinbar);
                                    })
                  .SetEase(engine::Ease::InOutCubic)
                  .SetTarget(this)
                  .OnComplete([self, isOn, hideCoinbar] {
                      if (!self) return;
                      if (self->starsBar && self->starsBar->WasShown() && !isOn) self->starsBar->GetGameObject().SetActive(false);
                      self->isTransitioning_ = false;
                      self->isUIShown_ = isOn;
                      // After a show the coins bar's animation is resumed whatever hideCoinbar
                      // says, since an earlier hide may have paused it. After a hide the
                      // animations stay paused.
                      if (isOn) self->SetAnimationsPaused(false, true);
                      (void)hideCoinbar;
                  });
    // Listeners hear of the change as it starts, while IsTransitioning() is still true and
    // IsUIShown() still gives the old state.
    toggled_(isOn);
}

void RoomUIManager::ToggleAllButtons(bool isOn) {
    ToggleGamesButton(isOn);
    ToggleShopButton(isOn);
}

void RoomUIManager::ToggleGamesButton(bool isOn) {
    if (auto* games = gamesButton.Get()) games->GetGameObject().SetActive(isOn);
}

void RoomUIManager::ToggleShopButton(bool isOn) {
    if (auto* shop = shopButton.Get()) shop->GetGameObject().SetActive(isOn);
}

// The games button is activated before its hint is tried, so that the pulse plays on a button that
// is on screen.
void RoomUIManager::BabyWasHatched() {
    ToggleGamesButton(true);
    if (auto* food = foodItemsManager.Get()) food->TryStopMilkBottleHint();
    TryShowGamesHint();
    TryShowShopHint();
}

// The hint needs an unset saved flag, no Jumper high score above 0 and a nonzero "GamesUnlocked".
// The tried flag is set only once both the hint manager and the button exist, so an early call
// that fails can be repeated later.
void RoomUIManager::TryShowGamesHint() {
    if (SavedDataHelper::GetBool(GAMES_HINT_SHOWED, false)) return;
    if (PlayerDataManager::Instance().JumperHighScore() > 0) return;
    if (Wrenfield::SavedData::GetInt("GamesUnlocked", 0) == 0) return;
    if (hasTriedShowingGameHint_) return;
    HintManager* hints = HintManager::Instance();
    engine::ui::Button* games = gamesButton.Get();
    if (hints == nullptr || games == nullptr) return;
    hasTriedShowingGameHint_ = true;
    gamesButtonHintIndex_ =
        hints->StartHint(std::make_shared<PulsatingHint>(&games->GetTransform(), HINT_PULSE_TIME, HINT_SCALE_INCREASE));
    RoomBase* room = RoomBase::instance();
    if (room && room->gamesManager) {
        gamePlayed_ = room->gamesManager->OnGamePlay += [this](GamesList) {
            HintManager* manager = HintManager::Instance();
            // Another hint may have taken over since; the saved flag is set only when a game is
            // played while this very hint is current.
            if (manager == nullptr || manager->CurrentHintIndex() != gamesButtonHintIndex_) return;
            SavedDataHelper::SetBool(GAMES_HINT_SHOWED, true);
            manager->StopHint(gamesButtonHintIndex_, true);
        };
    }
}

// Runs after every coin gain and every hatching, so most conditions are simply checked again.
// Being unable to buy an animal returns before the tried flag is set, which lets a later coin gain
// start the hint.
void RoomUIManager::TryShowShopHint() {
    if (SavedDataHelper::GetBool(SHOP_HINT_SHOWED, false)) return;
    if (AnimalDataManager::Instance().GetAnimalsCountTotal() > 1) return;
    RoomBase* room = RoomBase::instance();
    ShopController* shop = room ? room->shopController.Get() : nullptr;
    if (shop == nullptr || !shop->CanPurchaseAnAnimal()) return;
    if (hasTriedShowingShopHint_) return;
    HintManager* hints = HintManager::Instance();
    engine::ui::Button* button = shopButton.Get();
    if (hints == nullptr || button == nullptr) return;
    hasTriedShowingShopHint_ = true;
    shopButtonHintIndex_ =
        hints->StartHint(std::make_shared<PulsatingHint>(&button->GetTransform(), HINT_PULSE_TIME, HINT_SCALE_INCREASE));
    babyBought_ = shop->OnBabyBought += [this](BabyTypes) {
        HintManager* manager = HintManager::Instance();
        if (manager == nullptr || manager->CurrentHintIndex() != shopButtonHintIndex_) return;
        SavedDataHelper::SetBool(SHOP_HINT_SHOWED, true);
        manager->StopHint(shopButtonHintIndex_, true);
        // Once the hint has done its work the handler unsubscribes itself and clears the id, so
        // OnDestroy has nothing left to release.
        if (RoomBase* current = RoomBase::instance(); current && current->shopController) {
            current->shopController->OnBabyBought -= babyBought_;
        }
        babyBought_ = 0;
    };
}

void RoomUIManager::OnCoinsBarClickedInMainRoom() {
    SoundController* sounds = SoundController::Instance();
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        // No video can pay coins now: the bar answers the tap the way it answers a price it
        // cannot pay, rather than with nothing.
        if (sounds) sounds->PlayUISound(UISounds::NotEnough);
        if (auto* bar = coinsBar.Get()) bar->CoinsNotEnough();
        engine::Log::Info("Coins bar: no video can pay coins now");
        return;
    }
    if (sounds) sounds->PlayUISound(UISounds::ButtonClick);
    if (RoomBase* room = RoomBase::instance()) room->ShowPopup(Popups::WatchAdGetCoins);
}
