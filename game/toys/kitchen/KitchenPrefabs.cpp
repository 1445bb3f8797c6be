/*
 * Builds the kitchen toy from its JSON layout: tappable parts, the creature area, skeleton
 * animations, particles, food reactions and the food menu. RegisterKitchenPrefabs registers a
 * builder that adds a ToyKitchen to the root and passes it to BuildKitchen, which creates the
 * objects and stores pointers to them in the kitchen. BuildMenu does the same for a
 * KitchenToyUiManager, whose buttons live on a canvas of their own. Many values have a default
 * here or in ToyKitchen, so the layout may leave them out.
 */
#include "game/toys/kitchen/KitchenPrefabs.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/animation/AnimationAssetJson.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/kitchen/KitchenAreaTrigger.h"
#include "game/toys/kitchen/KitchenToyUiManager.h"
#include "game/toys/kitchen/ToyKitchen.h"

namespace {

namespace ui = engine::ui;
using PrefabLayout::Part;

// Makes one tap area as a child of the root. The collider receives the tap and the Collideable
// beside it points to the TouchableEvent, so all three have to sit on the same object. The part is
// returned as closed, with pointers to components that its object owns.
InteractableKitchenPart BuildPart(engine::GameObject& root, const char* name, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create(name, &root.GetTransform());
    object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "position"));
    // The kitchen's skeleton draws the parts: their looks are see-through, the size of the tap area.
    if (part.contains("look")) object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(part, "look"));
    auto* area = object->AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(part, "size", {0.8f, 0.8f}));
    area->SetEnabled(false);  // tappable only while a creature is in the kitchen
    auto* tap = object->AddComponent<TouchableEvent>();
    object->AddComponent<Collideable>()->touchable = tap;
    return InteractableKitchenPart{area, tap, false};
}

// The trigger around the counter: a 3D box for the adults' bodies and a 2D box on a
// kinematic body for the babies' colliders, on the layer taps never hit. The area waits
// at its "parkedZ", behind the counter where no creature walks, and its babies' box is off
// until a creature is in the kitchen.
KitchenAreaTrigger* BuildArea(engine::GameObject& root, ToyKitchen& kitchen, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create("KitchenArea", &root.GetTransform());
    object->SetLayer(engine::layers::IGNORE_RAYCAST_LAYER);
    // The depth is on the object, not in the boxes, so moving this one transform brings the whole
    // area forward or back. With the defaults the 3D box reaches from 4.5 to 7.5 in depth while
    // parked.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, PrefabLayout::Number(part, "parkedZ", 6.0f)});
    // Both boxes share this centre and size, so adults and babies are noticed over the same width
    // and height. The defaults cover x from -2.5 to 2.5 and y from 0 to 1.8, and the 2D box simply
    // drops the depth.
    const engine::Vector3 center = PrefabLayout::Vec3(part, "center", {0.0f, 0.9f, 0.0f});
    const engine::Vector3 size = PrefabLayout::Vec3(part, "size", {5.0f, 1.8f, 3.0f});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(center);
    box->SetSize(size);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* flat = object->AddComponent<engine::BoxCollider2D>();
    flat->SetIsTrigger(true);
    flat->SetOffset({center.x, center.y});
    flat->SetSize({size.x, size.y});
    flat->SetEnabled(false);
    kitchen.activityCollider = box;
    kitchen.activityTrigger = flat;
    // The kitchen keeps the parked depth as its starting value, read back from the transform so
    // that it matches the layout's number.
    kitchen.initialActivityColliderZ = object->GetTransform().LocalPosition().z;
    return object->AddComponent<KitchenAreaTrigger>();
}

// Reads one skeleton animation from the layout's "animations". The track comes from the caller,
// not from the layout. An entry without a name uses its key, so "lidOpen" then stands for an
// animation called lidOpen, and a missing length becomes 0.5 s.
KitchenAnimation Animation(const nlohmann::json& layout, const char* key, KitchenAnimationTracks track) {
    const nlohmann::json& entry = Part(Part(layout, "animations"), key);
    return KitchenAnimation{track, entry.value("name", std::string(key)), PrefabLayout::Number(entry, "length", 0.5f)};
}

ui::Button* MenuButton(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    engine::GameObject* object = PrefabLayout::UiPart(name, parent, part, true);
    ui::RectTransform& rect = ui::RectOf(*object);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
    // With both anchors on the same point the button keeps its size, and its position is measured
    // from that point of the canvas.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
    return object->AddComponent<ui::Button>();
}

