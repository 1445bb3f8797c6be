/*
 * Builds the greenhouse toy from its layout data, attaching the house sprite, door, padlock and
 * badge before Setup chooses the locked or unlocked look, and registers that builder once under
 * the prefab's name.
 */
#include "game/toys/machines/greenhouse/GreenhousePrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/EnumNames.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/machines/greenhouse/ToyGreenhouse.h"
#include "game/world/badges/NotificationController.h"

namespace {

void BuildGreenhouse(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(GREENHOUSE_DATA);
    auto* house = root.AddComponent<ToyGreenhouse>();
    BuildPlaceholderToy(root, *house, layout);
    engine::Transform& at = root.GetTransform();
    house->bodySprite = root.GetComponent<engine::SpriteRenderer>();
    house->door = &PrefabLayout::SpritePart("GreenhouseDoor", at, PrefabLayout::Part(layout, "door"))->GetTransform();
    house->padlock = PrefabLayout::SpritePart("GreenhouseLock", at, PrefabLayout::Part(layout, "padlock"));
    engine::GameObject* badge = PrefabLayout::SpritePart("GreenhouseBadge", at, PrefabLayout::Part(layout, "badge"));
    house->notificationController = badge->AddComponent<NotificationController>();
    // Hidden before Setup runs, since Setup may start a notification on this very badge.
    badge->SetActive(false);
    // A layout without the key means "farmer"; a name that does not parse leaves the component's
    // own default in place.
    if (auto kind = ParseEnum<BabyTypes>(layout.value("babyType", std::string("farmer")))) house->babyType = *kind;
    house->unlockLength = PrefabLayout::Number(layout, "unlockLength", house->unlockLength);
    house->openLength = PrefabLayout::Number(layout, "openLength", house->openLength);
    // Must come last: it plays an idle animation, which already uses the body, door and padlock
    // set above.
    house->Setup();
}

}  // namespace

void RegisterGreenhousePrefab() {
    if (!engine::Prefabs::Has(GREENHOUSE_PREFAB)) engine::Prefabs::Register(GREENHOUSE_PREFAB, BuildGreenhouse);
}
