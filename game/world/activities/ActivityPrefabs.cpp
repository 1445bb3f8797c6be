/*
 * Builds the room's activity pieces from one layout file and wires them to each other by
 * reference. The UI switch comes first because the manager is given it, and the tub comes before
 * the tray because the tray's place is worked out from the tub's. The exit button, the walls and
 * the tray all start inactive and wait for an activity to bring them up. Tray items are not made
 * here: the tray gets a prefab name, and the builder registered under it assembles an item's
 * parts. Numbers absent from the layout fall back to the defaults in the code.
 */
#include "game/world/activities/ActivityPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/draggable/TrayBuyButton.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/activities/ActivityUIManager.h"
#include "game/world/activities/PlaceholderActivityToy.h"
#include "game/world/bath/BathItem.h"
#include "game/world/bath/BubbleSpawner.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"

namespace ui = engine::ui;
using engine::GameObject;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace ActivityPrefabs {

namespace {

// Loaded on the first call and kept for the life of the program, so the prefab builder can read it
// for each item without loading again. Edits to the layout show only after a restart.
const nlohmann::json& Layout() {
    static const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    return layout;
}

// Items, their buttons and the camera's raycast mask all take the layer from here, so they cannot
// drift apart. It is used as a shift count on a 32-bit mask, so it has to stay within 0 to 31.
int TrayLayer() { return static_cast<int>(Number(Part(Layout(), "tray"), "layer", 8.0f)); }

// A lock-box button of a tray item: its look, its touch area, its click.
GameObject* BuyButton(const char* name, engine::Transform& parent, const nlohmann::json& part, BathItem& item) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(TrayLayer());
    const engine::Vector2 offset = PrefabLayout::Vec(part, "offset", {0.0f, -0.7f});
    go->GetTransform().SetLocalPosition({offset.x, offset.y, -0.05f});
    const engine::PlaceholderLook look = PrefabLayout::Look(part, "look");
    go->AddComponent<engine::SpriteRenderer>()->SetLook(look);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(look.size);
    // The click handler holds a Ref rather than a raw pointer, so a click that comes after the
    // item is gone does nothing.
    engine::Ref<BathItem> owner(&item);
    go->AddComponent<Draggable::TrayBuyButton>()->onClick = [owner] {
        if (owner) owner->TryBuy();
    };
    return go;
}

engine::WorldText* Label(const char* name, engine::Transform& parent, const nlohmann::json& part, engine::Vector2 at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition({at.x, at.y, -0.1f});
    auto* text = go->AddComponent<engine::WorldText>();
    text->SetFontSize(Number(part, "fontSize", 0.3f));
    // A colour string that does not parse gives black; a missing one gives the dark default.
    text->SetColor(engine::Color::FromHtml(part.value("color", std::string("#263238"))).value_or(engine::Color::Black()));
    text->SetBold(true);
    text->SetSize({1.0f, 0.4f});
    text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // Above the item's picture, which is at 10, so the text is not covered by it.
    text->SetSortingOrder(12);
    return text;
}

// Prefab builder: fills an empty root and hands its parts to the BathItem's fields. It knows
// nothing of which bath item it will show, so only parts common to all of them belong here.
void BuildBathItem(GameObject& root) {
    const nlohmann::json& part = Part(Part(Layout(), "tray"), "item");
    root.SetLayer(TrayLayer());
    auto* item = root.AddComponent<BathItem>();
    // The tray reads the same layout key for its own itemScale, so one number in the layout sets
    // both.
    item->defaultScale = Number(Part(Layout(), "tray"), "itemScale", item->defaultScale);
    item->col2D = root.AddComponent<engine::CircleCollider2D>();
    item->col2D->SetRadius(Number(part, "colliderRadius", 0.45f));
    GameObject* sprite = GameObject::Create("Picture", &root.GetTransform());
    item->spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
    item->spriteRenderer->SetSortingOrder(10);

    GameObject* bubbles = GameObject::Create("Bubbles", &root.GetTransform());
    auto* particles = bubbles->AddComponent<engine::ParticleSystem>();
    // This and the emitters below stay silent until something plays them; otherwise an item would
    // bubble as soon as it appears.
    particles->Main().playOnAwake = false;
    particles->Main().loop = true;
    particles->Main().startLifetime = {0.6f, 1.0f};
    particles->Main().startSpeed = 1.2f;
    // Eight a second, each living 0.6 to 1 second, keeps roughly 5 to 8 bubbles in the air.
    particles->Emission().rateOverTime = 8.0f;
    particles->Main().startSize = 0.18f;
    particles->Shape().radius = 0.3f;
    item->bubbleSpawner = bubbles->AddComponent<BubbleSpawner>();
    item->bubbleSpawner->particles = particles;
    item->bubbleSpawner->bubbleSprite = PrefabLayout::Look(part, "bubbles");

    GameObject* holder = GameObject::Create("ShampooParticles", &root.GetTransform());
    item->particleHolderTransform = &holder->GetTransform();
    // One emitter per shampoo type, stored with its type so the right one can be picked later. A
    // new type needs an entry in this list, or it has no emitter.
    for (ShampooType type : {ShampooType::Penguin, ShampooType::Purple, ShampooType::Green}) {
        auto* shampoo = GameObject::Create(std::string(EnumName(type)), &holder->GetTransform())->AddComponent<engine::ParticleSystem>();
        shampoo->Main().playOnAwake = false;
        shampoo->Main().loop = true;
        shampoo->Main().startLifetime = 0.6f;
        shampoo->Main().startSpeed = 1.2f;
        shampoo->Main().startSize = 0.14f;
        shampoo->Main().gravityModifier = 0.2f;
        // Penguin has no test of its own: it takes the last colour, as would any type added
        // without a case.
        const char* colour = type == ShampooType::Green ? "#8BC34A" : type == ShampooType::Purple ? "#AB47BC" : "#B3E5FC";
        shampoo->Main().startColor = engine::Color::FromHtml(colour).value_or(engine::Color::White());
        shampoo->Emission().rateOverTime = 12.0f;
        item->shampooParticleData.push_back({shampoo, type});
    }
    item->buyParticles = GameObject::Create("BuyParticles", &root.GetTransform())->AddComponent<engine::ParticleSystem>();
    item->buyParticles->Main().playOnAwake = false;
    item->buyParticles->Main().loop = false;
    item->buyParticles->Main().duration = 0.3f;
    // With looping off, the ten particles at time 0 come once per play, and the last of them is
    // gone half a second later.
    item->buyParticles->Emission().bursts.push_back({0.0f, 10});
    item->buyParticles->Main().startLifetime = {0.3f, 0.5f};
    item->buyParticles->Main().startSpeed = 1.5f;
    item->buyParticles->Main().startSize = 0.12f;
    item->buyParticles->Main().startColor = engine::Color::FromHtml("#FFD54F").value_or(engine::Color::Yellow());
    item->buyParticles->Shape().radius = 0.2f;

    item->coinsBuyButton = BuyButton("Coins", root.GetTransform(), Part(part, "coins"), *item);
    // A child of the coins button, so the price moves and hides with it, whereas the count label
    // further down hangs on the root and stays when the button goes. Both take font and colour
    // from the "count" part and differ only in position. The button has to exist before this line.
    item->priceText = Label("Price", item->coinsBuyButton->GetTransform(), Part(part, "count"), {0.0f, 0.0f});
    item->adWatchButton = BuyButton("Ad", root.GetTransform(), Part(part, "ad"), *item);
    item->amountText = Label("Count", root.GetTransform(), Part(part, "count"), PrefabLayout::Vec(Part(part, "count"), "offset", {0.35f, -0.45f}));
}

}  // namespace

