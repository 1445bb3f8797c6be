/*
 * Builds the main room scene from layout data, on top of a shared room builder that other rooms
 * can use with their own room and display types. RegisterMainRoomPrefabs puts the creature
 * builders and the other room prefabs into the registry; BuildRoomScene then creates the camera,
 * floor, managers, popups and UI and stores them in the room's fields; BuildMainRoom finally adds
 * what is particular to this room. The order matters, because later steps read fields that earlier
 * ones filled, and many of those reads skip quietly when a field is empty.
 */
#include "game/scenes/MainRoomScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/framework/animation/SpineAni.h"
#include "game/world/creatures/Shadow.h"
#include "game/framework/backgrounds/SpritePictures.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/prefabs/SceneHooks.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/scenes/RoomItemPrefabs.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/scenes/SceneFlow.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/EggEffects.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/creatures/PuppyPrefab.h"
#include "game/world/states/puppy/PuppyBedObject.h"
#include "game/world/creatures/particles/ParticlePlayerPrefabs.h"
#include "game/scenes/ActivityPrefabs.h"
#include "game/world/badges/BadgeViews.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/world/eggrewards/EggRewardsPrefabs.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/birthday/BirthdayPrefabs.h"
#include "game/world/birthday/ItemBirthdayCake.h"
#include "game/world/items/decorations/DecorationPrefabs.h"
#include "game/framework/backgrounds/GradientBackground.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/hub/HubPrefabs.h"
#include "game/world/hub/ItemFoodBox.h"
#include "game/world/hub/ItemMilkBottle.h"
#include "game/world/portal/PortalBoxPrefab.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/picker/PickerPrefabs.h"
#include "game/world/hub/ShopController.h"
#include "game/world/hub/bubbles/NotificationBubbles.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "game/world/rooms/RoomEffects.h"
#include "game/world/rooms/MainRoom.h"
#include "game/debug/MainRoomCheatsController.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/rooms/Painting.h"
#include "game/minigames/popit/Trophies.h"
#include "game/world/rooms/PutObjectOnGround.h"
#include "game/toys/door/RoomDoor.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/SkipEggTimePopup.h"
#include "game/world/rooms/TrashManager.h"
#include "game/world/portal/PortalPrefab.h"
#include "game/world/stars/CollectableStarsController.h"
#include "game/world/stars/StarsBar.h"
#include "game/world/stars/StarsPrefabs.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using PrefabLayout::Number;
using PrefabLayout::Part;

const nlohmann::json& Layout() { return MainRoomLayout(); }

// Reads the "position" key of an object, so a bare array of numbers has to be wrapped in one
// first, as is done for the tray slots and the egg's timer offset.
Vector3 Position(const nlohmann::json& part, Vector3 fallback = {}) {
    return PrefabLayout::Vec3(part, "position", fallback);
}

// A sprite of the room: its look, at its position (room units).
GameObject* Scenery(const char* name, const nlohmann::json& part, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetPosition(Position(part));
    // Here the part itself is the look, while PrefabLayout::Look reads a look from under a named
    // key, hence the wrapping object.
    go->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(nlohmann::json{{"look", part}}, "look"));
    return go;
}

// Puts the named animation on the Special track, so the egg and newborn animations below share
// that one track.
SpineAni Ani(const char* name) { return SpineAni(AnimationReferenceAsset::Named(name), static_cast<int>(AnimationTrack::Special)); }

// --- the egg and newborn ------------------------------------------------------------------

