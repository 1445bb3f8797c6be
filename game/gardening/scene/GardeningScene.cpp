/*
 * Builds the garden scene in code: BuildGardening loads one JSON layout and passes its sections to
 * a builder for each part of the scene. A builder creates game objects, adds components, fills
 * their public fields from the layout or from fallback numbers, and in most cases returns the main
 * component. Those pointers are then wired together, ending in the manager that receives the
 * spots, bubbles, basket, pests and panels. The order of the calls carries meaning: a part has to
 * exist before another can be given its pointer, and canvas children made later are drawn over
 * earlier ones. Tray items and pests are not built here directly but through stored functions that
 * run later, so these hold their own copies of what they need.
 */
#include "game/gardening/scene/GardeningScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/gardening/BackgroundOverlay.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/gardening/background/BackgroundInputHandler.h"
#include "game/gardening/background/GardeningBackgroundBaby.h"
#include "game/gardening/basket/GardeningBasketController.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/GardeningSpot.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/plants/PlantsParticlesController.h"
#include "game/gardening/pests/PestBase.h"
#include "game/gardening/pests/PestFactory.h"
#include "game/gardening/pests/PestsController.h"
#include "game/gardening/pests/PestsMap.h"
#include "game/gardening/recipes/RecipeData.h"
#include "game/framework/view/UiParticles.h"
#include "game/gardening/recipes/RecipesPanel.h"
#include "game/gardening/tutorial/GardeningHintsController.h"
#include "game/framework/prefabs/SceneHooks.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/gardening/scene/GardeningManager.h"
#include "game/gardening/seeds/GardeningSeedItem.h"
#include "game/gardening/seeds/GardeningSeedMenu.h"
#include "game/gardening/seeds/SeedShopBubble.h"
#include "game/gardening/tools/ScissorsController.h"
#include "game/gardening/tools/ToolShopBubble.h"
#include "game/gardening/ui/EatingActivityLinkPanel.h"
#include "game/gardening/ui/GardeningButtons.h"
#include "game/gardening/ui/GardeningUIManager.h"
#include "game/gardening/ui/InventoryPanel.h"
#include "game/toys/base/TrayItemParts.h"
#include "game/framework/loading/LastingServices.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using namespace Gardening;

// Loaded once in BuildGardening. The builders receive sections of that one JSON value by
// reference, so it has to live until the last of them returns.
constexpr const char* LAYOUT = "data/gardening/Garden";

// Sorting orders, back to front.
constexpr int BACKGROUND_ORDER = -20;
constexpr int HOLE_ORDER = 0;
// The parts of a plant spread around this number, from PLANT_ORDER - 1 (glow, highlight) to
// PLANT_ORDER + 4 (the ready notification). That is 4 to 9, which stays between the hole at 0 and
// the basket at 20. Keep such a gap when changing one of these constants.
constexpr int PLANT_ORDER = 5;
constexpr int BASKET_ORDER = 20;
// The bubbles use 30 to 34 for body, arrows, items, buttons and labels, and the hint hand takes
// 35, so everything up to BUTTON_ORDER - 2 is in use or close to it.
constexpr int BUBBLE_ORDER = 30;
constexpr int BUTTON_ORDER = 40;
constexpr int PARTICLE_ORDER = 50;
// The registration functions and the menus' itemTemplate fields both use these names. A tray finds
// its item through the name, so the two uses have to agree.
constexpr const char* SEED_BAG_PREFAB = "GardenSeedBag";
constexpr const char* TOOL_PREFAB = "GardenTool";

// Hands back a reference, not a copy. Code that runs after BuildGardening has returned must
// therefore capture the JSON by value, as the tap effect and the two tray item registrations do.
const json& Part(const json& layout, const char* key) { return PrefabLayout::Part(layout, key); }

float Number(const json& part, const char* key, float fallback) { return PrefabLayout::Number(part, key, fallback); }

Vector3 Position(const json& part, const char* key = "position", Vector3 fallback = {}) {
    return PrefabLayout::Vec3(part, key, fallback);
}

// The fallback covers three cases: the key is missing, its value is not a string, or the string
// does not parse as a colour. A bad colour in the layout therefore changes the look but does not
// stop the scene from being built.
engine::Color ColorOf(const json& part, const char* key, engine::Color fallback) {
    auto it = part.find(key);
    if (it == part.end() || !it->is_string()) return fallback;
    return engine::Color::FromHtml(it->get<std::string>()).value_or(fallback);
}

engine::PlaceholderLook Look(const json& part, const char* key, const std::string& what) {
    return Plants::LookOrPlain(part, key, what);
}

engine::SpriteRenderer* Sprite(GameObject& go, const engine::PlaceholderLook& look, int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return sprite;
}

// Callers pass a null parent for things that stand at the top of the scene, such as the tap areas,
// the fence and the basket. The local position then serves as the world position.
GameObject* SpriteObject(const std::string& name, engine::Transform* parent, const engine::PlaceholderLook& look,
                         Vector3 localPosition, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(localPosition);
    Sprite(*go, look, order);
    return go;
}

// The offset moves the centre of the box away from the object's origin. It is needed where the
// picture's pivot is not in its middle, as with the plants.
engine::BoxCollider2D* Box(GameObject& go, Vector2 size, Vector2 offset = {}) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

// A clear look of `size`, so that a touch area has a renderer that scripts can find.
engine::PlaceholderLook ClearArea(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    engine::PlaceholderLook look;
    look.color = engine::Color::Clear();
    look.size = size;
    // The default pivot centres the area on the object. A pivot of {0.5, 0} makes it rise from the
    // object's origin instead, which suits things that stand on the ground.
    look.pivot = pivot;
    return look;
}

// A burst effect: no emission over time, bursts only.
engine::ParticleSystem* Particles(const std::string& name, engine::Transform& parent, const json& entry) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    // Nothing is emitted until some code plays the system, so effects can be built along with the
    // scene without going off when it opens.
    main.playOnAwake = false;
    main.duration = Number(entry, "duration", 1.0f);
    main.startLifetime = Number(entry, "lifetime", 0.7f);
    main.startSpeed = Number(entry, "speed", 3.0f);
    main.startSize = Number(entry, "size", 0.2f);
    main.gravityModifier = Number(entry, "gravity", 0.0f);
    main.startColor = ColorOf(entry, "color", engine::Color::White());
    // With no steady rate, the caller decides how particles come out: BuildArea adds a burst,
    // while BuildSpot sets a rate and turns looping on for the watering and speed-up effects.
    system->Emission().rateOverTime = 0.0f;
    system->Shape().radius = 0.3f;
    engine::PlaceholderLook look;
    // A missing shape and an unknown shape name both end as an ellipse. The entry must be a JSON
    // object here, because value() throws on any other JSON type.
    look.shape = engine::ShapeFromName(entry.value("shape", std::string("Ellipse"))).value_or(engine::Shape::Ellipse);
    system->ParticleLook() = look;
    system->SetSortingOrder(PARTICLE_ORDER);
    return system;
}

void BuildCamera(const json& layout) {
    const json& part = Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Ten units back on z leaves room in front of the garden plane for the bubbles at z -1 and the
    // scissors at z -2.
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(Number(part, "size", 10.0f));
    camera->SetBackgroundColor(ColorOf(part, "background", engine::Color::White()));
    // Taps on garden objects are found through their 2D colliders, which is why the builders add a
    // box to what can be touched. The interface canvas has a raycaster of its own for its images.
    cameraObject->AddComponent<ui::Physics2DRaycaster>();
}

// Makes one tappable piece of backdrop, the window or the ground. The box takes the size of the
// look, so changing the picture's size in the layout changes the touch area with it.
Background::BackgroundInputHandler* BuildArea(const char* name, const json& part, bool isWindow, const json& effect) {
    const engine::PlaceholderLook look = Look(part, "look", std::string("garden ") + name);
    GameObject* go = SpriteObject(name, nullptr, look, Position(part), BACKGROUND_ORDER);
    Box(*go, look.size);
    auto* area = go->AddComponent<Background::BackgroundInputHandler>();
    area->isInteractive = true;
    // A multiplier of 1 leaves the size as it is, so a large piece of scenery does not shrink like
    // a button when it is pressed.
    area->scaleDownMultiplier = 1.0f;
    area->clickSound = UISounds::None;
    area->isWindow = isWindow;
    area->particlesDuration = Number(effect, "duration", 0.6f);
    // Number gives a float and the cast cuts off the fraction, so a count of 8.9 in the layout
    // gives 8 particles.
    const int count = static_cast<int>(Number(effect, "count", 8));
    // The handler calls this later, when the layout it came from is gone, so the effect's JSON is
    // captured by value. Every call creates a new system under the given parent, with a single
    // burst at time 0; without a count in the layout that is 8 particles at once.
    area->makeEffect = [effect, count](engine::Transform& parent) {
        engine::ParticleSystem* system = Particles("TapEffect", parent, effect);
        system->Emission().bursts.push_back({0.0f, count});
        return system;
    };
    return area;
}

