// FoodItemsManager: the room's food tray (milk bottle, food box, cake). Until the tray is
// built its members only note their calls.
#pragma once

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class FoodItemsManager : public engine::Behaviour {
public:
    void ActivateMilkBottleUI() { RoomCallLog::Record("FoodItemsManager.ActivateMilkBottleUI"); }
    void ActivateFoodBoxUI(bool) { RoomCallLog::Record("FoodItemsManager.ActivateFoodBoxUI"); }
    void TryUnlockCake() { RoomCallLog::Record("FoodItemsManager.TryUnlockCake"); }
    void CancelInteraction() {}
    void DeactivateNoDecorateGroup() {}
    void TryStopMilkBottleHint() {}
};