void BuildAnimalBaby(GameObject& root) {
    const nlohmann::json& eggs = Part(Layout(), "eggs");
    auto* baby = root.AddComponent<AnimalBabyBehaviour>();
    baby->tapToHatchCount = static_cast<int>(Number(eggs, "tapToHatchCount", 4));
    baby->feedToGrowCount = static_cast<int>(Number(eggs, "feedToGrowCount", 2));
    baby->minSleepTime = Number(eggs, "minSleepTime", 4.0f);
    baby->maxSleepTime = Number(eggs, "maxSleepTime", 6.0f);
    baby->affectionTime = Number(eggs, "affectionTime", 3.0f);
    baby->eggWait = Ani("eggWait");
    // List positions follow the order here, not the numbers in the names: eggIdle2 ends up at
    // index 1 of eggIdle, but eggClick2 at index 2 of eggClick, because the idle names start at 1
    // and the click names at 0.
    for (const char* idle : {"eggIdle1", "eggIdle2", "eggIdle3"}) baby->eggIdle.push_back(Ani(idle));
    for (const char* click : {"eggClick0", "eggClick1", "eggClick2", "eggClick3"}) baby->eggClick.push_back(Ani(click));
    baby->newbornEatStart = Ani("newbornEatStart");
    baby->newbornEat = Ani("newbornEat");
    baby->newbornEatEnd = Ani("newbornEatEnd");
    baby->newbornSleepStart = Ani("newbornSleepStart");
    baby->newbornSleep = Ani("newbornSleep");
    baby->newbornSleepEnd = Ani("newbornSleepEnd");
    baby->newbornReady = Ani("newbornReady");
    baby->newbornIdle = {Ani("newbornIdle0"), Ani("newbornIdle1")};

    root.SetTag(ItemMilkBottle::BABY_TAG);
    root.AddComponent<PutObjectOnGround>();
    // The touch circle reaches from 0.15 below the root to 1.35 above it (0.6 minus and plus
    // 0.75). Collideable links it to the baby's behaviour as the thing being touched.
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.75f);
    circle->SetOffset({0.0f, 0.6f});
    root.AddComponent<Collideable>()->touchable = baby;
    baby->circleCollider = circle;

    // Egg and newborn are two child skeletons under one root, so the root's collider, timer and
    // bubble serve both stages.
    GameObject* egg = GameObject::Create("Egg", &root.GetTransform());
    auto* eggSkeleton = egg->AddComponent<engine::SkeletonAnimation>();
    eggSkeleton->SetSkeletonDataAsset("skeletons/creature_egg");
    baby->eggSpine = eggSkeleton;
    GameObject* newborn = GameObject::Create("Newborn", &root.GetTransform());
    auto* newbornSkeleton = newborn->AddComponent<engine::SkeletonAnimation>();
    newbornSkeleton->SetSkeletonDataAsset("skeletons/creature_newborn");
    baby->newbornSpine = newbornSkeleton;

    Timer* timer = TimerPrefab::Create(&root.GetTransform());
    // The timer may be missing, in which case baby->timer stays unset and the rest of the creature
    // is still built. The fallback offset places the timer 2.2 above the root and slightly nearer
    // the camera.
    if (timer != nullptr) {
        const Vector3 offset = Position({{"position", eggs.value("timerOffset", nlohmann::json::array({0, 2.2, -0.1}))}});
        timer->GetTransform().SetLocalPosition(offset);
        baby->timer = timer;
    }

    MindBubble* bubble = BuildMindBubble(root.GetTransform());
    bubble->offset = Number(eggs, "bubbleOffset", 0.0f);
    // Baby and bubble refer to each other, so replacing one means setting the field on both sides.
    bubble->animalBaby = baby;
    baby->mindBubble = bubble;
    baby->FXStarExplosion = EggEffects::AddBurst(root, "FXStarExplosion");
}

