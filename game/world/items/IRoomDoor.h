// IRoomDoor: what a room needs of its door to the other room (the door toy implements it):
// its lock, its first unlock, the badge it shows, and its start; the room keeps the door's
// transform as its `roomDoor` and finds the door there.
//
//   if (IRoomDoor* door = IRoomDoor::OfCurrentRoom(); door && door->State() == RoomDoorState::Locked) {
//       door->StartUnlockSequence();
//   }
#pragma once

#include "game/framework/ProgressStates.h"

class NewItemNotification;

class IRoomDoor {
public:
    // The name the door's object takes in a room: scenes and the camera find it by it.
    static constexpr const char* OBJECT_NAME = "RoomDoor";

    virtual ~IRoomDoor() = default;

    // The door of the current room, if it has one.
    static IRoomDoor* OfCurrentRoom();

    // The room's start, or the door item's load.
    virtual void Init() = 0;
    virtual RoomDoorState State() const = 0;
    virtual void StartUnlockSequence() = 0;
    virtual void SetNotificationReference(NewItemNotification* badge) = 0;
};
