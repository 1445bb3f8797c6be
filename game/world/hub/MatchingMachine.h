// The matching machine's creature side: a pod that holds one creature (facing `direction`:
// 1 right, 0 left) and the machine that takes a dropped adult into one of its two pods.
// Until the machine is built, putting a creature in only notes the call.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

class MachinePod : public engine::Behaviour {
public:
    int direction = 1;
};

class Machine : public engine::Behaviour {
public:
    // `secondPod` false: the pod named "pod1_snap", true: "pod2_snap".
    bool TryPutAnimalInPod(BabyTypes kind, bool secondPod) {
        RoomCallLog::Record("Machine.TryPutAnimalInPod " + std::string(EnumName(kind)) + (secondPod ? " 2" : " 1"));
        return false;
    }
};
