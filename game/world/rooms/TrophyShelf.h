// TrophyShelf: what the main room needs of its shelf of trophies (the pop-it game's
// trophies implement it): set up the shelf, find one trophy and show its hint, and the
// shelf's extent, which widens the room.
//
//   shelf->InitPopits();                                  // the room's game start
//   if (engine::Behaviour* trophy = shelf->GetPopit(type)) shelf->ShowHint(*trophy);
#pragma once

#include <utility>

#include "engine/core/Component.h"

class TrophyShelf : public engine::Behaviour {
public:
    int trophieLevel = 1;
    int trophySlots = 0;

    virtual void InitPopits() = 0;
    // (min x, max x) of the shown trophies; (0, 0) without any.
    virtual std::pair<float, float> GetMinMax() const = 0;
    // The trophy of that type, or none.
    virtual engine::Behaviour* GetPopit(int type) const = 0;
    // The trophy's one-time hint, unless it was seen already.
    virtual void ShowHint(engine::Behaviour& trophy) = 0;
};
