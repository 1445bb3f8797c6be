// Collideable: put on an object with a 2D collider or a UI element to name the Touchable
// that takes touches there. Several Collideables may name one Touchable (a creature with
// several colliders).
//
//   body->AddComponent<Collideable>()->touchable = creature;
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/input/Touchable.h"

class Collideable : public engine::Behaviour {
public:
    // Empty once the named object is destroyed.
    ::Touchable* Touchable() const { return touchable.Get(); }

    engine::Ref<::Touchable> touchable;
};
