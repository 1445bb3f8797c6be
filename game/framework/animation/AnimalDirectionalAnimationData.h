// AnimalDirectionalAnimationData: one movement drawn twice, facing left and facing right.
#pragma once

#include "game/framework/Direction.h"
#include "game/framework/animation/SpineAni.h"

struct AnimalDirectionalAnimationData {
    SpineAni left;
    SpineAni right;

    const SpineAni& Left() const { return left; }
    const SpineAni& Right() const { return right; }
    // `left` for Left; `right` for Right and for any other value.
    const SpineAni& GetDirectionAnimation(Direction direction) const {
        return direction == Direction::Left ? left : right;
    }
    bool BothSet() const { return left.IsSet() && right.IsSet(); }
};
