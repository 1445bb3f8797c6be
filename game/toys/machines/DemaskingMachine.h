// DemaskingMachine: the machine that takes a creature's mask off. Until it is built its pod
// is always free and putting a creature in only notes the call.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/world/rooms/RoomCallLog.h"

class DemaskingMachine : public engine::Behaviour {
public:
    bool IsPodOcupied() const { return false; }
    void PutAnimalInPod(BabyTypes kind) { RoomCallLog::Record("DemaskingMachine.PutAnimalInPod " + std::string(EnumName(kind))); }
    HoverFeedback* hoverFeedback = nullptr;
};
