// EggRewardsController: the egg-reward sticker collections of the room. Until they are
// built, Init only notes its call.
#pragma once

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class EggRewardsController : public engine::Behaviour {
public:
    void Init() { RoomCallLog::Record("EggRewardsController.Init"); }
};

// The egg-reward sticker collection that shares the stars bar. Until the collections are
// built it has no locked egg of its own, and UpdateBar only notes its call.
class EggRewardsCollectablesController : public engine::Behaviour {
public:
    bool DoesLockedEggExists() const { return false; }
    void UpdateBar() { RoomCallLog::Record("EggRewardsCollectablesController.UpdateBar"); }
};
