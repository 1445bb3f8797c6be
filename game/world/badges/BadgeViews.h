// BadgeViews: builds the small new-item badge on UI objects, with its look from ASSET, and
// the room's badge views on its buttons (which button shows which key, from the same asset).
//
//   NotificationController* badge = BadgeViews::AddBadge(*shopItem);    // hidden until initialised
//   BadgeViews::AddButtonBadge(*button, "AnimalShopButton", NotificationType::Misc);
//   BadgeViews::AddRoomViews(roomCanvas);
#pragma once

#include <string>

#include "game/world/badges/NotificationDataManager.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

class NotificationButton;
class NotificationController;

namespace BadgeViews {

constexpr const char* ASSET = "data/hub/Badges";

// A hidden badge at the object's top-right corner; it shows once initialised with a pending key.
NotificationController* AddBadge(engine::GameObject& target);
// A badge on the button that follows `key` while the button is enabled and goes when it is clicked.
NotificationButton* AddButtonBadge(engine::ui::Button& button, std::string key, NotificationType type);
// The views the asset lists, on the buttons of those names under `root`.
void AddRoomViews(engine::GameObject& root);

}  // namespace BadgeViews
