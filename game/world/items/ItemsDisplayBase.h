// ItemsDisplayBase: which room items (toys, furniture, machines, the portal) stand in a
// room. It loads the items the player has unlocked from their object templates, keeps one
// map of loaded items per unlock route, writes the saved keys that remember the unlocks,
// offers items that have become due as gift boxes, and answers the other parts' questions
// (is this item there, how wide is the room, which items stand in a band).
//
// Four routes, each with its records, its map and its saved keys:
//   mini-game rewards     toyData / itemsMap                "SortedItemUnlocked3", "MergeUnlockedItem6"
//   creature count        animalUnlockableToyData / animalItemsMap      "PlayPen", "WardrobeUnlocked"
//   room's own rule       specialUnlockableToyData / specialItemsMap    "PortalToy" (written only)
//   one creature kind     specificAnimalUnlockableToyData / specificAnimalItemsMap   "Greenhouse"
// Decorations are placed when they fall inside the room and never saved.
//
//   display->LoadRecords(json, "data/rooms/MainRoomItems");   // the room's item records
//   display->DisplayItems();                                  // every room start, after gifts
//   auto* chair = display->GetUnlockedItemByType<ToyFeedingChair>();
//
// A record whose template does not load is logged and skipped; the maps only ever hold
// items that exist.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/data/ToyData.h"
#include "game/world/items/SpecificAnimalUnlockableToyData.h"
#include "game/world/items/UnlockableItem.h"

class Machine;
class PortalController;

class ItemsDisplayBase : public engine::Behaviour {
public:
    enum class UnlockedItemTypesKeys : int { SortedItemUnlocked = 0, MergeUnlockedItem = 1, ItemUnlocked = 2 };

    using ItemRef = engine::Ref<UnlockableItem>;

    // --- the room's records (from its items asset) -------------------------------------
    std::vector<std::shared_ptr<ToyDataBase>> toyData;
    std::vector<std::shared_ptr<AnimalUnlockableToyData>> animalUnlockableToyData;
    std::vector<std::shared_ptr<SpecialUnlockableToyData>> specialUnlockableToyData;
    std::vector<std::shared_ptr<Data::SpecificAnimalUnlockableToyData>> specificAnimalUnlockableToyData;
    // Decorations with their records' names.
    std::vector<std::pair<std::string, std::shared_ptr<InteractiveItemData>>> interactiveItemData;

    // --- run-time state -----------------------------------------------------------------
    std::vector<std::string> loadedInteractiveItems;
    OrderedMap<int, ItemRef> itemsMap;
    OrderedMap<SpecialUnlockableItems, ItemRef> specialItemsMap;
    OrderedMap<ToyUnlockedByAnimalType, ItemRef> animalItemsMap;
    OrderedMap<SpecificAnimalUnlockableItems, ItemRef> specificAnimalItemsMap;
    ItemRef DemaskingMachine;
    engine::Ref<Machine> MatchingMachine;
    engine::Ref<PortalController> portalController;

    // Reads the record lists of a room's items asset:
    //   {"toyData": [...], "animalUnlockableToyData": [...], "specialUnlockableToyData": [...],
    //    "specificAnimalUnlockableToyData": [...], "interactiveItemData": [{"name": ..., ...}]}
    // A record that does not read is logged and left out.
    void LoadRecords(const nlohmann::json& json, std::string_view asset);

    // --- operations, in the order subclasses override them ----------------------------
    virtual void LoadMinigameUnlockableItem(int index) = 0;
    virtual void Init() {}
    virtual void UnlockAnimalItem(GiftboxType giftboxType);
    virtual void UnlockMinigameUnlockableItem(int level);
    virtual void SetUpHoverFeedbackReference(UnlockableItem& item);
    virtual std::vector<engine::Transform*> GetItemsInBounds(float minX, float maxX) const;
    virtual std::pair<float, float> GetMinMax() const;
    virtual void TryInitPersistantToys();
    virtual void DisplayItems();