// Builds the creature that walks behind the fence. Most settings are optional, and a missing one
// keeps the value the component itself starts with, so those defaults are changed in the component
// and not here.
Background::GardeningBackgroundBaby* BuildWalker(const json& part) {
    GameObject* go = GameObject::Create("GardeningBackgroundBaby");
    const float scale = Number(part, "scale", 1.4f);
    go->GetTransform().SetLocalScale({scale, scale, 1.0f});
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    // One step above the backdrop at -20 and one below the fence at -18, so the creature passes in
    // front of the ground and behind the fence.
    go->AddComponent<engine::SkeletonRenderer>()->SetSortingOrder(BACKGROUND_ORDER + 1);
    auto* baby = go->AddComponent<Background::GardeningBackgroundBaby>();
    baby->skeletonAnimation = skeleton;
    baby->leftEndPos = Position(part, "leftEnd", baby->leftEndPos);
    baby->rightEndPos = Position(part, "rightEnd", baby->rightEndPos);
    baby->moveTime = Number(part, "moveTime", baby->moveTime);
    baby->minHideTime = Number(part, "minHideTime", baby->minHideTime);
    baby->maxHideTime = Number(part, "maxHideTime", baby->maxHideTime);
    baby->stopThreshold = Number(part, "stopThreshold", baby->stopThreshold);
    if (auto it = part.find("stopPositions"); it != part.end() && it->is_array()) {
        // A list in the layout replaces the built-in one as a whole; nothing is merged. An empty
        // array therefore leaves no stop positions, while leaving out the key keeps the defaults.
        baby->stopPositions.clear();
        for (const json& at : *it) {
            // Entries with fewer than two elements are dropped without a message. Further elements
            // are ignored and z is set to 0. The two that are read have to be numbers, since
            // get<float>() throws otherwise.
            if (at.is_array() && at.size() >= 2) baby->stopPositions.push_back({at[0].get<float>(), at[1].get<float>(), 0.0f});
        }
    }
    if (auto it = part.find("walkAnims"); it != part.end() && it->is_array()) {
        baby->walkAnims.clear();
        for (const json& pair : *it) {
            // Unlike a position, a walk entry must have exactly two elements, both strings. A list
            // of one or three names is left out.
            if (pair.is_array() && pair.size() == 2) baby->walkAnims.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
        }
    }
    if (auto it = part.find("idleAnims"); it != part.end() && it->is_array()) {
        baby->idleAnims.clear();
        for (const json& name : *it) {
            if (name.is_string()) baby->idleAnims.push_back(name.get<std::string>());
        }
    }
    return baby;
}

// Collects the plant effects by kind. The controller is returned even when the layout has no
// particle list, so the manager gets a valid pointer with an empty set of effects.
Plants::PlantsParticlesController* BuildParticles(const json& layout) {
    GameObject* root = GameObject::Create("PlantsParticles");
    auto* controller = root->AddComponent<Plants::PlantsParticlesController>();
    auto it = layout.find("particles");
    if (it == layout.end() || !it->is_array()) return controller;
    for (const json& entry : *it) {
        const std::string typeName = entry.value("type", std::string());
        auto type = ParseEnum<Plants::PlantParticleType>(typeName);
        if (!type) {
            // An unknown kind costs just that one entry: it is logged with its name and the loop
            // goes on with the next.
            engine::Log::Warning("Garden: the particle entry '" + typeName + "' names no particle kind");
            continue;
        }
        Plants::PlantParticle particle;
        particle.type = *type;
        // The offset is stored with the effect and not applied to the particle objects, which are
        // all created under the shared root without a position of their own.
        particle.particleEmitOffset = Position(entry, "offset");
        if (auto systems = entry.find("systems"); systems != entry.end() && systems->is_array()) {
            // Counting starts again for each entry, so the objects are named after their kind as
            // kind_0, kind_1 and so on. Two entries of the same kind give objects with equal
            // names, and both entries are kept.
            int index = 0;
            for (const json& system : *systems) {
                particle.particles.push_back(
                    Particles(typeName + "_" + std::to_string(index++), root->GetTransform(), system));
            }
        }
        controller->particles.push_back(particle);
    }
    return controller;
}

// Builds one planting place: the spot at the top, with the hole and the plant as its children, and
// under the plant its glow, skeleton, highlight, gauge, effects and ready notification. The index
// ends up in spotIndex and in the object names, so it should match the spot's place in the
// manager's list.
Plants::GardeningSpot* BuildSpot(int index, Vector3 at, const json& part) {
    const std::string n = std::to_string(index);
    GameObject* spotObject = GameObject::Create("GardeningSpot_" + n);
    spotObject->GetTransform().SetPosition(at);
    auto* spot = spotObject->AddComponent<Plants::GardeningSpot>();
    spot->spotIndex = index;

    const engine::PlaceholderLook holeLook = Look(part, "hole", "garden hole");
    GameObject* holeObject = SpriteObject("GardeningHole_" + n, &spotObject->GetTransform(), holeLook, {}, HOLE_ORDER);
    auto* hole = holeObject->AddComponent<Plants::GardeningHole>();
    // The collider is kept on the hole as well as on the object, which lets the hole's touch area
    // be switched without searching for it.
    hole->inputCollider = Box(*holeObject, holeLook.size);
    hole->clickSound = UISounds::ButtonClick;
    spot->hole = hole;
    spot->spriteTransform = &holeObject->GetTransform();

    // Most of the plant's layout is derived from this area: the touch box, the height of the glow
    // and highlight, and the place of the notification. Changing it moves them together.
    const Vector2 area = PrefabLayout::Vec(part, "plantArea", {2.0f, 2.8f});
    GameObject* plantObject = GameObject::Create("GardeningPlant_" + n, &spotObject->GetTransform());
    // The small negative z brings the plant nearer to the camera than the hole it grows from.
    plantObject->GetTransform().SetLocalPosition({0.0f, 0.1f, -0.1f});
    Sprite(*plantObject, ClearArea(area, {0.5f, 0.0f}), PLANT_ORDER);
    auto* plant = plantObject->AddComponent<Plants::GardeningPlant>();
    plant->isInteractive = true;
    plant->clickSound = UISounds::None;
    plant->specificClickSound = AnimalSounds::AnimalHappy;
    // The clear sprite above has its pivot at the bottom, so the box has to be raised by half its
    // height to cover the same place. With the fallback height of 2.8 the offset is 1.4, and the
    // box reaches from 0 to 2.8.
    plant->collider = Box(*plantObject, area, {0.0f, area.y * 0.5f});
    engine::Transform& p = plantObject->GetTransform();

    // Placed at half the height of the area, 1.4 with the fallback, and drawn one step behind the
    // plant so that it shows around the plant's edges.
    GameObject* glow = SpriteObject("Glow", &p, Look(part, "glow", "plant glow"), {0.0f, area.y * 0.5f, 0.0f}, PLANT_ORDER - 1);
    plant->glowSprite = glow->GetComponent<engine::SpriteRenderer>();
    GameObject* visual = GameObject::Create("PlantVisual", &p);
    auto* skeleton = visual->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/plant");
    // Made here rather than when the skeleton wakes, so that its drawing order can be set.
    visual->AddComponent<engine::SkeletonRenderer>()->SetSortingOrder(PLANT_ORDER + 1);
    // The skeleton sits on a child object, apart from the plant's touch area and collider, so the
    // picture can be moved or scaled without changing where taps land.
    plant->skeletonAnimation = skeleton;
    plant->highlightObj = SpriteObject("Highlight", &p, Look(part, "highlight", "plant highlight"),
                                       {0.0f, area.y * 0.5f, 0.0f}, PLANT_ORDER - 1);
    GameObject* gauge = SpriteObject("Gauge", &p, Look(part, "gauge", "growth gauge"), {0.0f, -0.55f, 0.0f}, PLANT_ORDER + 2);
    auto* indicator = gauge->AddComponent<Plants::GardeningHappinessIndicator>();
    indicator->showTime = Number(part, "gaugeShowTime", 0.3f);
    // The needle is a child of the gauge and the indicator receives just its transform. Turning or
    // moving the needle leaves the dial behind it in place.
    indicator->indicatorTransform =
        &SpriteObject("Needle", &gauge->GetTransform(), Look(part, "needle", "gauge needle"), {0.0f, -0.12f, 0.0f}, PLANT_ORDER + 3)
             ->GetTransform();
    plant->happinessIndicator = indicator;

    // Each pair ties a layout key to the address of one of the plant's lists. The pair is copied
    // by the loop, but the pointer in it still leads to the plant, so the writes below reach the
    // component.
    for (auto [key, list] : {std::pair{"stageAnimations", &plant->stageAnimations},
                             std::pair{"doublePlantStageAnimations", &plant->doublePlantStageAnimations},
                             std::pair{"growAnimations", &plant->growAnimations},
                             std::pair{"doublePlantGrowAnimations", &plant->doublePlantGrowAnimations},
                             std::pair{"doublePlantAppearAnimations", &plant->doublePlantAppearAnimations}}) {
        if (const auto it = part.find(key); it != part.end() && it->is_array()) {
            // Cleared only when the layout has an array for this key; otherwise the plant keeps
            // its own names. Since entries that are not strings are skipped, later names move up a
            // place: ["a", 5, "c"] ends as a, c, with c at index 1.
            list->clear();
            for (const json& name : *it) {
                if (name.is_string()) list->push_back(name.get<std::string>());
            }
        }
    }
    plant->harvestAnimTime = Number(part, "harvestAnimTime", 0.5f);
    plant->glowTime = Number(part, "glowTime", 0.8f);
    plant->highlightAnimTime = Number(part, "highlightAnimTime", 1.5f);
    plant->highlightAppearAnimTime = Number(part, "highlightAppearAnimTime", 0.25f);
    // The nested braces become a JSON object, because every inner pair starts with a string.
    // Settings not named here, such as lifetime and shape, take the fallbacks in Particles.
    plant->wateringParticles = Particles("WateringParticles", p, {{"color", "#4FC3F7"}, {"size", 0.15}, {"speed", 1.0}});
    // Changes the burst effect into a steady one of six particles a second. Together with looping
    // it runs until it is stopped, and it still has to be started by a call because playOnAwake
    // stays off.
    plant->wateringParticles->Emission().rateOverTime = 6.0f;
    plant->wateringParticles->Main().loop = true;
    plant->speedUpParticles = Particles("SpeedUpParticles", p, {{"color", "#FFD54F"}, {"size", 0.15}, {"speed", 1.0}});
    plant->speedUpParticles->Emission().rateOverTime = 6.0f;
    plant->speedUpParticles->Main().loop = true;

    const engine::PlaceholderLook mark = Look(part, "notification", "ready notification");
    // Floats 0.4 above the top of the plant area, which is 3.2 above the plant's base with the
    // fallback height. It is a child of the plant, so it moves and hides with it.
    GameObject* note = SpriteObject("GardeningPlantNotification_" + n, &p, mark, {0.0f, area.y + 0.4f, -0.1f}, PLANT_ORDER + 4);
    // The notification has its own box, since it lies above the plant's box and would otherwise
    // not react to taps.
    Box(*note, mark.size);
    auto* notification = note->AddComponent<Plants::GardeningPlantNotification>();
    notification->isInteractive = true;
    notification->clickSound = UISounds::None;
    notification->plant = plant;
    notification->notificationPulsateTime = Number(part, "notificationPulsateTime", 0.5f);
    // Bind takes no arguments, so it can work only with what the fields hold at this moment. Keep
    // it after the assignments above.
    notification->Bind();
    spot->plant = plant;
    return spot;
}

