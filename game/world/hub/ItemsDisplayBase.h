// ItemsDisplayBase: places the room's unlockable toys and items. Until the item display
// is built, each member notes its call (RoomCallLog), and DisplayItems places only the
// placeholder toy (when its prefab is registered) at the spot its data gives, handing it
// to the room as a loaded item.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class ItemsDisplayBase : public engine::Behaviour {
public:
    virtual void Init() { RoomCallLog::Record("ItemsDisplay.Init"); }
    virtual void DisplayItems();
    virtual void TryInitPersistantToys() { RoomCallLog::Record("ItemsDisplay.TryInitPersistantToys"); }
    virtual void TryGiveAnimalItems() { RoomCallLog::Record("ItemsDisplay.TryGiveAnimalItems"); }
    virtual void TryGiveSpecificAnimalItems() { RoomCallLog::Record("ItemsDisplay.TryGiveSpecificAnimalItems"); }
    virtual void SpawnInteractiveItemsInBounds(float, float) { RoomCallLog::Record("ItemsDisplay.SpawnInteractiveItemsInBounds"); }
    virtual void DisableAllItems() { RoomCallLog::Record("ItemsDisplay.DisableAllItems"); }
    // (min x, max x) of the placed items.
    virtual std::pair<float, float> GetMinMax() const { return {0.0f, 0.0f}; }
};
