/*
 * Builds the teeth-cleaning scene in code from one JSON layout. RegisterTeethCleaningScene ties
 * the builder to the scene's name, and BuildTeethCleaning makes the objects in dependency order:
 * camera, controllers, creature and mouth, teeth, overlay, tools, germs, splash, hint and screen.
 * The helpers turn layout parts into sprites, particles and tools, with defaults for numbers the
 * data leaves out. Controllers are made early and empty, and later steps fill in their references,
 * so a step may use just what earlier ones have made. Germs and wipe stamps are registered as
 * prefabs, to be instantiated by name later.
 */
#include "game/activities/teeth/TeethScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/teeth/TeethController.h"
#include "game/activities/teeth/TeethCreature.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/activities/teeth/cleaning/TeethCleaningController.h"
#include "game/activities/teeth/cleaning/TeethMonsters.h"
#include "game/activities/teeth/finale/EraseMask.h"
#include "game/activities/teeth/finale/TeethFinalizationAnimationController.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/activities/teeth/tools/ToothpasteApplication.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/view/ItemHover.h"
#include "game/framework/view/ViewComponents.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/loading/LastingServices.h"

namespace TeethCleaning {
namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec;
using PrefabLayout::Vec3;
using States = TeethController::TeethCleaningStates;

constexpr const char* LAYOUT = "data/teeth/TeethCleaning";
// These names link the prefabs registered here to the components that receive them as templates:
// the germ controller and the wipe brush. Registration and assignment have to use the same
// constant, as the link is by text alone.
constexpr const char* GERM_PREFAB = "TeethGerm";
constexpr const char* WIPE_DOT_PREFAB = "TeethWipeDot";
constexpr const char* WIPE_BAR_PREFAB = "TeethWipeBar";
// Bounds that only collect contacts stay out of the taps' way.
constexpr int IGNORE_RAYCAST_LAYER = 2;

// A missing or non-string key gives the fallback quietly. A string that is not a colour gives it
// too, but with a logged error, so bad data is noticed while left-out data is not.
engine::Color ColourOf(const json& part, const char* key, engine::Color fallback) {
    if (!part.contains(key) || !part[key].is_string()) return fallback;
    const auto colour = engine::Color::FromHtml(part[key].get<std::string>());
    if (!colour) engine::Log::Error(std::string("TeethCleaning: '") + key + "' is not a colour");
    return colour.value_or(fallback);
}

engine::SpriteRenderer* Sprite(GameObject& go, const engine::PlaceholderLook& look, int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return sprite;
}

// parent may be null, as for the splash and the overlay; the object then has no parent, and its
// local position is its world position.
GameObject* Child(const std::string& name, engine::Transform* parent, const Vector3& local) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(local);
    return go;
}

// Makes either a steady stream or a single burst. Neither starts by itself, so whoever receives
// the reference has to play it. World simulation space leaves particles where they were born while
// the tool that emitted them moves on.
engine::ParticleSystem* Particles(const std::string& name, engine::Transform& parent, const engine::Color& colour,
                                  bool looping, int order) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    auto& main = particles->Main();
    main.loop = looping;
    main.playOnAwake = false;
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    main.startLifetime = {0.3f, 0.6f};
    main.startSpeed = {0.3f, 0.9f};
    main.startSize = {0.05f, 0.12f};
    main.startColor = colour;
    // Stream and burst exclude each other: a looping system emits 18 a second without a burst, a
    // one-shot has rate 0 and 12 particles at time 0. With lifetimes of 0.3 to 0.6 s, a stream
    // shows about 18 x 0.45, or 8, at once.
    particles->Emission().rateOverTime = looping ? 18.0f : 0.0f;
    if (!looping) particles->Emission().bursts.push_back({0.0f, 12});
    particles->Shape().shape = engine::ParticleEmitterShape::Circle;
    particles->Shape().radius = 0.1f;
    particles->ParticleLook() = {.shape = engine::Shape::Ellipse};
    particles->SetSortingOrder(order);
    return particles;
}

// part[key] read as a value name of E; an unknown name is logged.
template <typename E>
std::optional<E> NamedValue(const json& part, const char* key, const char* what) {
    // An empty result tells the caller to skip the entry, so one bad row costs one tool, hover
    // setting or paste and not the whole scene.
    const std::string name = part.value(key, "");
    const auto value = ParseEnum<E>(name);
    if (!value) engine::Log::Error(std::string("TeethCleaning: unknown ") + what + " '" + name + "'");
    return value;
}

// An otherwise empty object whose Transform serves as a point in the world; the tool poses and the
// hint's tooth location are handed over this way.
engine::Transform* Marker(const std::string& name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(at);
    return &go->GetTransform();
}

// --- the tools --------------------------------------------------------------------

