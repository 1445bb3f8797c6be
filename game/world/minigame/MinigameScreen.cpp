/*
 * Builds the common parts of a mini-game scene from its JSON layout: camera and touch input,
 * buttons, coins bar, popups and creatures. Missing entries mostly fall back to defaults given at
 * the call, so a sparse layout still yields a usable part. Result popups, the continue offer and
 * the popup creatures are built in full and then hidden, leaving it to the caller to show them.
 * The functions keep no state between calls and hand back plain pointers to what they made.
 */
#include "game/world/minigame/MinigameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/creatures/UiCreatureFigure.h"

namespace MinigameScreen {

namespace ui = engine::ui;
using nlohmann::json;

engine::GameObject* Anchored(const std::string& name, engine::Transform& parent, const json& part, bool raycast) {
    engine::GameObject* go = PrefabLayout::UiPart(name, parent, part, raycast);
    if (part.contains("anchor")) {
        const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
        // Equal minimum and maximum anchors pin the part to one point, so it keeps its size when
        // the parent's changes. Without an "anchor" the anchors stay as UiPart left them.
        ui::RectOf(*go).SetAnchors(anchor, anchor);
    }
    return go;
}

ui::Button* AnchoredButton(const std::string& name, engine::Transform& parent, const json& part) {
    return Anchored(name, parent, part, true)->AddComponent<ui::Button>();
}

CoinsBar* AnchoredCoinsBar(engine::Transform& canvas, const json& part) {
    engine::GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr;
    if (bar == nullptr) return nullptr;
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 1.0f});
    ui::RectOf(*bar).SetAnchors(anchor, anchor);
    // The default sits 60 units below the anchor, which by default is the top edge.
    ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(part, "position", {0.0f, -60.0f}));
    return bar->GetComponent<CoinsBar>();
}

PopupController* ResultPopup(const std::string& name, engine::Transform& canvas, const json& part, Popups type) {
    engine::GameObject* go = Anchored(name, canvas, part, true);
    auto* popup = go->AddComponent<PopupController>();
    popup->popupType = type;
    PrefabLayout::UiPart(name + "Title", go->GetTransform(), PrefabLayout::Part(part, "title"));
    // The key serves as both the layout entry and the end of the object's name: "score" in
    // "WinPopup" becomes "WinPopupscore". A missing key gives null, so code that fills in the
    // numbers must allow for unset texts.
    auto text = [&](const char* key) -> ui::Text* {
        if (!part.contains(key)) return nullptr;
        return PrefabLayout::UiPart(name + key, go->GetTransform(), part[key])->GetComponent<ui::Text>();
    };
    popup->score = text("score");
    popup->highscore = text("highscore");
    popup->coinsCollected = text("coins");
    // What each number counts, beside it: a word or a picture (a child reads no bare numbers).
    for (const auto& picture : part.value("pictures", json::array())) {
        PrefabLayout::UiPart(name + "Picture", go->GetTransform(), picture);
    }
    // Hidden only after its children and text pointers are in place.
    go->SetActive(false);
    return popup;
}

engine::Camera* SceneCamera(const json& part, float defaultSize) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(PrefabLayout::Number(part, "size", defaultSize));
    // Two fallbacks: a missing colour uses the default string, while one that cannot be parsed
    // gives white.
    camera->SetBackgroundColor(engine::Color::FromHtml(part.value("background", "#9FD8F5")).value_or(engine::Color::White()));
    // The router sits on an object of its own and reads touches through this camera, so the two
    // belong to the same scene.
    auto* router = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
    // A touch on the screen's buttons stays on them: it is no touch of the game under them.
    router->uiRaycasters.push_back(std::make_shared<EventSystemSeam>());
    return camera;
}

SimpleAdPopup* ContinueOffer(const std::string& name, engine::Transform& canvas, const json& part, ui::Button** close) {
    engine::GameObject* offerObject = ui::CreateUiObject(name, &canvas);
    const json& panel = PrefabLayout::Part(part, "panel");
    // The offer does not go through Anchored: only the panel's size and look are read here, and
    // the other parts come from BuildSimpleAdPopupParts.
    ui::RectOf(*offerObject).SetSizeDelta(PrefabLayout::Vec(panel, "size", {460, 520}));
    offerObject->AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(panel, "look"));
    auto* offer = offerObject->AddComponent<SimpleAdPopup>();
    offer->popupType = Popups::WatchAdToContinue;
    BuildSimpleAdPopupParts(*offer, part);
    for (engine::Transform* child : offerObject->GetTransform().Children()) {
        // The button is found by name among the direct children, so renaming it where it is built
        // would break this. Without a match, `close` keeps the value the caller gave it.
        if (close && child->GetGameObject().Name() == "CloseButton") *close = child->GetGameObject().GetComponent<ui::Button>();
    }
    offerObject->SetActive(false);
    return offer;
}

engine::GameObject* PopupFigures(engine::Transform& canvas, const json& part, std::vector<UiCreatureFigure*>& figures) {
    // An empty part also leaves `figures` untouched.
    if (part.empty()) return nullptr;
    engine::GameObject* stage = ui::CreateUiObject("PopupFigures", &canvas);
    ui::RectTransform& rect = ui::RectOf(*stage);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
    rect.SetAnchors(anchor, anchor);
    // With no size of its own, the stage is just a point, and the creatures' positions count from
    // there.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {0.0f, 0.0f}));
    const float pixelsPerUnit = PrefabLayout::Number(part, "pixelsPerUnit", 90.0f);
    int index = 0;
    for (const auto& spot : part.value("figures", json::array())) {
        UiCreatureFigure* figure = UiCreatureFigure::Create("PopupAnimal" + std::to_string(index++), stage->GetTransform(),
                                                            PrefabLayout::Number(spot, "pixelsPerUnit", pixelsPerUnit));
        ui::RectOf(figure->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(spot, "position", {0.0f, 0.0f}));
        // Any number other than 0 mirrors the creature, by turning its x scale negative.
        if (PrefabLayout::Number(spot, "mirrored", 0.0f) != 0.0f) figure->GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        // Appended without clearing, so a list passed in twice holds the creatures of both calls.
        figures.push_back(figure);
    }
    stage->SetActive(false);
    return stage;
}

engine::PlaceholderLook CanvasLook(engine::PlaceholderLook look, float height) {
    // One factor for every measure keeps the proportions: a look 2 by 4 at height 200 gets factor
    // 50 and becomes 100 by 200, and a corner of 0.1 becomes 5. A look without a height keeps its
    // measures.
    const float factor = look.size.y > 0.0f ? height / look.size.y : 1.0f;
    look.size = look.size * factor;
    look.cornerRadius *= factor;
    look.outlineWidth *= factor;
    look.label.size *= factor;
    return look;
}

engine::SkeletonAnimation* CreatureSkeleton(engine::GameObject& go, float scale) {
    engine::GameObject* body = engine::GameObject::Create("Body", &go.GetTransform());
    // The scale goes on the child, so the scale of `go` stays free for other uses such as
    // mirroring.
    body->GetTransform().SetLocalScale({scale, scale, scale});
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    // The asset has to be named before Initialize, which builds the skeleton from it.
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    skeleton->Initialize(false);
    return skeleton;
}

}  // namespace MinigameScreen
