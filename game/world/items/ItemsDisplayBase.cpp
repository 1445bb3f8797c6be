/*
 * Loads a room's item records and turns the unlocked ones into objects under the display. The
 * unlock and Display methods pass through the protected Load methods to LoadItem, which creates
 * the object, wires its hover feedback and starts it; the caller then files it in its route's map.
 * Those maps are the shared state: a live reference there stops a second load or gift, and the
 * queries read them too. LoadRecords has to run first, because the other methods walk the lists it
 * fills.
 */
#include "game/world/items/ItemsDisplayBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/world/items/IPersistantToy.h"
#include "game/world/items/decorations/RoomDecorations.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

namespace {

// The list an entry stands in implies its kind, so the kind is added to a copy when the entry
// names none. An entry that names a different kind keeps it, fails the cast and is logged and
// dropped as null.
template <typename T>
std::shared_ptr<T> ReadAs(const nlohmann::json& entry, const char* kind, std::string_view asset) {
    nlohmann::json withKind = entry;
    if (withKind.is_object() && !withKind.contains("kind")) withKind["kind"] = kind;
    auto typed = std::dynamic_pointer_cast<T>(ToyDataFromJson(withKind, asset));
    if (!typed) engine::Log::Error(std::string(asset) + ": a record that is no " + kind + " is left out");
    return typed;
}

// The result is a reference, so the fallback is static and outlives the call. A missing member and
// one that is not an array both count as an empty list, without a log line.
const nlohmann::json& ListOf(const nlohmann::json& json, const char* member) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = json.find(member);
    return it != json.end() && it->is_array() ? *it : empty;
}

}  // namespace

// --- records -------------------------------------------------------------------------------

void ItemsDisplayBase::LoadRecords(const nlohmann::json& json, std::string_view asset) {
    // The lists are appended to and not cleared, so calling this twice on one display holds the
    // records twice.
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": the room's item records are not a JSON object");
        return;
    }
    for (const auto& entry : ListOf(json, "toyData")) {
        // Main-room records are jumper toys, second-room ones merge-game toys; either reads.
        auto record = ToyDataFromJson(entry, asset);
        // The position in toyData is the index the mini-game methods take. A record left out here
        // therefore moves the later ones down: if the second of four does not read, the third gets
        // index 1.
        if (record) toyData.push_back(record);
    }
    for (const auto& entry : ListOf(json, "animalUnlockableToyData")) {
        if (auto record = ReadAs<AnimalUnlockableToyData>(entry, "AnimalUnlockableToyData", asset)) {
            animalUnlockableToyData.push_back(record);
        }
    }
    for (const auto& entry : ListOf(json, "specialUnlockableToyData")) {
        if (auto record = ReadAs<SpecialUnlockableToyData>(entry, "SpecialUnlockableToyData", asset)) {
            specialUnlockableToyData.push_back(record);
        }
    }
    for (const auto& entry : ListOf(json, "specificAnimalUnlockableToyData")) {
        if (auto record = Data::SpecificAnimalUnlockableToyData::FromJson(entry, asset)) {
            specificAnimalUnlockableToyData.push_back(record);
        }
    }
    for (const auto& entry : ListOf(json, "interactiveItemData")) {
        if (auto record = ReadAs<InteractiveItemData>(entry, "InteractiveItemData", asset)) {
            // The name is taken from the entry and kept beside the record, because
            // SpawnInteractiveItemsInBounds uses it both as object name and as the mark that a
            // decoration is already placed.
            interactiveItemData.emplace_back(asset_json::Text(entry, "name", asset), record);
        }
    }
}

// --- saved keys ----------------------------------------------------------------------------

std::string ItemsDisplayBase::ItemKey(UnlockedItemTypesKeys family, int number) {
    // The enum's name is part of the saved key, so renaming an entry in EnumNames would make
    // existing unlocks unreadable.
    return std::string(EnumName(family)) + std::to_string(number);
}

