// SecondRoom: the room behind the main room's door, with the kitchen, the vacuum cleaner's
// path, the easel and the merge game's toys. Its start order is its own: no puppy, no
// floor decorations, no party or badges; on the first visit the balancer's room change
// runs before the items load and the teleport tutorial plays, on later visits the room
// change runs after the creature limit is set. Once the tutorial is done the kitchen is
// offered once as a gift box ("KitchenAvailable").
//
//   if (auto* second = dynamic_cast<SecondRoom*>(RoomBase::instance())) second->TryInitKitchenGift();
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/world/rooms/RoomBase.h"

class DirtSpawner;
class TeleportTutorial;

class SecondRoom : public RoomBase {
public:
    static constexpr BabyTypes UNLOCKING_ANIMAL = BabyTypes::fox;
    static constexpr float VISIBLE_ROOM_BOUND_RIGHT = 66.0f;
    static constexpr float VISIBLE_ROOM_BOUND_LEFT = -52.0f;
    static constexpr const char* KITCHEN_CLAIMED = "KitchenClaimed";
    static constexpr const char* KITCHEN_AVAILABLE = "KitchenAvailable";
    static constexpr const char* EASEL_ITEM = "Easel";

    // Scene data.
    std::vector<engine::Transform*> vacuumPath;  // the vacuum cleaner's round, handed to it when it loads
    engine::Ref<DirtSpawner> dirtSpawner;        // lays the dirt of the time away, first thing at start
    engine::Ref<TeleportTutorial> teleportTutorial;
    int kitchenAreaIndex = -1;                // which of restricedAreas is the kitchen's

    SecondRoom() { roomID = RoomID::Second; }

    TeleportTutorial* GetTeleportTutorial() const { return teleportTutorial.Get(); }
    RestricedArea* KitchenArea();
    // Once, after the teleport tutorial, unless the kitchen is claimed already.
    void TryInitKitchenGift();
    void OnItemLoaded(UnlockableItem& item) override;

protected:
    const char* TrashLoadName() const override { return "TrashListSecondRoom"; }
    void RoomStart() override;

private:
    // The balancer's room change; its moment in the start order depends on the tutorial.
    void MoveAnimalsIn();
};
