// ItemsDisplayBase: places the room's unlockable toys and items. Until the item display
// is built, each member notes its call (RoomCallLog), and DisplayItems places only the
// placeholder toy (when its prefab is registered) at the spot its data gives, handing it
// to the room as a loaded item.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/data/ToyData.h"
#include "game/toys/machines/DemaskingMachine.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/hub/PortalController.h"
#include "game/world/rooms/RoomCallLog.h"

class UnlockableItem;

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
    // The placed item of that type; none while items are not placed from records.
    virtual UnlockableItem* GetUnlockedItemByType(UnlockableItemType type) const {
        RoomCallLog::Record("ItemsDisplay.GetUnlockedItemByType " + std::string(EnumName(type)));
        return nullptr;
    }

    // The room's machines and portal, when it has them.
    engine::Ref<Machine> MatchingMachine;
    engine::Ref<::DemaskingMachine> DemaskingMachine;
    engine::Ref<::PortalController> PortalController;
};
