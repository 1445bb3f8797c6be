/*
 * Builds the face-paint scene in code from a JSON layout, with defaults for most values the layout
 * leaves out. BuildMakeUp makes the cameras first, then the controller with its managers, the
 * creature, the paint areas, the tools and last the screen. The order matters because later parts
 * are handed pointers to earlier ones: tools need the controller, both cameras and the sounds, and
 * the panel needs the finished tool list. The objects meet through public fields of the
 * controller, the managers and the tools. Many pieces, such as areas, locks, sparkles and the
 * fade, are built switched off and wait for the running game to show them.
 */
#include "game/activities/facepaint/MakeUpScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/facepaint/MakeUpController.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/loading/LastingServices.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;

constexpr int TOOL_LAYER = 8;  // what the touch ray meets: the tools only
// The order here is the order of the type buttons on the panel, and these are the types checked
// for paint areas.
constexpr std::array<MakeUpType, 4> TYPES{MakeUpType::Blush, MakeUpType::Forehead, MakeUpType::Nose, MakeUpType::Facepaint};

// The fallback stands in for a missing key only; text that is present but does not parse as a
// colour gives white.
engine::Color ColourOf(const json& part, const char* key, const char* fallback) {
    return engine::Color::FromHtml(part.value(key, std::string(fallback))).value_or(engine::Color::White());
}

// Packs the defaults into a look of their own, which PrefabLayout::Look receives as the fallback
// for the layout's entry.
engine::PlaceholderLook Look(const json& part, const char* key, engine::Shape shape, Vector2 size, const char* colour) {
    engine::PlaceholderLook fallback;
    fallback.shape = shape;
    fallback.size = size;
    fallback.color = engine::Color::FromHtml(colour).value_or(engine::Color::White());
    return PrefabLayout::Look(part, key, fallback);
}

GameObject* Sprite(const std::string& name, engine::Transform* parent, const engine::PlaceholderLook& look, Vector3 at,
                   int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(at);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return go;
}