bool ItemsDisplayBase::IsItemSavedAsUnlocked(UnlockedItemTypesKeys family, int number, bool useOldKey) {
    if (SavedData::GetInt(ItemKey(family, number), 0) > 0) return true;
    // For MergeUnlockedItem and 4 the first key is "MergeUnlockedItem4"; only if that is not above
    // 0, and the caller allows it, does "ItemUnlocked4" decide.
    return useOldKey && SavedData::GetInt(ItemKey(UnlockedItemTypesKeys::ItemUnlocked, number), 0) > 0;
}

// --- loading -------------------------------------------------------------------------------

void ItemsDisplayBase::ReportMissingTemplate(const ToyDataBase& record, const std::string& name) const {
    engine::Log::Error("ItemsDisplay: the template '" + record.loadPath + "' of " + name + " does not load; skipped");
}

UnlockableItem* ItemsDisplayBase::LoadItem(const ToyDataBase& record, const std::string& name, const engine::Vector3* at) {
    // An empty path or unknown template is caught before anything is created, so a bad record
    // leaves no object behind.
    if (record.loadPath.empty() || !engine::Prefabs::Has(record.loadPath)) {
        ReportMissingTemplate(record, name);
        return nullptr;
    }
    const engine::Vector3 position = at ? *at : record.toyPosition;
    engine::GameObject* object =
        engine::Prefabs::Instantiate(record.loadPath, position, engine::Quaternion::Identity(), &GetTransform());
    if (object == nullptr) {
        ReportMissingTemplate(record, name);
        return nullptr;
    }
    object->SetName(name);
    auto* item = object->GetComponent<UnlockableItem>();
    if (item == nullptr) {
        engine::Log::Error("ItemsDisplay: the template '" + record.loadPath + "' of " + name + " holds no room item");
        // The object already stands in the room at this point, so it has to be destroyed before
        // null is returned, or it would stay there with no map knowing of it.
        engine::Object::Destroy(object);
        return nullptr;
    }
    SetUpHoverFeedbackReference(*item);
    // Hover feedback is wired before this hand-over. With a current room the item goes to
    // OnItemLoaded; without one there is nobody to hand it to, so Init is called directly.
    if (RoomBase* room = RoomBase::instance()) {
        room->OnItemLoaded(*item);
    } else {
        item->Init();
    }
    return item;
}

void ItemsDisplayBase::LoadAnimalItem(const AnimalUnlockableToyData& record) {
    // The flag is saved before the load, so an item whose template fails still counts as unlocked,
    // and the next DisplayItems tries it again.
    SavedDataHelper::SetBool(record.type, true);
    if (UnlockableItem* item = LoadItem(record, std::string(EnumName(record.type)))) {
        // insert_or_assign also replaces a reference whose object is gone, which a plain insert
        // would leave in place.
        animalItemsMap.insert_or_assign(record.type, ItemRef(item));
    }
}

void ItemsDisplayBase::LoadSpecialItem(const SpecialUnlockableToyData& record) {
    UnlockableItem* item = LoadItem(record, std::string(EnumName(record.type)));
    if (item == nullptr) return;
    specialItemsMap.insert_or_assign(record.type, ItemRef(item));
    // Unlike the two creature routes, the flag is written only after a successful load.
    // DisplayItems does not read it back: ShouldLoadSpecialItem decides there.
    SavedDataHelper::SetBool(record.type, true);
}

void ItemsDisplayBase::LoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) {
    // Saved before the load, as in LoadAnimalItem, so a failed template does not lose the unlock.
    SavedDataHelper::SetBool(record.toyType, true);
    if (UnlockableItem* item = LoadItem(record, std::string(EnumName(record.toyType)))) {
        specificAnimalItemsMap.insert_or_assign(record.toyType, ItemRef(item));
    }
}

void ItemsDisplayBase::SetUpHoverFeedbackReference(UnlockableItem& item) {
    RoomBase* room = RoomBase::instance();
    HoverFeedbackController* controller = room ? room->hoverFeedbackController.Get() : nullptr;
    if (controller == nullptr) return;
    // An item with hover feedback of its own is registered once and done. Only without it is a
    // Machine looked for, whose two pods can each carry their own.
    if (HoverFeedback* hover = item.Hover()) {
        controller->AddNewHoverFeedback(*hover);
        return;
    }
    if (auto* machine = dynamic_cast<Machine*>(&item)) {
        if (machine->PodLeft().hover) controller->AddNewHoverFeedback(*machine->PodLeft().hover);
        if (machine->PodRight().hover) controller->AddNewHoverFeedback(*machine->PodRight().hover);
    }
}

