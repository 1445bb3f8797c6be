// What the tray templates need of the rest of the game, kept out of their headers: the toy
// and UI sounds, the coin purchase, the rewarded ad, whether rewarded ads can be shown and
// the main camera's world point under a screen point.
#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

enum class MainRoomToysSounds : int;

namespace Draggable::TrayServices {

void PlayToySound(MainRoomToysSounds sound);
// Pays `price` coins through the coins bar (or the player's balance when no bar is shown):
// false, with the not-enough sound and the bar's feedback, when the balance is short.
bool TryBuyWithCoins(int price);
// A rewarded ad for a tray item; `onFinished` gets whether it was watched to the end.
void ShowRewardedAd(std::function<void(bool)> onFinished);
bool RewardedAdsEnabled();
void PlayNotEnoughSound();
// The main camera's world point under a screen point; false without a main camera.
bool ScreenToWorld(const engine::Vector2& screen, engine::Vector3& world);

}  // namespace Draggable::TrayServices