// One paint area: its object at the face place (holding the area), the trigger the tool's
// tip finds, a hint line along the stroke and a moving hint picture.
std::shared_ptr<MakeUpPaintArea> BuildArea(const json& part, engine::Transform& parent, const std::string& name) {
    auto area = std::make_shared<MakeUpPaintArea>();
    // A slot or side that does not parse becomes Main or Front without a log line, so a misspelt
    // layout entry still yields an area, but possibly at the wrong place in the sequence of
    // passes.
    area->slot = ParseEnum<MakeUpSlot>(part.value("slot", std::string("Main"))).value_or(MakeUpSlot::Main);
    area->faceSide = ParseEnum<FaceDirection>(part.value("side", std::string("Front"))).value_or(FaceDirection::Front);
    // The cast cuts off decimals, so 3.9 in the layout becomes 3.
    area->completionThreshold = static_cast<int>(Number(part, "completionThreshold", 0.0f));
    area->drawCameraOffset = PrefabLayout::Vec3(part, "drawCameraOffset");
    area->drawCameraRotation = PrefabLayout::Vec3(part, "drawCameraRotation");
    area->hintToolMoveLocalX = Number(part, "hintToolMoveLocalX", 0.05f);

    const Vector2 at = PrefabLayout::Vec(part, "position", {});
    const Vector2 size = PrefabLayout::Vec(part, "size", {0.3f, 0.3f});
    GameObject* object = GameObject::Create(name, &parent);
    // The camera stands at z -0.6 and the backdrop at positive z, so the small negative offset
    // brings the area nearer to the viewer than the face.
    object->GetTransform().SetLocalPosition({at.x, at.y, -0.02f});
    // An invisible marker: it gives the area bounds on the screen (scripts aim at it).
    engine::PlaceholderLook marker;
    marker.shape = engine::Shape::Ellipse;
    marker.size = size;
    marker.color = engine::Color::Clear();
    object->AddComponent<engine::SpriteRenderer>()->SetLook(marker);
    // The area and its object point at each other: the holder leads from the object to the area,
    // areaObject leads back.
    object->AddComponent<MakeUpPaintAreaHolder>()->area = area;
    area->areaObject = object;

    GameObject* trigger = GameObject::Create("Trigger", &object->GetTransform());
    // The tag sits on this child and the holder on its parent, so code that meets the trigger must
    // go up one level to reach the area.
    trigger->SetTag(MakeUpTool::MAKEUP_AREA_TAG);
    auto* box = trigger->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);

    GameObject* hint = GameObject::Create("HintLine", &object->GetTransform());
    auto* line = hint->AddComponent<engine::LineRenderer>();
    // The points are first gathered relative to the parent, then turned into two forms. With the
    // area at (0.2, 1.0), a hint point (0.1, 0) and the parent at (0, -1.9), the gathered point is
    // (0.3, 1.0), the line's own point is (0.1, 0) and the moving picture's world point is (0.3,
    // -0.9).
    std::vector<Vector3> points;
    for (const json& p : part.value("hintPoints", json::array())) {
        // Entries that are not at least two numbers are skipped silently, which shortens the
        // stroke.
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number()) {
            points.push_back({at.x + p[0].get<float>(), at.y + p[1].get<float>(), 0.0f});
        }
    }
    // The line hangs under the area's object, so its points must be read in local space; as world
    // points they would land near the origin.
    line->SetUseWorldSpace(false);
    std::vector<Vector3> local;
    for (const Vector3& p : points) local.push_back({p.x - at.x, p.y - at.y, -0.03f});
    line->SetPositions(local);
    line->SetStartWidth(0.015f);
    line->SetEndWidth(0.015f);
    // Only the alpha is zero; the layout's colour is kept, so a fade has to change nothing but the
    // alpha.
    line->SetStartColor(ColourOf(part, "hintColor", "#FFFFFF").WithAlpha(0.0f));
    line->SetEndColor(ColourOf(part, "hintColor", "#FFFFFF").WithAlpha(0.0f));
    line->SetSortingOrder(20);
    area->hintRenderer = line;

    // Hangs from the parent and not from the area's object, so switching the area off does not
    // hide it; it has to be switched by itself.
    GameObject* hand = GameObject::Create("ToolHint", &parent);
    engine::PlaceholderLook handLook;
    handLook.shape = engine::Shape::Capsule;
    handLook.size = {0.05f, 0.16f};
    handLook.color = engine::Color::White();
    GameObject* picture = Sprite("ToolHintPicture", &hand->GetTransform(), handLook, {}, 21);
    area->toolHintObject = hand;
    area->toolHintSprite = picture->GetComponent<engine::SpriteRenderer>();
    // The look stays opaque; the renderer's tint carries the hint's fades.
    area->toolHintSprite->SetColor(engine::Color::White().WithAlpha(0.0f));
    hand->SetActive(false);
    // The hint picture travels along the stroke in world space.
    const Vector3 origin = parent.Position();
    // These are fixed world positions worked out from the parent's position alone. Moving the
    // parent later would leave them behind, and a rotation or scale on it would not be taken in.
    for (const Vector3& p : points) area->toolHintMovePoints.push_back({origin.x + p.x, origin.y + p.y, origin.z - 0.03f});
    // Switching off the object takes its trigger and hint line with it, so an area that is not
    // activated cannot be met by a tool's tip.
    object->SetActive(false);
    return area;
}