// --- showing what is unlocked ------------------------------------------------------------------

void ItemsDisplayBase::DisplayItems() {
    // Can be called repeatedly: on the three routes below, live items are skipped, so a further
    // call loads only what is unlocked and still absent. TryGiveAnimalItems and
    // TryGiveSpecificAnimalItems rely on this.
    RoomCallLog::Record("ItemsDisplay.DisplayItems");
    DisplayMinigameItems();
    for (const auto& record : animalUnlockableToyData) {
        if (SavedDataHelper::GetBool(record->type, false) && !IsLive(animalItemsMap.get(record->type))) {
            LoadAnimalItem(*record);
        }
    }
    for (const auto& record : specialUnlockableToyData) {
        if (ShouldLoadSpecialItem(*record) && !IsLive(specialItemsMap.get(record->type))) LoadSpecialItem(*record);
    }
    for (const auto& record : specificAnimalUnlockableToyData) {
        // The saved flag alone is not enough on this route; the room's rule must agree as well. An
        // item remembered as unlocked stays out while the rule says no.
        if (SavedDataHelper::GetBool(record->toyType, false) && !IsLive(specificAnimalItemsMap.get(record->toyType)) &&
            ShouldLoadSpecificAnimalItem(*record)) {
            LoadSpecificAnimalItem(*record);
        }
    }
}

void ItemsDisplayBase::UnlockMinigameUnlockableItem(int level) {
    // The level serves directly as an index into toyData. With three records, levels 0 to 2 pass,
    // while -1 and 3 are ignored without a log line.
    if (level >= 0 && level < static_cast<int>(toyData.size())) LoadMinigameUnlockableItem(level);
}

void ItemsDisplayBase::UnlockAnimalItem(GiftboxType giftboxType) {
    for (const auto& record : animalUnlockableToyData) {
        // The first record with this gift box decides. If its item is already live the call ends
        // quietly; the error below is only for a box that no record names.
        if (record->giftbox != giftboxType) continue;
        if (!IsLive(animalItemsMap.get(record->type))) LoadAnimalItem(*record);
        return;
    }
    engine::Log::Error("ItemsDisplay: no creature-count item comes in gift box " +
                       std::to_string(static_cast<int>(giftboxType)));
}

void ItemsDisplayBase::UnlockSpecialItem(SpecialUnlockableItems type) {
    // Asking for an item that is already there does nothing. ShouldLoadSpecialItem is not
    // consulted on this path, so the caller's decision stands.
    if (IsLive(specialItemsMap.get(type))) return;
    if (auto record = GetSpecialItemData(type)) LoadSpecialItem(*record);
}

void ItemsDisplayBase::TryUnlockSpecificAnimalItem(GiftboxType giftboxType) {
    for (const auto& record : specificAnimalUnlockableToyData) {
        // There is no early return, so several records sharing one gift box are all unlocked, in
        // contrast to UnlockAnimalItem.
        if (record->giftBoxType == giftboxType) TryUnlockSpecificAnimalItem(*record);
    }
}

void ItemsDisplayBase::TryUnlockSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) {
    if (!IsLive(specificAnimalItemsMap.get(record.toyType))) LoadSpecificAnimalItem(record);
}

// --- gifts of due items ------------------------------------------------------------------------