// Builds the grown creature on one root object and hands each piece to AnimalBehaviour through its
// fields. It has two colliders with different jobs: the 3D sphere is for the body, the 2D box is
// for touches. With the fallback numbers both start 0.1 above the root: the sphere at 0.7 - 0.6,
// the box at 1.3 - 1.2, and the box reaches up to 2.5.
void BuildAnimalAdult(GameObject& root) {
    const nlohmann::json& adult = Part(Layout(), "adult");
    root.SetTag(AnimalBehaviour::TAG_FILTER);
    auto* skeleton = root.AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    auto* behaviour = root.AddComponent<AnimalBehaviour>();
    behaviour->skeletonAnimation = skeleton;
    // The body (a kinematic rigid body on this sphere) is made by the creature when it wakes.
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(Number(adult, "sphereRadius", 0.6f));
    sphere->SetCenter({0.0f, Number(adult, "sphereCenterY", 0.7f), 0.0f});
    behaviour->sphereCollider = sphere;
    behaviour->coolDownTimer = root.AddComponent<CoolDownTimer>();
    // The clothing and makeup wrappers receive the behaviour in Init, so it has to be added to the
    // root before them.
    behaviour->animalClothingWrapper = root.AddComponent<AnimalClothingWrapper>()->Init(*behaviour);
    behaviour->animalMakeupWrapper = root.AddComponent<AnimalMakeUpWrapper>()->Init(*behaviour);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize(PrefabLayout::Vec(adult, "colliderSize", {1.4f, 2.4f}));
    box->SetOffset(PrefabLayout::Vec(adult, "colliderOffset", {0.0f, 1.3f}));
    behaviour->collideableCollider = box;
    root.AddComponent<Collideable>()->touchable = behaviour;
    // Body and bubble sort as one among the room's renderers; inside, by their orders:
    // the body (order 0) under the bubble and its icon.
    behaviour->sortingGroup = root.AddComponent<engine::SortingGroup>();

    // The patch on the floor under it, which stays down when it jumps or is carried. It
    // belongs to the floor: a group of its own keeps it sorting by its place there, under
    // the toys and furniture the creature stands on, and out of the creature's group.
    const nlohmann::json& shadowPart = Part(adult, "shadow");
    // The shadow is a child of the creature and also has it as its target, so it goes away with
    // the creature but needs its own component to stay on the floor.
    GameObject* shadowObject = GameObject::Create("Shadow", &root.GetTransform());
    shadowObject->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(shadowPart, "look"));
    shadowObject->AddComponent<engine::SortingGroup>();
    auto* shadow = shadowObject->AddComponent<Shadow>();
    shadow->target = &root.GetTransform();
    shadow->offset = Number(shadowPart, "offset", 0.0f);
    behaviour->shadow = shadowObject;

    // The thought bubble over its head (hunger, love, a chat's emoji), hidden until shown.
    MindBubble* bubble = BuildMindBubble(root.GetTransform());
    bubble->GetTransform().SetLocalPosition(PrefabLayout::Vec3(adult, "bubbleOffset", {0.9f, 2.7f, -0.2f}));
    bubble->animal = behaviour;
    behaviour->mindBubble = bubble;
    bubble->GetGameObject().GetComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
    if (bubble->iconPlaceholder) bubble->iconPlaceholder->SetSortingOrder(2);
    // Its own group, on while the creature's is off, keeps those orders out of the room's.
    auto* bubbleGroup = bubble->GetGameObject().AddComponent<engine::SortingGroup>();
    bubbleGroup->SetEnabled(false);
    behaviour->submeshSortingGroups.push_back(bubbleGroup);
}

// --- the room's on-screen controls --------------------------------------------------------

ui::Button* RoundButton(const char* name, engine::Transform& canvas, const nlohmann::json& part) {
    GameObject* go = PrefabLayout::UiPart(name, canvas, part, true);
    ui::RectTransform& rect = ui::RectOf(*go);
    const Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 0.5f});
    // With both anchors on one point the button keeps its own size, and "position" is the distance
    // from that point. A part without an anchor hangs from the middle of the canvas.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
    return go->AddComponent<ui::Button>();
}

