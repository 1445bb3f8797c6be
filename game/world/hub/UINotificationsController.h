// UINotificationsController: the new-item badges on the room's buttons. Until the badges
// are built its members only note their calls.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

enum class UINotificationType : int {
    None = 0, NewActivity = 1, NewGame = 2, BabyAvailableToPurchase = 3, NewItem = 4, GardeningAvailableEmptyHole = 5,
};

class UINotificationsController : public engine::Behaviour {
public:
    void Initialize() { RoomCallLog::Record("UINotificationsController.Initialize"); }
    void PauseNotifications() {}
    void ResumeNotifications() {}
    void TryForceEnableNotification(UINotificationType type) {
        RoomCallLog::Record("UINotificationsController.TryForceEnableNotification " +
                            std::to_string(static_cast<int>(type)));
    }
    void TryForceEnableNotifications(BabyTypes) {}
    void TryForceEnableShopNotification() {}
};