void ToolCommon(TeethCleaningTool& tool, const json& entry, const json& kind, const json& locks, engine::Camera* camera,
                TeethController& teeth, TeethToolsController& tools, int order) {
    // Fills in what brushes and tubes share. entry is one tool's own data, kind holds what the
    // tools of that kind have in common, and locks describes the two lock pictures. BuildBrush and
    // BuildTube add the type, the contact areas and the paste parts around this call.
    GameObject& go = tool.GetGameObject();
    go.GetTransform().SetPosition(Vec3(entry, "position"));
    tool.hidePosition = Vec3(entry, "hidePosition");
    tool.toolName = entry.value("toolName", go.Name());
    tool.price = entry.value("price", 0);
    const std::string lock = entry.value("lock", "Unlocked");
    if (lock != "Unlocked" && lock != "Coins" && lock != "Ad") {
        engine::Log::Error("TeethCleaning: the tool '" + go.Name() + "' has an unknown lock '" + lock + "'; it is free");
    }
    // Unlocked gives isUnlocked true. Coins gives false with isAdLocked false, and Ad gives false
    // with isAdLocked true. An unknown word matches neither lock and so ends up unlocked.
    tool.isUnlocked = lock != "Coins" && lock != "Ad";
    tool.isAdLocked = lock == "Ad";
    tool.teethController = &teeth;
    tool.toolsController = &tools;
    tool.mainCamera = camera;
    engine::PlaceholderLook look = PrefabLayout::Look(entry, "look");
    // The kind's size overrides the entry's own, so tools of one kind are drawn at one size. The
    // collider below takes the same value, which keeps the tap area equal to the picture.
    look.size = Vec(kind, "size", look.size);
    tool.spriteRenderer = Sprite(go, look, order);
    // Parts of a tool are layered around its own order. For a brush at 30 the background is 29,
    // the bristles 31, the paste strip and locks 32, the price 33 and the buying burst 34. The
    // small z offsets agree with this, smaller z being nearer the camera.
    GameObject* bg = Child("SelectedBackground", &go.GetTransform(), {0, 0, 0.05f});
    tool.selectedBGRenderer = Sprite(*bg, PrefabLayout::Look(kind, "selectedBackground"), order - 1);
    auto* hover = go.AddComponent<ItemHover>();
    hover->SetEnabled(false);
    tool.itemHover = hover;
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity and collisions do not move the tool and code decides where it is; the
    // trigger collider reports overlaps without pushing anything.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = go.AddComponent<engine::BoxCollider2D>();
    collider->SetSize(look.size);
    collider->SetIsTrigger(true);

    const json& coin = Part(locks, "coin");
    GameObject* coinLock = Child("CoinLock", &go.GetTransform(), Vec3(coin, "position") + Vector3{0, 0, -0.05f});
    Sprite(*coinLock, PrefabLayout::Look(coin, "look"), order + 2);
    auto* price = Child("Price", &coinLock->GetTransform(), {0, 0, -0.01f})->AddComponent<engine::WorldText>();
    price->SetFontSize(Number(coin, "fontSize", 0.22f));
    price->SetColor(engine::Color::FromHtml("#5A3A00").value_or(engine::Color::Black()));
    price->SetSortingOrder(order + 3);
    tool.coinsLock = coinLock;
    tool.coinPrice = price;
    const json& ad = Part(locks, "ad");
    GameObject* adLock = Child("AdLock", &go.GetTransform(), Vec3(ad, "position") + Vector3{0, 0, -0.05f});
    Sprite(*adLock, PrefabLayout::Look(ad, "look"), order + 2);
    tool.adLock = adLock;
    // Both lock pictures are built for each tool, whatever its lock, and start hidden. The tool
    // can then show either one later without creating objects.
    coinLock->SetActive(false);
    adLock->SetActive(false);
    engine::ParticleSystem* buy = Particles("BuyParticles", go.GetTransform(), engine::Color::FromHtml("#FFD54F").value(), false, order + 4);
    buy->GetGameObject().SetActive(false);
    tool.buyParticles = buy;
}

