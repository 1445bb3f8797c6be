/*
 * Builds the placeholder toy's parts from a JSON layout and registers the toy prefabs. Sprite,
 * snap point, 3D trigger, 2D touch area, Collideable and hover feedback are made in turn and
 * linked to the toy component, which has to be on the root first. Layout keys that are left out
 * fall back to defaults written here or to the toy's own values. The animation readers turn names
 * in a layout into animation references and tolerate missing or mistyped entries.
 */
#include "game/toys/base/ToyPrefabs.h"

#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/kitchen/KitchenPrefabs.h"
#include "game/toys/kitchen/SmoothieMakerPrefab.h"
#include "game/toys/machines/MachinePrefabs.h"
#include "game/toys/scenes/SceneToyPrefabs.h"
#include "game/world/rooms/ScaleByZ.h"

namespace {

// The fallback covers an absent key; a key that is present goes to the asset parser, whatever its
// value.
engine::Vector3 Vec3(const nlohmann::json& json, const char* key, engine::Vector3 fallback) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    return asset_json::Vector(json, key, PLACEHOLDER_TOY_DATA);
}

float Number(const nlohmann::json& json, const char* key, float fallback) {
    return asset_json::Float(json, key, fallback, PLACEHOLDER_TOY_DATA);
}

}  // namespace

void BuildPlaceholderToy(engine::GameObject& root, ToyBase& toy, const nlohmann::json& layout) {
    engine::PlaceholderLook fallback;
    fallback.size = {1.8f, 1.1f};
    // The pivot is at the bottom edge, so the default 1.1 high look stands on the root and spans y
    // 0 to 1.1. The default trigger and touch area match it: centre 0.55, height 1.1.
    fallback.pivot = {0.5f, 0.0f};
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(PrefabLayout::Look(layout, "look", fallback));

    engine::GameObject* snap = engine::GameObject::Create("SnapPoint", &root.GetTransform());
    snap->GetTransform().SetLocalPosition(Vec3(layout, "snapPoint", {0.0f, 0.75f, 0.0f}));
    toy.toySnapPosition = &snap->GetTransform();

    // A missing part becomes an empty object, so the lookups below find no key and take their
    // defaults.
    const nlohmann::json trigger = layout.value("trigger", nlohmann::json::object());
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(Vec3(trigger, "center", {0.0f, 0.55f, 0.0f}));
    box->SetSize(Vec3(trigger, "size", {1.6f, 1.1f, 1.2f}));
    toy.toyCollider = box;

    const nlohmann::json touch = layout.value("touchCollider", nlohmann::json::object());
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.55f}));
    area->SetSize(PrefabLayout::Vec(touch, "size", {1.8f, 1.1f}));
    auto* collideable = root.AddComponent<Collideable>();
    collideable->touchable = &toy;
    toy.collideable = collideable;
    toy.hoverFeedback = root.AddComponent<HoverFeedback>();
    ScaleByZ::ForHover(root, *toy.hoverFeedback);

    // The toy's current values are the fallbacks, so a subclass keeps its own times when the
    // layout says nothing.
    toy.timeInToy = Number(layout, "timeInToy", toy.timeInToy);
    toy.jumpHeight = Number(layout, "jumpHeight", toy.jumpHeight);
    toy.shouldHideHatWhileInUse = layout.value("shouldHideHatWhileInUse", toy.shouldHideHatWhileInUse);
}

AnimationReference ToyAnimation(const nlohmann::json& layout, const char* key) {
    const auto it = layout.find(key);
    if (it == layout.end() || !it->is_string()) return nullptr;
    return AnimationReferenceAsset::Named(it->get<std::string>());
}

std::vector<AnimationReference> ToyAnimations(const nlohmann::json& layout, const char* key) {
    std::vector<AnimationReference> list;
    const auto it = layout.find(key);
    if (it == layout.end() || !it->is_array()) return list;
    // Entries that aren't strings are skipped, so ["a", 3, "b"] gives two animations and "b" moves
    // to index 1.
    for (const nlohmann::json& name : *it) {
        if (name.is_string()) list.push_back(AnimationReferenceAsset::Named(name.get<std::string>()));
    }
    return list;
}

void RegisterToyPrefabs() {
    engine::Prefabs::Register(PLACEHOLDER_TOY_PREFAB, [](engine::GameObject& root) {
        auto* toy = root.AddComponent<ToyBase>();
        // The layout is loaded inside the builder, so it is read when a toy is built and not at
        // registration.
        BuildPlaceholderToy(root, *toy, PrefabLayout::Load(PLACEHOLDER_TOY_DATA));
    });
    RegisterSeatToyPrefabs();
    RegisterSimpleToyPrefabs();
    RegisterSceneToyPrefabs();
    RegisterMachinePrefabs();
    RegisterKitchenPrefabs();
    RegisterSmoothieMakerPrefab();
}
