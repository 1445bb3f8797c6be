// NotificationController: the badge view on a button or an item (an exclamation mark or a
// "new" mark). It shows while its key is pending in the badge sets and removes the key
// when the player uses what it marks. With `animate` it pops in (scale 0 -> 1 over 0.5 s)
// and then pulses between 1 and 1.2; otherwise it only switches its object on and off.
//
//   badge->InitNotification("ShopAnimal_dragon", NotificationType::Misc, true);
//   button->onClick += [badge] { badge->TryRemoveNotification(); };
//
// NotificationButton wires a button to its badge: the badge follows the button's key when
// the button is enabled, and a click removes it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/world/badges/NotificationDataManager.h"

namespace engine::ui {
class Button;
}

class NotificationController : public engine::Behaviour {
public:
    static constexpr float SCALE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_DURATION_SECONDS = 1.0f;
    static constexpr float TARGET_SCALE_VALUE = 1.2f;

    bool animate = false;
    engine::GameObject* contentParent = nullptr;  // the badge's picture; its own object when none
    std::string key;
    NotificationType type = NotificationType::Misc;

    // Shows the badge when `extraCondition` holds and the key is pending, else hides it.
    void InitNotification(std::string badgeKey, NotificationType badgeType, bool extraCondition = true);
    bool ShouldShow() const;
    void RefreshNotification();
    // Clears a pending key and hides the badge; nothing when the key is not pending.
    void TryRemoveNotification();
    void ToggleNotificationState(bool show);
    bool IsShown() const { return GetGameObject().ActiveSelf(); }

private:
    engine::Transform& Content();
    engine::Tween scaleTween_;
};

class NotificationButton : public engine::Behaviour {
public:
    NotificationType notificationType = NotificationType::Misc;
    engine::ui::Button* button = nullptr;
    NotificationController* notification = nullptr;
    std::string notifKey;

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> listened_;
};
