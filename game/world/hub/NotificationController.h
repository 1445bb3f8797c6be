// NotificationController: the new-content badge of a button (shop kinds, games, activities),
// keyed by a saved name. Until the badges are built it keeps its key and notes removals.
#pragma once

#include <string>

#include "game/world/rooms/RoomCallLog.h"

class NotificationController {
public:
    std::string key;

    void Init(std::string badgeKey) { key = std::move(badgeKey); }
    void TryRemoveNotification() { RoomCallLog::Record("NotificationController.TryRemoveNotification " + key); }
};
