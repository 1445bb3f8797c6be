// MachineToy: the base of room machines that hold creatures in pods (the demasking machine):
// it answers whether a pod's creature may be teleported out and frees it at once when asked,
// after which the caller moves the creature; a creature dropped on its pod goes in.
#pragma once

#include <memory>

#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;

class MachineToy : public UnlockableItem {
public:
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}
    virtual bool AnimalCanBeTeleportedOut() const = 0;
    virtual void TryForceRemove(AnimalBehaviour* creature) = 0;
    virtual bool IsPodOcupied() const = 0;
    virtual void PutAnimalInPod(AnimalBehaviour& creature) = 0;

    // The saved key that the demasking machine's gift (the clothes rack) was opened.
    static constexpr const char* ClothesRackClaimedKey = "ClothesRackOwned";
};
