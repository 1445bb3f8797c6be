// IBallToy: what a creature needs of the room's ball: where it is, and for how long after
// a touch it still calls walking creatures to chase it. The ball toy implements it.
//
//   if (ball->InterestTimer() > 0.0f) WalkTo(ball->BallPosition());
#pragma once

#include "engine/math/Vector3.h"

class IBallToy {
public:
    virtual ~IBallToy() = default;
    virtual engine::Vector3 BallPosition() const = 0;
    // Seconds left during which the ball calls walking creatures.
    virtual float InterestTimer() const = 0;
};
