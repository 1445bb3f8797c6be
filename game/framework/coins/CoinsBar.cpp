/*
 * Keeps the money and the animation apart: AddCoins saves the new balance at once and records a
 * Coin with its origin and start time, and Update then derives each coin's place from its age
 * until it lands. Landing only refreshes the text, plays the sound and calls OnCoinsAdded; it pays
 * nothing. AddCoins and RemoveCoins count from the bar's own value, so that must match the saved
 * balance before they run, which the subscription made in OnEnable serves. TryPay starts from the
 * saved balance instead and works without a bar.
 */
#include "game/framework/coins/CoinsBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/lerp/LerpColor.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/UIAnimatedButton.h"
#include "sdk/ads/AdServices.h"

namespace {

// Puts an object at a world point. A UI element is placed through its rectangle (centred
// anchors), as its layout would otherwise move it back.
void PlaceAt(engine::Transform& transform, const engine::Vector3& world) {
    auto* rect = transform.GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::Transform* parent = transform.Parent();
    auto* parentRect = parent ? parent->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !parentRect) {
        transform.SetPosition(world);
        return;
    }
    // The local point is measured from the parent's pivot, but centred anchors measure from the
    // middle of its rectangle, so the middle is subtracted. With area.x 0 and width 200, a local x
    // of 150 becomes 50.
    const engine::Vector3 local = parent->InverseTransformPoint(world);
    const engine::Rect area = parentRect->GetRect();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({local.x - (area.x + area.width * 0.5f), local.y - (area.y + area.height * 0.5f)});
}

}  // namespace

engine::Vector3 CoinsBar::EndPoint() const { return barRect ? barRect->GetTransform().Position() : GetTransform().Position(); }

// The choice is made at each call, so a handler added before addCoinsButton is set stays on
// ownClick_ and does not hear the button.
engine::Event<>& CoinsBar::OnCoinsBarClick() { return addCoinsButton ? addCoinsButton->onClick : ownClick_; }

engine::Event<>& CoinsBar::OnAnyCoinsAdded() {
    static engine::Event<> added;
    return added;
}

void CoinsBar::OnEnable() {
    // A second enable without a disable must not add another handler, as only the latest id is
    // kept for OnDisable to remove.
    if (subscribed_) return;
    coinsChanged_ = PlayerDataManager::OnCoinsChanged += [this](int balance) { UpdateCoins(balance); };
    subscribed_ = true;
}

void CoinsBar::OnDisable() {
    if (subscribed_) PlayerDataManager::OnCoinsChanged -= coinsChanged_;
    subscribed_ = false;
}

void CoinsBar::Start() { ApplyLook(); }

// Scenes that always keep the plus button, whatever the ads and the bar's own setting.
void CoinsBar::ApplyLook() {
    const Scenes scene = ActiveSceneValue();
    const bool alwaysPlus = scene == Scenes::MainRoom || scene == Scenes::DressUp || scene == Scenes::Gardening;
    withPlusButton_ = alwaysPlus || (Wrenfield::AdServices::RewardedAdsEnabled() && enableAdPopup);
    if (text) {
        auto* rect = text->GetGameObject().GetComponent<engine::ui::RectTransform>();
        if (rect) rect->SetAnchoredPosition({withPlusButton_ ? adsTextPos : noAdsTextPos, 0.0f});
    }
    // Only the look without the button replaces the background; with the button, the scene's own
    // image stays.
    if (!withPlusButton_ && coinBarDisplay) coinBarDisplay->SetLook(noAdsCoinBar);
    if (addCoinsButton) addCoinsButton->GetGameObject().SetActive(withPlusButton_);
}

void CoinsBar::ShowValue() {
    if (text) text->SetText(std::to_string(value));
}

void CoinsBar::UpdateCoins(int amount) {
    value = amount;
    ShowValue();
}