ToothbrushTool* BuildBrush(const json& entry, const json& kind, const json& locks, engine::Camera* camera,
                           TeethController& teeth, TeethToolsController& tools, std::shared_ptr<const ToothpasteData> pastes) {
    const auto type = NamedValue<ToothbrushType>(entry, "type", "toothbrush type");
    // Checked before anything is created, so an unknown type leaves no half-built object behind.
    // The caller sees null and does not add it to the list.
    if (!type) return nullptr;
    const int order = static_cast<int>(Number(kind, "order", 30.0f));
    GameObject* go = GameObject::Create(std::string(EnumName(*type)));
    auto* brush = go->AddComponent<ToothbrushTool>();
    brush->toothbrushType = *type;
    brush->teethCleanAmount = Number(kind, "teethCleanAmount", 0.02f);
    ToolCommon(*brush, entry, kind, locks, camera, teeth, tools, order);

    const json& headPart = Part(kind, "head");
    GameObject* bristles = Child("Bristles", &go->GetTransform(), Vec3(headPart, "position") + Vector3{0, 0, -0.02f});
    Sprite(*bristles, PrefabLayout::Look(headPart, "look"), order + 1);
    // The head's contact area, switched on only while brushing.
    GameObject* head = Child("BrushHead", &go->GetTransform(), Vec3(headPart, "position"));
    auto* headCollider = head->AddComponent<engine::BoxCollider2D>();
    headCollider->SetSize(Vec(headPart, "size", {0.4f, 0.3f}));
    headCollider->SetIsTrigger(true);
    head->AddComponent<ToothbrushCollider>()->tool = brush;
    brush->paintCollider = head;

    // The paste strip along the bristles, uncovered from its left end.
    const json& stripPart = Part(kind, "strip");
    const Vector3 from = Vec3(stripPart, "from");
    const Vector3 to = Vec3(stripPart, "to");
    // The strip sits halfway between its ends: from (-0.2, 0.3) and to (0.4, 0.3) give x = 0.1 and
    // y = 0.3. The z of -0.03 puts it just in front of the bristles, which use -0.02.
    GameObject* strip = Child("PasteStrip", &go->GetTransform(), (from + to) * 0.5f + Vector3{0, 0, -0.03f});
    engine::PlaceholderLook stripLook;
    stripLook.shape = engine::Shape::Capsule;
    stripLook.size = Vec(stripPart, "size", {0.5f, 0.15f});
    auto* stripSprite = Sprite(*strip, stripLook, order + 2);
    // The fill starts at 0, so none of the strip is uncovered until paste is applied.
    stripSprite->GetMaterial()->SetFloat("_FillAmount", 0.0f);
    auto* paste = strip->AddComponent<ToothpasteApplicationController>();
    paste->toothpasteData = std::move(pastes);
    paste->spriteRenderer = stripSprite;
    paste->toolsController = &tools;
    // These marks hang on the brush and not on the strip because from and to are given in the
    // brush's space; under the strip they would be shifted by its midpoint. Mask begins at the
    // same place as MaskStart, matching the empty fill, and the two collider points reuse the
    // start and end marks.
    paste->startingMaskTransform = &Child("MaskStart", &go->GetTransform(), from)->GetTransform();
    paste->endingMaskTransform = &Child("MaskEnd", &go->GetTransform(), to)->GetTransform();
    paste->maskTransform = &Child("Mask", &go->GetTransform(), from)->GetTransform();
    paste->colliderLeftPoint = paste->startingMaskTransform;
    paste->colliderRightPoint = paste->endingMaskTransform;
    GameObject* area = Child("PasteArea", &strip->GetTransform(), {0, 0, 0});
    area->SetTag(ToothpasteTool::TOOTHPASTE_AREA_TAG);
    auto* areaCollider = area->AddComponent<engine::CircleCollider2D>();
    areaCollider->SetRadius(0.12f);
    areaCollider->SetIsTrigger(true);
    paste->toothpasteApplicationCollider = areaCollider;
    paste->applicationParticleSystem = Particles("PasteParticles", go->GetTransform(), engine::Color::White(), false, order + 3);
    brush->toothpasteApplicationController = paste;
    return brush;
}

ToothpasteTool* BuildTube(const json& entry, const json& kind, const json& locks, engine::Camera* camera,
                          TeethController& teeth, TeethToolsController& tools, const ToothpasteData& pastes) {
    const auto type = NamedValue<ToothpasteType>(entry, "type", "toothpaste type");
    if (!type) return nullptr;
    const int order = static_cast<int>(Number(kind, "order", 31.0f));
    GameObject* go = GameObject::Create(std::string(EnumName(*type)));
    auto* tube = go->AddComponent<ToothpasteTool>();
    tube->toothpasteType = *type;
    tube->maskMoveAmount = Number(kind, "maskMoveAmount", 0.02f);
    ToolCommon(*tube, entry, kind, locks, camera, teeth, tools, order);
    const json& tipPart = Part(kind, "tip");
    // The tip is the tube's contact area, the counterpart of PasteArea on the brush. The squeeze
    // stream is made its child further down, so it comes out of the tip wherever the tube is moved
    // or turned.
    GameObject* tip = Child("TubeTip", &go->GetTransform(), Vec3(tipPart, "position"));
    auto* tipCollider = tip->AddComponent<engine::CircleCollider2D>();
    tipCollider->SetRadius(Number(tipPart, "radius", 0.14f));
    tipCollider->SetIsTrigger(true);
    tube->paintCollider = tip;
    // What squeezes out has the colour of the tube's paste (the tube itself is a drawing).
    const ToothpasteSpriteData* paste = pastes.Find(*type);
    // The colour is read while building, so the paste list must be filled before the first tube is
    // made. A type with no row in the list squeezes white.
    const engine::Color colour = paste ? paste->toothpasteSprite.color : engine::Color::White();
    tube->applicationParticleSystem = Particles("SqueezeParticles", tip->GetTransform(), colour, true, order + 3);
    return tube;
}

// --- the germ prefab ----------------------------------------------------------------

