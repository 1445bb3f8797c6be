// RoomUIManager: the room's on-screen controls — the coins bar, the stars bar, the food
// tray, the games button and the creature-shop button. It shows and hides them together
// with a half-second scale, shows the one-time pulsing hints on the games and shop
// buttons, answers a tap on the coins bar, and reloads the room when the screen's aspect
// changes.
//
//   RoomUIManager::Instance()->ToggleUI(false, true);   // everything away, the coins too
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/singletons/Singleton.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class CanvasScaler;
}  // namespace ui
}  // namespace engine

class CoinsBar;
class StarsBar;
class FoodItemsManager;

class RoomUIManager : public Singleton<RoomUIManager> {
public:
    static constexpr const char* SHOP_HINT_SHOWED = "ShopHintShowed";
    static constexpr const char* GAMES_HINT_SHOWED = "GamesHintShowed";
    static constexpr float TOGGLE_SECONDS = 0.5f;

    // Scene data.
    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<StarsBar> starsBar;  // belongs on screen once it was shown (StarsBar::WasShown)
    engine::Ref<FoodItemsManager> foodItemsManager;
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::ui::Button> gamesButton;
    engine::Ref<engine::ui::Button> shopButton;
    // The press-scale animations of the two buttons and of the coins bar, paused while
    // the controls scale in or out.
    engine::Ref<engine::Behaviour> gamesButtonAnimatedObj;
    engine::Ref<engine::Behaviour> shopButtonAnimatedObj;
    engine::Ref<engine::Behaviour> coinsBarAnimatedObj;

    ::CoinsBar* GetCoinsBar() const;
    FoodItemsManager* FoodItems() const;
    engine::Event<>& OnGamesButtonClick() { return gamesClicked_; }
    engine::Event<>& OnShopButtonClick() { return shopClicked_; }
    // Raised when the controls start to come (true) or to leave (false).
    engine::Event<bool>& OnUIToggled() { return toggled_; }
    bool IsUIShown() const { return isUIShown_; }
    bool IsTransitioning() const { return isTransitioning_; }

    void ToggleUI(bool isOn, bool hideCoinbar);
    void ToggleAllButtons(bool isOn);
    void ToggleGamesButton(bool isOn);
    void ToggleShopButton(bool isOn);
    void BabyWasHatched();
    void TryShowGamesHint();
    void TryShowShopHint();
    void OnCoinsBarClickedInMainRoom();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void ValidAwake() override;

private:
    void SetAnimationsPaused(bool paused, bool withCoinsBar);
    void ApplyScale(float value, bool withCoinsBar);

    bool isUIShown_ = true;
    bool isTransitioning_ = false;
    bool isReloadingInProgress_ = false;
    bool hasTriedShowingShopHint_ = false;
    bool hasTriedShowingGameHint_ = false;
    int gamesButtonHintIndex_ = -1;
    int shopButtonHintIndex_ = 0;
    engine::Tween toggle_;
    engine::Event<> gamesClicked_;
    engine::Event<> shopClicked_;
    engine::Event<bool> toggled_;
    engine::SubscriptionId coinsBarClick_ = 0;
    engine::SubscriptionId aspectChanged_ = 0;
    engine::SubscriptionId gamePlayed_ = 0;
    engine::SubscriptionId babyBought_ = 0;
    engine::SubscriptionId coinsAdded_ = 0;
};