    void UnlockSpecialItem(SpecialUnlockableItems type);
    void TryUnlockSpecificAnimalItem(GiftboxType giftboxType);
    void TryUnlockSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record);
    // Offers the creature-count (and creature-specific) items that have become due as gift
    // boxes, then shows what is unlocked and widens the room.
    void TryGiveAnimalItems();
    void TryGiveSpecificAnimalItems();
    void SpawnInteractiveItemsInBounds(float minX, float maxX);
    // Leaving the room: every item but the creature-specific ones is deactivated.
    void DisableAllItems();

    // True with the record when the lists hold the item and it is not loaded.
    bool TryGetLockedUnlockableItemData(int index, std::shared_ptr<ToyDataBase>& record) const;
    bool TryGetLockedAnimalItemData(ToyUnlockedByAnimalType type, std::shared_ptr<ToyDataBase>& record) const;
    bool TryGetLockedSpecialItemData(SpecialUnlockableItems type, std::shared_ptr<ToyDataBase>& record) const;
    // The first special record of the type, or null (logged: the room's records lack it).
    std::shared_ptr<SpecialUnlockableToyData> GetSpecialItemData(SpecialUnlockableItems type) const;

    template <typename T>
    T* GetSpecialItem(SpecialUnlockableItems type) const {
        const ItemRef* item = specialItemsMap.get(type);
        return item ? dynamic_cast<T*>(item->Get()) : nullptr;
    }
    template <typename T>
    T* GetUnlockedItemByType() const { return FirstOf<T>(itemsMap); }
    template <typename T>
    T* GetUnlockedAnimalItemByType() const { return FirstOf<T>(animalItemsMap); }
    template <typename T>
    T* GetUnlockedSpecificAnimalItemByType() const { return FirstOf<T>(specificAnimalItemsMap); }
    // The first loaded item of that route's map that starts `activity` (the games list's
    // way to an activity's toy); null without one.
    template <typename Map>
    static UnlockableItem* FirstStarting(const Map& map, ActivitiesList activity) {
        for (const auto& [key, item] : map) {
            if (item && item->StartsActivity(activity)) return item.Get();
        }
        return nullptr;
    }

    // Whether the integer under family + number is above 0 (else, with `useOldKey`, the
    // one under "ItemUnlocked" + number).
    static bool IsItemSavedAsUnlocked(UnlockedItemTypesKeys family, int number, bool useOldKey);
    // Saved as unlocked but not in the room yet: a mini-game item still to load.
    bool IsUnloadedItemUnlocked(UnlockedItemTypesKeys family, int number, bool useOldKey) const {
        return IsItemSavedAsUnlocked(family, number, useOldKey) && !IsLive(itemsMap.get(number));
    }
    static std::string ItemKey(UnlockedItemTypesKeys family, int number);

protected:
    // Loads the record's template at its position (or `at` when given) under the display,
    // names the object `name`, wires its hover feedback and hands it to the room. Null,
    // logged, when the template does not load or holds no room item.
    UnlockableItem* LoadItem(const ToyDataBase& record, const std::string& name, const engine::Vector3* at = nullptr);
    // The room's rules for letting in special and creature-specific items.
    virtual bool ShouldLoadSpecialItem(const SpecialUnlockableToyData& record) const = 0;
    virtual bool ShouldLoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) const = 0;
    // Loads the room's unlocked mini-game items, DisplayItems' first step.
    virtual void DisplayMinigameItems() = 0;
    // The itemsMap key of the mini-game record at `index`.
    virtual int MinigameKeyOf(int index) const = 0;

    void LoadAnimalItem(const AnimalUnlockableToyData& record);
    void LoadSpecialItem(const SpecialUnlockableToyData& record);
    void LoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record);
    static bool IsLive(const ItemRef* item) { return item != nullptr && static_cast<bool>(*item); }

private:
    template <typename T, typename Map>
    static T* FirstOf(const Map& map) {
        for (const auto& [key, item] : map) {
            if (auto* typed = item ? dynamic_cast<T*>(item.Get()) : nullptr) return typed;
        }
        return nullptr;
    }
    void ReportMissingTemplate(const ToyDataBase& record, const std::string& name) const;
};

template <>
struct EnumNames<ItemsDisplayBase::UnlockedItemTypesKeys> {
    using K = ItemsDisplayBase::UnlockedItemTypesKeys;
    static constexpr std::array<std::pair<K, std::string_view>, 3> entries{{
        {K::SortedItemUnlocked, "SortedItemUnlocked"}, {K::MergeUnlockedItem, "MergeUnlockedItem"},
        {K::ItemUnlocked, "ItemUnlocked"},
    }};
};
