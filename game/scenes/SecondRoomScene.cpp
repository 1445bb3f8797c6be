/*
 * Builds the second room on top of the shared room builder. The layout is loaded first, with gaps
 * filled from the main room's, and BuildRoomScene creates the room through a factory that also
 * hands its pointer back here. The areas, vacuum path and dirt spawner are then added to that
 * room. Last come the teleport tutorial and, if the room has a UI manager, its reduced shop,
 * joined by callbacks: a kind chosen in the shop goes to the tutorial, which fetches the animal.
 */
#include "game/scenes/SecondRoomScene.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/Scenes.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/rooms/second/DirtSpawner.h"
#include "game/toys/machines/vacuum/VacuumPrefab.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/items/ItemsDisplaySecondRoom.h"
#include "game/scenes/MainRoomScene.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/second/SecondRoom.h"
#include "game/world/rooms/second/TeleportTutorial.h"
#include "game/world/rooms/second/TutorialShop.h"

namespace {

using engine::GameObject;
using PrefabLayout::Number;
using PrefabLayout::Part;

constexpr const char* LAYOUT = "data/rooms/SecondRoom";
constexpr const char* MAIN_LAYOUT = "data/rooms/MainRoom";

// The room's layout; what it leaves out of the shared parts is the main room's.
nlohmann::json Layout() {
    nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    const nlohmann::json main = PrefabLayout::Load(MAIN_LAYOUT);
    for (const char* shared : {"camera", "eggs", "adult", "ui", "bubble", "popups", "tray"}) {
        // Parts are taken whole, not merged field by field: if this room's layout has a "camera"
        // with a single field, none of the main room's camera fields are added to it.
        if (!layout.contains(shared) && main.contains(shared)) layout[shared] = main[shared];
    }
    return layout;
}

// Each field has a fallback, so a part may give only what differs: without any, the area allows
// spawnables, is not limited to trash and has a y range of -2 to 0.
RestricedArea AreaFrom(const nlohmann::json& part) {
    RestricedArea area;
    area.areaBounds = PrefabLayout::Vec(part, "bounds", {0.0f, 0.0f});
    area.yRangeInArea = PrefabLayout::Vec(part, "yRange", {-2.0f, 0.0f});
    area.zPos = Number(part, "z", 0.0f);
    area.spawnablesAllowed = part.value("spawnablesAllowed", true);
    area.isOnlyAppliedToTrash = part.value("onlyTrash", false);
    return area;
}

void ReadAreas(SecondRoom& room, const nlohmann::json& layout) {
    for (const auto& part : layout.value("restrictedAreas", nlohmann::json::array())) room.restricedAreas.push_back(AreaFrom(part));
    if (layout.contains("kitchenArea")) {
        // The index is taken before the push, so it names the slot the kitchen area is about to
        // fill: after two restricted areas it is 2. Adding areas ahead of it later would make it
        // stale. Without a kitchen area the room's own initial value stays.
        room.kitchenAreaIndex = static_cast<int>(room.restricedAreas.size());
        room.restricedAreas.push_back(AreaFrom(Part(layout, "kitchenArea")));
    }
    // The path points are objects of their own: the vacuum pulls those beyond a narrow
    // room's right edge back inside.
    GameObject* points = GameObject::Create("VacuumPath", &room.GetTransform());
    for (const auto& point : layout.value("vacuumPath", nlohmann::json::array())) {
        GameObject* at = GameObject::Create("VacuumPathPoint", &points->GetTransform());
        // Vec3 reads a field by key, so the bare point is wrapped in a small object first.
        at->GetTransform().SetPosition(PrefabLayout::Vec3(nlohmann::json{{"p", point}}, "p"));
        // The order of the points in the layout becomes the order of the path.
        room.vacuumPath.push_back(&at->GetTransform());
    }
    room.dirtSpawner = BuildDirtSpawner(*GameObject::Create("DirtSpawner", &room.GetTransform()));
}

// The reduced shop: a panel of kind buttons over the room, a ring over the active one and
// a pointer that moves over the room's shop button.
TutorialShop* BuildTutorialShop(engine::Transform& canvas, const nlohmann::json& part, RoomUIManager* ui) {
    // The shop component sits on this root, not on the panel, so hiding the panel leaves the
    // component's own object active.
    GameObject* root = engine::ui::CreateUiObject("TutorialShopController", &canvas);
    engine::ui::RectOf(*root).Stretch();
    auto* shop = root->AddComponent<TutorialShop>();

    GameObject* panel = PrefabLayout::UiPart("TutorialShop", *&root->GetTransform(), Part(part, "panel"), true);
    const nlohmann::json& buttonPart = Part(part, "button");
    const int columns = static_cast<int>(Number(part, "columns", 3.0f));
    const int count = static_cast<int>(Number(part, "buttons", 9.0f));
    const engine::Vector2 spacing = PrefabLayout::Vec(part, "spacing", {150.0f, 150.0f});
    const engine::Vector2 first = PrefabLayout::Vec(part, "firstButton", {-150.0f, 150.0f});
    for (int i = 0; i < count; ++i) {
        nlohmann::json placed = buttonPart;
        // Buttons fill row by row, left to right and downwards. With the default three columns,
        // spacing of 150 and first button at (-150, 150), button 4 is in column 1, row 1 and lands
        // at (0, 0), and button 8 at (150, -150). The column count divides here, so it must be at
        // least 1 when there are buttons.
        placed["position"] = {first.x + spacing.x * static_cast<float>(i % columns), first.y - spacing.y * static_cast<float>(i / columns)};
        GameObject* object = PrefabLayout::UiPart("TutorialShopButton" + std::to_string(i), panel->GetTransform(), placed, true);
        TutorialShopButton entry;
        entry.button = object->AddComponent<engine::ui::Button>();
        entry.image = object->GetComponent<engine::ui::Image>();
        // The kind's portrait on the button; the shop sets its drawing per kind.
        GameObject* portrait = PrefabLayout::UiPart("Portrait", object->GetTransform(), Part(part, "portrait"));
        entry.portrait = portrait->AddComponent<engine::ui::Image>();
        // The portrait lies over the button, so it is taken out of raycasts to let touches reach
        // the button itself.
        entry.portrait->SetRaycastTarget(false);
        shop->buttons.push_back(entry);
    }
    GameObject* close = PrefabLayout::UiPart("TutorialShopClose", panel->GetTransform(), Part(part, "close"), true);
    // The click handler holds a Ref and tests it before use, so a click does nothing once the shop
    // is gone.
    engine::Ref<TutorialShop> shopRef(shop);
    close->AddComponent<engine::ui::Button>()->onClick += [shopRef] {
        if (shopRef) shopRef->Close();
    };
    GameObject* ring = PrefabLayout::UiPart("TutorialAnimalHint", panel->GetTransform(), Part(part, "animalHint"));
    ring->SetActive(false);
    panel->SetActive(false);

    // The pointer's parent is the canvas, not the panel, so it can be shown while the panel is
    // hidden.
    GameObject* pointer = PrefabLayout::UiPart("ShopButtonHint", canvas, Part(part, "shopButtonHint"));
    pointer->SetActive(false);
    shop->panel = panel;
    shop->animalHint = ring;
    shop->shopButtonHint = pointer;
    if (ui && ui->shopButton) shop->shopButton = &ui->shopButton->GetGameObject();
    return shop;
}

}  // namespace

void RegisterSecondRoomScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::SecondRoom), BuildSecondRoom); }

void BuildSecondRoom(engine::Scene&) {
    const nlohmann::json layout = Layout();
    // Set by the factory below while BuildRoomScene runs. ReadAreas dereferences it straight
    // afterwards, so the factory has to be called before BuildRoomScene returns.
    SecondRoom* room = nullptr;
    BuildRoomScene(
        layout, "SecondRoom",
        [&room](GameObject& object) -> RoomBase& {
            room = object.AddComponent<SecondRoom>();
            room->roomID = RoomID::Second;
            return *room;
        },
        [](GameObject& object) -> ItemsDisplayBase* { return object.AddComponent<ItemsDisplaySecondRoom>(); });
    ReadAreas(*room, layout);

    auto* tutorial = GameObject::Create("TeleportTutorial")->AddComponent<TeleportTutorial>();
    const nlohmann::json& tutorialPart = Part(layout, "teleportTutorial");
    // The component's own value is the fallback, so a layout without this number leaves it
    // unchanged.
    tutorial->zoomAmount = Number(tutorialPart, "zoomAmount", tutorial->zoomAmount);
    const engine::Vector3 bubbleAt = PrefabLayout::Vec3(tutorialPart, "bubbleOffset", {0.9f, 2.7f, -0.2f});
    // The offset is captured by value because the tutorial keeps this function after the build has
    // returned. The bubble is a child of the adult, so the offset is relative to the creature and
    // follows it.
    tutorial->bubbleFor = [bubbleAt](AnimalBehaviour& adult) {
        MindBubble* bubble = BuildMindBubble(adult.GetTransform());
        bubble->GetTransform().SetLocalPosition(bubbleAt);
        return bubble;
    };
    // Without a UI manager the tutorial is still created and given to the room, only with no shop
    // attached.
    RoomUIManager* ui = room->uiManager.Get();
    if (ui != nullptr) {
        TutorialShop* shop = BuildTutorialShop(ui->GetTransform(), Part(tutorialPart, "shop"), ui);
        engine::Ref<TeleportTutorial> tutorialRef(tutorial);
        shop->onChosen = [tutorialRef](BabyTypes kind) {
            if (tutorialRef) tutorialRef->FetchAnimal(kind);
        };
        tutorial->tutorialShop = shop;
        // The shop button's new-item badge stays hidden while the tutorial offers the shop.
        if (ui->shopButton) {
            // The badge is looked up by its object name, so renaming it in the UI would leave
            // shopNotification unset without any error.
            if (engine::Transform* badge = ui->shopButton->GetTransform().Find("Badge")) tutorial->shopNotification = &badge->GetGameObject();
        }
    }
    room->teleportTutorial = tutorial;

    engine::Log::Info("Room scene: " + EnumName(Scenes::SecondRoom));
}
