// Trophies: the main room's shelf of pop-it trophies the player has won. Until the pop-it
// game hands out trophies the shelf stays empty: it has no trophy of any type and spans
// no room.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "game/world/rooms/RoomCallLog.h"

class Trophies : public engine::Behaviour {
public:
    int trophieLevel = 1;
    int trophySlots = 0;

    void InitPopits() { RoomCallLog::Record("Trophies.InitPopits"); }
    // (min x, max x) of the shown trophies.
    std::pair<float, float> GetMinMax() const { return {0.0f, 0.0f}; }
    // The trophy of that pop-it type, or none.
    engine::Behaviour* GetPopit(int) const { return nullptr; }
    void ShowHint(engine::Behaviour&) { RoomCallLog::Record("Trophies.ShowHint"); }
};
