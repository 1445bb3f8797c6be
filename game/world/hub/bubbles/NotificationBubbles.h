// NotificationBubbles: builds the room's two speech bubbles (beside the games and the egg
// shop buttons) and the controller that drives them, from the bubbles' asset
// (UINotificationsSettings::ASSET: times, priority list, pictures and the bubbles' looks).
//
//   UINotifications::UINotificationsController* bubbles = NotificationBubbles::Build(managers, roomCanvas);
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/world/badges/NotificationDataManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NewItemNotification;

namespace UINotifications {
class UINotificationsController;
}

namespace NotificationBubbles {

// One bubble under `canvas` from its part of the asset: the bubble's look and place, the
// picture's place, the "new" sign and the exclamation mark; hidden until shown.
NewItemNotification* BuildBubble(const std::string& name, engine::Transform& canvas, const nlohmann::json& part,
                                 NotificationLocation location);
// The controller on `host` with its settings and both bubbles under `canvas`.
UINotifications::UINotificationsController* Build(engine::GameObject& host, engine::Transform& canvas);

}  // namespace NotificationBubbles
