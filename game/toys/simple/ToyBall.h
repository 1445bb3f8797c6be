// ToyBall: the room's ball. Until the ball is built it is a room item with the one value
// the creatures read: how long it still holds their interest after a kick.
#pragma once

#include "game/world/items/UnlockableItem.h"

class ToyBall : public UnlockableItem {
public:
    float interestTimer = 0.0f;  // seconds; creatures chase the ball while above 0
};