// Builds the basket and its controller as two separate objects, so the controller stays where it
// is while the basket slides in and out. The basket starts at the same y that the controller is
// given as its hidden position; with two different numbers it would jump on its first move.
Basket::GardeningBasketController* BuildBasket(const json& part) {
    GameObject* root = GameObject::Create("BasketController");
    auto* controller = root->AddComponent<Basket::GardeningBasketController>();
    const float hiddenY = Number(part, "hiddenY", -12.5f);
    GameObject* basket = SpriteObject("Basket", nullptr, Look(part, "look", "basket"), {Number(part, "x", 0.0f), hiddenY, 0.0f},
                                      BASKET_ORDER);
    // The slots below are children of the basket, so their layout positions are in its local units
    // and are scaled along with it.
    basket->GetTransform().SetLocalScale(Vector3(Basket::GardeningBasketController::TARGET_SCALE,
                                                 Basket::GardeningBasketController::TARGET_SCALE, 1.0f));
    controller->basket = &basket->GetTransform();
    controller->basketHiddenYCoordinate = hiddenY;
    controller->basketAppearedYCoordinate = Number(part, "appearedY", -7.6f);
    controller->appearingMoveDurationSeconds = Number(part, "appearingMoveDuration", 0.4f);
    controller->hidingMoveDurationSeconds = Number(part, "hidingMoveDuration", 0.4f);
    int index = 0;
    for (const json& slot : part.value("slots", json::array())) {
        // A malformed slot is skipped before the index advances, so the names stay in sequence. If
        // the second of three entries is bad, the result is BasketSlot_0 and BasketSlot_1.
        if (!slot.is_array() || slot.size() < 2) continue;
        GameObject* holderObject = GameObject::Create("BasketSlot_" + std::to_string(index++), &basket->GetTransform());
        holderObject->GetTransform().SetLocalPosition({slot[0].get<float>(), slot[1].get<float>(), -0.1f});
        auto* holder = holderObject->AddComponent<Basket::YieldHolder>();
        // The holder starts with a clear sprite, so an empty slot shows nothing while its renderer
        // is already in place for a fruit, one step in front of the basket.
        holder->spriteRenderer = Sprite(*holderObject, ClearArea({0.8f, 0.8f}), BASKET_ORDER + 1);
        holder->arcHeight = Number(part, "arcHeight", 0.6f);
        controller->yieldHolders.push_back(holder);
    }
    return controller;
}

// Shared by the home, recipes and fruits buttons. T has to be a component with an isInteractive
// field. The sprite renderer is on the same object, so callers can fetch it from the returned
// button.
template <class T>
T* WorldButton(const char* name, const json& part, Vector3 at) {
    const engine::PlaceholderLook look = Look(part, "look", name);
    GameObject* go = SpriteObject(name, nullptr, look, at, BUTTON_ORDER);
    Box(*go, look.size);
    auto* button = go->AddComponent<T>();
    button->isInteractive = true;
    return button;
}

// A tray item's word-free label: the stock ("x3") or the price on the coin button.
engine::WorldText* TrayLabel(const char* name, engine::Transform& parent, const json& part, Vector3 at, int order) {
    // Only x and y of the position go into the label; its depth among the other parts comes from
    // the sorting order.
    engine::WorldText* text = TrayItemParts::Label(name, parent, part, {at.x, at.y});
    text->SetSize(PrefabLayout::Vec(part, "size", {1.4f, 0.6f}));
    text->SetSortingOrder(order);
    return text;
}

// The lock box of a garden tray item (a seed bag or a tool): the coin button with its price,
// the ad button and the stock, all in the same place under the item.
template <class Item>
void TrayLockBox(Item& item, GameObject& go, const json& part, Vector3 below, float scaleBack) {
    // Coin button and ad button are made the same way and in the same place, so they would overlap
    // if both were shown. The scale undoes the scale the tray gives to the item, which keeps the
    // buttons at their layout size.
    auto child = [&](const char* name, const char* key) {
        GameObject* c = SpriteObject(name, &go.GetTransform(), Look(part, key, key), below, BUBBLE_ORDER + 3);
        c->GetTransform().SetLocalScale({scaleBack, scaleBack, 1.0f});
        return c;
    };
    item.coinsBuyButton = child("CoinButton", "coinButton");
    // The price is a child of the coin button. It disappears with the button and inherits its
    // scale, which is why no scale is set on it here.
    item.priceText = TrayLabel("Price", item.coinsBuyButton->GetTransform(), Part(part, "price"), {}, BUBBLE_ORDER + 4);
    item.adWatchButton = child("AdButton", "adButton");
    item.amountText = TrayLabel("Amount", go.GetTransform(), Part(part, "amount"), below, BUBBLE_ORDER + 4);
    // The stock hangs on the item itself and not on a button, so it needs the correcting scale of
    // its own.
    item.amountText->GetTransform().SetLocalScale({scaleBack, scaleBack, 1.0f});
}

// One seed bag of the seed bubble's tray, made by the tray for each of its places.
void RegisterSeedBag(const json& part) {
    // An earlier registration is left in place, together with the copy of the layout section it
    // holds. Different layout numbers passed in later have no effect on the bags while that
    // registration exists.
    if (engine::Prefabs::Has(SEED_BAG_PREFAB)) return;
    // The function is stored and run for later bags, so it captures the layout section by value.
    engine::Prefabs::Register(SEED_BAG_PREFAB, [part](GameObject& go) {
        const Vector2 seedArea = PrefabLayout::Vec(part, "seedArea", {1.8f, 2.2f});
        // The tray shows bags at DEFAULT_SCALE, so sizes meant as final sizes are divided by it
        // first. If that scale were 0.5, the area of 1.8 by 2.2 would become 3.6 by 4.4 here and
        // appear as 1.8 by 2.2 again.
        const float scaleBack = 1.0f / Seeds::GardeningSeedItem::DEFAULT_SCALE;
        auto* item = go.AddComponent<Seeds::GardeningSeedItem>();
        item->fruitImage = Sprite(go, ClearArea(seedArea * scaleBack), BUBBLE_ORDER + 2);
        item->collider = Box(go, seedArea * scaleBack);
        item->lockedColor = ColorOf(part, "lockedColor", {0.45f, 0.45f, 0.45f, 1.0f});
        item->draggingScale = Number(part, "draggingScale", 0.65f);
        // Half the height of the corrected area reaches the bag's lower edge, and 0.2 more sets
        // the buttons just below it. That last 0.2 is in the bag's local units, so it shrinks or
        // grows with the tray's scale.
        TrayLockBox(*item, go, part, {0.0f, -seedArea.y * 0.5f * scaleBack - 0.2f, -0.1f}, scaleBack);
        GameObject* padlock = SpriteObject("Padlock", &go.GetTransform(), Look(part, "padlock", "padlock"), {0.0f, 0.0f, -0.2f},
                                           BUBBLE_ORDER + 3);
        padlock->GetTransform().SetLocalScale({scaleBack, scaleBack, 1.0f});
        item->lockImage = padlock;
        // Touch handling is a second component on the same object and holds a pointer to the item,
        // so both must stay together.
        auto* touch = go.AddComponent<Seeds::GardeningSeedItemObject>();
        touch->isInteractive = true;
        touch->seedItem = item;
    });
}

