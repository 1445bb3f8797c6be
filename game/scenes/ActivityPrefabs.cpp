/*
 * Builds the room's activity objects from the layout data and wires them together: an
 * ActivityUIManager with its exit button, and an ActivityManager with two boundary walls, both on
 * one "Activities" object. The button and the walls are created switched off.
 */
#include "game/scenes/ActivityPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/activities/bath/BathPrefabs.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/activities/ActivityUIManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"

namespace ui = engine::ui;
using engine::GameObject;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace ActivityPrefabs {

namespace {

const nlohmann::json& Layout() {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout;
}

// The layer index becomes the ray caster's mask as 1 << layer, so layer 8 would give 256. It has
// to be the layer the tray items are on, or their drags are not picked up.
int TrayLayer() { return static_cast<int>(Number(Layout(), "trayLayer", static_cast<float>(BathPrefabs::TRAY_LAYER))); }

}  // namespace

void RegisterPrefabs() { BathPrefabs::Register(); }

// Copies animalsManager and itemsDisplay out of the room, so both must be set before the call.
// roomUi may be null: the managers and walls are still built, but there is no exit button.
void BuildRoomActivities(RoomBase& room, GameObject& camera, RoomUIManager* roomUi) {
    RegisterPrefabs();
    const nlohmann::json& layout = Layout();

    // Tray items take their drags from the event system, through the camera.
    camera.AddComponent<ui::Physics2DRaycaster>()->SetEventMask(1u << TrayLayer());

    GameObject* object = GameObject::Create("Activities");
    auto* activityUi = object->AddComponent<ActivityUIManager>();
    activityUi->roomUIManager = roomUi;
    const nlohmann::json& exit = Part(layout, "exitButton");
    activityUi->animTime = Number(exit, "animTime", activityUi->animTime);
    if (roomUi != nullptr) {
        GameObject* button = PrefabLayout::UiPart(exit.value("name", std::string("ActivityExitButton")), roomUi->GetTransform(), exit, true);
        ui::RectTransform& rect = ui::RectOf(*button);
        const engine::Vector2 anchor = PrefabLayout::Vec(exit, "anchor", {1.0f, 0.0f});
        // Giving both anchors the same point hangs the button from that point without stretching
        // it.
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(PrefabLayout::Vec(exit, "position", {-90.0f, 100.0f}));
        activityUi->exitButton = button->AddComponent<ui::Button>();
        button->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        button->SetActive(false);
    }

    auto* manager = object->AddComponent<ActivityManager>();
    manager->animationTime = Number(layout, "animationTime", manager->animationTime);
    manager->paddingX = Number(layout, "paddingX", manager->paddingX);
    manager->uiManager = activityUi;
    manager->animalsManager = room.animalsManager;
    manager->itemsDisplay = room.itemsDisplay;
    const nlohmann::json& walls = Part(layout, "walls");
    const engine::Vector3 wallSize = PrefabLayout::Vec3(walls, "size", {0.2f, 12.0f, 20.0f});
    // Both walls start at x 0 and share one size. The name decides which manager field a wall goes
    // to: anything but "BoundaryLeft" lands in boundaryRight, so a renamed wall must be changed in
    // both places.
    for (const char* name : {"BoundaryLeft", "BoundaryRight"}) {
        GameObject* wall = GameObject::Create(name);
        wall->GetTransform().SetPosition({0.0f, Number(walls, "y", 0.0f), Number(walls, "z", -1.0f)});
        wall->AddComponent<engine::BoxCollider>()->SetSize(wallSize);
        wall->SetActive(false);
        (std::string(name) == "BoundaryLeft" ? manager->boundaryLeft : manager->boundaryRight) = &wall->GetTransform();
    }
}

}  // namespace ActivityPrefabs
