/*
 * Builds the pop-it scene from two JSON documents: a layout that places the camera, boards and
 * screen, and the trophy list that gives the board buttons their pictures. BuildPopIt makes the
 * boards first and hands them to the PopItManager, then walks that same list to make the buttons,
 * so the boards have to exist by then. BuildBoard nests objects as board, colour groups and
 * bubbles. The full-screen wipe comes after the rest of the canvas because it has to cover it.
 */
#include "game/minigames/popit/PopItScene.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/minigames/popit/PopItGame.h"
#include "game/minigames/popit/PopItUI.h"
#include "game/framework/loading/LastingServices.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using json = nlohmann::json;

constexpr const char* LAYOUT = "minigames/popit/PopIt";
constexpr const char* TROPHIES = "data/rooms/Trophies";

// A bubble's look from the layout (a disc where it names none), white: the bubble tints it.
engine::PlaceholderLook BubbleLook(const json& bubblePart, const char* key, float size) {
    engine::PlaceholderLook disc;
    disc.shape = engine::Shape::Ellipse;
    engine::PlaceholderLook look = PrefabLayout::Look(bubblePart, key, disc);
    // The layout may pick the shape, but the size is overwritten with the caller's number, so
    // width and height stay equal: size 1 with pressedScale 0.72 gives a rim 1 wide and a dome
    // 0.72 wide.
    look.size = {size, size};
    look.color = engine::Color::White();
    return look;
}

engine::Color ColourOf(const json& part, const char* key) {
    // A missing key reads as #FFFFFF, and text that FromHtml can't parse also ends as white. A
    // value that is not a string makes json's value() throw instead.
    return engine::Color::FromHtml(part.value(key, "#FFFFFF")).value_or(engine::Color::White());
}

