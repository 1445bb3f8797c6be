/*
 * Reaches the current room's door through the room singleton, giving null when the room, its door
 * transform or the component is absent.
 */
#include "game/world/items/IRoomDoor.h"

#include "engine/core/GameObject.h"
#include "game/world/rooms/RoomBase.h"

IRoomDoor* IRoomDoor::OfCurrentRoom() {
    RoomBase* room = RoomBase::instance();
    engine::Transform* door = room ? room->roomDoor.Get() : nullptr;
    return door ? door->GetGameObject().GetComponent<IRoomDoor>() : nullptr;
}
