// RoomBall: what a creature needs of the room's ball toy: while its interest timer runs
// the ball draws walking creatures that are near it.
#pragma once

#include "engine/math/Vector3.h"

class RoomBall {
public:
    virtual ~RoomBall() = default;
    virtual float InterestTimer() const = 0;  // seconds; the ball attracts while positive
    virtual engine::Vector3 BallPosition() const = 0;
};
