// AnimalBalancer: decides for the run which adults belong in the room being played. Until
// the balancer is built every kind with a record belongs in every room.
#pragma once

#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/world/rooms/RoomCallLog.h"

class AnimalBalancer {
public:
    static std::vector<BabyTypes>& animalsInRoom() {
        static std::vector<BabyTypes> kinds;
        return kinds;
    }
    static void FirstTimeAnimalsInit() { RoomCallLog::Record("AnimalBalancer.FirstTimeAnimalsInit"); }
    static void OnMovedToNewRoom() { RoomCallLog::Record("AnimalBalancer.OnMovedToNewRoom"); }
    static void MoveAvailableAnimalsToNextRoom(RoomID) { RoomCallLog::Record("AnimalBalancer.MoveAvailableAnimalsToNextRoom"); }
    static void AddNewAvailableAnimal(BabyTypes) {}
    // The merge game shows every creature: none is unloaded while it runs.
    static void SetAnimalsToNotBeUnloaded() { RoomCallLog::Record("AnimalBalancer.SetAnimalsToNotBeUnloaded"); }
};