// Builds the seed bubble: a root with body and pin side by side, and under the body the tray and
// its two arrows. The drag parent lies outside the bubble, so a bag held by the finger need not
// move or hide with the tray it came from.
Seeds::SeedShopBubble* BuildSeedBubble(const json& part, engine::Transform& dragParent) {
    GameObject* root = GameObject::Create("SeedShopBubble");
    root->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    GameObject* body = SpriteObject("BubbleBody", &root->GetTransform(), Look(part, "body", "seed bubble"),
                                    {0.0f, Number(part, "bodyY", 1.0f), 0.0f}, BUBBLE_ORDER);
    GameObject* pin = SpriteObject("BubblePin", &root->GetTransform(), Look(part, "pin", "seed bubble pin"),
                                   {0.0f, Number(part, "pinY", -1.6f), 0.0f}, BUBBLE_ORDER);
    // The pin sits below the body, at -1.6 against 1.0 with the fallbacks, and its picture is
    // turned by half a circle.
    pin->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    GameObject* trayObject = GameObject::Create("SeedMenu", &body->GetTransform());
    // Registered before the menu is given the name, so that the template exists by the time the
    // tray makes its first bag.
    RegisterSeedBag(part);
    auto* menu = trayObject->AddComponent<Seeds::GardeningSeedMenu>();
    menu->itemTemplate = SEED_BAG_PREFAB;
    menu->dragParentTransform = &dragParent;
    menu->animateTime = Number(part, "animateTime", 0.3f);
    const float bagScale = Seeds::GardeningSeedItem::DEFAULT_SCALE;
    menu->itemScale = {bagScale, bagScale, bagScale};
    // The number of slots in the layout sets how many places the tray has. Each slot is a plain
    // number for x, and get<float>() throws on anything else.
    for (const json& x : part.value("slots", json::array())) menu->itemPositions.push_back({x.get<float>(), 0.0f, -0.1f});
    const engine::PlaceholderLook arrow = Look(part, "arrow", "seed bubble arrow");
    const float arrowX = Number(part, "arrowX", 3.8f);
    // One picture serves both arrows. Side -1 gives x = -3.8 with a turn of 90 degrees, and side 1
    // gives x = 3.8 with a turn of -90, taking the fallback for arrowX. The button is then stored
    // in the matching field of the menu.
    for (int side : {-1, 1}) {
        GameObject* go = SpriteObject(side < 0 ? "SeedsPrevious" : "SeedsNext", &body->GetTransform(), arrow,
                                      {arrowX * static_cast<float>(side), 0.0f, -0.1f}, BUBBLE_ORDER + 1);
        go->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, side < 0 ? 90.0f : -90.0f});
        Box(*go, arrow.size);
        auto* button = go->AddComponent<Utility::AnimatableButton>();
        button->isInteractive = true;
        (side < 0 ? menu->previousButton : menu->nextButton) = button;
    }
    auto* bubble = root->AddComponent<Seeds::SeedShopBubble>();
    bubble->seedMenu = menu;
    // Pin and body are handed over as separate transforms, so the pin can point at a spot while
    // the wide body is placed differently to fit the screen.
    bubble->pin = &pin->GetTransform();
    bubble->bubble = &body->GetTransform();
    bubble->bubbleWidth = Number(part, "width", 8.6f);
    bubble->bubbleMoveTime = Number(part, "moveTime", 0.3f);
    // The limits for the pin are in the bubble's local units and belong with the width. A bubble
    // 8.6 wide reaches 4.3 to each side, so limits of 3.4 leave 0.9 between the pin and the edge.
    // Change both together.
    bubble->pinBoundariesLocal = PrefabLayout::Vec(part, "pinBoundaries", {-3.4f, 3.4f});
    bubble->hintCooldownSeconds = Number(part, "hintCooldownSeconds", 4.0f);
    bubble->hintShowingDurationSeconds = Number(part, "hintShowingDurationSeconds", 3.0f);
    return bubble;
}

// One tool of the tool bubble's tray, made by the tray for each of its places.
void RegisterTool(const json& part) {
    // As with the seed bags, a template registered earlier wins, and it goes on using the layout
    // section it captured.
    if (engine::Prefabs::Has(TOOL_PREFAB)) return;
    engine::Prefabs::Register(TOOL_PREFAB, [part](GameObject& go) {
        const Vector2 toolArea = PrefabLayout::Vec(part, "toolArea", {1.8f, 1.6f});
        auto* item = go.AddComponent<Tools::GardeningToolItem>();
        item->image = Sprite(go, ClearArea(toolArea), BUBBLE_ORDER + 2);
        // The glow it rests on in the tray, and its skeletal picture (for a tool that has one).
        GameObject* glow = SpriteObject("Glow", &go.GetTransform(), Look(part, "glow", "tool glow"), {0.0f, 0.0f, 0.05f},
                                        BUBBLE_ORDER + 1);
        item->glowSprite = glow;
        GameObject* visual = GameObject::Create("ToolVisual", &go.GetTransform());
        visual->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
        item->spineObj = visual->AddComponent<engine::SkeletonAnimation>();
        visual->AddComponent<engine::SkeletonRenderer>()->SetSortingOrder(BUBBLE_ORDER + 2);
        // Hidden at first, because it lies in the same place and order as the flat picture. A tool
        // with a skeletal picture has to switch it on.
        visual->SetActive(false);
        item->draggingScale = Number(part, "draggingScale", 1.2f);
        Box(go, toolArea);
        // Half the area's height plus a gap of 0.25 puts this point just under the tool: -1.05
        // with the fallback height of 1.6.
        const Vector3 below{0.0f, -toolArea.y * 0.5f - 0.25f, -0.1f};
        // The scale is 1 because the tool menu shows its items at full size, so there is nothing
        // to undo.
        TrayLockBox(*item, go, part, below, 1.0f);
        // The check mark shares its place with the coin button, the ad button and the stock, so
        // whatever shows one of them should hide the others.
        item->checkMark = SpriteObject("CheckMark", &go.GetTransform(), Look(part, "checkMark", "checkMark"), below, BUBBLE_ORDER + 3);
        auto* touch = go.AddComponent<Tools::GardeningToolItemObject>();
        touch->isInteractive = true;
        touch->toolItem = item;
    });
}

// The tool bubble: one tool per slot, its stock (or check mark) under it, a coin button
// when it is out of stock.
Tools::ToolShopBubble* BuildToolBubble(const json& part, engine::Transform& dragParent) {
    GameObject* root = GameObject::Create("ToolShopBubble");
    root->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    GameObject* body = SpriteObject("ToolBubbleBody", &root->GetTransform(), Look(part, "body", "tool bubble"),
                                    {0.0f, Number(part, "bodyY", 1.0f), 0.0f}, BUBBLE_ORDER);
    GameObject* pin = SpriteObject("ToolBubblePin", &root->GetTransform(), Look(part, "pin", "tool bubble pin"),
                                   {0.0f, Number(part, "pinY", -1.3f), 0.0f}, BUBBLE_ORDER);
    pin->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    GameObject* trayObject = GameObject::Create("ToolsMenu", &body->GetTransform());
    RegisterTool(part);
    auto* menu = trayObject->AddComponent<Tools::GardeningToolsMenu>();
    // The template named here was registered two lines earlier. The menu holds just the name, so a
    // tray opened before the registration would have nothing to build from.
    menu->itemTemplate = TOOL_PREFAB;
    menu->itemScale = Vector3::One();
    menu->dragParentTransform = &dragParent;
    for (const json& x : part.value("slots", json::array())) menu->itemPositions.push_back({x.get<float>(), 0.2f, -0.1f});
    auto* bubble = root->AddComponent<Tools::ToolShopBubble>();
    bubble->toolsMenu = menu;
    bubble->pin = &pin->GetTransform();
    bubble->bubble = &body->GetTransform();
    bubble->bubbleWidth = Number(part, "width", 5.0f);
    bubble->bubbleMoveTime = Number(part, "moveTime", 0.3f);
    // With the fallback width of 5.0 the body reaches 2.5 to each side, so a pin limited to 1.8
    // stays 0.7 away from the edge.
    bubble->pinBoundariesLocal = PrefabLayout::Vec(part, "pinBoundaries", {-1.8f, 1.8f});
    bubble->hintCooldownSeconds = Number(part, "hintCooldownSeconds", 4.0f);
    bubble->hintShowingDurationSeconds = Number(part, "hintShowingDurationSeconds", 3.0f);
    return bubble;
}

