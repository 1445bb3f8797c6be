// TrashManager: the crumbs and coins creatures leave on the room's floor. Until trash is
// built the floor stays clean: its members only note their calls.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/world/rooms/RoomCallLog.h"

class TrashManager : public engine::Behaviour {
public:
    void Load(const std::string& key) { RoomCallLog::Record("TrashManager.Load " + key); }
    void SpawnRandomTrash(int amount) { RoomCallLog::Record("TrashManager.SpawnRandomTrash " + std::to_string(amount)); }
    // A dropping at a creature's feet; none is made yet.
    bool TryCreatePoopTrash(const engine::Vector3&) {
        RoomCallLog::Record("TrashManager.TryCreatePoopTrash");
        return false;
    }
};