// Assembles one board under its own root. The board gets no list of its groups here, and a group
// none of its bubbles: the ties are the parent transforms, so keep that nesting when moving parts.
PopItObject* BuildBoard(const json& part, const json& bubblePart) {
    const std::string name = part.value("name", "Board");
    GameObject* root = GameObject::Create("PopIt_" + name);
    auto* board = root->AddComponent<PopItObject>();
    const int type = part.value("type", 0);
    // An unknown number is logged but the board is still built: -1 is clamped to 0, and TYPE_COUNT
    // or more to TYPE_COUNT - 1, so two boards may then share a type.
    if (type < 0 || type >= PopItData::TYPE_COUNT) engine::Log::Error("PopIt: board '" + name + "' has an unknown type");
    board->popObjectType = static_cast<PopItData::POP_IT_OBJECT_TYPE>(std::clamp(type, 0, PopItData::TYPE_COUNT - 1));
    board->isUnlocked = part.value("unlocked", true);
    const float size = PrefabLayout::Number(bubblePart, "size", 1.0f);
    // The touch circle is set apart from the picture: with the defaults a rim 1 wide has a radius
    // of 0.5 and the two match, but a layout that changes size must change radius too.
    const float radius = PrefabLayout::Number(bubblePart, "radius", 0.5f);
    const float pressedScale = PrefabLayout::Number(bubblePart, "pressedScale", 0.72f);
    // The board's silhouette under its stripes, a little lower so the board stands off the table.
    if (const json& back = PrefabLayout::Part(part, "back"); back.contains("look")) {
        GameObject* backObject = PrefabLayout::SpritePart("Back", root->GetTransform(), back);
        const Vector2 at = PrefabLayout::Vec(back, "at", {});
        // Smaller z is nearer the camera at -10: silhouette 0.3, stripes 0.2, bubbles 0.2 - 0.1 =
        // 0.1, sparkles -0.3. Sorting orders agree: wave -10, silhouette -1, rims 1, domes 2,
        // sparkles 6.
        backObject->GetTransform().SetLocalPosition({at.x, at.y, 0.3f});
        backObject->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(-1);
    }
    int groupIndex = 0;
    for (const json& groupPart : part.value("groups", json::array())) {
        GameObject* groupObject = GameObject::Create("Group" + std::to_string(groupIndex), &root->GetTransform());
        const Vector2 at = PrefabLayout::Vec(groupPart, "at", {});
        groupObject->GetTransform().SetLocalPosition({at.x, at.y, 0.2f});
        auto* group = groupObject->AddComponent<BubbleColorGroup>();
        // Set before the sparkles and bubbles are made, as both copy this value.
        group->colour = ColourOf(groupPart, "colour");
        engine::PlaceholderLook band;
        band.shape = engine::Shape::RoundedRectangle;
        band.cornerRadius = 0.6f;
        engine::PlaceholderLook region = PrefabLayout::Look(groupPart, "look", band);  // its stripe of the board
        region.size = PrefabLayout::Vec(groupPart, "size", {3.0f, 1.4f});
        region.color = engine::Color::White();  // tinted by the group
        auto* regionSprite = groupObject->AddComponent<engine::SpriteRenderer>();
        regionSprite->SetLook(region);
        group->m_colorGroupSprite = regionSprite;
        GameObject* wave = GameObject::Create("Wave" + std::to_string(groupIndex), &root->GetTransform());
        auto* waveSprite = wave->AddComponent<engine::SpriteRenderer>();
        engine::PlaceholderLook waveLook;  // a screen-wide sheet; its material cuts the circle
        waveLook.color = engine::Color::White();
        waveSprite->SetLook(waveLook);
        waveSprite->SetSortingOrder(-10);
        wave->SetActive(false);
        group->m_screenBackgroundFX = waveSprite;
        {
            // Sparkles that run once around the group when it is cleared.
            const json& sparkles = PrefabLayout::Part(bubblePart, "sparkles");
            GameObject* trail = GameObject::Create("GroupSparkles" + std::to_string(groupIndex), &root->GetTransform());
            trail->GetTransform().SetLocalPosition({at.x, at.y, -0.3f});
            auto* particles = trail->AddComponent<engine::ParticleSystem>();
            particles->Main().playOnAwake = false;
            // In world space, sparkles already emitted stay where they were born while the emitter
            // moves on, which draws the trail; in local space the whole cloud would travel with
            // it.
            particles->Main().simulationSpace = engine::ParticleSimulationSpace::World;
            particles->Main().startLifetime = {0.4f, 0.7f};
            particles->Main().startSpeed = {0.2f, 0.6f};
            particles->Main().startSize = {0.6f, 1.0f};
            particles->Main().startRotation = {0.0f, 360.0f};
            particles->Main().startColor = {engine::Color::White(), group->colour};
            particles->Emission().rateOverTime = PrefabLayout::Number(sparkles, "rate", 40.0f);
            particles->Shape().radius = 0.1f;
            particles->SizeOverLifetime().enabled = true;
            particles->SizeOverLifetime().endScale = 0.2f;
            particles->ParticleLook() = PrefabLayout::Look(sparkles, "look");
            particles->SetSortingOrder(6);
            auto* mover = trail->AddComponent<MovingParticleFX>();
            mover->m_particleBinded = particles;
            mover->speed = PrefabLayout::Number(sparkles, "speed", 6.0f);
            const float hx = region.size.x * 0.5f, hy = region.size.y * 0.5f;
            // A closed loop that starts and ends halfway up the left edge, going up, right, down
            // and back left. A 3 x 1.4 stripe at (0, 2) has halves 1.5 and 0.7, giving (-1.5, 2),
            // (-1.5, 2.7), (1.5, 2.7), (1.5, 1.3), (-1.5, 1.3), (-1.5, 2).
            for (const Vector2 corner : {Vector2{-hx, 0.0f}, Vector2{-hx, hy}, Vector2{hx, hy}, Vector2{hx, -hy}, Vector2{-hx, -hy},
                                         Vector2{-hx, 0.0f}}) {
                mover->m_movingPoints.push_back({at.x + corner.x, at.y + corner.y, -0.3f});
            }
            group->m_movingParticlesFX.emplace_back(mover);
        }
        int bubbleIndex = 0;
        for (const json& point : groupPart.value("bubbles", json::array())) {
            // Points are relative to the group. An entry that isn't a two-element array puts its
            // bubble at the group's centre, while a pair holding something other than numbers
            // makes the float read throw.
            const Vector2 p = point.is_array() && point.size() == 2 ? Vector2{point[0].get<float>(), point[1].get<float>()} : Vector2{};
            GameObject* bubbleObject = GameObject::Create("Bubble" + std::to_string(groupIndex) + "_" + std::to_string(bubbleIndex++),
                                                         &groupObject->GetTransform());
            bubbleObject->GetTransform().SetLocalPosition({p.x, p.y, -0.1f});
            auto* rim = bubbleObject->AddComponent<engine::SpriteRenderer>();
            rim->SetLook(BubbleLook(bubblePart, "rim", size));
            rim->SetSortingOrder(1);
            GameObject* pressedObject = GameObject::Create("Pressed", &bubbleObject->GetTransform());
            auto* pressed = pressedObject->AddComponent<engine::SpriteRenderer>();
            pressed->SetLook(BubbleLook(bubblePart, "dome", size * pressedScale));
            pressed->SetSortingOrder(2);
            auto* bubble = bubbleObject->AddComponent<PopitBubble>();
            auto* collider = bubbleObject->AddComponent<engine::CircleCollider2D>();
            collider->SetRadius(radius);
            collider->SetIsTrigger(true);
            bubble->m_circleCollider = collider;
            bubble->m_borderRenderer = rim;
            bubble->m_renderer = pressed;
            bubble->colour = group->colour;
        }
        ++groupIndex;
    }
    // A board without groups is reported but still returned, so it keeps its button and its place
    // in the manager's list.
    if (groupIndex == 0) engine::Log::Error("PopIt: board '" + name + "' has no colour groups");
    return board;
}

}  // namespace

void RegisterPopItScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::PopIt), BuildPopIt); }

// Works in dependency order: framework prefabs and services, camera, manager with boards, then the
// canvas whose buttons point at those boards. References between components are wired by hand
// along the way.
void BuildPopIt(engine::Scene&) {
    RegisterFrameworkPrefabs();
    AddLastingServices();
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);
    const json& cameraPart = PrefabLayout::Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(PrefabLayout::Number(cameraPart, "size", 6.0f));
    camera->SetBackgroundColor(ColourOf(cameraPart, "background"));

    auto* manager = GameObject::Create("PopItManager")->AddComponent<PopItManager>();
    manager->m_mainCamera = camera;
    const json& bubblePart = PrefabLayout::Part(layout, "bubble");
    for (const json& boardPart : layout.value("boards", json::array())) {
        PopItObject* board = BuildBoard(boardPart, bubblePart);
        // Boards wait switched off; PopItUIManager::SetPopItSelected turns the chosen one on.
        // Their order in the layout becomes the order of this list and of the grid cells.
        board->GetGameObject().SetActive(false);
        manager->m_allPopItObjects.push_back(board);
    }

    const json& uiPart = PrefabLayout::Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("PopItUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    auto* screen = canvasObject->AddComponent<PopItUIManager>();
    screen->m_uiBackground = MinigameScreen::Anchored("Background", canvas, PrefabLayout::Part(uiPart, "background"));
    screen->m_uiShelf = MinigameScreen::Anchored("Shelf", canvas, PrefabLayout::Part(uiPart, "shelf"));

    // The board buttons, in a grid on the shelf; the rainbow board's is the star group.
    const json trophies = PrefabLayout::Load(TROPHIES).value("trophies", json::array());
    const json& grid = PrefabLayout::Part(uiPart, "buttons");
    const Vector2 origin = PrefabLayout::Vec(grid, "origin", {});
    const Vector2 spacing = PrefabLayout::Vec(grid, "spacing", {150, 170});
    const Vector2 buttonSize = PrefabLayout::Vec(grid, "size", {120, 140});
    // At least one column, because i is divided by this count below and a zero from the layout
    // would be a division by zero.
    const int columns = std::max(1, static_cast<int>(PrefabLayout::Number(grid, "columns", 3)));
    GameObject* group = ui::CreateUiObject("PopItButtons", &canvas);
    GameObject* starGroup = ui::CreateUiObject("PopItStarButtons", &canvas);
    screen->m_popitsButtonGroups = {group, starGroup};
    int i = 0;
    for (PopItObject* board : manager->m_allPopItObjects) {
        const int type = static_cast<int>(board->popObjectType);
        // Cells fill left to right, then downwards as y falls. With 3 columns and spacing 150 x
        // 170, i = 4 is column 1, row 1: origin + (150, -170). The star board is counted too, so
        // its button takes a cell of the same grid.
        json part = {{"position", {origin.x + static_cast<float>(i % columns) * spacing.x,
                                   origin.y - static_cast<float>(i / columns) * spacing.y}},
                     {"size", {buttonSize.x, buttonSize.y}}};
        for (const json& trophy : trophies) {
            // There is no early exit, so the last matching trophy with a look wins. The default -1
            // can't match, as board types were clamped to 0 or more.
            if (trophy.value("type", -1) != type || !trophy.contains("look")) continue;
            // A copy, so the trophy list stays whole for the next board. Erasing a key that isn't
            // there does nothing; the button's size comes from the grid.
            json look = trophy["look"];
            look.erase("size");
            look.erase("pivot");
            look.erase("outline");
            if (look.contains("label")) look["label"]["size"] = 22;
            part["look"] = look;
        }
        GameObject* parent = board->popObjectType == PopItObject::STAR_POP_IT ? starGroup : group;
        // Relies on the root name given in BuildBoard: the prefix is 6 characters, so PopIt_Cat
        // gives Cat. A new prefix needs a new number here.
        const std::string name = board->GetGameObject().Name().substr(6);  // after "PopIt_"
        GameObject* buttonObject = PrefabLayout::UiPart("PopItButton_" + name, parent->GetTransform(), part, true);
        auto* button = buttonObject->AddComponent<PopItUIButton>();
        button->m_popItObjectBinded = board;
        button->m_btnImage = buttonObject->GetComponent<ui::Image>();
        button->m_btnClick = buttonObject->AddComponent<ui::Button>();
        button->m_adLock = MinigameScreen::Anchored("AdLock", buttonObject->GetTransform(), PrefabLayout::Part(uiPart, "adLock"));
        button->m_starObject = MinigameScreen::Anchored("Star", buttonObject->GetTransform(), PrefabLayout::Part(uiPart, "star"));
        button->m_adLock->SetActive(false);
        button->m_starObject->SetActive(false);
        screen->m_popitsBtns.push_back(button);
        ++i;
    }

    GameObject* back = MinigameScreen::Anchored("BackButton", canvas, PrefabLayout::Part(uiPart, "back"), true);
    back->AddComponent<ui::Button>()->onClick += [] { PopItUIManager::BackButton(); };
    back->SetActive(false);
    screen->m_backToSelectionBtn = back;
    GameObject* exit = MinigameScreen::Anchored("ExitButton", canvas, PrefabLayout::Part(uiPart, "exit"), true);
    // The handler holds a Ref instead of a bare pointer, so a click that comes after the screen is
    // gone finds null and does nothing.
    engine::Ref<PopItUIManager> ref(screen);
    exit->AddComponent<ui::Button>()->onClick += [ref] {
        if (PopItUIManager* s = ref.Get()) s->ExitMinigame();
    };
    screen->m_exitGameBtn = exit;
    screen->m_coinsBar = MinigameScreen::AnchoredCoinsBar(canvas, PrefabLayout::Part(uiPart, "coinsBar"));
    // Created after the canvas's other children so that it lies over them; a child added later
    // would show above the wipe.
    GameObject* wipe = ui::CreateUiObject("TransitionWipe", &canvas);
    ui::RectOf(*wipe).Stretch();
    auto* wipeImage = wipe->AddComponent<ui::Image>();
    const json& transitionPart = PrefabLayout::Part(uiPart, "transition");
    engine::PlaceholderLook cover;
    cover.shape = engine::Shape::Rectangle;
    wipeImage->SetLook(PrefabLayout::Look(transitionPart, "look", cover));
    screen->m_miniSceneTransitionFX = wipeImage;
    screen->m_transitionFXCurve = AnimationCurvesPrefab::CurveFromKeys(transitionPart.value("curve", json::array()),
                                                                       std::string(LAYOUT) + " transition curve");
    // Without a clip in the layout PlayClip stays silent. The loop below copies the pointer, so it
    // must follow both this load and the making of the buttons.
    if (transitionPart.contains("clip")) screen->transitionClip = engine::AudioClip::Load(transitionPart.value("clip", ""));
    for (PopItUIButton* button : screen->m_popitsBtns) button->transitionClip = screen->transitionClip;
}
