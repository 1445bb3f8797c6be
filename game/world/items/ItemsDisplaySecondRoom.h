// ItemsDisplaySecondRoom: the second room's item display. Its mini-game items are the merge
// game's toys, keyed by toy type ("MergeUnlockedItem" + type), so reordering the list keeps
// what the player unlocked; the bath widens the room for good to x = 66. The room lets in
// the easel, the kitchen and the shell bed by its own rules and has no creature-specific
// items.
#pragma once

#include "game/world/items/ItemsDisplayBase.h"

class ItemsDisplaySecondRoom : public ItemsDisplayBase {
public:
    static constexpr const char* RECORDS_ASSET = "data/rooms/SecondRoomItems";
    static constexpr float BATH_EXTENSION_X = 66.0f;

    void Awake() override;

    void LoadMinigameUnlockableItem(int index) override;
    void UnlockMinigameUnlockableItem(int level) override { ItemsDisplayBase::UnlockMinigameUnlockableItem(level); }
    void SetUpHoverFeedbackReference(UnlockableItem& item) override;
    void TryInitPersistantToys() override;
    void DisplayItems() override { ItemsDisplayBase::DisplayItems(); }

    bool IsMergeGameUnlockableItemUnlocked(SecondRoomUnlockableItemType type) const {
        return IsLive(itemsMap.get(static_cast<int>(type)));
    }

protected:
    bool ShouldLoadSpecialItem(const SpecialUnlockableToyData& record) const override;
    // The second room has no creature-specific items: always false, logged once.
    bool ShouldLoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) const override;
    void DisplayMinigameItems() override;
    int MinigameKeyOf(int index) const override;

private:
    mutable bool specificRuleLogged_ = false;
};