void RegisterGermPrefab(const json& germs) {
    // The factory is kept after this build ends, so it captures its own copy of the germ data; a
    // reference would dangle once the layout goes out of scope. root is the new germ's object, and
    // the code here adds the parts to it.
    engine::Prefabs::Register(GERM_PREFAB, [germs](GameObject& root) {
        const int order = static_cast<int>(Number(germs, "order", 40.0f));
        auto* monster = root.AddComponent<TeethMonster>();
        monster->deathAnim = germs.value("deathAnim", "death");
        monster->minMaxScaleOffset = Vec(germs, "minMaxScaleOffset", {1.0f, 1.0f});
        monster->idleMovementSpeed = Number(germs, "idleMovementSpeed", 1.0f);
        monster->idleWaitTime = Number(germs, "idleWaitTime", 1.0f);
        // Each row ties a skin name to an offset and a scale. A row that gives no scale gets 2, 2,
        // 1, so the figure is doubled in the plane and left alone in depth.
        for (const json& place : germs.value("offsetAndScale", json::array())) {
            monster->offSetAndScales.push_back(
                {place.value("skinName", ""), Vec3(place, "offset"), Vec3(place, "scale", {2.0f, 2.0f, 1.0f})});
        }
        monster->bubbleRenderer = Sprite(root, PrefabLayout::Look(germs, "bubble"), order + 1);
        auto* body = root.AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        monster->rigidbody2D = body;
        auto* collider = root.AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(Number(germs, "radius", 0.3f));
        collider->SetIsTrigger(true);
        // The figure is a child, while bubble, body and collider stay on the root, so it can be
        // shifted and scaled without changing the tap area. With the default order the figure is
        // drawn at 40, the bubble over it at 41 and the popping burst at 42.
        GameObject* figure = Child("Germ", &root.GetTransform(), {0, 0, -0.01f});
        auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(germs.value("skeleton", "skeletons/germ"));
        skeleton->SetAnimationName("idle");
        // Comes after the asset and the animation name are set, since the skeleton is initialized
        // from them.
        skeleton->Initialize(false);
        if (auto* renderer = figure->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(order);
        monster->skeletonAnimation = skeleton;
        monster->bubblePopParticles = Particles("PopParticles", root.GetTransform(), engine::Color::White(), false, order + 2);
    });
}

}  // namespace
}  // namespace TeethCleaning

// Stores the builder under the scene's name; no object is made here.
void RegisterTeethCleaningScene() {
    engine::SceneManager::RegisterScene(EnumName(Scenes::TeethCleaning), BuildTeethCleaning);
}

