/*
 * Builds four small prefabs from one shared layout asset: a blinking light, a collectable star,
 * the flash of its collection and a button that closes a popup. Each builder fetches its own
 * section through Part, adds components to the root it is given and fills them from that section.
 * RegisterButtonPrefabs makes the builders available by name.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/ui/BlinkingLight.h"
#include "game/framework/ui/CollectableStarButton.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/framework/ui/UIButtonClosePopupOnClick.h"

namespace {

namespace ui = engine::ui;

constexpr const char* LAYOUT = "prefabs/SmallButtons";

// Returns a copy of the named section. A section that is absent gives an empty object, so the
// builders go on with their fallbacks.
nlohmann::json Part(const char* name) {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout.value(name, nlohmann::json::object());
}

void BuildBlinkingLight(engine::GameObject& root) {
    const nlohmann::json part = Part("BlinkingLight");
    auto* light = root.AddComponent<BlinkingLight>();
    light->onSprite = PrefabLayout::Look(part, "on");
    light->offSprite = PrefabLayout::Look(part, "off");
    // The field's current value is the fallback, so BlinkingLight's own default survives a layout
    // without this key.
    light->blinkInterval = part.value("blinkInterval", light->blinkInterval);
    light->startOff = part.value("startOff", light->startOff);
    // The first look is the off sprite, whatever startOff says.
    root.AddComponent<engine::SpriteRenderer>()->SetLook(light->offSprite);
}

// The star over a dimming image, with its glow and sun behind it.
void BuildCollectableStar(engine::GameObject& root) {
    const nlohmann::json part = Part("CollectableStarButton");
    root.AddComponent<ui::RectTransform>()->Stretch();
    auto* star = root.AddComponent<CollectableStarButton>();

    // The "fade" section is itself the look, unlike the sections below, so it is wrapped under a
    // "look" key to give UiPart the same shape of input.
    engine::GameObject* fade = PrefabLayout::UiPart("Fade", root.GetTransform(), {{"look", part.value("fade", nlohmann::json::object())}}, true);
    star->fade = fade->GetComponent<ui::Image>();
    // The dimming image starts fully transparent.
    SetAlpha(*star->fade, 0.0f);
    star->glow = PrefabLayout::UiPart("Glow", root.GetTransform(), part.value("glow", nlohmann::json::object()))
                     ->GetComponent<ui::Image>();
    star->sunEffect = PrefabLayout::UiPart("SunEffect", root.GetTransform(), part.value("sunEffect", nlohmann::json::object()))
                          ->GetComponent<ui::Image>();
    // Made last, which places it after Fade, Glow and SunEffect among the root's children and so
    // in front of them.
    engine::GameObject* button = PrefabLayout::UiPart("StarButton", root.GetTransform(), part.value("star", nlohmann::json::object()), true);
    star->starButton = button->AddComponent<ui::Button>();
    star->clickFxPrefab = part.value("clickFxPrefab", std::string());
    root.SetActive(false);  // shown by the activity when a star can be collected
}

// A short-lived flash where the star was collected.
void BuildStarCollectFx(engine::GameObject& root) {
    const nlohmann::json part = Part("StarCollectFx");
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    // The end is scheduled while building, 0.6 seconds ahead unless the layout says otherwise, so
    // whoever spawns the flash need not remove it.
    engine::Object::Destroy(&root, part.value("seconds", 0.6f));
}

void BuildClosePopupButton(engine::GameObject& root) {
    const nlohmann::json part = Part("UIButtonClosePopupOnClick");
    ui::RectTransform* rect = root.AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(PrefabLayout::Vec(part, "size", {64, 64}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(part, "look"));
    auto* closer = root.AddComponent<UIButtonClosePopupOnClick>();
    // The click handler keeps a Ref rather than the raw pointer and tests it, so a click after the
    // closer is gone does nothing.
    engine::Ref<UIButtonClosePopupOnClick> owner = closer;
    root.AddComponent<ui::Button>()->onClick += [owner] {
        if (owner) owner->Close();
    };
}

}  // namespace

void RegisterButtonPrefabs() {
    engine::Prefabs::Register("BlinkingLight", BuildBlinkingLight);
    engine::Prefabs::Register("CollectableStarButton", BuildCollectableStar);
    engine::Prefabs::Register("StarCollectFx", BuildStarCollectFx);
    engine::Prefabs::Register("UIButtonClosePopupOnClick", BuildClosePopupButton);
}
