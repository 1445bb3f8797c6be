// DemaskingMachine: the machine that takes a creature's mask off. Until it is built its pod
// is always free, putting a creature in only notes the call, and it holds no creature.
#pragma once

#include <string>

#include "game/framework/BabyTypes.h"
#include "game/toys/base/MachineToy.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomCallLog.h"

class DemaskingMachine : public MachineToy {
public:
    bool IsPodOcupied() const { return false; }
    void PutAnimalInPod(AnimalBehaviour& creature) {
        RoomCallLog::Record("DemaskingMachine.PutAnimalInPod " + EnumName(creature.AnimalType()));
    }
    bool AnimalCanBeTeleportedOut() const override { return true; }
    void TryForceRemove(AnimalBehaviour*) override {}
};
