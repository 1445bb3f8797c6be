// MachineToy: the base of room machines that hold creatures in pods (the matching and the
// demasking machine): it answers whether a pod's creature may be teleported out and frees it
// at once when asked, after which the caller moves the creature.
#pragma once

#include <memory>

#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;

class MachineToy : public UnlockableItem {
public:
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}
    virtual bool AnimalCanBeTeleportedOut() const = 0;
    virtual void TryForceRemove(AnimalBehaviour* creature) = 0;
};
