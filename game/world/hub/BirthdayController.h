// BirthdayController: the birthday party. Until the party is built, Initialize only notes
// its call.
#pragma once

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class BirthdayController : public engine::Behaviour {
public:
    void Initialize() { RoomCallLog::Record("BirthdayController.Initialize"); }
};
