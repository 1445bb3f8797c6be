// FoodItemsManager: the room's tray of feeding items (the milk bottle, the food box, the
// birthday cake). It sets the items up, shows and hides them as the room's creatures
// change, and packs the shown items into the tray's slots in tray order, so the visible
// items always fill the first slots.
//
//   food->ActivateMilkBottleUI();       // a newborn hatched or got hungry
//   food->ActivateFoodBoxUI(false);     // adults live here: the food box too
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/input/ItemBehaviour.h"

class ItemMilkBottle;

class FoodItemsManager : public engine::Behaviour {
public:
    std::vector<ItemBehaviour*> itemBehaviours;   // tray order
    std::vector<engine::Transform*> uiSlots;      // the tray's slots, in order
    ItemMilkBottle* milkBottle = nullptr;
    bool foodBowIsShown = false;

    const OrderedMap<ItemType, ItemBehaviour*>& Items() const { return items_; }

    void ActivateMilkBottleUI();
    void ActivateFoodBoxUI(bool force);
    void TryUnlockCake() { ShowItem(ItemType::BirthdayCake); }
    void ShowItem(ItemType type);
    void HideItem(ItemType type);
    void ShowMilkBottleWithDelay();
    void CancelInteraction();
    void DeactivateNoDecorateGroup() { CancelInteraction(); }
    void TryStopMilkBottleHint();
    // Gives the shown items the first slots, in tray order.
    void UpdateItemInitialPos();

    void Awake() override;

private:
    void Show(ItemBehaviour& item);
    void Hide(ItemBehaviour& item);

    OrderedMap<ItemType, ItemBehaviour*> items_;
};