// Creates the room's canvas with its buttons, coin bar, hint hands and badges. Besides returning
// the manager it stores it in room.uiManager, which BuildFoodTray and the activity setup read
// later, so this has to run before them.
RoomUIManager* BuildRoomUi(RoomBase& room, const nlohmann::json& roomLayout) {
    const nlohmann::json& layout = Part(roomLayout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("RoomUI");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    auto* manager = canvasObject->AddComponent<RoomUIManager>();
    manager->gamesButton = RoundButton("GamesButton", canvasObject->GetTransform(), Part(layout, "gamesButton"));
    manager->shopButton = RoundButton("ShopButton", canvasObject->GetTransform(), Part(layout, "shopButton"));
    // The coin bar appears if its prefab is registered. Otherwise manager->coinsBar stays empty,
    // and the cheat column, which copies that field, gets no bar either.
    GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvasObject->GetTransform())
                                                       : nullptr;
    if (bar != nullptr) {
        const nlohmann::json& barPart = Part(layout, "coinsBar");
        ui::RectTransform& rect = ui::RectOf(*bar);
        // The fallbacks hang the bar 60 units below the middle of the canvas's top edge.
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {0.5f, 1.0f});
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {0.0f, -60.0f}));
        manager->coinsBar = bar->GetComponent<CoinsBar>();
    }

    // The tutorial hints' anchors: the hint hand over UI buttons and over room objects.
    GameObject* hintsObject = ui::CreateUiObject("HintManager", &canvasObject->GetTransform());
    auto* hints = hintsObject->AddComponent<HintManager>();
    PlaceHintHands(*hints, hintsObject->GetTransform(), canvas);
    BadgeViews::AddRoomViews(*canvasObject);
    room.uiManager = manager;
    return manager;
}

// Finds the shop by its class instead of its popup key and returns the first match, or null. An
// empty popup entry does no harm, since dynamic_cast of a null pointer gives null.
ShopController* FindShopIn(const PopupsManager& popups) {
    for (const PopupKeyValue& pair : popups.popups) {
        if (auto* shop = dynamic_cast<ShopController*>(pair.popup)) return shop;
    }
    return nullptr;
}

// Has the same form as TryGetPopupOfType, a bool result and an output argument, so that the two
// can be joined with || when the shop is looked up. It sets shop to null when nothing is found.
bool FindShop(const PopupsManager& popups, ShopController*& shop) {
    shop = FindShopIn(popups);
    return shop != nullptr;
}

// One tray item: its look, its touch area, under the camera so that its slot moves with the view.
template <typename T>
T* TrayItem(const char* name, const nlohmann::json& part, engine::Transform& parent) {
    // The item gets no position here and starts at the parent's origin; the places in the tray are
    // the separate slot objects.
    GameObject* go = GameObject::Create(name, &parent);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(PrefabLayout::Look(part, "look"));
    auto* area = go->AddComponent<engine::BoxCollider2D>();
    area->SetSize(PrefabLayout::Vec(part, "colliderSize", {0.8f, 1.1f}));
    auto* item = go->AddComponent<T>();
    go->AddComponent<Collideable>()->touchable = item;
    return item;
}