// One food button: the picture that takes touches, its ad and coins badges and the price.
KitchenFoodItem* FoodButton(engine::Transform& parent, const nlohmann::json& layout, const std::string& name) {
    const nlohmann::json& part = Part(layout, "foodButton");
    engine::GameObject* object = ui::CreateUiObject(name, &parent);
    const engine::Vector2 size = PrefabLayout::Vec(part, "size", {100.0f, 100.0f});
    ui::RectOf(*object).SetSizeDelta(size);
    auto* item = object->AddComponent<KitchenFoodItem>();
    engine::GameObject* click = ui::CreateUiObject("Food", &object->GetTransform());
    ui::RectOf(*click).SetSizeDelta(size);
    item->clickImage = click->AddComponent<ui::Image>();
    item->adLock = PrefabLayout::UiPart("AdLock", object->GetTransform(), Part(part, "adLock"));
    item->coinsLock = PrefabLayout::UiPart("CoinsLock", object->GetTransform(), Part(part, "coinsLock"));
    // The price hangs under the coins badge, so switching the badge off hides the price with it.
    engine::GameObject* price = PrefabLayout::UiPart("Price", item->coinsLock->GetTransform(), Part(part, "price"));
    item->coinsLabel = price->GetComponent<ui::Text>();
    // The text may sit on the price object or on a child of it, so the child is looked for when
    // the object has none.
    if (item->coinsLabel == nullptr) item->coinsLabel = price->GetComponentInChildren<ui::Text>(true);
    // A new button shows neither badge; whoever fills it with a food has to switch on the one it
    // needs.
    item->adLock->SetActive(false);
    item->coinsLock->SetActive(false);
    return item;
}

// Makes an empty page for food buttons. By default it is anchored to the middle of the canvas's
// bottom edge and raised by 190, and the food buttons are added to it later through
// foodItemTemplate.
KitchenFoodPage* Strip(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    engine::GameObject* object = ui::CreateUiObject(name, &parent);
    ui::RectTransform& rect = ui::RectOf(*object);
    const engine::Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.0f});
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(PrefabLayout::Vec(part, "size", {520.0f, 240.0f}));
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {0.0f, 190.0f}));
    return object->AddComponent<KitchenFoodPage>();
}