// The pests: their map (one tile map per screen shape), the factory with the two pest
// templates, and the controller. Grass pests share one material whose "_CustomTime" sways.
Pests::PestsController* BuildPests(const json& part, CoinsBar* coinsBar) {
    GameObject* root = GameObject::Create("Pests");
    auto* map = root->AddComponent<Pests::PestsMap>();
    for (const json& entry : part.value("tileMaps", json::array())) {
        GameObject* go = GameObject::Create("PestsTileMap", &root->GetTransform());
        auto* tiles = go->AddComponent<engine::TileMap>();
        // ReadJson reports how many tiles it could not use. The map is kept with the rest of its
        // tiles, so a few bad ones cost a warning and not the whole map.
        if (const int skipped = tiles->ReadJson(entry); skipped > 0) {
            engine::Log::Warning("Garden: " + std::to_string(skipped) + " malformed tiles of a pests tile map were skipped");
        }
        // Each map is stored with the screen shape it was drawn for. An entry without a shape
        // counts as 9 by 16.
        map->aspectRatioTileMaps.push_back({PrefabLayout::Vec(entry, "aspectRatio", {9.0f, 16.0f}), tiles});
    }
    GameObject* pestsParent = GameObject::Create("PestsParent", &root->GetTransform());
    GameObject* effectsParent = GameObject::Create("PestEffects", &root->GetTransform());
    // The fallbacks put pests in front of the fence at -18 and behind the holes at 0, with flying
    // pests in front of those on the ground.
    const int groundOrder = static_cast<int>(Number(part, "sortingOrder", -10));
    const int flyingOrder = static_cast<int>(Number(part, "flyingSortingOrder", -5));
    // Every sprite pest and the controller hold this same material. One write to its time property
    // therefore sways all of them at once, and a pest that needs its own movement must not use it.
    auto sway = std::make_shared<engine::Material>("Sprites/Default");
    sway->SetFloat(Pests::PestsController::SWAY_TIME_PROPERTY, 0.0f);

    auto* factory = root->AddComponent<Pests::PestFactory>();
    factory->pestDataObjects = &Pests::PestDataObject::Default();
    factory->pestsParentTransform = &pestsParent->GetTransform();
    factory->particlesParentTransform = &effectsParent->GetTransform();
    // Captures by value: the two sorting orders and a share in the material. The material so lives
    // for as long as the factory can still make pests.
    factory->spritePestTemplate = [=](engine::Transform* parent) -> Pests::PestBase* {
        GameObject* go = GameObject::Create("SpritePest", parent);
        // Switched off before any component is added, so a half-built pest neither shows nor runs.
        // Whoever takes it from the factory has to activate it once it is set up.
        go->SetActive(false);
        auto* pest = go->AddComponent<Pests::SpritePest>();
        // The look is left empty, because one template serves all sprite pests and the picture
        // depends on the kind chosen.
        pest->sprite = Sprite(*go, {}, groundOrder);
        pest->coll = go->AddComponent<engine::BoxCollider2D>();
        pest->groundedSortingOrder = groundOrder;
        pest->flyingSortingOrder = flyingOrder;
        pest->swayMaterial = sway;
        return pest;
    };
    factory->spinePestTemplate = [=](engine::Transform* parent) -> Pests::PestBase* {
        GameObject* go = GameObject::Create("SpinePest", parent);
        go->SetActive(false);
        // A clear box for the tap area, so that scripts and taps find the pest.
        auto* area = Sprite(*go, ClearArea({0.8f, 0.8f}, {0.5f, 0.0f}), groundOrder);
        auto* pest = go->AddComponent<Pests::SpinePest>();
        pest->area = area;
        pest->coll = go->AddComponent<engine::BoxCollider2D>();
        GameObject* visual = GameObject::Create("PestVisual", &go->GetTransform());
        auto* skeleton = visual->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(Pests::PestDataObject::SKELETON_PATH);
        // No sorting order is set on this renderer here. The pest receives the renderer along with
        // the grounded and the flying order, and has to apply the one that fits.
        pest->skeletonRenderer = visual->AddComponent<engine::SkeletonRenderer>();
        pest->skeleton = skeleton;
        pest->groundedSortingOrder = groundOrder;
        pest->flyingSortingOrder = flyingOrder;
        return pest;
    };
    auto* controller = root->AddComponent<Pests::PestsController>();
    controller->pestsMap = map;
    controller->pestFactory = factory;
    // This may be null: BuildGardening makes the coins bar only if its prefab is registered.
    controller->coinsBar = coinsBar;
    controller->weightedPestsList = &Pests::WeightedPestsList::Default();
    controller->grassSwayMaterial = sway;
    return controller;
}

// The scissors at the garden's lower left: a skeleton, a touch area and the blades' point.
Tools::ScissorsController* BuildScissors(const json& part, Pests::PestsController* pests) {
    GameObject* pivot = GameObject::Create("ScissorsPivot");
    pivot->GetTransform().SetPosition(Position(part, "position", {-4.3f, -7.6f, 0.0f}));
    GameObject* go = GameObject::Create("Scissors");
    go->GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    const float scale = Number(part, "scale", 1.3f);
    go->GetTransform().SetLocalScale({scale, scale, 1.0f});
    const Vector2 area = PrefabLayout::Vec(part, "touchArea", {1.4f, 2.0f});
    // The clear area is one step below the skeleton, which is drawn at the same level as the
    // garden's buttons.
    Sprite(*go, ClearArea(area), BUTTON_ORDER - 1);
    // Raised by a quarter of its height to cover more of the upper part, where the blades are.
    // With the fallback height of 2.0 the box reaches from -0.5 to 1.5 in local units, and the
    // object's scale then enlarges it.
    Box(*go, area, {0.0f, area.y * 0.25f});
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/scissors");
    go->AddComponent<engine::SkeletonRenderer>()->SetSortingOrder(BUTTON_ORDER);
    GameObject* blades = GameObject::Create("ScissorsBlades", &go->GetTransform());
    const Vector2 offset = PrefabLayout::Vec(part, "bladeOffset", {0.0f, 1.0f});
    // A child point, so it follows the scissors and their scale: the fallback offset of 1.0 lies
    // 1.3 world units from the origin at a scale of 1.3.
    blades->GetTransform().SetLocalPosition({offset.x, offset.y, 0.0f});
    auto* scissors = go->AddComponent<Tools::ScissorsController>();
    scissors->pivotPoint = &pivot->GetTransform();
    scissors->cutRaycastOffset = &blades->GetTransform();
    scissors->skeletonGraphic = skeleton;
    scissors->pestsController = pests;
    return scissors;
}

// Base for nearly all pictures on the canvas. Raycasting is off unless asked for, so decoration
// lets a tap through to the button under it; panels and buttons pass true to catch taps
// themselves.
GameObject* UiLook(const std::string& name, engine::Transform& parent, const engine::PlaceholderLook& look, Vector2 at,
                   bool raycast = false) {
    GameObject* go = ui::CreateUiObject(name, &parent);
    ui::RectTransform& rect = ui::RectOf(*go);
    rect.SetSizeDelta(look.size);
    rect.SetAnchoredPosition(at);
    auto* image = go->AddComponent<ui::Image>();
    image->SetLook(look);
    image->SetRaycastTarget(raycast);
    return go;
}

UI::InventoryPanel* BuildShelf(const json& part, engine::Transform& canvas, const std::vector<Plants::PlantData>& plants) {
    const engine::PlaceholderLook look = Look(part, "look", "fruit shelf");
    // Starts at the same height that the panel gets as its hidden position, so opening it begins
    // from where it really is. As a raycast target it keeps taps on the shelf from reaching what
    // is behind it.
    GameObject* shelf = UiLook("FruitShelf", canvas, look, {0.0f, Number(part, "hideY", 900.0f)}, true);
    auto* panel = shelf->AddComponent<UI::InventoryPanel>();
    panel->plantPanel = &ui::RectOf(*shelf);
    panel->plantPanelHidePos = Number(part, "hideY", 900.0f);
    panel->plantPanelShowPos = Number(part, "showY", 120.0f);
    panel->plantPanelShowAnimDuration = Number(part, "showDuration", 0.5f);
    panel->plantPanelHideAnimDuration = Number(part, "hideDuration", 0.4f);
    // At least one column, because the count is used below as a divisor and in a remainder.
    const int columns = std::max(1, static_cast<int>(Number(part, "columns", 4)));
    const Vector2 cell = PrefabLayout::Vec(part, "cell", {115.0f, 170.0f});
    const Vector2 fruitSize = PrefabLayout::Vec(part, "fruitSize", {70.0f, 70.0f});
    const engine::PlaceholderLook itemLook = Look(part, "item", "shelf item");
    const engine::PlaceholderLook lockLook = Look(part, "lock", "shelf padlock");
    // Division rounded up: 10 plants in 4 columns give (10 + 3) / 4 = 3 rows. Without plants it is
    // 0, and the loop does not run.
    const int rows = (static_cast<int>(plants.size()) + columns - 1) / columns;
    for (std::size_t i = 0; i < plants.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Centres the grid on the shelf. With 4 columns, 3 rows and cells of 115 by 170, item 0
        // lands at (-172.5, 170) and item 5, in column 1 of row 1, at (-57.5, 0). A last row that
        // is not full starts at the left and is not centred.
        const Vector2 at{(static_cast<float>(col) - (columns - 1) * 0.5f) * cell.x,
                         ((rows - 1) * 0.5f - static_cast<float>(row)) * cell.y};
        GameObject* itemObject = UiLook("ShelfItem_" + EnumName(plants[i].type), shelf->GetTransform(), itemLook, at, true);
        auto* item = itemObject->AddComponent<UI::GardeningPlantPanelItem>();
        // A copy, so that the shelf's size and missing outline do not change the dataset, whose
        // sprites are used elsewhere too.
        engine::PlaceholderLook fruit = plants[i].fruitSprite;
        fruit.size = fruitSize;
        fruit.outlineWidth = 0.0f;
        item->plantImage = UiLook("Fruit", itemObject->GetTransform(), fruit, {0.0f, 20.0f})->GetComponent<ui::Image>();
        // The padlock and the amount text below occupy the same place, so a locked item should
        // show one and an unlocked item the other.
        item->disableImage = UiLook("Lock", itemObject->GetTransform(), lockLook, {0.0f, -45.0f});
        GameObject* textObject = ui::CreateUiObject("Amount", &itemObject->GetTransform());
        ui::RectOf(*textObject).SetSizeDelta({100.0f, 40.0f});
        ui::RectOf(*textObject).SetAnchoredPosition({0.0f, -45.0f});
        auto* text = textObject->AddComponent<ui::Text>();
        text->SetFontSize(28);
        text->SetColor(engine::Color(0.24f, 0.15f, 0.14f, 1.0f));
        text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
        text->SetRaycastTarget(false);
        item->amountText = text;
        auto* button = itemObject->AddComponent<Utility::AnimatableButton>();
        button->isInteractive = true;
        item->button = button;
        panel->items.push_back(item);
    }
    return panel;
}

