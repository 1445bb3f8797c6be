/*
 * Turns JSON layout parts into UI objects for a scene, and prepares world looks and creature
 * skeletons for it. AnchoredButton and ResultPopup both start from Anchored, so a part's "anchor"
 * is handled in one place. Nothing is kept between calls.
 */
#include "game/minigames/MinigameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace MinigameScreen {

namespace ui = engine::ui;
using nlohmann::json;

engine::GameObject* Anchored(const std::string& name, engine::Transform& parent, const json& part, bool raycast) {
    engine::GameObject* go = PrefabLayout::UiPart(name, parent, part, raycast);
    // Both anchor corners get the same point, so the object is pinned there rather than stretched;
    // without the key its anchors stay as UiPart left them.
    if (part.contains("anchor")) {
        const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
        ui::RectOf(*go).SetAnchors(anchor, anchor);
    }
    return go;
}

ui::Button* AnchoredButton(const std::string& name, engine::Transform& parent, const json& part) {
    return Anchored(name, parent, part, true)->AddComponent<ui::Button>();
}

PopupController* ResultPopup(const std::string& name, engine::Transform& canvas, const json& part, Popups type) {
    engine::GameObject* go = Anchored(name, canvas, part, true);
    auto* popup = go->AddComponent<PopupController>();
    popup->popupType = type;
    PrefabLayout::UiPart(name + "Title", go->GetTransform(), PrefabLayout::Part(part, "title"));
    // The key also ends the object's name, so "score" on "WinPopup" makes "WinPopupscore".
    auto text = [&](const char* key) -> ui::Text* {
        if (!part.contains(key)) return nullptr;
        return PrefabLayout::UiPart(name + key, go->GetTransform(), part[key])->GetComponent<ui::Text>();
    };
    popup->score = text("score");
    popup->highscore = text("highscore");
    popup->coinsCollected = text("coins");
    // Hidden after its children are built, so the popup is returned complete but inactive.
    go->SetActive(false);
    return popup;
}

engine::PlaceholderLook CanvasLook(engine::PlaceholderLook look, float height) {
    // A look of 2 by 4 units at height 200 gets factor 50 and becomes 100 by 200, and a corner of
    // 0.1 becomes 5. A look without a positive height can't be divided by, so it keeps its size.
    const float factor = look.size.y > 0.0f ? height / look.size.y : 1.0f;
    look.size = look.size * factor;
    look.cornerRadius *= factor;
    look.outlineWidth *= factor;
    look.label.size *= factor;
    return look;
}

engine::SkeletonAnimation* CreatureSkeleton(engine::GameObject& go, float scale) {
    engine::GameObject* body = engine::GameObject::Create("Body", &go.GetTransform());
    body->GetTransform().SetLocalScale({scale, scale, scale});
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    skeleton->Initialize(false);
    return skeleton;
}

}  // namespace MinigameScreen
