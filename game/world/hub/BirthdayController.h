// BirthdayController: the birthday party. Until the party is built, Initialize only notes
// its call, and a party is in progress only when a test says so.
#pragma once

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class BirthdayController : public engine::Behaviour {
public:
    void Initialize() { RoomCallLog::Record("BirthdayController.Initialize"); }
    // A party is running (beds keep their sleepers asleep meanwhile).
    bool IsInProgress() const { return inProgress; }
    bool inProgress = false;
};