MakeUpTool* BuildTool(const json& part, int index, const json& toolsPart, MakeUpController& controller,
                      engine::Camera& camera, engine::Camera& drawCamera, engine::Transform& hiding,
                      const std::shared_ptr<const MakeUpSlotAttachmentData>& attachments,
                      MakeUpSoundController* sounds) {
    const Vector3 at = PrefabLayout::Vec3(part, "position");
    GameObject* object = GameObject::Create("MakeUpTool" + std::to_string(index));
    object->SetLayer(TOOL_LAYER);
    // The depth in the layout is ignored: tools must lie on the plane the touch raycaster works
    // on, which BuildMakeUp sets to the same constant.
    object->GetTransform().SetPosition({at.x, at.y, MakeUpCamera::ANIMAL_POS_Z});
    auto* tool = object->AddComponent<MakeUpTool>();
    tool->makeUpController = &controller;
    tool->mainCamera = &camera;
    tool->drawCamera = &drawCamera;
    tool->hidingPosition = &hiding;
    tool->clockwise = part.value("clockwise", false);
    tool->rotationZOffset = Number(toolsPart, "rotationZOffset", 8.0f);
    // How far in from the bottom corner a put-down tool rests (world units at the corner's depth).
    const engine::Vector2 margin = PrefabLayout::Vec(toolsPart, "restMargin", {tool->marginX, tool->marginY});
    tool->marginX = margin.x;
    tool->marginY = margin.y;
    tool->drawSize = Number(toolsPart, "drawSize", tool->drawSize);
    tool->drawTextureSize = Number(toolsPart, "drawTextureSize", tool->drawTextureSize);
    tool->attachmentData = attachments;
    tool->soundsController = sounds;
    // A hundred texture pixels make one world unit, so a drawTextureSize of 50 gives templates 0.5
    // units wide. Both templates share this default size, though the layout may override their
    // looks.
    const float stamp = tool->drawTextureSize / 100.0f;  // world units across a template
    tool->drawCircleTemplate = Look(toolsPart, "drawCircle", engine::Shape::Ellipse, {stamp, stamp}, "#FFFFFF");
    tool->drawRectTemplate = Look(toolsPart, "drawRect", engine::Shape::Rectangle, {stamp, stamp}, "#FFFFFF");

    // The picture hangs below the tip: the finger holds the tool by its painting end.
    GameObject* pictureHolder = GameObject::Create("PictureHolder", &object->GetTransform());
    pictureHolder->GetTransform().SetLocalPosition(PrefabLayout::Vec3(toolsPart, "pictureOffset", {0.0f, -0.16f, 0.0f}));
    GameObject* picture = Sprite("Picture", &pictureHolder->GetTransform(),
                                 Look(toolsPart, "picture", engine::Shape::Capsule, {0.3f, 0.9f}, "#FFFFFF"), {}, 30);
    tool->spriteRenderer = picture->GetComponent<engine::SpriteRenderer>();
    // The touch box goes on the tool's root, the object whose layer was set to TOOL_LAYER, because
    // the raycaster's mask lets that layer alone through.
    auto* touch = object->AddComponent<engine::BoxCollider2D>();
    touch->SetSize(PrefabLayout::Vec(toolsPart, "touchSize", {0.22f, 0.5f}));
    touch->SetOffset(PrefabLayout::Vec(toolsPart, "touchOffset", {0.0f, -0.16f}));
    tool->touchable = touch;

    GameObject* tip = GameObject::Create("PaintTip", &object->GetTransform());
    auto* collider = tip->AddComponent<MakeUpToolCollider>();
    // The tip and the tool refer to each other, so contact found at the tip can be handed to the
    // tool that owns it.
    collider->tool = tool;
    collider->radius = Number(toolsPart, "tipRadius", 0.05f);
    tool->paintCollider = collider;

    GameObject* lock = Sprite("CoinLock", &object->GetTransform(),
                              Look(toolsPart, "coinLock", engine::Shape::Ellipse, {0.16f, 0.16f}, "#FFC107"), {}, 32);
    tool->coinsLock = lock;
    tool->coinsLockSpriteRenderer = lock->GetComponent<engine::SpriteRenderer>();
    // The price is a child of the lock and appears and disappears with it; the small negative z
    // keeps it in front.
    GameObject* price = GameObject::Create("Price", &lock->GetTransform());
    price->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto* text = price->AddComponent<engine::WorldText>();
    text->SetFontSize(0.08f);
    text->SetSize({0.3f, 0.12f});
    text->SetColor(ColourOf(toolsPart, "priceColor", "#5D4037"));
    text->SetSortingOrder(33);
    tool->coinPrice = text;
    GameObject* ad = Sprite("AdLock", &object->GetTransform(),
                            Look(toolsPart, "adLock", engine::Shape::RoundedRectangle, {0.16f, 0.12f}, "#7E57C2"), {}, 32);
    tool->adLock = ad->GetComponent<engine::SpriteRenderer>();
    // Both locks start hidden because the tool has no data yet; which one applies is known once
    // the panel calls SetData.
    lock->SetActive(false);
    ad->SetActive(false);

    GameObject* eye = GameObject::Create("EyeTarget", &object->GetTransform());
    tool->eyeTargetTransform = &eye->GetTransform();
    eye->SetActive(false);
    // Makes one sparkle above the tip, switched off. The key picks the look from the layout and
    // the colour is the default for that look.
    auto sparkle = [&](const char* name, const char* key, const char* colour) {
        GameObject* fx = Sprite(name, &object->GetTransform(),
                                Look(toolsPart, key, engine::Shape::Star, {0.08f, 0.08f}, colour), {0.0f, 0.05f, -0.02f}, 34);
        fx->SetActive(false);
        return fx;
    };
    tool->paintParticles = sparkle("PaintParticles", "paintParticles", "#FFFFFF");
    tool->blushParticles = sparkle("BlushParticles", "blushParticles", "#F48FB1");
    tool->buyParticles = sparkle("BuyParticles", "buyParticles", "#FFD54F");
    return tool;
}