ui::Text* UiText(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 at, int fontSize,
                 engine::Color colour = engine::Color(0.24f, 0.15f, 0.14f, 1.0f)) {
    GameObject* go = ui::CreateUiObject(name, &parent);
    ui::RectOf(*go).SetSizeDelta(size);
    ui::RectOf(*go).SetAnchoredPosition(at);
    auto* text = go->AddComponent<ui::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // Text lies on top of tabs and buttons, and must not take the taps meant for them.
    text->SetRaycastTarget(false);
    return text;
}

// A card effect's settings from the book's layout.
void Particles(UiParticles& effect, const json& part, const engine::PlaceholderLook& look) {
    effect.look = look;
    // Burst and rate both fall back to 0, so an effect that the layout does not describe emits
    // nothing.
    effect.burstCount = static_cast<int>(Number(part, "burst", 0.0f));
    effect.rate = Number(part, "rate", 0.0f);
    effect.duration = Number(part, "duration", 0.0f);
    effect.lifetime = Number(part, "lifetime", 0.8f);
    effect.speedMin = Number(part, "speedMin", 80.0f);
    effect.speedMax = Number(part, "speedMax", 180.0f);
    effect.directionDegrees = Number(part, "direction", 90.0f);
    effect.spreadDegrees = Number(part, "spread", 360.0f);
    effect.gravity = Number(part, "gravity", 0.0f);
    effect.sizeStart = Number(part, "sizeStart", 1.0f);
    effect.sizeEnd = Number(part, "sizeEnd", 0.2f);
}

// One card of the recipe book: the dish (or egg) on the left, its ingredient lines, the
// cook button on the right, and the fill that runs over the card while cooking.
template <class Card>
std::unique_ptr<Card> BuildCard(const std::string& name, const json& part, engine::Transform& parent, float y, int lines,
                                const std::string& buttonName) {
    // The card is a plain object and not a component. The panel owns it through the returned
    // pointer, while the card merely points to the scene objects made here. Card has to offer the
    // fields used below, which both the meal and the egg card do.
    auto card = std::make_unique<Card>();
    const Vector2 size = PrefabLayout::Vec(part, "cardSize", {470.0f, 120.0f});
    GameObject* root = UiLook(name, parent, Look(part, "card", "recipe card"), {0.0f, y});
    // Overrides the size from the look, since the positions of everything on the card are worked
    // out from this size.
    ui::RectOf(*root).SetSizeDelta(size);
    card->root = root;
    card->bgImg = root->GetComponent<ui::Image>();
    engine::PlaceholderLook fill = Look(part, "cookFill", "cook fill");
    fill.size = size;
    GameObject* fillObject = UiLook("CookFill", root->GetTransform(), fill, {0.0f, 0.0f});
    fillObject->AddComponent<ui::RectMask2D>();  // the wave's band stays on the card
    card->cookEffectImage = fillObject->GetComponent<ui::Image>();
    engine::PlaceholderLook wave = Look(part, "cookWave", "cook wave");
    // Twice as wide as the card, 940 for a card of 470, so the wave can slide sideways and still
    // cover the fill. The mask on the fill cuts off the rest.
    wave.size = {size.x * 2.0f, wave.size.y};
    UiLook("Wave", fillObject->GetTransform(), wave, {0.0f, 0.0f});
    // Measured from the card's left edge: -235 + 65 = -170 for the fallback width. The check mark
    // sits 40 further right and 35 lower, on the corner of the dish.
    card->resultImg = UiLook("Result", root->GetTransform(), Look(part, "result", "recipe result"), {-size.x * 0.5f + 65.0f, 0.0f})
                          ->GetComponent<ui::Image>();
    card->resultCheckmark = UiLook("ResultCheckMark", root->GetTransform(), Look(part, "checkMark", "check mark"),
                                   {-size.x * 0.5f + 105.0f, -35.0f})
                                ->GetComponent<ui::Image>();
    const float lineStep = Number(part, "lineStep", 78.0f);
    // With a step of 78 the ingredients stand at x = -60, 18 and 96, between the dish at -170 and
    // the cook button at 180. More lines or a wider step would run under the button.
    for (int i = 0; i < lines; ++i) {
        Recipes::RecipeDisplayIngredient line;
        engine::PlaceholderLook slot = Look(part, "ingredient", "ingredient slot");
        const Vector2 at{-60.0f + lineStep * i, 0.0f};
        line.root = UiLook("Ingredient_" + std::to_string(i), root->GetTransform(), slot, at);
        engine::PlaceholderLook picture;
        picture.size = slot.size * 0.8f;
        // The size is kept on the line, so that a picture put in later can be fitted to the slot
        // whatever its own size is.
        line.pictureSize = picture.size;
        line.ingredientImage = UiLook("Picture", line.root->GetTransform(), picture, {0.0f, 0.0f})->GetComponent<ui::Image>();
        // A separator is placed halfway to the next ingredient, so the last one gets none. Code
        // that uses separatingLine has to expect this gap.
        if (i + 1 < lines) {
            line.separatingLine = UiLook("Line", line.root->GetTransform(), Look(part, "separatingLine", "separating line"),
                                         {lineStep * 0.5f, 0.0f});
        }
        line.checkMarkHolder = UiLook("CheckMarkHolder", line.root->GetTransform(), Look(part, "checkMarkHolder", "check holder"),
                                      {22.0f, -22.0f});
        line.checkMark = UiLook("CheckMark", line.checkMarkHolder->GetTransform(), Look(part, "checkMark", "check mark"), {0.0f, 0.0f});
        // The line is copied into the card, so its fields must all be filled in before this point.
        card->ingredients.push_back(line);
    }
    GameObject* button = UiLook(buttonName, root->GetTransform(), Look(part, "craftActive", "cook button"),
                                {size.x * 0.5f - 55.0f, 0.0f}, true);
    auto* craft = button->AddComponent<Recipes::RecipeCraftButton>();
    craft->craftBtnImage = button->GetComponent<ui::Image>();
    craft->activeCraftBtnSprite = Look(part, "craftActive", "cook button");
    craft->inactiveCraftBtnSprite = Look(part, "craftInactive", "cook button off");
    craft->hintPivot = &button->GetTransform();
    craft->clickSound = UISounds::ButtonClick;
    // Starts switched off; it becomes usable once something finds that the recipe can be cooked.
    craft->CanInteract(false);
    card->craftButton = craft;
    // Steam rises from the card while it cooks; sparkles burst from the dish when it is done.
    GameObject* steam = ui::CreateUiObject("CookInProcessEffect", &root->GetTransform());
    ui::RectOf(*steam).SetAnchoredPosition({0.0f, -size.y * 0.3f});
    card->cookInProcessEffect = steam->AddComponent<UiParticles>();
    Particles(*card->cookInProcessEffect, Part(part, "cookInProcessEffect"), Look(part, "steam", "steam"));
    card->cookInProcessEffect->emitArea = {size.x * 0.7f, 10.0f};
    GameObject* sparkles = ui::CreateUiObject("CookSuccessEffect", &root->GetTransform());
    // Reads the place back from the dish picture, so the sparkles stay on it if the dish is moved.
    ui::RectOf(*sparkles).SetAnchoredPosition(ui::RectOf(card->resultImg->GetGameObject()).AnchoredPosition());
    card->cookSuccessEffect = sparkles->AddComponent<UiParticles>();
    Particles(*card->cookSuccessEffect, Part(part, "cookSuccessEffect"), Look(part, "sparkle", "sparkle"));
    // Comes after all parts are assigned, because Bind can see only what the card holds at this
    // point.
    card->Bind();
    // The card starts at zero size and stays invisible until it is scaled up. Anything that shows
    // a card without that animation has to set the scale itself.
    root->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    return card;
}