void ItemsDisplayBase::TryGiveAnimalItems() {
    RoomCallLog::Record("ItemsDisplay.TryGiveAnimalItems");
    RoomBase* room = RoomBase::instance();
    GiftsManager* gifts = room ? room->giftsManager.Get() : nullptr;
    const int adults = AnimalDataManager::Instance().GetAnimalsCount(BabyLifeTypes::Adult);
    bool spawned = false;
    for (const auto& record : animalUnlockableToyData) {
        if (IsLive(animalItemsMap.get(record->type))) continue;
        // The threshold is inclusive: a record with numberOfAnimals 5 is due at 5 adults and not
        // at 4. Without a gifts manager nothing is offered, but the steps after the loop still
        // run.
        if (adults >= record->numberOfAnimals && gifts != nullptr) {
            // The call must stay left of the ||. With `spawned` first, short-circuiting would skip
            // TrySpawnGift for the remaining records once one gift had appeared.
            spawned = gifts->TrySpawnGift(record->giftbox, record, false) || spawned;
        }
    }
    // Gifts are saved once after the loop, and only if at least one was spawned.
    if (spawned) GiftsDataManager::instance().SaveGifts();
    // Items are loaded before the room is extended, so GetMinMax already counts the new ones when
    // the width is worked out.
    DisplayItems();
    if (room) room->ExtendRoom(true);
}

void ItemsDisplayBase::TryGiveSpecificAnimalItems() {
    RoomCallLog::Record("ItemsDisplay.TryGiveSpecificAnimalItems");
    RoomBase* room = RoomBase::instance();
    GiftsManager* gifts = room ? room->giftsManager.Get() : nullptr;
    bool spawned = false;
    for (const auto& record : specificAnimalUnlockableToyData) {
        // An item already in the room, or one the room's rule does not let in, is not offered.
        // There is no adult count on this route.
        if (IsLive(specificAnimalItemsMap.get(record->toyType)) || !ShouldLoadSpecificAnimalItem(*record)) continue;
        // As above, the call stands before the || so that each due record gets its try.
        if (gifts != nullptr) spawned = gifts->TrySpawnGift(record->giftBoxType, record, true) || spawned;
    }
    if (spawned) GiftsDataManager::instance().SaveGifts();
    DisplayItems();
    if (room) room->ExtendRoom(true);
}

// --- persistent toys and decorations -----------------------------------------------------------

void ItemsDisplayBase::TryInitPersistantToys() {
    RoomCallLog::Record("ItemsDisplay.TryInitPersistantToys");
    auto seat = [](const ItemRef& item) {
        // The cast goes from the item to an interface that UnlockableItem need not have, so items
        // that keep no creature give null and are passed over. Only the mini-game and
        // creature-count maps are visited; a persistent toy on another route would need its map
        // added here.
        if (auto* toy = item ? dynamic_cast<IPersistantToy*>(item.Get()) : nullptr) toy->TryLoadBabyIntoToy();
    };
    for (const auto& [index, item] : itemsMap) seat(item);
    for (const auto& [type, item] : animalItemsMap) seat(item);
}

void ItemsDisplayBase::SpawnInteractiveItemsInBounds(float minX, float maxX) {
    RoomCallLog::Record("ItemsDisplay.SpawnInteractiveItemsInBounds");
    for (const auto& [name, record] : interactiveItemData) {
        const float x = record->toyPosition.x;
        // Both limits are exclusive: for -10 to 10 a decoration at 9.9 is placed and one at 10 is
        // not. As the limits grow, later calls pick up those that were outside.
        if (!(x > minX && x < maxX)) continue;
        // Decorations have no map, so the name list is what prevents doubles. Two records with the
        // same name would count as one, and only the first inside the limits would be placed.
        if (std::find(loadedInteractiveItems.begin(), loadedInteractiveItems.end(), name) != loadedInteractiveItems.end()) {
            continue;
        }
        if (!engine::Prefabs::Has(record->loadPath)) {
            ReportMissingTemplate(*record, name);
            continue;
        }
        engine::GameObject* decoration = engine::Prefabs::Instantiate(record->loadPath, record->toyPosition,
                                                                      engine::Quaternion::Identity(), &GetTransform());
        if (decoration == nullptr) continue;
        decoration->SetName(name);
        if (auto* item = decoration->GetComponent<UnlockableItem>()) item->Init();
        if (auto* item = decoration->GetComponent<InteractiveItemBase>()) item->Init();
        // Noted only once the object exists, so a decoration that failed to load is tried again on
        // the next call.
        loadedInteractiveItems.push_back(name);
    }
}