void BuildMenu(engine::GameObject& root, ToyKitchen& kitchen, const nlohmann::json& layout) {
    const nlohmann::json& menuPart = Part(layout, "menu");
    engine::GameObject* canvasObject = ui::CreateUiObject("KitchenMenu");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(static_cast<int>(PrefabLayout::Number(menuPart, "sortingOrder", 6.0f)));
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    // The manager is a component of the toy's root, not of the canvas object, so hiding the canvas
    // does not deactivate the manager too.
    auto* menu = root.AddComponent<KitchenToyUiManager>();
    menu->toy = &kitchen;
    menu->canvasObject = canvasObject;
    menu->overlayUI = PrefabLayout::UiPart("KitchenOverlay", canvasObject->GetTransform(), Part(menuPart, "overlay"));
    // Both pages come from the same "strip" part and so have the same size and anchor. The spare
    // one is then moved aside by rightPagePos: with the defaults, pages 520 wide stand 600 apart,
    // which leaves 80 between them.
    menu->mainPage = Strip("FoodPageMain", canvasObject->GetTransform(), Part(menuPart, "strip"));
    menu->aditionalPage = Strip("FoodPageSpare", canvasObject->GetTransform(), Part(menuPart, "strip"));
    menu->leftPagePos = PrefabLayout::Number(menuPart, "leftPagePos", -600.0f);
    menu->rightPagePos = PrefabLayout::Number(menuPart, "rightPagePos", 600.0f);
    ui::RectOf(menu->aditionalPage->GetGameObject())
        .SetAnchoredPosition(ui::RectOf(menu->mainPage->GetGameObject()).AnchoredPosition() +
                             engine::Vector2{menu->rightPagePos, 0.0f});
    menu->btnDone = MenuButton("KitchenDone", canvasObject->GetTransform(), Part(menuPart, "done"));
    menu->btnPrevFood = MenuButton("KitchenPrevFood", canvasObject->GetTransform(), Part(menuPart, "previous"));
    menu->btnNextFood = MenuButton("KitchenNextFood", canvasObject->GetTransform(), Part(menuPart, "next"));
    menu->prevButtonRaycasImage = menu->btnPrevFood->GetGameObject().GetComponent<ui::Image>();
    menu->nextButtonRaycastImage = menu->btnNextFood->GetGameObject().GetComponent<ui::Image>();

    // Slots: four across, two rows, from the strip's slot layout.
    const engine::Vector2 spacing = PrefabLayout::Vec(menuPart, "slotSpacing", {120.0f, 115.0f});
    // The layout is only borrowed for the build, while the template function is called later, so
    // it works on a copy of its own.
    const nlohmann::json layoutCopy = layout;
    menu->foodItemTemplate = [layoutCopy, spacing](engine::Transform& parent) -> KitchenFoodItem* {
        // The slot is the number of children before this button is added, so the page must hold
        // nothing but food buttons for the places to come out right.
        const int slot = parent.ChildCount();
        KitchenFoodItem* item = FoodButton(parent, layoutCopy, "Food" + std::to_string(slot));
        // With a spacing of 120 by 115, slot 0 is at (-180, 57.5) and slot 5 at (-60, -57.5).
        // There are places for eight: slot 8 would fall on slot 4.
        const float x = (static_cast<float>(slot % 4) - 1.5f) * spacing.x;
        const float y = (slot < 4 ? 0.5f : -0.5f) * spacing.y;
        ui::RectOf(item->GetGameObject()).SetAnchoredPosition({x, y});
        return item;
    };
    // The two special foods are ordinary food buttons, but they belong to the canvas instead of a
    // page, so they stay put when the pages move. They start hidden.
    for (const auto& [name, key] : {std::pair{"SpecialOven", "specialOven"}, std::pair{"SpecialCabinet", "specialCabinet"}}) {
        KitchenFoodItem* special = FoodButton(canvasObject->GetTransform(), layout, name);
        const nlohmann::json& place = Part(menuPart, key);
        ui::RectOf(special->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(place, "position", {}));
        special->reusable = false;
        special->GetGameObject().SetActive(false);
        // The key is a plain character pointer here, so it is made a string to compare the text
        // and not the addresses.
        if (std::string(key) == "specialOven") {
            menu->specialItemOven = special;
        } else {
            menu->specialItemCabinet = special;
        }
    }
    // Each pair holds the address of a Transform pointer in the menu, which the loop fills in. The
    // points are objects under the toy's root, placed in the kitchen's own space and not on the
    // canvas.
    for (auto [point, key] : {std::pair{&menu->ovenItemPoint, "ovenInside"}, std::pair{&menu->cabinetItemPoint, "cabinetInside"}}) {
        engine::GameObject* inside = engine::GameObject::Create(key, &root.GetTransform());
        inside->GetTransform().SetLocalPosition(PrefabLayout::Vec3(Part(menuPart, key), "position"));
        *point = &inside->GetTransform();
    }
    // The canvas is switched off once it is complete, so the kitchen starts with its menu hidden.
    canvasObject->SetActive(false);
    kitchen.ui = menu;
}

}  // namespace