// Builds the recipe book with its tabs, meal cards, egg card and fruit strip. It needs the button
// that opens it, so the world buttons have to be made first.
Recipes::RecipesPanel* BuildRecipesPanel(const json& part, engine::Transform& canvas, UI::GardeningRecipesButton* openButton) {
    GameObject* root = UiLook("RecipesPanel", canvas, Look(part, "look", "recipe book"), PrefabLayout::Vec(part, "position", {0.0f, -20.0f}),
                              true);
    auto* panel = root->AddComponent<Recipes::RecipesPanel>();
    panel->openButton = openButton;
    const float tabY = Number(part, "tabY", 330.0f);
    const float tabStep = Number(part, "tabStep", 118.0f);
    // Drawing order: the tabs not chosen, the page (the last tab's colour under the chosen
    // one's wipe), the chosen tab, then the cards.
    GameObject* inactiveTabs = ui::CreateUiObject("TabsInactive", &root->GetTransform());
    engine::PlaceholderLook page = Look(part, "page", "recipe page");
    GameObject* previousPage = UiLook("PreviousPage", root->GetTransform(), page, PrefabLayout::Vec(part, "pagePosition", {0.0f, 0.0f}));
    // Needed only during a change of tab, when the old page's colour lies under the new one, so it
    // starts hidden.
    previousPage->SetActive(false);
    GameObject* activePage = UiLook("Page", root->GetTransform(), page, PrefabLayout::Vec(part, "pagePosition", {0.0f, 0.0f}));
    GameObject* activeTabs = ui::CreateUiObject("TabsActive", &root->GetTransform());
    panel->buttonsInactiveParent = &inactiveTabs->GetTransform();
    panel->buttonsActiveParent = &activeTabs->GetTransform();
    int index = 0;
    // Makes one tab for every name in the enum's table, so a new recipe type gets a tab without a
    // change here. It does need a drawing and a colour under the same name.
    for (const auto& [type, name] : EnumNames<Recipes::RecipeTypes>::entries) {
        engine::PlaceholderLook tabLook = Look(part, "tab", "recipe tab");
        tabLook.color = ColorOf(part.value("panelColors", json::object()), std::string(name).c_str(), tabLook.color);
        tabLook.label.text.clear();  // the tab shows its tier's dish
        // Subtracting 1.5 centres a row of four: with a step of 118 the tabs stand at -177, -59,
        // 59 and 177. Another number of tabs would need another middle.
        GameObject* tabObject = UiLook("RecipesTab_" + std::string(name), inactiveTabs->GetTransform(), tabLook,
                                       {(index - 1.5f) * tabStep, tabY}, true);
        const float side = tabLook.size.y * 0.85f;
        const engine::PlaceholderLook symbol =
            engine::PlaceholderLook::FromJson(json{{"drawing", "drawings/garden/tab_" + std::string(name)}, {"size", {side, side}}})
                .value_or(engine::PlaceholderLook{});
        UiLook("Symbol", tabObject->GetTransform(), symbol, {0.0f, 0.0f});
        auto* tab = tabObject->AddComponent<Recipes::RecipeDisplayTabButton>();
        tab->recipesType = type;
        tab->isInteractive = true;
        tab->clickSound = UISounds::ButtonClick;
        // All tabs share the same two page images. Choosing a tab recolours the shared page
        // instead of switching between pages.
        tab->activeBgImage = activePage->GetComponent<ui::Image>();
        tab->previousBgImage = previousPage->GetComponent<ui::Image>();
        tab->activeTabSprite = page;
        // Mixes the tab's colour into white to get a paler page. At the fallback of 0.35, a
        // channel of 0.2 becomes 1 - 0.8 * 0.35 = 0.72.
        tab->activeTabSprite.color = engine::Color::Lerp(engine::Color::White(), tabLook.color, Number(part, "pageTint", 0.35f));
        // Lies over the tab and catches taps itself, so touching the padlock reaches its own
        // button and not the tab.
        tab->lockObject = UiLook("Lock", tabObject->GetTransform(), Look(part, "padlock", "tab padlock"), {40.0f, 26.0f}, true);
        auto* lockButton = tab->lockObject->AddComponent<Utility::AnimatableButton>();
        lockButton->isInteractive = true;
        tab->lockBtn = lockButton;
        tab->countText = UiText("Missing", tabObject->GetTransform(), {80.0f, 26.0f}, {0.0f, -48.0f}, 22);
        panel->recipeDisplayTabs.push_back(tab);
        // Keeps the tab's full colour, not the paler one used for the page.
        panel->recipeTypePanelColors.push_back({type, tabLook.color});
        ++index;
    }
    // The length of this list sets how many meal cards there are. The fallback rows are 130 apart,
    // which leaves a gap of 10 between cards 120 high. Every entry has to be a number.
    const json cardYs = part.value("cardY", json::array({215.0, 85.0, -45.0}));
    for (std::size_t i = 0; i < cardYs.size(); ++i) {
        panel->mealRecipeDisplayPanels.push_back(BuildCard<Recipes::MealRecipeDisplayPanel>(
            "MealCard_" + std::to_string(i), part, root->GetTransform(), cardYs[i].get<float>(), 3, "CraftButton"));
    }
    panel->eggRecipeDisplayPanels = BuildCard<Recipes::EggRecipeDisplayPanel>(
        "EggCard", part, root->GetTransform(), Number(part, "eggCardY", -180.0f), 3, "CraftButton_Egg");
    // Taken after the card is stored in the panel, which owns it from then on; the reference stays
    // valid as long as the panel keeps that card.
    Recipes::EggRecipeDisplayPanel& egg = *panel->eggRecipeDisplayPanels;
    // The mark takes the place of the cook button. The button goes into the opposite list below,
    // so when the egg is made one replaces the other.
    egg.enabledObjectsAfterComplete.push_back(
        UiLook("EggDone", egg.root->GetTransform(), Look(part, "eggDone", "egg made"), {egg.craftButton->GetTransform().LocalPosition().x, 0.0f}));
    egg.disabledObjectsAfterComplete.push_back(&egg.craftButton->GetGameObject());
    const Vector2 resultAt = ui::RectOf(egg.resultImg->GetGameObject()).AnchoredPosition();
    GameObject* thumbnail = UiLook("CompletedEgg", egg.root->GetTransform(), Look(part, "result", "recipe result"), resultAt);
    // Starts at zero size, exactly over the result picture, ready to be scaled up when the egg is
    // finished. Being switched on is not enough to make it visible.
    thumbnail->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    egg.completedEggThumbnail = thumbnail->GetComponent<ui::Image>();
    egg.completedEggCheckmark = UiLook("CompletedEggCheckMark", egg.root->GetTransform(), Look(part, "checkMark", "check mark"),
                                       resultAt + Vector2{40.0f, -35.0f})
                                    ->GetComponent<ui::Image>();
    egg.completedEggCheckmark->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    egg.enabledObjectsAfterComplete.push_back(thumbnail);
    egg.enabledObjectsAfterComplete.push_back(&egg.completedEggCheckmark->GetGameObject());
    const float stripY = Number(part, "stripY", -310.0f);
    const int slots = static_cast<int>(Number(part, "stripSlots", 6));
    // Spreads the strip evenly around the middle: six slots 74 apart run from -185 to 185.
    for (int i = 0; i < slots; ++i) {
        Recipes::RecipesPanelTabIngredientsDisplay::IngredientDisplay slot;
        slot.root = UiLook("Fruit_" + std::to_string(i), root->GetTransform(), Look(part, "stripSlot", "fruit slot"),
                           {(i - (slots - 1) * 0.5f) * 74.0f, stripY});
        engine::PlaceholderLook picture;
        picture.size = {48.0f, 48.0f};
        slot.ingredientImage = UiLook("Picture", slot.root->GetTransform(), picture, {0.0f, 8.0f})->GetComponent<ui::Image>();
        slot.count = UiText("Count", slot.root->GetTransform(), {60.0f, 26.0f}, {0.0f, -24.0f}, 22);
        // Gives the slot a sensible number before the panel fills in the real one.
        slot.count->SetText("0");
        panel->ingredientsDisplay.ingredientImages.push_back(slot);
    }
    // Made last in the book, so it is drawn over the cards and the page.
    GameObject* close = UiLook("RecipesCloseButton", root->GetTransform(), Look(part, "closeButton", "close button"),
                               PrefabLayout::Vec(part, "closePosition", {225.0f, 385.0f}), true);
    auto* closeButton = close->AddComponent<Utility::AnimatableButton>();
    closeButton->isInteractive = true;
    panel->closeButton = closeButton;
    return panel;
}

UI::EatingActivityLinkPanel* BuildLinkPanel(const json& part, engine::Transform& canvas) {
    GameObject* go = UiLook("EatingActivityLinkPanel", canvas, Look(part, "look", "feeding link panel"), {0.0f, 0.0f}, true);
    auto* panel = go->AddComponent<UI::EatingActivityLinkPanel>();
    // The question as a picture: the room's high chair with a full bowl.
    UiLook("LinkPicture", go->GetTransform(), Look(part, "picture", "feeding link picture"), {0.0f, 78.0f});
    // Each button is its picture: home, the food bowl, the close cross.
    auto make = [&](const char* name, const char* key, Vector2 at) {
        GameObject* b = UiLook(name, go->GetTransform(), Look(part, key, std::string("feeding link ") + key), at, true);
        auto* animatable = b->AddComponent<Utility::AnimatableButton>();
        animatable->isInteractive = true;
        return animatable;
    };
    panel->homeButton = make("LinkHomeButton", "home", {-140.0f, -70.0f});
    panel->confirmButton = make("LinkConfirmButton", "feed", {0.0f, -70.0f});
    panel->closeButton = make("LinkCloseButton", "close", {140.0f, -70.0f});
    return panel;
}

}  // namespace

