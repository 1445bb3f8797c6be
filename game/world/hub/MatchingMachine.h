// Machine: the matching machine as a dropped adult meets it: it takes the creature into one
// of its two pods. Until the machine is built, putting a creature in only notes the call.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

class Machine : public engine::Behaviour {
public:
    // `secondPod` false: the pod named "pod1_snap", true: "pod2_snap".
    bool TryPutAnimalInPod(BabyTypes kind, bool secondPod) {
        RoomCallLog::Record("Machine.TryPutAnimalInPod " + std::string(EnumName(kind)) + (secondPod ? " 2" : " 1"));
        return false;
    }
};
