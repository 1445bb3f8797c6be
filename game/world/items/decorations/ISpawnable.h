// ISpawnable: a decoration that slides into the room for a while (the party's toys): Spawn
// puts it at anchor + spawnOffset and moves it to anchor + target; Despawn removes it.
#pragma once

#include "engine/math/Vector3.h"

class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    virtual void Spawn(const engine::Vector3& spawnOffset, const engine::Vector3& target, const engine::Vector3& anchor) = 0;
    virtual void Despawn() = 0;
};
