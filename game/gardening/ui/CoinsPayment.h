// PayWithCoins: takes a price from the coins bar (or the saved coins when the scene has no
// bar) with the purchase sound; when the player cannot pay, plays the not-enough sound, the
// bar shows its not-enough feedback and nothing is taken. The garden's seed bags and tools
// buy through it.
#pragma once

#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"

namespace Gardening::UI {

inline bool PayWithCoins(int price) {
    CoinsBar* bar = CoinsBar::Instance();
    SoundController* sounds = SoundController::Instance();
    const int balance = bar != nullptr ? bar->Value() : PlayerDataManager::Instance().Coins();
    if (balance < price) {
        if (sounds != nullptr) sounds->PlayUISound(UISounds::NotEnough);
        if (bar != nullptr) bar->CoinsNotEnough();
        return false;
    }
    if (bar != nullptr) {
        bar->RemoveCoins(price);
    } else {
        PlayerDataManager::Instance().SetCoins(balance - price);
    }
    if (sounds != nullptr) sounds->PlayUISound(UISounds::ClothBuy);
    return true;
}

}  // namespace Gardening::UI