// The food tray: its slots and the milk bottle, the food box and the cake, in tray order,
// under one object that rides with the camera. The room UI scales that object with the rest
// of the UI, so the tray goes when the UI goes (an activity, a zoomed-in item).
void BuildFoodTray(RoomBase& room, GameObject& camera, const nlohmann::json& layout) {
    const nlohmann::json& tray = Part(layout, "tray");
    GameObject* trayRoot = GameObject::Create("FoodItems", &camera.GetTransform());
    auto* food = trayRoot->AddComponent<FoodItemsManager>();
    engine::Transform& under = trayRoot->GetTransform();
    int i = 0;
    // The slots are children of the tray with local positions, so they move along with the camera.
    // They are named TraySlot0, TraySlot1 and so on in layout order, and a layout without slots
    // leaves uiSlots empty.
    for (const auto& at : tray.value("slots", nlohmann::json::array())) {
        GameObject* slot = GameObject::Create(("TraySlot" + std::to_string(i++)).c_str(), &under);
        slot->GetTransform().SetLocalPosition(Position({{"position", at}}));
        food->uiSlots.push_back(&slot->GetTransform());
    }
    auto* bottle = TrayItem<ItemMilkBottle>("MilkBottle", Part(tray, "bottle"), under);
    bottle->image = bottle->GetGameObject().GetComponent<engine::SpriteRenderer>();
    // The fallback is the component's own value, so the layout changes the delay only if it has
    // one.
    bottle->delay = Number(Part(tray, "bottle"), "delay", bottle->delay);
    auto* box = TrayItem<ItemFoodBox>("FoodBox", Part(tray, "foodBox"), under);
    auto* cake = TrayItem<ItemBirthdayCake>("BirthdayCake", Part(tray, "cake"), under);
    // Copies the field as it is now, so the birthday controller has to be created before the tray.
    cake->birthdayController = room.bdayController;
    food->itemBehaviours = {bottle, box, cake};
    // This link lets the room UI scale the tray. Without a uiManager it is skipped and the tray no
    // longer follows the UI.
    if (RoomUIManager* ui = room.uiManager.Get()) ui->foodItemsManager = food;
}

}  // namespace

void RegisterMainRoomPrefabs() {
    // The hook is registered before the cheat object exists, so it looks the controller up when it
    // runs and does nothing if there is none.
    SceneHooks::Set(MainRoom::START_HOOK, "Cheats", [](GameObject*) {
        if (auto* cheats = engine::FindObjectOfType<MainRoomCheatsController>()) cheats->Initialize();
    });
    RoomDoor::RegisterPrefab();
    SkipEggTimePopup::RegisterPrefab();
    RegisterParticlePlayerPrefabs();
    EggEffects::Register();
    PortalPrefab::Register();
    StarsPrefabs::Register();
    ActivityPrefabs::RegisterPrefabs();
    RegisterHubPrefabs();
    RegisterRoomItemPrefabs();
    PickerPrefabs::Register();
    RegisterEggRewardsPrefabs();
    RegisterDecorationPrefabs();
    RoomEffects::Register();
    PuppyPrefab::Register();
    // BuildRoomScene calls this function each time it builds a room, so the two creature prefabs
    // are registered only if they are absent; a builder already registered under the name is kept.
    if (!engine::Prefabs::Has(AnimalsManager::EGG_PREFAB)) engine::Prefabs::Register(AnimalsManager::EGG_PREFAB, BuildAnimalBaby);
    if (!engine::Prefabs::Has(AnimalsManager::ADULT_PREFAB)) {
        engine::Prefabs::Register(AnimalsManager::ADULT_PREFAB, BuildAnimalAdult);
    }
}

