/*
 * Builds badges in three layers, each using the one before: a bare badge on any UI object, a badge
 * tied to a button and a key, and the whole set listed in the asset. Looks and the list come from
 * the same JSON, so a badge can be moved to another button without touching code.
 */
#include "game/world/badges/BadgeViews.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/badges/NotificationController.h"

namespace ui = engine::ui;

namespace BadgeViews {

namespace {

const nlohmann::json& Asset() {
    const nlohmann::json& asset = PrefabLayout::LoadOnce(ASSET);
    return asset;
}

}  // namespace

NotificationController* AddBadge(engine::GameObject& target) {
    const nlohmann::json& part = PrefabLayout::Part(Asset(), "badge");
    engine::GameObject* badge = ui::CreateUiObject("Badge", &target.GetTransform());
    ui::RectTransform& rect = ui::RectOf(*badge);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {1.0f, 1.0f});
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {-10.0f, -10.0f}));
    rect.SetSizeDelta(PrefabLayout::Vec(part, "size", {46.0f, 46.0f}));
    engine::GameObject* mark = ui::CreateUiObject("Mark", &badge->GetTransform());
    ui::RectOf(*mark).Stretch();
    auto* image = mark->AddComponent<ui::Image>();
    image->SetLook(PrefabLayout::Look(part, "look"));
    // The mark lies over the button's corner; as a raycast target it would swallow taps meant for
    // the button.
    image->SetRaycastTarget(false);
    auto* controller = badge->AddComponent<NotificationController>();
    // The controller sits on the badge and the picture on this child, so it can handle the picture
    // apart from its own object.
    controller->contentParent = mark;
    controller->animate = part.value("animate", true);
    badge->SetActive(false);
    return controller;
}

NotificationButton* AddButtonBadge(ui::Button& button, std::string key, NotificationType type) {
    engine::GameObject& go = button.GetGameObject();
    auto* view = go.AddComponent<NotificationButton>();
    view->button = &button;
    view->notifKey = std::move(key);
    view->notificationType = type;
    view->notification = AddBadge(go);
    return view;
}

void AddRoomViews(engine::GameObject& root) {
    // On JSON that is not an object, find gives end(), so an unusable asset simply adds no badges.
    auto views = Asset().find("views");
    if (views == Asset().end() || !views->is_array()) return;
    for (const auto& view : *views) {
        const std::string name = view.value("button", "");
        engine::Transform* found = root.GetTransform().Find(name);
        ui::Button* button = found ? found->GetGameObject().GetComponent<ui::Button>() : nullptr;
        if (button == nullptr) {
            engine::Log::Error(std::string(ASSET) + ": no button '" + name + "' for a badge view");
            // A bad entry is logged and skipped, so one renamed button does not cost the room its
            // other badges.
            continue;
        }
        // A missing type counts as Misc; only a name that matches no set is reported.
        const auto type = ParseEnum<NotificationType>(view.value("type", "Misc"));
        if (!type) {
            engine::Log::Error(std::string(ASSET) + ": the badge view on '" + name + "' names no badge set");
            continue;
        }
        AddButtonBadge(*button, view.value("key", ""), *type);
    }
}

}  // namespace BadgeViews
