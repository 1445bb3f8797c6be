/*
 * Chooses and loads the second room's toys from its records, saved flags and merge-game progress.
 * Awake fills the lists, DisplayMinigameItems walks them by position and hands each unlocked
 * position to LoadMinigameUnlockableItem, which files the item under its type. The special-item
 * rules look up some of those types, so their answers depend on which merge toys are already
 * loaded.
 */
#include "game/world/items/ItemsDisplaySecondRoom.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/MergeDataManager.h"
#include "game/world/items/IPersistantToy.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

namespace {

// A record of another class has no merge type and is treated as the vacuum cleaner, so it shares
// that toy's saved key and map entry.
SecondRoomUnlockableItemType TypeOf(const ToyDataBase& record) {
    auto* merge = dynamic_cast<const MatchingGameUnlockableToyData*>(&record);
    return merge ? merge->toyType : SecondRoomUnlockableItemType::VacuumCleaner;
}

}  // namespace

void ItemsDisplaySecondRoom::Awake() {
    if (!toyData.empty() || !animalUnlockableToyData.empty() || !specialUnlockableToyData.empty()) return;
    auto json = engine::Resources::LoadJson(RECORDS_ASSET);
    if (!json) {
        engine::Log::Error(std::string("ItemsDisplay: no item records at '") + RECORDS_ASSET + "'");
        return;
    }
    LoadRecords(*json, RECORDS_ASSET);
}

// The index is not checked here; callers must pass a valid position in toyData.
int ItemsDisplaySecondRoom::MinigameKeyOf(int index) const {
    return static_cast<int>(TypeOf(*toyData[static_cast<std::size_t>(index)]));
}

void ItemsDisplaySecondRoom::DisplayMinigameItems() {
    for (int i = 0; i < static_cast<int>(toyData.size()); ++i) {
        const int type = MinigameKeyOf(i);
        // The flag is asked for by type but the loader takes the position: a type 5 toy at
        // position 0 is checked as 5 and loaded as 0.
        if (IsUnloadedItemUnlocked(UnlockedItemTypesKeys::MergeUnlockedItem, type, false)) {
            LoadMinigameUnlockableItem(i);
        }
    }
}

void ItemsDisplaySecondRoom::LoadMinigameUnlockableItem(int index) {
    if (index < 0 || index >= static_cast<int>(toyData.size())) {
        engine::Log::Error("ItemsDisplay: the second room has no merge-game toy " + std::to_string(index));
        return;
    }
    const auto& record = toyData[static_cast<std::size_t>(index)];
    const SecondRoomUnlockableItemType type = TypeOf(*record);
    // Saved before loading, so the unlock is kept even when LoadItem yields nothing.
    SavedData::SetInt(ItemKey(UnlockedItemTypesKeys::MergeUnlockedItem, static_cast<int>(type)), 1);
    if (UnlockableItem* item = LoadItem(*record, std::string(EnumName(type)))) {
        itemsMap.insert_or_assign(static_cast<int>(type), ItemRef(item));
    }
    // Stands outside the check above, so the room gets its extension even when the bath item
    // itself fails to load.
    if (type == SecondRoomUnlockableItemType::Bath) {
        if (RoomBase* room = RoomBase::instance()) room->CreatePermanentExtension(BATH_EXTENSION_X);
    }
}

void ItemsDisplaySecondRoom::SetUpHoverFeedbackReference(UnlockableItem& item) {
    ItemsDisplayBase::SetUpHoverFeedbackReference(item);
    // The tea table's own seats come with the tea table.
}

void ItemsDisplaySecondRoom::TryInitPersistantToys() {
    for (const auto& [type, item] : specialItemsMap) {
        // Empty references and items that cannot hold a creature both end up null here and are
        // passed over.
        if (auto* toy = item ? dynamic_cast<IPersistantToy*>(item.Get()) : nullptr) toy->TryLoadBabyIntoToy();
    }
    ItemsDisplayBase::TryInitPersistantToys();
}

// The easel and the shell bed each have two ways in, and either is enough: at merge level 2 the
// bed comes even without the octopus. Types without a case are refused.
bool ItemsDisplaySecondRoom::ShouldLoadSpecialItem(const SpecialUnlockableToyData& record) const {
    switch (record.type) {
        case SpecialUnlockableItems::Easel: {
            const RoomBase* room = RoomBase::instance();
            return (room && room->IsAnyPaintingUnlocked()) ||
                   IsMergeGameUnlockableItemUnlocked(SecondRoomUnlockableItemType::SmoothieMaker);
        }
        case SpecialUnlockableItems::Kitchen:
            return SavedDataHelper::GetBool("KitchenClaimed", false);
        case SpecialUnlockableItems::MermaidBed:
            return MergeDataManager::MergeGameLevel() > 1 ||
                   IsMergeGameUnlockableItemUnlocked(SecondRoomUnlockableItemType::Octopus);
        default:
            return false;
    }
}

bool ItemsDisplaySecondRoom::ShouldLoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) const {
    // The flag is mutable because this rule is const; it keeps repeated questions from filling the
    // log.
    if (!specificRuleLogged_) {
        specificRuleLogged_ = true;
        engine::Log::Error("ItemsDisplay: the second room has no creature-specific items (asked for " +
                           std::string(EnumName(record.toyType)) + ")");
    }
    return false;
}
