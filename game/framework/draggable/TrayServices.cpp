/*
 * Forwards the tray templates' requests to the game's sound, coin, ad and camera singletons, so
 * the templates needn't include those headers.
 */
#include "game/framework/draggable/TrayServices.h"

#include "engine/render/Camera.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace Draggable::TrayServices {

// Without a sound controller the sound is skipped and the caller's animation step carries on.
void PlayToySound(MainRoomToysSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(sound);
}

void PlayNotEnoughSound() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::NotEnough);
}

bool TryBuyWithCoins(int price) {
    // Payment comes first: the caller adds stock only on true, so a failed payment must return
    // before that.
    if (!CoinsBar::TryPay(price, CoinsBar::Instance())) {
        PlayNotEnoughSound();
        return false;
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ClothBuy);
    return true;
}

void ShowRewardedAd(std::function<void(bool)> onFinished) {
    // The tray clears isShowingAd only inside onFinished; if it were never called, later ad
    // requests would be ignored.
    Utility::AdViewer::PlayAdRewarded(Wrenfield::AdLocation::KEYWORD_DRESS_UP_ITEM, std::move(onFinished),
                                      "BuyableDraggable", "Not defined");
}

bool RewardedAdsEnabled() { return Wrenfield::AdServices::RewardedAdsEnabled(); }

bool ScreenToWorld(const engine::Vector2& screen, engine::Vector3& world) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return false;
    // The depth passed is 0; OnDrag then overwrites world.z with the item's startPos.z, keeping
    // only x and y.
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return true;
}

}  // namespace Draggable::TrayServices