// Runs on each room build; the check keeps a second room from registering the prefab again.
void RegisterPrefabs() {
    if (!engine::Prefabs::Has(BATH_ITEM_PREFAB)) engine::Prefabs::Register(BATH_ITEM_PREFAB, BuildBathItem);
}

// The room's animalsManager and itemsDisplay are copied as they stand now, so they must be set
// before this call. The camera gets a raycaster on each call, so call it once per camera. roomUi
// may be null.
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
    // Without a room UI there is no canvas to carry the button. exitButton then stays empty, and
    // the UI switch skips its button steps.
    if (roomUi != nullptr) {
        GameObject* button = PrefabLayout::UiPart(exit.value("name", std::string("ActivityExitButton")), roomUi->GetTransform(), exit, true);
        ui::RectTransform& rect = ui::RectOf(*button);
        const engine::Vector2 anchor = PrefabLayout::Vec(exit, "anchor", {1.0f, 0.0f});
        // Both anchors on one point pin the button instead of stretching it. With the fallbacks
        // that point is the bottom-right corner, and the button sits 90 to the left of it and 100
        // above.
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(PrefabLayout::Vec(exit, "position", {-90.0f, 100.0f}));
        activityUi->exitButton = button->AddComponent<ui::Button>();
        // Scale zero is the start of the scale-in that Show plays; without it the first appearance
        // would have nothing to animate.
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
    // The walls have no parent and stand at x 0 for now, since the zone's edges are known only
    // when an activity starts. They are inactive until then, so they block nobody in the middle of
    // the room.
    for (const char* name : {"BoundaryLeft", "BoundaryRight"}) {
        GameObject* wall = GameObject::Create(name);
        wall->GetTransform().SetPosition({0.0f, Number(walls, "y", 0.0f), Number(walls, "z", -1.0f)});
        wall->AddComponent<engine::BoxCollider>()->SetSize(wallSize);
        wall->SetActive(false);
        (std::string(name) == "BoundaryLeft" ? manager->boundaryLeft : manager->boundaryRight) = &wall->GetTransform();
    }

    // The tub.
    const nlohmann::json& toyPart = Part(layout, "toy");
    GameObject* toyObject = GameObject::Create(toyPart.value("name", std::string("ActivityToy")));
    toyObject->GetTransform().SetPosition(PrefabLayout::Vec3(toyPart, "position", {9.5f, 0.0f, -1.0f}));
    auto* toy = toyObject->AddComponent<PlaceholderActivityToy>();
    // A copy of its own, so the label and colour set below touch only this toy.
    nlohmann::json toyLayout = PrefabLayout::Load(PLACEHOLDER_TOY_DATA);
    // Indexing JSON by key throws when the value is, say, a string or a list, hence the checks
    // first. A missing "label" inside the look is fine: the assignment creates it.
    if (toyLayout.is_object() && toyLayout.contains("look") && toyLayout["look"].is_object()) {
        toyLayout["look"]["label"]["text"] = toyPart.value("label", std::string("Tub"));
        toyLayout["look"]["color"] = toyPart.value("color", std::string("#80DEEA"));
    }
    // The toy's settings follow this call, so the values from the room's layout have the last word
    // over anything the builder sets.
    BuildPlaceholderToy(*toyObject, *toy, toyLayout);
    toy->zoomAmount = Number(toyPart, "zoomAmount", 0.9f);
    toy->zoomAspectRatio = Number(toyPart, "zoomAspectRatio", 0.5625f);
    toy->activityCenterPos = PrefabLayout::Vec(toyPart, "centre", {0.0f, 1.6f});
    toy->activityXBounds = PrefabLayout::Vec(toyPart, "bounds", {-2.2f, 2.2f});
    toy->analyticsKey = toyPart.value("analyticsKey", std::string("Bath"));
    toy->bathItems = BathItemData::LoadAll(PlaceholderActivityToy::BATH_ITEMS);

    // Its bath tray, above the tub.
    const nlohmann::json& trayPart = Part(layout, "tray");
    GameObject* trayObject = GameObject::Create("BathTray");
    const engine::Vector2 centre = toy->activityCenterPos;
    const engine::Vector3 offset = PrefabLayout::Vec3(trayPart, "offset", {0.0f, 3.0f, -0.5f});
    const engine::Vector3 toyAt = toyObject->GetTransform().Position();
    // Tub position plus activity centre plus offset; the centre has no z. With the fallbacks: x
    // 9.5 + 0 + 0 = 9.5, y 0 + 1.6 + 3 = 4.6, z -1 - 0.5 = -1.5. The tray is not the tub's child,
    // so moving the tub later leaves it behind.
    trayObject->GetTransform().SetPosition({toyAt.x + centre.x + offset.x, toyAt.y + centre.y + offset.y, toyAt.z + offset.z});
    auto* tray = trayObject->AddComponent<BathItemManager>();
    tray->itemTemplate = BATH_ITEM_PREFAB;
    tray->animateTime = Number(trayPart, "animateTime", tray->animateTime);
    const float itemScale = Number(trayPart, "itemScale", 0.8f);
    tray->itemScale = {itemScale, itemScale, itemScale};
    for (const auto& slot : trayPart.value("slots", nlohmann::json::array())) {
        // Vec3 reads a named member, while a slot is a bare list entry, so each is wrapped in an
        // object under "p". No "slots" in the layout means no positions.
        tray->itemPositions.push_back(PrefabLayout::Vec3(nlohmann::json{{"p", slot}}, "p"));
    }
    GameObject* dragParent = GameObject::Create("BathDragParent");
    // A separate root object, so it stays active while the tray is switched off. The toy passes it
    // on when it first fills the tray.
    tray->dragParentTransform = &dragParent->GetTransform();
    trayObject->SetActive(false);
    toy->bathTray = tray;
}

}  // namespace ActivityPrefabs