// Fills a ToyKitchen that is already on the root. The common toy setup runs first, and the
// kitchen's own values are laid over it. Camera and bubble settings pass the kitchen's present
// value as the default, so a key missing from the layout leaves that value as it was.
void BuildKitchen(engine::GameObject& root, ToyKitchen& kitchen, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, kitchen, layout);
    kitchen.cameraZoomOffset = PrefabLayout::Vec(layout, "cameraZoomOffset", kitchen.cameraZoomOffset);
    kitchen.cameraZoomTime = PrefabLayout::Number(layout, "cameraZoomTime", kitchen.cameraZoomTime);
    kitchen.cameraZoomSize = PrefabLayout::Number(layout, "cameraZoomSize", kitchen.cameraZoomSize);
    kitchen.bubbleOffset = PrefabLayout::Vec3(layout, "bubbleOffset", kitchen.bubbleOffset);
    kitchen.shouldHideHatWhileInUse = false;

    const nlohmann::json& parts = Part(layout, "parts");
    kitchen.oven = BuildPart(root, "KitchenOven", Part(parts, "oven"));
    kitchen.cabinetLeft = BuildPart(root, "KitchenCabinetLeft", Part(parts, "cabinetLeft"));
    kitchen.cabinetRight = BuildPart(root, "KitchenCabinetRight", Part(parts, "cabinetRight"));
    kitchen.pot = BuildPart(root, "KitchenPot", Part(parts, "pot"));
    kitchen.kitchenArea = BuildArea(root, kitchen, Part(layout, "kitchenArea"));
    engine::GameObject* eat = engine::GameObject::Create("EatTarget", &root.GetTransform());
    eat->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "eatTarget", {0.0f, 1.6f, 0.0f}));
    kitchen.eatTarget = &eat->GetTransform();

    // Opening and closing of one part share a track, so the later motion replaces the earlier.
    // Different parts have different tracks, which lets a cabinet open while the pot is cooking.
    auto* animations = root.AddComponent<KitchenToyAnimationController>();
    // The counter, its doors, the pot and its lid.
    animations->skeletonAnimation = PrefabLayout::SkeletonPart("KitchenSkeleton", root.GetTransform(), Part(layout, "skeleton"));
    using T = KitchenAnimationTracks;
    animations->equipAnim = Animation(layout, "equip", T::Base);
    animations->unequipAnim = Animation(layout, "unequip", T::Base);
    animations->lidOpenAnim = Animation(layout, "lidOpen", T::Pot);
    animations->lidOpenSmokeAnim = Animation(layout, "lidOpenSmoke", T::Pot);
    animations->lidCloseAnim = Animation(layout, "lidClose", T::Pot);
    animations->potCookingAnim = Animation(layout, "potCooking", T::Pot);
    animations->openOven = Animation(layout, "openOven", T::Oven);
    animations->closeOven = Animation(layout, "closeOven", T::Oven);
    animations->openLeftCabinet = Animation(layout, "openLeftCabinet", T::CabinetLeft);
    animations->closeLeftCabinet = Animation(layout, "closeLeftCabinet", T::CabinetLeft);
    animations->openRightCabinet = Animation(layout, "openRightCabinet", T::CabinetRight);
    animations->closeRightCabinet = Animation(layout, "closeRightCabinet", T::CabinetRight);
    const animation_json::Reader creatureAnimations{KITCHEN_DATA};
    const nlohmann::json& creatureClips = Part(layout, "creatureAnimations");
    animations->reactToFood01 = creatureAnimations.Ani(creatureClips, "reactToFood01");
    animations->reactToFood02 = creatureAnimations.Ani(creatureClips, "reactToFood02");
    kitchen.animationController = animations;

    // Steam over the pot, crumbs where the fed food goes (its two colours), hearts over the
    // creature's head.
    kitchen.steamParticles = PrefabLayout::ParticlePart("KitchenSteam", root.GetTransform(), Part(layout, "steamParticles"));
    kitchen.heartParticles = PrefabLayout::ParticlePart("KitchenHearts", root.GetTransform(), Part(layout, "heartParticles"));
    const nlohmann::json& crumbs = Part(layout, "foodParticles");
    engine::GameObject* food = engine::GameObject::Create("KitchenFoodParticles", &root.GetTransform());
    // Without a position of their own the crumbs appear at the layout's "eatTarget".
    food->GetTransform().SetLocalPosition(PrefabLayout::Vec3(crumbs, "position", PrefabLayout::Vec3(layout, "eatTarget")));
    auto* foodParticles = food->AddComponent<ParticlesController>();
    foodParticles->disableOnComplete = false;
    int system = 0;
    // The list of systems is a copy that lives until the loop ends. The counter only names the
    // objects: FoodCrumbs0, FoodCrumbs1 and so on.
    for (const nlohmann::json& each : crumbs.value("systems", nlohmann::json::array())) {
        foodParticles->particles.push_back(
            PrefabLayout::ParticlePart("FoodCrumbs" + std::to_string(system++), food->GetTransform(), each));
    }
    kitchen.foodParticles = foodParticles;

    const animation_json::Reader read{KITCHEN_DATA};
    // Both reaction lists are read in the same way, each through a pointer to the kitchen's own
    // list. A list that is missing or not an array adds nothing, and entries that are not objects
    // are skipped.
    for (const auto& [key, list] : {std::pair{"wantedFoodReactions", &kitchen.wantedFoodReactions},
                                    std::pair{"animalFoodReactions", &kitchen.animalFoodReactions}}) {
        const auto entries = layout.find(key);
        if (entries == layout.end() || !entries->is_array()) continue;
        for (const nlohmann::json& entry : *entries) {
            if (!entry.is_object()) continue;
            // The sound is optional: without a name the reaction gets a null clip, so whoever
            // plays it has to check.
            const std::string clip = entry.value("sound", std::string());
            list->push_back(AnimalFoodReaction{entry.value("name", std::string()), read.Ani(entry, "animation"),
                                               clip.empty() ? nullptr : engine::AudioClip::Load(clip),
                                               PrefabLayout::Number(entry, "soundDelay", 0.0f)});
        }
    }
    BuildMenu(root, kitchen, layout);
}

void RegisterKitchenPrefabs() {
    // The layout is asked for inside the builder, when a kitchen is made, so registering needs no
    // data. The kitchen component must be on the root before BuildKitchen, which takes it by
    // reference.
    engine::Prefabs::Register(KITCHEN_PREFAB, [](engine::GameObject& root) {
        auto* kitchen = root.AddComponent<ToyKitchen>();
        BuildKitchen(root, *kitchen, PrefabLayout::Load(KITCHEN_DATA));
    });
}
