// CoinsBar: the coin counter of a room, activity or mini-game (one per scene). It shows
// the balance, adds coins with a coin flying from where they were earned into the bar
// (the balance is saved at once; the coin lands 0.5 s later with "EarnCoin"), spends
// them, flashes when coins are short and holds the plus button that the scene wires.
//
//   CoinsBar::Instance()->UpdateCoins(PlayerDataManager::Instance().Coins());  // at scene start
//   bar->AddCoins(5, creature->GetTransform().Position());
//   if (!CoinsBar::TryPay(price, bar)) PlayUISound(UISounds::NotEnough);  // every purchase
//   bar->OnCoinsBarClick() += [] { ... };
//
// The balance belongs to PlayerDataManager; the bar follows its change event while it is
// enabled, so it shows every saved change made anywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/singletons/Singleton.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class LerpColor;
class LerpScale;
class UIAnimatedButton;

// A coin in flight toward the bar.
class Coin : public engine::Behaviour {
public:
    double time = 0.0;  // game time when it set off
    int amount = 0;
    engine::Vector3 origin;
};

class CoinsBar : public Singleton<CoinsBar> {
public:
    static constexpr float SCALE_DURATION_SECONDS = 0.5f;
    static constexpr double COIN_FLIGHT_SECONDS = 0.5;

    // --- set with the scene ---
    engine::ui::Button* addCoinsButton = nullptr;
    LerpColor* lerpColor = nullptr;
    LerpScale* lerpScale = nullptr;
    UIAnimatedButton* uiAnimatedButton = nullptr;
    engine::ui::Text* text = nullptr;
    std::string coinPrefab;                       // the flying coin's prefab
    engine::ui::RectTransform* barRect = nullptr;  // the coin icon: where coins land
    engine::ui::Image* coinBarDisplay = nullptr;
    engine::PlaceholderLook noAdsCoinBar;          // the background without the plus button
    bool enableAdPopup = true;
    float noAdsTextPos = -190.0f;
    float adsTextPos = -222.4f;
    std::function<void()> OnCoinsAdded;  // each time a coin lands

    int Value() const { return value; }
    engine::Vector3 EndPoint() const;
    // The plus button's click (an event of the bar itself when it has no button).
    engine::Event<>& OnCoinsBarClick();
    // Raised by any bar once AddCoins has saved the new balance (the room's controls
    // answer it with the shop's hint).
    static engine::Event<>& OnAnyCoinsAdded();
    const std::vector<engine::Ref<Coin>>& CoinsInFlight() const { return coins; }

    // Shows `coins` without saving anything.
    void UpdateCoins(int coins);
    // Adds and saves at once; a coin flies from `position` (under `parent`, else the bar).
    void AddCoins(int amount, const engine::Vector3& position, engine::Transform* parent = nullptr);
    // Spends and saves at once; callers compare Value() with the price first.
    void RemoveCoins(int amount);
    void CoinsNotEnough();
    // The one way a purchase takes the player's coins: from the saved balance, with `bar`
    // (when the scene shows one) set to the new count. With fewer coins than `price`
    // nothing is taken and the bar flashes. Sounds and what the purchase unlocks stay with
    // the caller.
    static bool TryPay(int price, CoinsBar* bar);
    void SetEnabled();
    void SetDisabled();
    // Whether the bar shows its plus button (worked out when it starts).
    bool HasPlusButton() const { return withPlusButton_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void ValidAwake() override {}

private:
    void ShowValue();
    void ApplyLook();

    int value = 0;
    std::vector<engine::Ref<Coin>> coins;
    engine::Event<> ownClick_;
    engine::SubscriptionId coinsChanged_ = 0;
    bool subscribed_ = false;
    bool withPlusButton_ = true;
};