// Turns a list of names into tool data in the same order. A name that does not load is logged and
// dropped, so the result holds no null entries and the following tools move up: three names with
// the second failing give two tools, in places 0 and 1.
MakeUpTypeButton::ToolList ToolsOf(MakeUpType type, const json& names) {
    MakeUpTypeButton::ToolList tools;
    for (const json& name : names) {
        if (!name.is_string()) continue;
        auto tool = MakeUpSkinsCacheManager::instance().LoadItem(type, name.get<std::string>());
        if (!tool) {
            engine::Log::Warning("MakeUp: the tool " + EnumName(type) + "/" + name.get<std::string>() + " does not load");
            continue;
        }
        tools.push_back(std::move(tool));
    }
    return tools;
}

// Builds the canvas with the panel, the buttons, the coins bar, the popup and the fade, and stores
// them in the controller. The tools are world objects made earlier; the panel merely keeps
// pointers to them, in the order of the layout's places.
void BuildScreen(MakeUpController& controller, const json& layout, const std::vector<MakeUpTool*>& tools) {
    const json& uiPart = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("MakeUpUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();

    GameObject* panelObject = MinigameScreen::Anchored("MakeUpPanel", canvas, Part(uiPart, "panel"));
    auto* panel = panelObject->AddComponent<MakeUpPanelController>();
    panel->panelTransform = &ui::RectOf(*panelObject);
    panel->panelHidePosition = Number(Part(uiPart, "panel"), "hiddenY", -420.0f);
    panel->makeupTools = tools;
    const json& buttons = Part(uiPart, "typeButtons");
    const Vector2 first = PrefabLayout::Vec(buttons, "first", {-360.0f, 0.0f});
    const Vector2 step = PrefabLayout::Vec(buttons, "step", {240.0f, 0.0f});
    const json lists = PrefabLayout::Load(layout.value("toolLists", std::string("data/facepaint/MakeUpTools")));
    int i = 0;
    for (MakeUpType type : TYPES) {
        // A fresh copy for each button, so the position and drawing written into it do not carry
        // over to the next type.
        json part = buttons;
        // With the default first and step the four buttons stand at x -360, -120, 120 and 360.
        part["position"] = {first.x + step.x * static_cast<float>(i), first.y + step.y * static_cast<float>(i)};
        // Each kind of make-up shows its picture (a face with blush, a nose...), no name.
        if (const json& drawings = Part(buttons, "drawings"); drawings.contains(EnumName(type))) {
            part["look"]["drawing"] = drawings[EnumName(type)];
        }
        GameObject* object = PrefabLayout::UiPart("TypeButton_" + EnumName(type), panelObject->GetTransform(), part, true);
        auto* typeButton = object->AddComponent<MakeUpTypeButton>();
        typeButton->makeUpType = type;
        typeButton->button = object->AddComponent<ui::Button>();
        // A type missing from the lists gets an empty one; its button still exists, and choosing
        // it logs a warning and hides the tools.
        typeButton->toolDataList = ToolsOf(type, lists.value(EnumName(type), json::array()));
        panel->makeupTypeButtons.push_back(typeButton);
        ++i;
    }
    controller.makeupPanelController = panel;
    controller.homeButton = MinigameScreen::AnchoredButton("HomeButton", canvas, Part(uiPart, "home"));
    controller.cancelButton = MinigameScreen::AnchoredButton("CancelButton", canvas, Part(uiPart, "cancel"));

    // The bar and the popup are built only if their prefabs are registered; otherwise the
    // controller's pointers to them stay null, and code using them must allow for that.
    if (GameObject* bar = engine::Prefabs::Has("CoinsBar") ? engine::Prefabs::Instantiate("CoinsBar", &canvas) : nullptr) {
        const json& barPart = Part(uiPart, "coinsBar");
        const Vector2 anchor = PrefabLayout::Vec(barPart, "anchor", {0.5f, 1.0f});
        // Equal minimum and maximum anchors pin the bar to one point, by default the middle of the
        // top edge with the bar 90 units below it.
        ui::RectOf(*bar).SetAnchors(anchor, anchor);
        ui::RectOf(*bar).SetAnchoredPosition(PrefabLayout::Vec(barPart, "position", {0.0f, -90.0f}));
        controller.coinsBar = bar->GetComponent<CoinsBar>();
    }
    if (GameObject* popup = engine::Prefabs::Has("WatchAdPopup") ? engine::Prefabs::Instantiate("WatchAdPopup", &canvas) : nullptr) {
        controller.getCoinsPopup = popup->GetComponent<WatchAdPopup>();
        popup->SetActive(false);
    }
    GameObject* fade = PrefabLayout::UiPart("Fade", canvas, Part(uiPart, "fade"), true);
    controller.fade = fade->GetComponent<ui::Image>();
    // The layout's part may come without an image; the controller still needs one to fade, so a
    // black one is added.
    if (!controller.fade) {
        controller.fade = fade->AddComponent<ui::Image>();
        controller.fade->SetColor(engine::Color::Black());
    }
    fade->SetActive(false);
}

}  // namespace

