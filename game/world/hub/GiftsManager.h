// GiftsManager: the gift boxes lying in the room. Until the gift boxes are built the
// pending gifts stay in GiftsDataManager and no box is placed; the coins of the hourly
// gift and of hatching are read from the rewards data as the room needs them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/GiftsDataManager.h"
#include "game/world/rooms/RoomCallLog.h"

class ItemsDisplayBase;

// A gift box object in the room.
class GiftboxBase : public engine::Behaviour {
public:
    GiftboxType type = GiftboxType::Coins;
};

class GiftsManager : public engine::Behaviour {
public:
    // True when saved boxes exist; `lastGiftX` is the x of the last one placed.
    bool TryInitGifts(ItemsDisplayBase*, float& lastGiftX);
    // A Coins box worth the rewards data's hourly gift (less while rewarded ads are unavailable).
    void CreateGiftWithDailyReward();
    void CreateItemLevelGift(int giftIndex);
    // The coins paid when an egg hatches.
    static int HatchReward();

    engine::Event<> OnNotifiableGiftBoxOpened;
};