// Builds everything the rooms have in common and returns the finished room. addRoom adds the room
// component to the object it is given and addDisplay does the same for the item display, so the
// caller chooses both types. addRoom runs before the room's fields are filled here, so it must not
// expect managers, a camera or a UI.
RoomBase& BuildRoomScene(const nlohmann::json& layout, const char* roomName, const RoomFactory& addRoom,
                         const DisplayFactory& addDisplay) {
    RegisterMainRoomPrefabs();
    AddLastingServices();

    const nlohmann::json& cameraPart = Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, Number(cameraPart, "y", 2.2f), -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(Number(cameraPart, "size", 5.0f));
    // There are two fallbacks: a layout without a background gets #CFEFFF, while a text that
    // cannot be read as a colour gives white.
    camera->SetBackgroundColor(engine::Color::FromHtml(cameraPart.value("background", "#CFEFFF")).value_or(engine::Color::White()));
    auto* cameraMovement = cameraObject->AddComponent<CameraMovement>();
    cameraMovement->cameraToMove = camera;

    // The layout keys double as object names, and a room that leaves out a key simply goes without
    // that piece of scenery.
    for (const char* part : {"sky", "wall", "floor", "rug", "window"}) {
        if (!layout.contains(part)) continue;
        GameObject* scenery = Scenery(part, Part(layout, part));
        // The light switch changes the sky.
        if (std::string_view(part) == "sky") scenery->AddComponent<GradientBackground>();
    }
    // The floor the creatures fall onto and stand on: its top is the plane where a point's
    // height is its depth / 2.7475 (RoomBase::GetYFromZ), tagged as the room's bottom.
    GameObject* ground = GameObject::Create("FloorCollider");
    ground->SetTag(AnimalBehaviour::COL_BOTTOM_TAG);
    // The slope is 1 up for 2.7475 of depth, and atan(1 / 2.7475) is about 20 degrees; 57.29578
    // turns radians into degrees. The minus sign raises the far side, so a point at depth 5.495
    // lies at height 2. Code that uses GetYFromZ depends on this angle, so change both through
    // ROOM_PROJECTION_COF.
    ground->GetTransform().SetRotation(
        engine::Quaternion::Euler({-std::atan(1.0f / RoomBase::ROOM_PROJECTION_COF) * 57.29578f, 0.0f, 0.0f}));
    auto* groundBox = ground->AddComponent<engine::BoxCollider>();
    groundBox->SetSize({400.0f, 1.0f, 60.0f});
    // The box is 1 thick, so lowering its centre by 0.5 puts its top face exactly through the
    // object's origin. Any other offset would lift or sink the floor against the depth formula.
    groundBox->SetCenter({0.0f, -0.5f, 0.0f});
    GameObject* gameParent = GameObject::Create("GameParent");
    GameObject* leftWall = GameObject::Create("LeftWall");
    GameObject* rightWall = GameObject::Create("RightWall");

    auto* router = GameObject::Create("InputManager")->AddComponent<InputManager>();
    router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
    router->SetCamMovement(cameraMovement);
    // A touch on the room's UI (its buttons, a popup over the room) stays there: it must not
    // also pick up the toy, tray item or creature under it, nor drag the room.
    router->uiRaycasters.push_back(std::make_shared<EventSystemSeam>());

    GameObject* managers = GameObject::Create("RoomManagers");
    auto* animals = managers->AddComponent<AnimalsManager>();
    const nlohmann::json& eggs = Part(layout, "eggs");
    animals->eggPositions = EggSpawnPositionsData::FromJson(eggs, std::string(roomName) + " eggs");

    GameObject* roomObject = GameObject::Create(roomName);
    RoomBase& roomRef = addRoom(*roomObject);
    RoomBase* room = &roomRef;
    const nlohmann::json& frames = Part(layout, "paintings");
    // Without a "slots" array the room has no paintings.
    if (auto slots = frames.find("slots"); slots != frames.end() && slots->is_array()) {
        for (const auto& slot : *slots) {
            // Just the position is passed to Scenery; the next line then sets the real look, which
            // is shared by the frames. A slot can differ in its position, picture index and scale.
            GameObject* frame = Scenery("Painting", nlohmann::json{{"position", slot.value("position", nlohmann::json::array())}});
            frame->GetComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(frames, "look"));
            Painting* painting = Painting::AddTo(*frame, slot.value("pictureIndex", 0), slot.value("scale", 1.0f));
            room->paintings.emplace_back(painting);
        }
    }
    room->gameCamera = camera;
    room->camMovement = cameraMovement;
    room->gameParent = &gameParent->GetTransform();
    room->leftWall = &leftWall->GetTransform();
    room->rightWall = &rightWall->GetTransform();
    room->animalsManager = animals;
    ItemsDisplayBase* display = addDisplay(*GameObject::Create("RoomItems"));
    room->itemsDisplay = display;
    auto* gifts = managers->AddComponent<GiftsManager>();
    gifts->giftsParent = &gameParent->GetTransform();
    room->giftsManager = gifts;
    room->hoverFeedbackController = managers->AddComponent<HoverFeedbackController>();
    auto* games = managers->AddComponent<GamesManager>();
    // The cast gives null for a room whose display is of another type, so GamesManager then has no
    // itemDisplay.
    games->itemDisplay = dynamic_cast<ItemsDisplayMainRoom*>(display);
    room->gamesManager = games;
    room->trashManager = managers->AddComponent<TrashManager>();
    room->eggRewardsController = managers->AddComponent<EggRewardsController>();
    room->bdayController = GameObject::Create("BirthdayParty")->AddComponent<BirthdayController>();
    BuildRoomParty(*room->bdayController);
    room->clothSkinsController = managers->AddComponent<ClothSkinsManager>();
    room->makeUpSkinsManager = managers->AddComponent<MakeUpSkinsManager>();
    // If the prefab yields no object, the room has no popups manager and no shop, and the steps
    // below carry on with an empty popupsManager.
    if (GameObject* popups = engine::Prefabs::Instantiate("PopupsManager")) {
        PlacePopups(*popups, layout.value("popups", nlohmann::json::array()));
        room->popupsManager = popups->GetComponent<PopupsManager>();
        games->popupsManager = room->popupsManager;
        ShopController* shop = nullptr;
        // The shop is first looked up under its popup key, then by class among the popups in the
        // list. If both fail, room->shopController stays unset.
        if (room->popupsManager->TryGetPopupOfType(Popups::Shop, shop) || FindShop(*room->popupsManager, shop)) {
            room->shopController = shop;
        }
    }
    // Has to come before the notification bubbles, the cheat column, the star hunt and the egg
    // rewards, which are attached to this canvas or take fields from its manager.
    RoomUIManager* roomUi = BuildRoomUi(*room, layout);
    room->uiNotificationsController = NotificationBubbles::Build(*managers, roomUi->GetTransform());
    // The developer cheat column; the room sets it up when it starts.
    auto* cheats = GameObject::Create("MainRoomCheats")->AddComponent<MainRoomCheatsController>();
    cheats->coinsBar = roomUi->coinsBar.Get();
    // The star hunt and the sticker collections share one bar; while the hunt's object is
    // active the bar counts stars.
    CollectableStarsController* stars =
        StarsPrefabs::BuildStarHunt(roomUi->GetTransform(), camera, cameraMovement, room->popupsManager.Get());
    // starsController is set through MainRoom, so for another room type the star hunt is built but
    // the room gets no reference to it.
    if (auto* main = dynamic_cast<MainRoom*>(room)) main->starsController = stars;
    roomUi->starsBar = stars->starsBar;
    BuildRoomEggRewards(*room, roomUi->GetTransform(), stars->starsBar.Get());
    // Links the hunt and the stickers in both directions: the stickers get the hunt's object,
    // whose active state decides what the shared bar counts, and the hunt gets the stickers'
    // controller.
    if (EggRewardsController* rewards = room->eggRewardsController.Get()) {
        if (EggRewardsCollectablesController* stickers = rewards->collectablesController.Get()) {
            stickers->collectableStarsObject = &stars->GetGameObject();
            stars->eggRewardsCollectables = stickers;
        }
    }

    // Comes after the UI and the birthday controller because the tray takes both from the room.
    // Moved above BuildRoomUi it would still compile and build a tray, but one that the UI does
    // not know.
    BuildFoodTray(*room, *cameraObject, layout);

    const nlohmann::json& doorPart = Part(layout, "door");
    // The door is optional: with an empty part no door is created and room->roomDoor stays unset.
    if (!doorPart.empty()) {
        RoomDoor* door = RoomDoor::Create(PrefabLayout::Vec3(doorPart, "position"), doorPart);
        room->roomDoor = &door->GetTransform();
    }
    return *room;
}

