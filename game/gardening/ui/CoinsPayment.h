// PayWithCoins: takes a price from the coins bar (or the saved coins when the scene has no
// bar) with the purchase sound; when the player cannot pay, plays the not-enough sound, the
// bar shows its not-enough feedback and nothing is taken. The garden's seed bags and tools
// buy through it.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/ads/AdServices.h"

namespace Gardening::UI {

// The ad placement of the garden trays' rewarded unlocks.
inline constexpr const char* TRAY_AD_LOCATION = "dressup_item";

inline bool PayWithCoins(int price) {
    SoundController* sounds = SoundController::Instance();
    if (!CoinsBar::TryPay(price, CoinsBar::Instance())) {
        if (sounds != nullptr) sounds->PlayUISound(UISounds::NotEnough);
        return false;
    }
    if (sounds != nullptr) sounds->PlayUISound(UISounds::ClothBuy);
    return true;
}

// A purchase unlocked by a rewarded ad, or paid with coins when rewarded ads are
// unavailable. While an ad plays (`adRunning`, a member of `owner`) further taps are
// ignored; `grant` runs once paid, only if the owner still exists when the ad ends.
template <class T>
void PayWithAdOrCoins(T& owner, bool& adRunning, int price, std::function<void(T&)> grant) {
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (PayWithCoins(price)) grant(owner);
        return;
    }
    if (adRunning) return;
    adRunning = true;
    Utility::AdViewer::PlayAdRewarded(
        TRAY_AD_LOCATION,
        [self = engine::Ref<T>(&owner), flag = &adRunning, grant = std::move(grant)](bool completed) {
            T* item = self.Get();
            if (item == nullptr) return;
            *flag = false;
            if (completed) grant(*item);
        },
        "BuyableDraggable", "Not defined");
}

}  // namespace Gardening::UI
