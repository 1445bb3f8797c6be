// MachinePod: what a creature needs of the matching-machine pod that holds it. The
// matching machine implements it; a creature in a pod asks it where to sit, whether it
// may be taken out, and whether the machine is matching right now.
#pragma once

#include "engine/math/Vector3.h"

class AnimalBehaviour;

class MachinePod {
public:
    virtual ~MachinePod() = default;
    // Where the creature sits in the pod.
    virtual engine::Vector3 SnapPoint() const = 0;
    // The machine's answer to taking the creature out (teleport, activity, relocation).
    virtual bool AnimalCanBeTeleportedOut() const = 0;
    // Takes the creature out of the pod at once.
    virtual void TryForceRemove(AnimalBehaviour& creature) = 0;
    virtual bool IsMatching() const = 0;
    // The pod's own touch collider, switched back on when the creature leaves it.
    virtual void EnablePodTouchCollider(bool enabled) = 0;
    // Which way the creature rides: 1 right, 0 left (any other value: no riding idle).
    virtual int Direction() const { return 1; }
};