namespace {

// The portal box, hidden until the item display shows it; a tap on it while a key is
// missing shows the key in the shop bubble.
void BuildRoomPortalBox(MainRoom& room) {
    auto* display = dynamic_cast<ItemsDisplayMainRoom*>(room.itemsDisplay.Get());
    // Without a main room display nothing could show the box, so it is not created at all.
    PortalBox* box = display ? BuildPortalBoxObject() : nullptr;
    if (box == nullptr) return;
    display->portalBox = box;
    // The handler keeps a Ref and asks it again at each tap, so a tap while there is no controller
    // does nothing.
    engine::Ref<UINotifications::UINotificationsController> bubbles(room.uiNotificationsController.Get());
    box->OnBoxClicked += [bubbles](const engine::PlaceholderLook& key) {
        if (auto* controller = bubbles.Get()) controller->TryForceEnableShopNotification({"", key});
    };
}

}  // namespace

// BuildRoomScene calls the room factory before it returns, and the factory writes main through its
// captured reference, so main is set for the lines after the call. The room's ID is set in the
// factory too, ahead of the rest of the setup.
void BuildMainRoom(engine::Scene&) {
    const nlohmann::json& layout = Layout();
    MainRoom* main = nullptr;
    BuildRoomScene(
        layout, "MainRoom",
        [&main](GameObject& object) -> RoomBase& {
            main = object.AddComponent<MainRoom>();
            main->roomID = RoomID::Main;
            return *main;
        },
        [](GameObject& object) -> ItemsDisplayBase* { return object.AddComponent<ItemsDisplayMainRoom>(); });
    // The activities copy the creature manager and item display from the room and put their exit
    // button on its canvas, so they can be built only now that BuildRoomScene is done.
    if (engine::Camera* camera = main->gameCamera.Get()) {
        ActivityPrefabs::BuildRoomActivities(*main, camera->GetGameObject(), main->uiManager.Get());
    }
    const nlohmann::json& shelf = Part(layout, "trophies");
    GameObject* trophies = GameObject::Create("Trophies");
    trophies->GetTransform().SetPosition(Position(shelf, {7.0f, 3.0f, 1.5f}));
    auto* shelfBehaviour = trophies->AddComponent<Trophies>();
    main->trophies = shelfBehaviour;
    // The fallback is 0, so a layout that does not give a number of slots leaves the shelf with
    // none. The trophies' own layout is loaded from a separate data file.
    shelfBehaviour->trophySlots = static_cast<int>(Number(shelf, "slots", 0.0f));
    shelfBehaviour->layout = PrefabLayout::Load("data/rooms/Trophies");
    const nlohmann::json& puppyPart = Part(layout, "puppy");
    // The puppy itself is not created here: the room gets its prefab name and starting position,
    // while the bed is created at once.
    main->puppyPrefab = PuppyPrefab::PUPPY;
    main->initialPuppyPos = PrefabLayout::Vec3(puppyPart, "position", {0.0f, -0.5f, 0.0f});
    main->puppyBed = PuppyPrefab::CreateBed(PrefabLayout::Vec3(puppyPart, "bed", {2.0f, -0.91f, -2.5f}));
    BuildRoomPortalBox(*main);
    // Copies the bubble out of the controller that BuildRoomScene created; without a controller
    // the room has no shopNotification.
    if (auto* bubbles = main->uiNotificationsController.Get()) main->shopNotification = bubbles->shopNotification.Get();
    // The ball pit and the instrument stand in the room from the start.
    for (const auto& [part, prefab] : {std::pair{"ballPit", BALL_PIT_PREFAB}, std::pair{"instrument", INSTRUMENT_PREFAB}}) {
        // A toy whose key is absent from the layout is left out; a key without a position puts it
        // at the origin. The prefabs must be registered by now, which BuildRoomScene does as its
        // first step.
        if (layout.contains(part)) {
            engine::Prefabs::Instantiate(prefab, Position(Part(layout, part), {}), engine::Quaternion::Identity());
        }
    }

    engine::Log::Info("Room scene: " + EnumName(Scenes::MainRoom));
}
