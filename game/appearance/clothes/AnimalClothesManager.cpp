/*
 * Moves one creature's SelectedItems between this manager and the player's progress, and decides
 * which worn items give way to a new type by comparing the body slots listed in the slot
 * attachment data.
 */
#include "game/appearance/clothes/AnimalClothesManager.h"

#include "game/framework/PlayerDataManager.h"

void AnimalClothesManager::SelectedItemsUpdated() {
    PlayerDataManager::Instance().SetAnimalClothing(Animal, SelectedItems, false);
}

void AnimalClothesManager::SaveSkinData() { PlayerDataManager::Instance().SetAnimalClothing(Animal, SelectedItems, true); }

void AnimalClothesManager::RefreshSkinsFromCache(engine::Skin& skin) {
    for (const auto& [type, name] : SelectedItems) SkinsManager().TryAddClothToCustomSkinFromCache(skin, name);
}

void AnimalClothesManager::OnProcessAddNewAndRemoveOldItem(ClothType newType, ItemMap& itemsToRemove) {
    const SlotAttachmentsData& attachments = AttachmentsData();
    // If the new type covers Head and Legs and a worn one covers Legs, the Head pass finds nothing
    // and the Legs pass moves the worn one to itemsToRemove.
    for (ClothingSlot slot : attachments.SlotsInfo(newType)) {
        for (auto it = SelectedItems.begin(); it != SelectedItems.end(); ++it) {
            const auto& slots = attachments.SlotsInfo(it->first);
            if (std::find(slots.begin(), slots.end(), slot) == slots.end()) continue;
            itemsToRemove.insert_or_assign(it->first, it->second);
            SelectedItems.erase(it->first);
            // The erase invalidates the iterator, so the scan for this slot ends here.
            break;
        }
    }
}

AnimalClothesManager::ItemMap AnimalClothesManager::LoadData() { return PlayerDataManager::Instance().GetBabyClothing(Animal); }
