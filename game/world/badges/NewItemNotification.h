// NewItemNotification: the larger pop-up badge with a picture of what is new (a creature
// kind, an item), shown by the room's notification controller over a button. It pops in
// and pulses; "new" or an exclamation mark goes with the picture. While its location's
// small badge is pending it can stand in for that badge instead (ShowNewContentNotification),
// and its hide control stores that the picture was seen ("notif_" + the picture's name).
//
//   popup->Show({"dragon", dragonLook}, 180, 0, 40, true);
//   popup->HidePermanent();     // "notif_dragon" = 1, then it scales away
//   popup->OnNotificationClick += openShop;   // a tap on its button: HidePermanent, then this
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "game/world/badges/NotificationDataManager.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class NotificationController;

struct NewItemPicture {
    std::string name;  // what "notif_" + name remembers
    engine::PlaceholderLook look;
};

class NewItemNotification : public engine::Behaviour {
public:
    static constexpr float SCALE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_TARGET_SCALE_VALUE = 1.15f;
    static constexpr const char* NOTIFICATION_KEY = "notif_";

    NotificationLocation notificationKey = NotificationLocation::AnimalShopButton;
    NotificationController* notification = nullptr;
    engine::ui::Image* placeholder = nullptr;
    engine::GameObject* newSprite = nullptr;
    engine::GameObject* exclamationSprite = nullptr;
    engine::ui::Button* button = nullptr;
    // Raised by a tap on the button, after the picture is remembered as seen.
    engine::Event<> OnNotificationClick;

    const std::optional<NewItemPicture>& Picture() const { return picture_; }

    void Show(const NewItemPicture& picture, float size, float offsetX, float offsetY, bool withNew);
    void Hide(bool instant);
    bool ShowNewContentNotification();
    void HideNewContentNotification();
    void HidePermanent();

    void Awake() override;
    void OnDestroy() override;

private:
    void ScaleTo(float value, bool pulse);

    engine::Vector3 initPlaceholderPosition;
    engine::Tween scaleTween_;
    std::optional<NewItemPicture> picture_;
    engine::Ref<engine::ui::Button> listened_;
};
