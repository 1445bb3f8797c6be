/*
 * Keeps the pending gift boxes in memory and stores them as one JSON text. The first call to
 * instance() loads that text, pays out held coins when rewarded ads are unavailable, and reads the
 * toy index and mask flag. Adding a box changes only the list in memory, so the caller must follow
 * it with SaveGifts, while the toy index, the mask flag and the held coins are stored as soon as
 * they change. Removing a box saves the list itself.
 */
#include "game/framework/GiftsDataManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/framework/CurrentRoom.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::SavedData;

void GiftData::WriteJson(json_form::Json& out) const {
    json_form::Field(out, "x", x);
    json_form::Field(out, "z", z);
    json_form::Field(out, "type", type);
    json_form::Field(out, "coinAmount", coinAmount);
    json_form::Field(out, "giftIndex", giftIndex);
    json_form::Field(out, "scene", scene);
}

// The member names are the stored format. If one is renamed, older saves no longer supply that
// field and it keeps its default.
void GiftData::ReadJson(const json_form::Json& in) {
    json_form::ReadField(in, "x", x);
    json_form::ReadField(in, "z", z);
    json_form::ReadField(in, "type", type);
    json_form::ReadField(in, "coinAmount", coinAmount);
    json_form::ReadField(in, "giftIndex", giftIndex);
    json_form::ReadField(in, "scene", scene);
}

void GiftList::WriteJson(json_form::Json& out) const { json_form::Field(out, "list", list); }
void GiftList::ReadJson(const json_form::Json& in) { json_form::ReadField(in, "list", list); }

namespace {

// The slot is a function-local static, so it exists before its first use. Emptying it destroys the
// manager, and the next instance() call loads again from the saved data; references taken earlier
// are then dangling.
std::unique_ptr<GiftsDataManager>& Slot() {
    static std::unique_ptr<GiftsDataManager> slot;
    return slot;
}

// The box belongs to the room that is current when it is made; coins added later do not move it.
GiftData NewCoinsGift(int coins) { return GiftData(0.0f, 0.0f, GiftboxType::Coins, coins, 0, CurrentRoom::RoomIDOrMain()); }

}  // namespace

GiftsDataManager& GiftsDataManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GiftsDataManager>(ConstructionKey{});
    return *slot;
}

void GiftsDataManager::ResetForTests() { Slot().reset(); }

GiftsDataManager::GiftsDataManager(ConstructionKey) {
    if (SavedData::HasKey(GiftsDataKey)) {
        const std::string text = SavedData::GetJSON(GiftsDataKey);
        try {
            json_form::Read(json_form::Parse(text), gifts_);
        } catch (const json_form::Error& error) {
            // The stored text stays as it is until the next save; a damaged list never
            // stops a room from starting.
            gifts_.list.clear();
            Wrenfield::Logging::WrenLogger::LogWarning(std::string("GiftsDataManager: \"") + GiftsDataKey +
                                                       "\" could not be read (" + error.what() + "), starting empty");
        }
    }
    // Coins held back earlier are paid out at start: 40 held and a box of 30 give one box of 70.
    // With ads available the held amount stays stored and untouched.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        const int held = SavedData::GetInt(AccumulatedRewardsKey, 0);
        if (held > 0) {
            auto coins = std::find_if(gifts_.list.begin(), gifts_.list.end(),
                                      [](const GiftData& gift) { return gift.Type() == GiftboxType::Coins; });
            if (coins != gifts_.list.end()) {
                coins->coinAmount += held;
            } else {
                gifts_.list.push_back(NewCoinsGift(held));
            }
            // The list is written before the held coins are cleared, so an end in between
            // loses none of them.
            SaveGifts();
            SavedData::SetInt(AccumulatedRewardsKey, 0);
        }
    }
    LevelGiftIndex = SavedData::GetInt(LevelItemIndexKey, 0);
    firstMask_ = SavedData::GetInt(FirstMaskKey, 1) == 1;
}

// An existing Coins box takes the coins whatever the ads state. Without one and without ads, a
// first reward of 30 is only stored as held, and a following 20 makes a box of 50. The record
// points into the vector, so it is valid only until a box is next added or removed.
void GiftsDataManager::AddOrIncreaseCoinsGift(int coins, GiftData*& record, bool& added, bool forceShow) {
    for (auto& gift : gifts_.list) {
        if (gift.Type() != GiftboxType::Coins) continue;
        gift.coinAmount += coins;
        record = &gift;
        added = false;
        return;
    }
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        const int held = SavedData::GetInt(AccumulatedRewardsKey, 0);
        if (held == 0 && !forceShow) {
            record = nullptr;
            added = false;
            // Nothing is held at this point, so a plain write loses no earlier coins.
            SavedData::SetInt(AccumulatedRewardsKey, coins);
            return;
        }
        SavedData::SetInt(AccumulatedRewardsKey, 0);
        coins += held;
    }
    gifts_.list.push_back(NewCoinsGift(coins));
    record = &gifts_.list.back();
    added = true;
}

void GiftsDataManager::AddOrIncreaseCoinsGift(int coins, bool forceShow) {
    GiftData* record = nullptr;
    bool added = false;
    AddOrIncreaseCoinsGift(coins, record, added, forceShow);
}

void GiftsDataManager::AddLevelItemGift(RoomID room, int giftIndex) {
    const bool mainRoom = room == RoomID::Main;
    // The main room ignores the passed index: with a running index of 2 the box gets 2 and 3 is
    // stored for the next one.
    const int index = mainRoom ? LevelGiftIndex : giftIndex;
    gifts_.list.emplace_back(0.0f, 0.0f, GiftboxType::ItemLevel, 0, static_cast<std::uint8_t>(index), room);
    if (mainRoom) {
        ++LevelGiftIndex;
        SavedData::SetInt(LevelItemIndexKey, LevelGiftIndex);
    }
}

void GiftsDataManager::TryAddMaskBonusCoins(int coins) {
    if (!firstMask_) return;
    // The flag is cleared and stored before the coins are added, so later calls pay nothing, even
    // after a restart. The bonus is not forced to show and may therefore be held back.
    firstMask_ = false;
    SavedData::SetInt(FirstMaskKey, 0);
    AddOrIncreaseCoinsGift(coins, false);
}

void GiftsDataManager::RemoveGiftAndSave(const GiftData& gift) {
    // Equals ignores position and room, so the first box with the same type, coins and index goes.
    // If the argument is itself an element of the list, it must not be used after the erase.
    auto found = std::find_if(gifts_.list.begin(), gifts_.list.end(),
                              [&gift](const GiftData& pending) { return pending.Equals(gift); });
    if (found == gifts_.list.end()) return;
    gifts_.list.erase(found);
    SaveGifts();
}

void GiftsDataManager::SaveGifts() { SavedData::SetJSON(GiftsDataKey, json_form::ToText(gifts_)); }

std::pair<float, float> GiftsDataManager::GetGiftsMinMax() const {
    // Both bounds start at 0, so the range includes it: boxes at 2 and 5 give 0 to 5, and no shown
    // boxes give 0 to 0.
    float min = 0.0f;
    float max = 0.0f;
    for (const auto& gift : gifts_.list) {
        engine::GameObject* box = gift.go.Get();
        if (box == nullptr) continue;
        const float x = box->GetTransform().Position().x;
        min = std::min(min, x);
        max = std::max(max, x);
    }
    return {min, max};
}