// With the default orders the layers from back to front are room -10, creature 0, mouth 10 to 14,
// overlay 20, brushes around 30, tubes around 31, germs from 40, splash 60, wipe particles 70 and
// hint hand 80. The overlay therefore covers the creature and its mouth while the tools stay in
// front of it. An order changed in the data has to keep to this sequence.
void BuildTeethCleaning(engine::Scene&) {
    using namespace TeethCleaning;
    RegisterFrameworkPrefabs();
    AddLastingServices();
    // Covers the whole build. TeethController::OnEnable subscribes to homeButton and coinsBar,
    // which are assigned near the end of this function, so it must not run before they are set.
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);

    // The camera, its zoom and the taps on world objects.
    const json& cameraPart = Part(layout, "camera");
    engine::Camera* camera = MinigameScreen::SceneCamera(cameraPart, 6.0f);
    // One layer separates the wipe stamps from the scene: the main camera leaves it out, the wipe
    // camera draws nothing else, and both stamp prefabs are put on it. For layer 9 the bit is 1 <<
    // 9 = 512, and the main mask is every bit but that one.
    const int stampLayer = static_cast<int>(Number(cameraPart, "stampLayer", 9.0f));
    camera->SetCullingMask(~(1 << stampLayer));
    // Drops layer 2, bit value 4, from the tap mask. The audio bounds, the germ spawn bounds and
    // the wipe brush are on that layer, so they do not catch a tap meant for a tool or a germ.
    camera->GetGameObject().AddComponent<ui::Physics2DRaycaster>()->SetEventMask(~(1u << IGNORE_RAYCAST_LAYER));
    auto* zoom = camera->GetGameObject().AddComponent<OrthographicCameraController>();
    zoom->mainCamera = camera;
    // These are orthographic sizes, so a smaller one shows less and enlarges it: going from 6.0 to
    // 2.4 makes things 6.0 / 2.4 = 2.5 times as big on screen.
    zoom->zoomedOutSize = Number(cameraPart, "zoomedOutSize", 6.0f);
    zoom->zoomedOutY = Number(cameraPart, "zoomedOutY", 0.0f);
    zoom->zoomedInSize = Number(cameraPart, "zoomedInSize", 2.4f);
    zoom->zoomedInY = Number(cameraPart, "zoomedInY", -0.45f);

    // A missing list gives an empty array and the loop does nothing; the other lists of this
    // layout are read the same way.
    for (const json& piece : layout.value("room", json::array())) {
        GameObject* go = GameObject::Create(piece.value("name", "Decor"));
        go->GetTransform().SetPosition(Vec3(piece, "position"));
        Sprite(*go, PrefabLayout::Look(piece, "look"), static_cast<int>(Number(piece, "order", -10.0f)));
    }

    // The controllers, made first so that every listener is subscribed before the first frame.
    auto* teeth = GameObject::Create("TeethController")->AddComponent<TeethController>();
    auto* tools = GameObject::Create("TeethToolsController")->AddComponent<TeethToolsController>();
    tools->Bind(*teeth);
    auto* cleaning = GameObject::Create("TeethCleaningController")->AddComponent<TeethCleaningController>();
    cleaning->Bind(*teeth);
    auto* germs = GameObject::Create("TeethMonsterKillingController")->AddComponent<TeethMonsterKillingController>();
    germs->Bind(*teeth);
    auto* finale = GameObject::Create("TeethFinalizationAnimationController")->AddComponent<TeethFinalizationAnimationController>();
    finale->Bind(*teeth);
    auto* hints = GameObject::Create("TeethTutorialController")->AddComponent<TeethTutorialController>();
    hints->teethController = teeth;
    hints->teethMonsterKillingController = germs;
    // Tools and germs share one zoom component, so the camera moves of both act on the same state.
    tools->orthographicCameraController = zoom;
    germs->orthographicCameraController = zoom;
    germs->mainCamera = camera;

    // The creature and its mouth.
    const json& creaturePart = Part(layout, "creature");
    GameObject* creatureObject = GameObject::Create("TeethCreature");
    creatureObject->GetTransform().SetPosition(Vec3(creaturePart, "position"));
    engine::SkeletonAnimation* skeleton = MinigameScreen::CreatureSkeleton(*creatureObject, Number(creaturePart, "scale", 2.0f));
    if (auto* renderer = skeleton->GetGameObject().GetComponent<engine::Renderer>()) {
        renderer->SetSortingOrder(static_cast<int>(Number(creaturePart, "order", 0.0f)));
    }
    creatureObject->AddComponent<TeethCleaningSkinController>()->skeletonAnimation = skeleton;
    auto* animations = creatureObject->AddComponent<TeethAnimalAnimationController>();
    animations->teethAnimal = skeleton;
    const json& names = Part(creaturePart, "animations");
    // A name the data leaves out is not reported here. TeethAnimalAnimationController::Start does
    // that for the fields it checks, and one of those missing stops the creature's animations
    // altogether.
    animations->mouthOpenAnim = names.value("mouthOpenAnim", "");
    animations->mouthOpenIdleAnim = names.value("mouthOpenIdleAnim", "");
    animations->mouthCloseAnim = names.value("mouthCloseAnim", "");
    animations->rinseMouthAnim = names.value("rinseMouthAnim", "");
    animations->laughReaction = names.value("laughReaction", "");
    animations->kindOverlayAnim = names.value("kindOverlayAnim", "");
    animations->idleAnimation = names.value("idleAnimation", "");

    const json& mouthPart = Part(layout, "mouth");
    const int mouthOrder = static_cast<int>(Number(mouthPart, "order", 10.0f));
    // The mouth rides on the head bone (when the data names one) at its offset from it.
    GameObject* mouthAnchor = GameObject::Create("MouthAnchor");
    // This position holds when the data names no bone. With a bone the follower moves the anchor,
    // but z stays as set here because following z is switched off, so the mouth keeps its depth.
    mouthAnchor->GetTransform().SetPosition(Vec3(mouthPart, "position"));
    if (const std::string bone = mouthPart.value("bone", ""); !bone.empty()) {
        auto* follower = mouthAnchor->AddComponent<engine::BoneFollower>();
        follower->SetSkeletonComponent(skeleton);
        follower->SetBoneName(bone);
        follower->SetFollowZPosition(false);
    }
    GameObject* mouthObject = Child("Mouth", &mouthAnchor->GetTransform(), Vec3(mouthPart, "offsetFromBone"));
    auto* mouth = mouthObject->AddComponent<MouthSpriteController>();
    // From back to front come lips, inside, teeth, dirt and foam. With the default mouth order of
    // 10 they are drawn at 10, 11, 12, 13 and 14, and the z values step towards the camera in the
    // same sequence.
    mouth->lipsRenderer = Sprite(*Child("Lips", &mouthObject->GetTransform(), {0, 0, 0.02f}), PrefabLayout::Look(mouthPart, "lips"), mouthOrder);
    mouth->mouthRenderer = Sprite(*Child("MouthInside", &mouthObject->GetTransform(), {0, 0, 0.01f}),
                                  PrefabLayout::Look(mouthPart, "mouth"), mouthOrder + 1);
    mouth->initialTeethColor = ColourOf(mouthPart, "initialTeethColor", mouth->initialTeethColor);
    for (const json& entry : mouthPart.value("mouthSpriteData", json::array())) {
        MouthSpriteData data;
        // A kind that is not a string or not known is logged and left out, while the rest of the
        // entry still counts. Entry order matters, because MouthSpriteController::Initialize takes
        // the first entry that lists the kind.
        for (const json& kind : entry.value("babyTypes", json::array())) {
            const auto value = kind.is_string() ? ParseEnum<BabyTypes>(kind.get<std::string>()) : std::nullopt;
            if (value) data.babyTypes.push_back(*value);
            else engine::Log::Error("TeethCleaning: the mouth list names an unknown creature kind");
        }
        data.mouthSprite = PrefabLayout::Look(entry, "mouth");
        data.lipsSprite = PrefabLayout::Look(entry, "lips");
        mouth->mouthSpriteData.push_back(std::move(data));
    }
    animations->mouthSpriteController = mouth;
    cleaning->mouthSpriteController = mouth;
    cleaning->teethController = teeth;

    // The teeth, each with its dirt patch.
    const json& dirtPart = Part(layout, "dirt");
    cleaning->dirtRevealTime = Number(dirtPart, "dirtRevealTime", 1.0f);
    const engine::PlaceholderLook toothLook = PrefabLayout::Look(mouthPart, "tooth");
    int toothIndex = 0;
    for (const json& at : mouthPart.value("teeth", json::array())) {
        // Anything but a two-element array falls back to the default Vector2. The tooth is still
        // made, so the numbers in the object names stay in step with the list.
        const Vector2 p = at.is_array() && at.size() == 2 ? Vector2{at[0].get<float>(), at[1].get<float>()} : Vector2{};
        GameObject* toothObject = Child("Tooth" + std::to_string(toothIndex), &mouthObject->GetTransform(), {p.x, p.y, 0.0f});
        auto* tooth = Sprite(*toothObject, toothLook, mouthOrder + 2);
        mouth->teethSpriteRenders.push_back(tooth);
        // The dirt is a sibling of its tooth, at the same place but slightly nearer, so each can
        // be tinted or hidden without the other. Its tag is the constant declared by
        // ToothbrushTool, which keeps the two sides from drifting apart.
        GameObject* dirtObject = Child("Dirt" + std::to_string(toothIndex), &mouthObject->GetTransform(), {p.x, p.y, -0.01f});
        dirtObject->SetTag(ToothbrushTool::TOOTH_AREA_TAG);
        auto* area = dirtObject->AddComponent<ToothCleanArea>();
        area->spriteRenderer = Sprite(*dirtObject, PrefabLayout::Look(dirtPart, "look"), mouthOrder + 3);
        area->completedThresholdAmount = Number(dirtPart, "completedThresholdAmount", 0.2f);
        area->associatedToothRenderer = tooth;
        auto* collider = dirtObject->AddComponent<engine::BoxCollider2D>();
        // The contact area has the tooth's size and not the dirt picture's, so a brush touching
        // any part of the tooth touches the area too.
        collider->SetSize(toothLook.size);
        collider->SetIsTrigger(true);
        area->cleanParticleSystem = Particles("Foam", dirtObject->GetTransform(), engine::Color::White(), true, mouthOrder + 4);
        area->dirtParticleSystem = Particles("LooseDirt", dirtObject->GetTransform(), engine::Color::White(), false, mouthOrder + 4);
        cleaning->toothCleanAreas.push_back(area);
        ++toothIndex;
    }
    const json& audioPart = Part(dirtPart, "audioBounds");
    // Without a position of its own the area takes the mouth's, read by the inner Vec3 as the
    // fallback. It has no parent, so it stays put when the mouth anchor follows the head bone.
    GameObject* audioBounds = Child("TeethCleaningAudioBounds", nullptr, Vec3(audioPart, "position", Vec3(mouthPart, "position")));
    audioBounds->SetTag(ToothbrushTool::TOOTH_AUDIO_AREA_TAG);
    audioBounds->SetLayer(IGNORE_RAYCAST_LAYER);
    auto* audioCollider = audioBounds->AddComponent<engine::BoxCollider2D>();
    audioCollider->SetSize(Vec(audioPart, "size", {2.0f, 1.3f}));
    audioCollider->SetIsTrigger(true);

    // The overlay that darkens the scene while the paste goes on.
    const json& overlayPart = Part(layout, "overlay");
    GameObject* overlayObject = Child("PasteApplicationFade", nullptr, {0, 0, 4.6f});
    engine::PlaceholderLook overlayLook;
    // The default covers the view with room to spare: at an orthographic size of 6.0 the camera
    // sees 12 units in height, against 40 here.
    overlayLook.size = Vec(overlayPart, "size", {40.0f, 40.0f});
    auto* overlay = overlayObject->AddComponent<PasteApplicationFade>();
    overlay->spriteRenderer = Sprite(*overlayObject, overlayLook, static_cast<int>(Number(overlayPart, "order", 20.0f)));
    // Starts fully transparent, so the scene looks normal until something fades the overlay in.
    overlay->spriteRenderer->SetColor(engine::Color(0, 0, 0, 0));
    overlay->fadedColor = ColourOf(overlayPart, "fadedColor", overlay->fadedColor);
    // One overlay serves both controllers: the tools controller gets it here, and TeethController
    // uses it around ads. A fade begun by one may still be running when the other starts its own.
    tools->pasteApplicationFade = overlay;
    teeth->pasteApplicationFade = overlay;

    // The tools and their poses.
    tools->teethAnimalAnimationController = animations;
    for (const json& hover : layout.value("toolHoverData", json::array())) {
        const auto state = NamedValue<States>(hover, "state", "phase");
        if (!state) continue;
        tools->toolHoverData.push_back({*state, Number(hover, "hoverIntensity", 0.1f), Number(hover, "hoverSpeed", 1.0f),
                                        Number(hover, "hoverNoiseScale", 0.0f)});
    }
    const json& poses = Part(layout, "poses");
    tools->animationTime = Number(poses, "animationTime", 0.5f);
    const json& brushPose = Part(poses, "toothbrushApplication");
    // A pose is a marker for the place plus plain vectors for rotation and scale. Scale falls back
    // to 1, 1, 1, since a zero default would shrink the tool to nothing.
    tools->toothbrushApplicationLocation = Marker("ToothbrushApplicationLocation", Vec3(brushPose, "position"));
    tools->toothbrushApplicationRotation = Vec3(brushPose, "rotation");
    tools->toothbrushApplicationScale = Vec3(brushPose, "scale", {1, 1, 1});
    const json& tubePose = Part(poses, "toothpasteApplication");
    tools->toothpasteApplicationLocation = Marker("ToothpasteApplicationLocation", Vec3(tubePose, "position"));
    tools->toothpasteApplicationRotation = Vec3(tubePose, "rotation");
    tools->toothpasteApplicationScale = Vec3(tubePose, "scale", {1, 1, 1});
    const json& mouthPose = Part(poses, "teethCleaningToothbrush");
    tools->teethCleaningToothbrushLocation = Marker("TeethCleaningToothbrushLocation", Vec3(mouthPose, "position"));
    tools->teethCleaningToothbrushScale = Vec3(mouthPose, "scale", {1, 1, 1});

    // Filled before the tools are built, because the tubes look up their colour in it straight
    // away. The brushes' strips keep it through a shared const pointer, so it outlives this
    // function without being copied for each brush.
    auto pastes = std::make_shared<ToothpasteData>();
    for (const json& entry : layout.value("toothpasteData", json::array())) {
        const auto type = NamedValue<ToothpasteType>(entry, "type", "toothpaste type");
        if (type) pastes->toothpasteSpriteData.push_back({PrefabLayout::Look(entry, "look"), *type});
    }
    // Checks the other direction: each paste type in the enum needs a strip, whether or not a tube
    // of that type is in the layout. A gap is logged and the build goes on.
    for (const auto& [type, name] : EnumNames<ToothpasteType>::entries) {
        if (!pastes->Find(type)) engine::Log::Error("TeethCleaning: the paste type " + std::string(name) + " has no strip");
    }
    const json& locks = Part(layout, "locks");
    const json& brushKind = Part(layout, "brush");
    for (const json& entry : layout.value("toothbrushes", json::array())) {
        if (ToothbrushTool* brush = BuildBrush(entry, brushKind, locks, camera, *teeth, *tools, pastes)) {
            tools->toothbrushes.push_back(brush);
        }
    }
    const json& tubeKind = Part(layout, "tube");
    for (const json& entry : layout.value("toothpastes", json::array())) {
        if (ToothpasteTool* tube = BuildTube(entry, tubeKind, locks, camera, *teeth, *tools, *pastes)) tools->toothpasteTools.push_back(tube);
    }

    // The germs.
    const json& germPart = Part(layout, "germs");
    RegisterGermPrefab(germPart);
    germs->monsterTemplate = GERM_PREFAB;
    germs->teethAnimalAnimationController = animations;
    germs->totalNumberOfEnemies = germPart.value("totalNumberOfEnemies", 3);
    germs->maxNumberOfEnemiesOnScreen = germPart.value("maxNumberOfEnemiesOnScreen", 1);
    germs->spawnIntervals = Number(germPart, "spawnIntervals", 0.5f);
    germs->appearTime = Number(germPart, "appearTime", 1.0f);
    germs->monsterHolder = &GameObject::Create("Germs")->GetTransform();
    const json& boundsPart = Part(germPart, "spawnBounds");
    GameObject* boundsObject = Child("GermSpawnBounds", nullptr, Vec3(boundsPart, "position"));
    boundsObject->SetLayer(IGNORE_RAYCAST_LAYER);
    auto* bounds = boundsObject->AddComponent<engine::BoxCollider2D>();
    bounds->SetSize(Vec(boundsPart, "size", {1.4f, 0.8f}));
    bounds->SetIsTrigger(true);
    germs->spawnBounds = bounds;

    // The splash, its wipe brush and the draw camera that stamps into its mask.
    const json& splashPart = Part(layout, "splash");
    const engine::PlaceholderLook splashLook = PrefabLayout::Look(splashPart, "look");
    GameObject* splash = Child("Splash", nullptr, Vec3(splashPart, "position"));
    auto* splashSprite = Sprite(*splash, splashLook, static_cast<int>(Number(splashPart, "order", 60.0f)));
    auto* splashCollider = splash->AddComponent<engine::BoxCollider2D>();
    splashCollider->SetSize(splashLook.size);
    splashCollider->SetIsTrigger(true);
    splash->AddComponent<EraseTextureInitialization>()->spriteToErase = splashSprite;
    // The splash, its wipe camera and the wipe brush are all built inactive. The finale receives
    // references to them below, so they are fully wired before it needs them and neither drawn nor
    // touched until then.
    splash->SetActive(false);
    GameObject* drawCameraObject = Child("WipeCamera", &splash->GetTransform(), {0, 0, -5.0f});
    auto* drawCamera = drawCameraObject->AddComponent<engine::Camera>();
    drawCamera->SetCullingMask(1 << stampLayer);
    // Not clearing keeps the earlier stamps, so strokes add up in the mask; a clear would blank it
    // and leave just the newest stamps.
    drawCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    drawCamera->SetDepth(-1.0f);
    // Framing the grown splash (twice its look) exactly, the mask's texels lie on the sprite's.
    drawCamera->SetOrthographicSize(splashLook.size.y);
    // With a look of 4 by 3 the orthographic size is 3, so the view is 6 high, and the aspect of 4
    // / 3 makes it 8 wide: twice the look both ways. A height of zero would mean dividing by zero,
    // so the aspect then becomes 1.
    drawCamera->SetAspect(splashLook.size.y > 0.0f ? splashLook.size.x / splashLook.size.y : 1.0f);
    drawCameraObject->SetActive(false);
    const engine::PlaceholderLook dot = PrefabLayout::Look(splashPart, "stamp");
    const engine::PlaceholderLook bar = PrefabLayout::Look(splashPart, "bar");
    // Both stamp factories capture their look and layer by value, as they are run after this
    // function's locals are gone. The layer is set on the stamp so that the wipe camera sees it
    // and the main camera does not.
    engine::Prefabs::Register(WIPE_DOT_PREFAB, [dot, stampLayer](GameObject& root) {
        root.SetLayer(stampLayer);
        Sprite(root, dot, 0);
    });
    engine::Prefabs::Register(WIPE_BAR_PREFAB, [bar, stampLayer](GameObject& root) {
        root.SetLayer(stampLayer);
        Sprite(root, bar, 0);
    });
    const json& wipePart = Part(splashPart, "brush");
    GameObject* wipe = Child("WipeBrush", nullptr, Vec3(wipePart, "position"));
    wipe->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* wipeCollider = wipe->AddComponent<engine::CircleCollider2D>();
    wipeCollider->SetRadius(Number(wipePart, "radius", 0.25f));
    wipeCollider->SetIsTrigger(true);
    wipe->SetLayer(IGNORE_RAYCAST_LAYER);
    auto* reveal = wipe->AddComponent<RevealTextureCollider>();
    reveal->finalizationAnimationController = finale;
    reveal->drawCircleTemplate = WIPE_DOT_PREFAB;
    reveal->drawRectTemplate = WIPE_BAR_PREFAB;
    reveal->drawCamera = drawCamera;
    // The camera was framed by hand above to match mask and sprite, so the component is told not
    // to set it up itself.
    reveal->automaticCameraSetup = false;
    reveal->colParticles = Particles("WipeParticles", wipe->GetTransform(), engine::Color::White(), true, 70);
    wipe->SetActive(false);
    finale->teethAnimalAnimationController = animations;
    finale->splashTransform = &splash->GetTransform();
    finale->paintCam = drawCameraObject;
    finale->paintCol = wipe;

    // The hint hand.
    const json& hintPart = Part(layout, "hint");
    // If this gives no object, the hint reference stays unset and the rest of the hint data is
    // still filled in. The hand starts hidden.
    if (GameObject* hint = engine::Prefabs::Instantiate("WorldHintHand")) {
        hint->SetName("TeethHint");
        hint->GetTransform().SetPosition({0, 0, 2.0f});
        SetHintHandSortingOrder(*hint, static_cast<int>(Number(hintPart, "order", 80.0f)));
        hints->hintSpriteRenderer = hint->GetComponent<HintHand>();
        hint->SetActive(false);
    }
    // The component's own values are passed as fallbacks, so the data need give just what differs
    // from them.
    hints->applicationScale = Vec(hintPart, "applicationScale", hints->applicationScale);
    hints->cleaningScale = Vec(hintPart, "cleaningScale", hints->cleaningScale);
    hints->monsterClickScale = Vec(hintPart, "monsterClickScale", hints->monsterClickScale);
    hints->monsterHintOffset = Vec3(hintPart, "monsterHintOffset", hints->monsterHintOffset);
    hints->toothLocation = Marker("ToothLocation", Vec3(hintPart, "toothLocation"));

    // The screen: home, coins and the coins offer.
    const json& uiPart = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("TeethCleaningUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    teeth->homeButton = MinigameScreen::AnchoredButton("HomeButton", canvas, Part(uiPart, "homeButton"));
    // Has is asked first, so an unregistered prefab leaves coinsBar unset instead of being
    // instantiated. TeethController::OnEnable and Start test for that before they use the bar.
    if (GameObject* barObject = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json& barPart = Part(uiPart, "coinsBar");
        const Vector2 anchor = Vec(barPart, "anchor", {1.0f, 1.0f});
        // Both anchors at one point pin the bar there without stretching it. With the defaults
        // that is the corner (1, 1), and the position then moves the bar 130 to the left and 70
        // down, into the screen.
        ui::RectOf(*barObject).SetAnchors(anchor, anchor);
        ui::RectOf(*barObject).SetAnchoredPosition(Vec(barPart, "position", {-130.0f, -70.0f}));
        teeth->coinsBar = barObject->GetComponent<CoinsBar>();
    }
    if (GameObject* offer = engine::Prefabs::Has("WatchAdPopup") ? engine::Prefabs::Instantiate("WatchAdPopup", &canvas) : nullptr) {
        // Stays hidden until a click on the coins bar makes TeethController::OnCoinsBarClick call
        // TryShow on it.
        offer->SetActive(false);
        teeth->getCoinsPopup = offer->GetComponent<WatchAdPopup>();
    }
}
