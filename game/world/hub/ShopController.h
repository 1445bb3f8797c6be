// ShopController: the creature egg shop. Until the shop is built it sells nothing: the
// shop button does nothing and no creature can be bought.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

class ShopController : public engine::Behaviour {
public:
    void Initialize() { RoomCallLog::Record("ShopController.Initialize"); }
    void ShowShop(BabyTypes) { RoomCallLog::Record("ShopController.ShowShop"); }
    bool CanPurchaseAnAnimal() const { return false; }
    // A creature of the kind may have become movable or stuck (it entered or left a toy).
    void UpdateTeleportStatus(BabyTypes kind) {
        RoomCallLog::Record("ShopController.UpdateTeleportStatus " + EnumName(kind));
    }
    engine::Event<BabyTypes> OnBabyBought;
};