void ItemsDisplayBase::DisableAllItems() {
    RoomCallLog::Record("ItemsDisplay.DisableAllItems");
    auto off = [](const ItemRef& item) {
        // The items are switched off, not destroyed, and stay in their maps.
        if (item) item->GetGameObject().SetActive(false);
    };
    for (const auto& [key, item] : itemsMap) off(item);
    for (const auto& [key, item] : specialItemsMap) off(item);
    for (const auto& [key, item] : animalItemsMap) off(item);
}

// --- queries -----------------------------------------------------------------------------------

bool ItemsDisplayBase::TryGetLockedUnlockableItemData(int index, std::shared_ptr<ToyDataBase>& record) const {
    // Cleared first, so a false result never leaves the caller holding a record from an earlier
    // call.
    record = nullptr;
    if (index < 0 || index >= static_cast<int>(toyData.size())) return false;
    // The key of a loaded item is the index in the main room and the toy type in the second.
    if (IsLive(itemsMap.get(MinigameKeyOf(index)))) return false;
    record = toyData[static_cast<std::size_t>(index)];
    return true;
}

bool ItemsDisplayBase::TryGetLockedAnimalItemData(ToyUnlockedByAnimalType type, std::shared_ptr<ToyDataBase>& record) const {
    record = nullptr;
    // False can mean two things, that the item is already loaded or that no record has the type;
    // the caller cannot tell them apart.
    if (IsLive(animalItemsMap.get(type))) return false;
    for (const auto& candidate : animalUnlockableToyData) {
        if (candidate->type == type) {
            record = candidate;
            return true;
        }
    }
    return false;
}

bool ItemsDisplayBase::TryGetLockedSpecialItemData(SpecialUnlockableItems type, std::shared_ptr<ToyDataBase>& record) const {
    record = nullptr;
    if (IsLive(specialItemsMap.get(type))) return false;
    // Searches the list itself and does not use GetSpecialItemData, which would log an error for a
    // type that this query may simply report as absent.
    for (const auto& candidate : specialUnlockableToyData) {
        if (candidate->type == type) {
            record = candidate;
            return true;
        }
    }
    return false;
}

std::shared_ptr<SpecialUnlockableToyData> ItemsDisplayBase::GetSpecialItemData(SpecialUnlockableItems type) const {
    for (const auto& record : specialUnlockableToyData) {
        if (record->type == type) return record;
    }
    engine::Log::Error("ItemsDisplay: the room's records hold no special item " + std::string(EnumName(type)));
    return nullptr;
}

std::pair<float, float> ItemsDisplayBase::GetMinMax() const {
    // Both ends start at 0, so the range always includes the origin: items at 3 and 8 give {0, 8},
    // items at -4 and 6 give {-4, 6}, and no items give {0, 0}.
    float min = 0.0f;
    float max = 0.0f;
    auto widen = [&](const ItemRef& item) {
        // Dead references, items without a transform and items that do not widen the room are left
        // out. The order of the four maps does not affect the result.
        if (!item || item->ItemTransform() == nullptr || !item->WidensRoom()) return;
        const float x = item->ItemTransform()->Position().x;
        min = std::min(min, x);
        max = std::max(max, x);
    };
    for (const auto& [key, item] : animalItemsMap) widen(item);
    for (const auto& [key, item] : specialItemsMap) widen(item);
    for (const auto& [key, item] : itemsMap) widen(item);
    for (const auto& [key, item] : specificAnimalItemsMap) widen(item);
    return {min, max};
}

std::vector<engine::Transform*> ItemsDisplayBase::GetItemsInBounds(float minX, float maxX) const {
    std::vector<engine::Transform*> inside;
    auto take = [&](const ItemRef& item) {
        // Limits are exclusive, as for decorations. WidensRoom plays no part here, so an item
        // GetMinMax ignores can still be returned.
        if (!item || item->ItemTransform() == nullptr) return;
        const float x = item->ItemTransform()->Position().x;
        if (x > minX && x < maxX) inside.push_back(item->ItemTransform());
    };
    // The result follows map order, not position: creature-count items first, then mini-game, then
    // special ones. Creature-specific items are not included, and the pointers still belong to the
    // items.
    for (const auto& [key, item] : animalItemsMap) take(item);
    for (const auto& [key, item] : itemsMap) take(item);
    for (const auto& [key, item] : specialItemsMap) take(item);
    return inside;
}
