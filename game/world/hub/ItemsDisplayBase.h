// ItemsDisplayBase: places the room's unlockable toys and items. Until the item display
// is built, the room has no items: each member notes its call (RoomCallLog) and places
// nothing.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class ItemsDisplayBase : public engine::Behaviour {
public:
    virtual void Init() { RoomCallLog::Record("ItemsDisplay.Init"); }
    virtual void DisplayItems() { RoomCallLog::Record("ItemsDisplay.DisplayItems"); }
    virtual void TryInitPersistantToys() { RoomCallLog::Record("ItemsDisplay.TryInitPersistantToys"); }
    virtual void TryGiveAnimalItems() { RoomCallLog::Record("ItemsDisplay.TryGiveAnimalItems"); }
    virtual void TryGiveSpecificAnimalItems() { RoomCallLog::Record("ItemsDisplay.TryGiveSpecificAnimalItems"); }
    virtual void SpawnInteractiveItemsInBounds(float, float) { RoomCallLog::Record("ItemsDisplay.SpawnInteractiveItemsInBounds"); }
    virtual void DisableAllItems() { RoomCallLog::Record("ItemsDisplay.DisableAllItems"); }
    // (min x, max x) of the placed items.
    virtual std::pair<float, float> GetMinMax() const { return {0.0f, 0.0f}; }
};