// The scene parameter has no name because objects are made through GameObject::Create and not
// through it. The steps go from the backdrop over the garden objects to the canvas, then pests and
// managers, so that pointers exist before they are handed on.
void BuildGardening(engine::Scene&) {
    AddLastingServices();
    const json layout = PrefabLayout::Load(LAYOUT);
    // The manager keeps the address of this dataset, so it must outlive the scene; a local copy
    // would leave the manager with a dangling pointer.
    const Plants::PlantsDataset& dataset = Plants::PlantsDataset::Default();
    BuildCamera(layout);
    GameObject* dragParent = GameObject::Create("DragParent");

    const json& effect = Part(layout, "tapEffect");
    // Both areas share one tap effect from the layout; the flag tells the window from the ground.
    std::vector<Background::BackgroundInputHandler*> areas{BuildArea("GardenWindow", Part(layout, "window"), true, effect),
                                                           BuildArea("GardenGround", Part(layout, "ground"), false, effect)};
    Background::GardeningBackgroundBaby* walker = BuildWalker(Part(layout, "walker"));
    SpriteObject("Fence", nullptr, Look(Part(layout, "fence"), "look", "fence"), Position(Part(layout, "fence")),
                 BACKGROUND_ORDER + 2);

    Plants::PlantsParticlesController* particles = BuildParticles(layout);
    std::vector<Plants::GardeningSpot*> spots;
    const json& spotsPart = Part(layout, "spots");
    const json positions = spotsPart.value("positions", json::array());
    // The number of spots comes from the data manager and not from the layout. Extra positions are
    // ignored, and missing or malformed ones use the fallback row, which starts at x = -3.4, 0 and
    // 3.4.
    for (int i = 0; i < GardeningDataManager::GARDENING_SPOTS_COUNT; ++i) {
        Vector3 at{(i - 1) * 3.4f, -2.0f, 0.0f};
        // The bounds test has to come first, because indexing a constant JSON array beyond its end
        // is undefined.
        if (static_cast<std::size_t>(i) < positions.size() && positions[i].is_array() && positions[i].size() >= 2) {
            at = {positions[i][0].get<float>(), positions[i][1].get<float>(), 0.0f};
        }
        spots.push_back(BuildSpot(i, at, spotsPart));
    }
    Basket::GardeningBasketController* basket = BuildBasket(Part(layout, "basket"));
    Seeds::SeedShopBubble* seedBubble = BuildSeedBubble(Part(layout, "seedBubble"), dragParent->GetTransform());
    Tools::ToolShopBubble* toolBubble = BuildToolBubble(Part(layout, "toolBubble"), dragParent->GetTransform());

    auto* home = WorldButton<UI::GardeningHomeButton>("HomeButton", Part(layout, "homeButton"),
                                                      Position(Part(layout, "homeButton"), "position", {-4.5f, 8.8f, 0.0f}));
    // WorldButton has already put the sprite renderer on this object, so the button is given that
    // one and none is added.
    home->buttonImage = home->GetGameObject().GetComponent<engine::SpriteRenderer>();
    auto* recipes = WorldButton<UI::GardeningRecipesButton>(
        "RecipesButton", Part(layout, "recipesButton"), Position(Part(layout, "recipesButton"), "position", {4.5f, 6.9f, 0.0f}));
    recipes->buttonImage = recipes->GetGameObject().GetComponent<engine::SpriteRenderer>();
    // Only x can be set in the layout. The height is the button's own constant, which keeps it
    // equal to the position the button treats as shown.
    auto* fruits = WorldButton<UI::PlantPanelButton>(
        "FruitsButton", Part(layout, "fruitsButton"),
        {Number(Part(layout, "fruitsButton"), "x", 4.5f), UI::PlantPanelButton::APPEARED_Y_COORDINATE, 0.0f});
    fruits->btnAnimator = fruits->GetGameObject().AddComponent<engine::Animator>();
    fruits->btnAnimator->SetController(UI::PlantPanelButton::PressAnimation());

    // The interface canvas: the dimming overlay under the shelf and the feeding link, and the coins bar.
    GameObject* canvasObject = ui::CreateUiObject("GardenUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    // First child of the canvas, so the shelf and panels made afterwards are drawn over the
    // dimming and stay bright.
    GameObject* overlayObject = ui::CreateUiObject("Overlay", &canvasObject->GetTransform());
    ui::RectOf(*overlayObject).Stretch();
    auto* overlayImage = overlayObject->AddComponent<ui::Image>();
    overlayImage->SetColor(engine::Color::Clear());
    // The overlay covers the whole screen, so while it is clear it must not catch taps, or the
    // garden behind it could not be touched.
    overlayImage->SetRaycastTarget(false);
    auto* overlay = overlayObject->AddComponent<Utility::BackgroundOverlay>();
    overlay->isInteractive = true;
    overlay->targetImage = overlayImage;
    overlay->targetColor = ColorOf(Part(layout, "overlay"), "color", {0.0f, 0.0f, 0.0f, 0.6f});
    UI::InventoryPanel* shelf = BuildShelf(Part(layout, "shelf"), canvasObject->GetTransform(), dataset.plantDataArray);
    // Links the shelf to the button in the garden, which was made earlier and lies outside the
    // canvas.
    shelf->inventoryButton = fruits;
    UI::EatingActivityLinkPanel* link = BuildLinkPanel(Part(layout, "linkPanel"), canvasObject->GetTransform());
    Recipes::RecipesPanel* book = BuildRecipesPanel(Part(layout, "recipesPanel"), canvasObject->GetTransform(), recipes);
    // The hints' anchors: the hint hand over garden objects (the seed bubble's bags) and the UI.
    GameObject* hintsObject = ui::CreateUiObject("HintManager", &canvasObject->GetTransform());
    auto* hints = hintsObject->AddComponent<HintManager>();
    // One step above the highest part of a bubble, the labels at BUBBLE_ORDER + 4, so the hand is
    // seen over the bags it points at.
    PlaceHintHands(*hints, hintsObject->GetTransform(), canvasObject->GetComponent<ui::Canvas>(), BUBBLE_ORDER + 5);
    CoinsBar* coinsBar = nullptr;
    // The bar is optional. Without its prefab the pointer stays null and is passed on as such to
    // the pests and the interface manager, so both have to accept null.
    if (engine::Prefabs::Has("CoinsBar")) {
        GameObject* bar = engine::Prefabs::Instantiate("CoinsBar", &canvasObject->GetTransform());
        const json& barPart = Part(layout, "coinsBar");
        ui::RectTransform& rect = ui::RectOf(*bar);
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {0.5f, 1.0f});
        // Both anchors are the same point, so the bar keeps its own size instead of stretching
        // with the canvas. With the fallbacks it hangs 60 below the middle of the top edge.
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {0.0f, -60.0f}));
        coinsBar = bar->GetComponent<CoinsBar>();
    }

    // Has to follow the coins bar, whose pointer it passes on, and come before the scissors, which
    // are given the pests controller.
    Pests::PestsController* pests = BuildPests(Part(layout, "pestsMap"), coinsBar);
    BuildScissors(Part(layout, "scissors"), pests);

    GameObject* managers = GameObject::Create("GardeningManagers");
    // First, so that the tutorial's saved state is read before anything else wakes.
    auto* tutorial = managers->AddComponent<GardeningTutorialController>();
    tutorial->disableTutorial = layout.value("disableTutorial", false);
    auto* idleHints = managers->AddComponent<Tutorial::GardeningHintsController>();
    auto* uiManager = managers->AddComponent<UI::GardeningUIManager>();
    uiManager->coinsBar = coinsBar;
    uiManager->overlay = overlay;
    uiManager->btnHome = home;
    uiManager->btnRecipes = recipes;
    uiManager->btnFruits = fruits;
    // The panels on the canvas and the two bubbles in the garden go into one list, so the
    // interface manager can treat them alike.
    uiManager->gardeningPanels = {shelf, book, link, seedBubble, toolBubble};

    auto* manager = managers->AddComponent<GardeningManager>();
    manager->uiManager = uiManager;
    manager->plantsParticlesController = particles;
    manager->basketController = basket;
    manager->seedBubble = seedBubble;
    manager->toolBubble = toolBubble;
    manager->toolsData = &Tools::GardeningToolData::Default();
    manager->linkPanel = link;
    manager->backgroundInputHandlers = areas;
    manager->bgBaby = walker;
    // The list is in index order, so a spot's place here equals its spotIndex. Keep the two in
    // step if spots are ever added in another way.
    manager->spots = spots;
    manager->plantsDataset = &dataset;
    manager->pestsController = pests;
    manager->tutorialController = tutorial;
    // The hook runs once the garden objects and the tutorial are wired in, but the four
    // assignments below are still to come. Code in the hook should not read the hints, the recipe
    // book or the recipe data straight away.
    SceneHooks::Run(GardeningManager::CHEATS_HOOK, managers);
    manager->hintsController = idleHints;
    manager->recipesPanel = book;
    const Recipes::RecipesData& recipeData = Recipes::RecipesData::Default();
    // Points into the shared recipe data and does not copy it, so that data has to last as long as
    // the manager.
    manager->recipesData = &recipeData.recipes;
    manager->eggRewards = recipeData.eggRewards;
}
