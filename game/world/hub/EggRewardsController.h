// EggRewardsController: the egg-reward sticker collections of the room. Until they are
// built, Init only notes its call.
#pragma once

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class EggRewardsController : public engine::Behaviour {
public:
    void Init() { RoomCallLog::Record("EggRewardsController.Init"); }
};