// Ties the builder to the scene's enum name; this has to run before the scene is loaded by that
// name.
void RegisterMakeUpScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::MakeUp), BuildMakeUp); }

// Puts the whole scene together and leaves the given scene argument unused, since objects are
// created through GameObject::Create.
void BuildMakeUp(engine::Scene&) {
    // Must come before BuildScreen, which asks whether the CoinsBar and WatchAdPopup prefabs
    // exist.
    RegisterFrameworkPrefabs();
    AddLastingServices();
    const json layout = PrefabLayout::Load(MAKE_UP_LAYOUT);

    const json& cameraPart = Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -0.6f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // A perspective view makes depth count: the backdrop at z 8 and the props at z 6 look smaller
    // than the same sizes would at the creature's depth.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(Number(cameraPart, "fieldOfView", 34.0f));
    camera->SetBackgroundColor(ColourOf(cameraPart, "background", "#FCE4EC"));
    // The two cameras split the layers: this one draws everything except the paint layer, the draw
    // camera below nothing but it. Paint stamps therefore do not show up directly in the player's
    // view.
    camera->SetCullingMask(~(1 << MakeUpTool::PAINT_LAYER));
    auto* raycaster = cameraObject->AddComponent<ui::Physics2DRaycaster>();
    // Bit 8 alone is set, a mask of 256, so colliders on other layers, such as a paint area's
    // trigger left on its default layer, do not take touches from the tools.
    raycaster->SetEventMask(1u << TOOL_LAYER);
    raycaster->SetPlaneZ(MakeUpCamera::ANIMAL_POS_Z);
    auto* makeUpCamera = cameraObject->AddComponent<MakeUpCamera>();
    makeUpCamera->mainCamera = camera;

    GameObject* drawObject = GameObject::Create("DrawCamera");
    auto* drawCamera = drawObject->AddComponent<engine::Camera>();
    drawCamera->SetOrthographic(true);
    // Without clearing, what was drawn earlier stays in the target, so stamps from successive
    // frames can add up to a stroke.
    drawCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    drawCamera->SetCullingMask(1 << MakeUpTool::PAINT_LAYER);
    drawCamera->SetDepth(-10.0f);
    // Stays off here; each tool gets a pointer to this camera and its use begins with painting.
    drawObject->SetActive(false);

    // The look and the position come from two separate entries, backdrop and backdropAt; without
    // the first there is no backdrop at all, without the second it stands at z 8.
    if (layout.contains("backdrop")) {
        Sprite("Backdrop", nullptr, Look(layout, "backdrop", engine::Shape::Rectangle, {12.0f, 12.0f}, "#F8BBD0"),
               PrefabLayout::Vec3(Part(layout, "backdropAt"), "position", {0.0f, 0.0f, 8.0f}), -20);
    }
    for (const json& prop : layout.value("props", json::array())) {
        Sprite(prop.value("name", std::string("Prop")), nullptr,
               Look(prop, "look", engine::Shape::RoundedRectangle, {1.0f, 1.0f}, "#FFFFFF"),
               PrefabLayout::Vec3(prop, "position", {0.0f, 0.0f, 6.0f}), -10);
    }

    GameObject* controllerObject = GameObject::Create("MakeUpController");
    // The controller and its managers share one object, yet they are joined by explicit pointers
    // below, so a new manager has to be assigned here as well as added.
    auto* controller = controllerObject->AddComponent<MakeUpController>();
    auto* clothSkins = controllerObject->AddComponent<ClothSkinsManager>();
    auto* makeUpSkins = controllerObject->AddComponent<MakeUpSkinsManager>();
    auto* makeUps = controllerObject->AddComponent<AnimalMakeUpsManager>();
    makeUps->skinsManager = makeUpSkins;
    auto* clothes = controllerObject->AddComponent<AnimalClothesManager>();
    clothes->skinsManager = clothSkins;
    auto* animations = controllerObject->AddComponent<MakeUpAnimationController>();
    animations->animationsData = MakeUpAnimationsData::Load();
    auto* sounds = controllerObject->AddComponent<MakeUpSoundController>();
    controller->animalMakeUpsManager = makeUps;
    controller->animalClothesManager = clothes;
    controller->makeUpCamera = makeUpCamera;
    controller->animController = animations;
    controller->soundsController = sounds;
    controller->headbandSkin = layout.value("headbandSkin", std::string());
    controller->makeUpRemoveDelay = Number(layout, "makeUpRemoveDelay", controller->makeUpRemoveDelay);

    const json& creaturePart = Part(layout, "creature");
    const Vector3 creatureAt = PrefabLayout::Vec3(creaturePart, "position", {0.0f, -1.9f, MakeUpCamera::ANIMAL_POS_Z});
    GameObject* creature = GameObject::Create("MakeUpAnimal");
    // As with the tools, x and y come from the layout while the depth is forced to the shared
    // plane.
    creature->GetTransform().SetPosition({creatureAt.x, creatureAt.y, MakeUpCamera::ANIMAL_POS_Z});
    engine::SkeletonAnimation* skeleton = MinigameScreen::CreatureSkeleton(*creature, Number(creaturePart, "scale", 1.0f));
    // The controller, the animations and the glitter must all hold this same skeleton, or they
    // would act on different creatures.
    controller->animal = skeleton;
    animations->animal = skeleton;
    auto* glitter = controllerObject->AddComponent<GlitterParticleController>();
    glitter->skeletonRenderer = skeleton;
    glitter->attachmentToCheck = creaturePart.value("glitterSlot", std::string(GlitterParticleController::CREATURE_FACE_SLOT));
    glitter->particleGO = Sprite("Glitter", &creature->GetTransform(),
                                 Look(creaturePart, "glitter", engine::Shape::Star, {0.12f, 0.12f}, "#FFF59D"),
                                 {0.3f, 2.4f, -0.1f}, 40);
    glitter->particleGO->SetActive(false);
    controller->glitterParticleController = glitter;

    GameObject* areasRoot = GameObject::Create("PaintAreas");
    // The root stands where the creature stands but is not its child, so area positions are
    // measured from the creature's origin and do not follow its scale. Changing the creature's
    // scale in the layout means adjusting the areas too.
    areasRoot->GetTransform().SetPosition({creatureAt.x, creatureAt.y, MakeUpCamera::ANIMAL_POS_Z});
    // Collects the areas by type, whatever order the layout mixes them in; within one type the
    // layout's order is kept.
    std::map<MakeUpType, MakeUpPaintAreaData> byType;
    for (const json& part : layout.value("areas", json::array())) {
        const auto type = ParseEnum<MakeUpType>(part.value("type", std::string()));
        if (!type) {
            engine::Log::Warning("MakeUp: a paint area without a make-up type is left out");
            continue;
        }
        // The name uses the layout's raw text, so it can differ from the area's real slot or side
        // when that text did not parse. Two parts with equal type, side and slot share a name.
        const std::string name = "PaintArea_" + EnumName(*type) + "_" + part.value("side", std::string("Front")) + "_" +
                                 part.value("slot", std::string("Main"));
        byType[*type].type = *type;
        byType[*type].areas.push_back(BuildArea(part, areasRoot->GetTransform(), name));
    }
    // Only a warning: the scene still opens, but painting with a tool of that type finds no areas
    // to cover.
    for (MakeUpType type : TYPES) {
        if (!byType.contains(type)) engine::Log::Warning("MakeUp: the type " + EnumName(type) + " has no paint areas");
    }
    // The data is moved out, so byType holds nothing useful afterwards; the closing log counts the
    // manager's list for that reason.
    for (auto& [type, data] : byType) makeUps->paintingArea.push_back(std::move(data));

    const json& toolsPart = Part(layout, "tools");
    GameObject* hiding = GameObject::Create("ToolsHidingPosition");
    hiding->GetTransform().SetPosition(PrefabLayout::Vec3(toolsPart, "hidingPosition", {0.0f, -4.0f, MakeUpCamera::ANIMAL_POS_Z}));
    std::vector<MakeUpTool*> tools;
    int index = 0;
    for (const json& part : toolsPart.value("places", json::array())) {
        // The places are numbered from 0, giving MakeUpTool0, MakeUpTool1 and so on. The tools
        // share the skins manager's attachment data if it is already there; if not, each place
        // loads it by itself.
        tools.push_back(BuildTool(part, index++, toolsPart, *controller, *camera, *drawCamera, hiding->GetTransform(),
                                  makeUpSkins->makeUpAttachmentData ? makeUpSkins->makeUpAttachmentData
                                                                     : MakeUpSlotAttachmentData::Load(
                                                                           "data/appearance/MakeUpSlotAttachmentData"),
                                  sounds));
    }
    // Comes last because the panel takes its own copy of the tool list; tools added afterwards
    // would not be in it.
    BuildScreen(*controller, layout, tools);
    engine::Log::Info("MakeUp scene: " + std::to_string(tools.size()) + " tools, " +
                      std::to_string(makeUps->paintingArea.size()) + " types with paint areas");
}
