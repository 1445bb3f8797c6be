#include "game/world/hub/GiftsManager.h"

#include "game/world/rooms/RewardsData.h"
#include "sdk/ads/AdServices.h"

bool GiftsManager::TryInitGifts(ItemsDisplayBase*, float& lastGiftX) {
    RoomCallLog::Record("GiftsManager.TryInitGifts");
    lastGiftX = 0.0f;
    return false;
}

void GiftsManager::CreateGiftWithDailyReward() {
    RoomCallLog::Record("GiftsManager.CreateGiftWithDailyReward");
    auto rewards = RewardsData::Instance();
    const int coins = Wrenfield::AdServices::RewardedAdsEnabled() ? rewards->giftBoxCoinsReward()
                                                                  : rewards->giftBoxNoAdsCoinsReward();
    GiftsDataManager::instance().AddOrIncreaseCoinsGift(coins, true);
    GiftsDataManager::instance().SaveGifts();
}

void GiftsManager::CreateItemLevelGift(int giftIndex) {
    RoomCallLog::Record("GiftsManager.CreateItemLevelGift " + std::to_string(giftIndex));
}

int GiftsManager::HatchReward() { return RewardsData::Instance()->eggHatchCoins(); }