void CoinsBar::AddCoins(int amount, const engine::Vector3& position, engine::Transform* parent) {
    if (CurrentRoom::Source* room = CurrentRoom::GetSource()) room->AddCoinsCollected(amount);

    engine::GameObject* coinObject = engine::Prefabs::Has(coinPrefab)
                                         ? engine::Prefabs::Instantiate(coinPrefab, position, engine::Quaternion::Identity())
                                         : nullptr;
    if (coinObject) {
        coinObject->GetTransform().SetParent(parent ? parent : &GetTransform(), true);
        // Placed after SetParent, because PlaceAt measures against the parent's rectangle.
        PlaceAt(coinObject->GetTransform(), position);
        coinObject->GetTransform().SetLocalScale(engine::Vector3::One());
        Coin* coin = coinObject->GetComponent<Coin>();
        if (!coin) coin = coinObject->AddComponent<Coin>();
        coin->amount = amount;
        coin->origin = position;
        // Update measures the flight from this time, on the same clock.
        coin->time = engine::Time::TimeSinceStart();
        coins.emplace_back(coin);
    }

    // Outside the prefab check, so the coins count even when no coin can be shown. The value is
    // raised before the save, so it already holds the new total when the change event goes out: 30
    // plus 5 saves 35.
    value += amount;
    PlayerDataManager::Instance().SetCoins(value);

    // The first call fetches the shared event, the second raises it.
    OnAnyCoinsAdded()();
}

void CoinsBar::RemoveCoins(int amount) {
    value -= amount;
    ShowValue();
    PlayerDataManager::Instance().SetCoins(value);
}

bool CoinsBar::TryPay(int price, CoinsBar* bar) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    // An exact balance is enough: 30 coins pay a price of 30 and leave 0, while 29 are refused.
    if (player.Coins() < price) {
        if (bar) bar->CoinsNotEnough();
        return false;
    }
    // From the saved balance, which a hidden bar may not have followed.
    player.SetCoins(player.Coins() - price);
    // A disabled bar has dropped its subscription, so it is given the new count directly.
    if (bar) bar->UpdateCoins(player.Coins());
    return true;
}

void CoinsBar::CoinsNotEnough() {
    if (lerpColor) lerpColor->StartLerp();
    if (lerpScale) lerpScale->StartLerp();
}

void CoinsBar::SetEnabled() {
    GetGameObject().SetActive(true);
    if (uiAnimatedButton) uiAnimatedButton->SetIsPaused(true);
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    // Ends any tween still running on this transform, so that an earlier one does not compete with
    // the new growth from zero.
    engine::Tweens::Kill(GetTransform());
    // The callback runs half a second later, when the button may be gone, so it holds a Ref and
    // checks it rather than keeping a raw pointer.
    engine::Ref<UIAnimatedButton> button(uiAnimatedButton);
    engine::Tweens::Scale(GetTransform(), engine::Vector3::One(), SCALE_DURATION_SECONDS)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([button] {
            if (UIAnimatedButton* animated = button.Get()) animated->SetIsPaused(false);
        });
}

void CoinsBar::SetDisabled() { GetGameObject().SetActive(false); }

void CoinsBar::Update() {
    const double now = engine::Time::TimeSinceStart();
    const engine::Vector3 end = EndPoint();
    // The index moves on only when a coin stays, because an erase shifts the next coin into the
    // same slot. Indexing also lets OnCoinsAdded call AddCoins, which appends to this vector and
    // could invalidate iterators.
    for (std::size_t i = 0; i < coins.size();) {
        Coin* coin = coins[i].Get();
        if (!coin) {
            coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const double age = now - coin->time;
        // The factor 2 is the inverse of COIN_FLIGHT_SECONDS, so the two must change together. At
        // 0.25 s t is 0.5, halfway; from 0.5 s on it is held at 1. The end point is read anew each
        // frame, so coins follow a bar that moves.
        const float t = std::clamp(static_cast<float>(age * 2.0), 0.0f, 1.0f);
        PlaceAt(coin->GetTransform(), coin->origin + (end - coin->origin) * t);
        if (age >= COIN_FLIGHT_SECONDS) {
            ShowValue();
            if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::EarnCoin);
            if (OnCoinsAdded) OnCoinsAdded();
            engine::Object::Destroy(&coin->GetGameObject());
            coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}
