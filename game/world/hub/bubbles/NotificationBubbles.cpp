/*
 * Turns the bubbles' JSON asset into scene objects and a configured controller. Build loads the
 * asset, copies its times, priority list and pictures to the controller, and calls BuildBubble
 * once for the games bubble and once for the shop bubble. The controller comes back idle: its
 * Update does nothing until the caller has run its Initialize.
 */
#include "game/world/hub/bubbles/NotificationBubbles.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/badges/BadgeViews.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/hub/bubbles/UINotificationsController.h"

namespace ui = engine::ui;

namespace NotificationBubbles {

NewItemNotification* BuildBubble(const std::string& name, engine::Transform& canvas, const nlohmann::json& part,
                                 NotificationLocation location) {
    engine::GameObject* root = PrefabLayout::UiPart(name, canvas, part, true);
    ui::RectTransform& rect = ui::RectOf(*root);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
    // Using one point for both anchors pins the bubble to that spot of the canvas, so its size
    // does not stretch with the screen.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
    // The fields are set before the bubble wakes up (it remembers the picture's place then).
    root->SetActive(false);
    auto* button = root->AddComponent<ui::Button>();

    // The picture takes the sizes the controller gives (110, an egg 175) inside a frame whose
    // scale fits them to this bubble's look.
    const nlohmann::json& picturePart = PrefabLayout::Part(part, "picture");
    engine::GameObject* frame = ui::CreateUiObject(name + "PictureFrame", &root->GetTransform());
    ui::RectOf(*frame).SetAnchoredPosition(PrefabLayout::Vec(picturePart, "position", {}));
    // The scale sits on the frame, not on the picture, so the controller can go on setting the
    // picture's size in its own units. With a scale of 0.5, a size of 110 appears as 55 and an egg
    // of 175 as 87.5.
    const float scale = PrefabLayout::Number(picturePart, "scale", 1.0f);
    frame->GetTransform().SetLocalScale({scale, scale, 1.0f});
    engine::GameObject* picture = ui::CreateUiObject(name + "Picture", &frame->GetTransform());
    auto* placeholder = picture->AddComponent<ui::Image>();
    // The picture lets touches through, so a tap on it reaches the button on the bubble's root.
    placeholder->SetRaycastTarget(false);
    picture->SetActive(false);
    engine::GameObject* newSign = PrefabLayout::UiPart(name + "New", root->GetTransform(), PrefabLayout::Part(part, "newSign"));
    engine::GameObject* exclamation =
        PrefabLayout::UiPart(name + "Exclamation", root->GetTransform(), PrefabLayout::Part(part, "exclamation"));
    // Both signs start hidden, like the picture above; the bubble component receives pointers to
    // them below.
    newSign->SetActive(false);
    exclamation->SetActive(false);

    auto* bubble = root->AddComponent<NewItemNotification>();
    bubble->notificationKey = location;
    bubble->placeholder = placeholder;
    bubble->newSprite = newSign;
    bubble->exclamationSprite = exclamation;
    bubble->button = button;
    // Only a bubble whose part asks for it stands in for its location's small badge.
    if (part.value("badge", false)) bubble->notification = BadgeViews::AddBadge(*root);
    // Waking the root has to stay last, after every field of the bubble is filled in.
    root->SetActive(true);
    return bubble;
}

UINotifications::UINotificationsController* Build(engine::GameObject& host, engine::Transform& canvas) {
    using UINotifications::UINotificationsSettings;
    const nlohmann::json asset = PrefabLayout::Load(UINotificationsSettings::ASSET);
    UINotificationsSettings settings = UINotificationsSettings::FromJson(asset, UINotificationsSettings::ASSET);
    auto* controller = host.AddComponent<UINotifications::UINotificationsController>();
    // Only the list and the dataset are moved out of settings, so the two times can still be read
    // from it afterwards.
    controller->notificationsPriorityList = std::move(settings.priorityList);
    controller->enabledTime = settings.enabledTime;
    controller->disabledTime = settings.disabledTime;
    controller->notificationsDataset = std::move(settings.dataset);
    // This is a reference into asset, which must therefore outlive both BuildBubble calls.
    const nlohmann::json& bubbles = PrefabLayout::Part(asset, "bubbles");
    controller->gamesNotification =
        BuildBubble("GamesNotification", canvas, PrefabLayout::Part(bubbles, "games"), NotificationLocation::GamesPanelButton);
    controller->shopNotification =
        BuildBubble("ShopNotification", canvas, PrefabLayout::Part(bubbles, "shop"), NotificationLocation::AnimalShopButton);
    return controller;
}

}  // namespace NotificationBubbles
