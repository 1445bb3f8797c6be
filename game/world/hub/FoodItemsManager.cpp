/*
 * Keeps the feeding tray in step with the room's creatures. Awake sets up the items, indexes them
 * by type and picks out the milk bottle. The Activate methods then read the creature counts and
 * show or hide items, and the slots are dealt out again after each change.
 */
#include "game/world/hub/FoodItemsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/ItemMilkBottle.h"
#include "game/framework/RoomCallLog.h"

void FoodItemsManager::Awake() {
    for (ItemBehaviour* item : itemBehaviours) {
        if (item == nullptr) continue;
        item->Init();
        // Of two items with one type, the later takes the map entry, though both stay in the tray
        // list.
        items_.insert_or_assign(item->itemType, item);
        if (auto* bottle = dynamic_cast<ItemMilkBottle*>(item)) milkBottle = bottle;
    }
    if (milkBottle == nullptr) engine::Log::Error("FoodItemsManager: the tray holds no milk bottle");
    UpdateItemInitialPos();
}

void FoodItemsManager::UpdateItemInitialPos() {
    std::size_t slot = 0;
    for (ItemBehaviour* item : itemBehaviours) {
        if (item == nullptr || !item->GetGameObject().ActiveSelf()) continue;
        if (slot < uiSlots.size()) item->UpdateInitialPos(uiSlots[slot]);
        // Only active items use up a slot: with bottle, food box and cake in the tray and the box
        // hidden, the bottle gets slot 0 and the cake slot 1. Items beyond the last slot keep the
        // position they had.
        ++slot;
    }
}

void FoodItemsManager::Show(ItemBehaviour& item) {
    if (item.GetGameObject().ActiveSelf()) return;
    item.Show();
    UpdateItemInitialPos();
}

void FoodItemsManager::Hide(ItemBehaviour& item) {
    if (!item.GetGameObject().ActiveSelf()) return;
    item.Hide();
    UpdateItemInitialPos();
}

void FoodItemsManager::ShowItem(ItemType type) {
    if (ItemBehaviour** item = items_.get(type)) Show(**item);
}

void FoodItemsManager::HideItem(ItemType type) {
    if (ItemBehaviour** item = items_.get(type)) Hide(**item);
}

void FoodItemsManager::ActivateMilkBottleUI() {
    RoomCallLog::Record("FoodItemsManager.ActivateMilkBottleUI");
    if (milkBottle == nullptr) return;
    AnimalsManager* animals = AnimalsManager::Instance();
    const bool wanted = animals != nullptr && (animals->HasNewborns() || animals->SpawnedAnimalCount() > 0);
    if (wanted) {
        // A bottle already on the tray is left alone, so repeated calls do not start its delayed
        // showing again.
        if (!milkBottle->GetGameObject().ActiveSelf()) ShowMilkBottleWithDelay();
    } else {
        Hide(*milkBottle);
    }
}

void FoodItemsManager::ShowMilkBottleWithDelay() {
    if (milkBottle == nullptr) return;
    milkBottle->ShowWithDelay();
    UpdateItemInitialPos();
}

void FoodItemsManager::ActivateFoodBoxUI(bool force) {
    RoomCallLog::Record("FoodItemsManager.ActivateFoodBoxUI");
    ItemBehaviour** box = items_.get(ItemType::FoodBox);
    if (box == nullptr) return;
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr || animals->SpawnedAnimalCount() == 0) {
        if (foodBowIsShown) Hide(**box);
        foodBowIsShown = false;
        return;
    }
    // The flag records what this method last did; HideItem does not clear it. After such a hide,
    // only force brings the box back while the flag is still true.
    if (force || !foodBowIsShown) {
        Show(**box);
        foodBowIsShown = true;
    }
}

void FoodItemsManager::CancelInteraction() {
    for (ItemBehaviour* item : itemBehaviours) {
        if (item) item->CancelInteraction(false);
    }
}

void FoodItemsManager::TryStopMilkBottleHint() {
    if (milkBottle) milkBottle->TryHideHint();
}
