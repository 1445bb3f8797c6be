/*
 * Builds the coloring scene from its JSON layout: three cameras, the background, the selection and
 * drawing interfaces, the hint, and the controller that ties them together. RegisterColoringScene
 * files BuildColoring under the scene's name; the helpers above it create the pieces and store
 * pointers to them in the ColoringUIController. Layers decide which camera sees what: stamps go to
 * the draw camera alone, while the background and the overlay stay out of the saved picture. The
 * controller is filled in last, because it takes pointers to nearly everything built before it.
 */
#include "game/activities/coloring/ColoringScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/activities/coloring/ColoringController.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/activities/coloring/ColoringSave.h"
#include "game/activities/coloring/ColoringUI.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/ui/CollectableStarButton.h"
#include "game/framework/ui/HoldButton.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/loading/LastingServices.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using json = nlohmann::json;

// The name PrefabLayout::Load gets; every position, size and look that is read below through
// `Part` comes from this one layout.
constexpr const char* LAYOUT = "activities/coloring/Coloring";
constexpr int BACKGROUND_LAYER = 9;
constexpr int DEFAULT_LAYER = 0;
// The hint's hand and the sparkles: seen by the game camera, never captured with the picture.
constexpr int OVERLAY_LAYER = 10;

// Reads an HTML colour from the layout. The fallback stands in for a missing key only; text that
// is present but does not parse gives white.
engine::Color ColourOf(const json& part, const char* key, const char* fallback) {
    return engine::Color::FromHtml(part.value(key, fallback)).value_or(engine::Color::White());
}

const json& Part(const json& layout, const char* key) { return PrefabLayout::Part(layout, key); }

// A hidden child of `parent` from the layout part, or null when the part is empty.
GameObject* Icon(const std::string& name, engine::Transform& parent, const json& part) {
    // Callers store the null as it is, and DrawingSelectButton and PaletteButtonBase test their
    // icons before using them. An empty part is therefore a valid way to leave an icon out.
    if (part.empty()) return nullptr;
    GameObject* icon = MinigameScreen::Anchored(name, parent, part);
    icon->SetActive(false);
    return icon;
}

// Creates a particle system that stays idle until it is played, with its numbers from the layout
// part and defaults for the missing ones. The object sits on the overlay layer, which the save
// camera's mask leaves out.
engine::ParticleSystem* Sparkles(const char* name, engine::Transform* parent, const json& part) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(OVERLAY_LAYER);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    auto& main = particles->Main();
    main.loop = part.value("loop", true);
    main.duration = PrefabLayout::Number(part, "duration", 1.0f);
    main.startLifetime = {PrefabLayout::Number(part, "lifetimeMin", 0.3f), PrefabLayout::Number(part, "lifetimeMax", 0.6f)};
    main.startSpeed = PrefabLayout::Number(part, "speed", 1.0f);
    main.playOnAwake = false;
    // In world space the particles already emitted stay where they were born when the emitter
    // moves on, so a moving emitter leaves a trail.
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    particles->Emission().rateOverTime = PrefabLayout::Number(part, "rate", 20.0f);
    // A burst at time 0 is added on top of the steady rate. The count is cut to a whole number, so
    // 12.7 gives 12 particles.
    if (const float burst = PrefabLayout::Number(part, "burst", 0.0f); burst > 0.0f) {
        particles->Emission().bursts.push_back({0.0f, static_cast<int>(burst)});
    }
    particles->ParticleLook() = PrefabLayout::Look(part, "look");
    particles->SetSortingOrder(50);
    return particles;
}

// A prefab on the canvas at the part's anchor and position; null when the prefab is missing.
GameObject* AnchoredPrefab(const char* prefab, engine::Transform& canvas, const json& part) {
    if (!engine::Prefabs::Has(prefab)) return nullptr;
    GameObject* object = engine::Prefabs::Instantiate(prefab, &canvas);
    // Using one point for both anchors keeps the prefab's own size; without layout values it hangs
    // 60 below the middle of the canvas's top edge.
    const Vector2 anchor = PrefabLayout::Vec(part, "anchor", {0.5f, 1.0f});
    ui::RectOf(*object).SetAnchors(anchor, anchor);
    ui::RectOf(*object).SetAnchoredPosition(PrefabLayout::Vec(part, "position", {0.0f, -60.0f}));
    return object;
}

// Assembles one picture button but gives it no picture: index, looks, lock and price arrive later
// through DrawingSelectButton::SetData, which ColoringUIController::Init calls. The pointers set
// here are what SetData works on.
DrawingSelectButton* MakePictureButton(engine::Transform& content, const json& part) {
    GameObject* object = ui::CreateUiObject("PictureButton", &content);
    ui::RectOf(*object).SetSizeDelta(PrefabLayout::Vec(part, "size", {150, 120}));
    auto* frame = object->AddComponent<ui::Image>();
    frame->SetLook(PrefabLayout::Look(part, "frame"));
    frame->SetRaycastTarget(true);
    auto* select = object->AddComponent<DrawingSelectButton>();
    select->rect = &ui::RectOf(*object);
    select->frameImage = frame;
    GameObject* drawing = PrefabLayout::UiPart("Drawing", object->GetTransform(), Part(part, "drawing"));
    select->drawingImage = drawing->GetComponent<ui::Image>();
    // SetData puts the drawing's look on this image, so one is added when the layout part did not
    // bring it.
    if (select->drawingImage == nullptr) select->drawingImage = drawing->AddComponent<ui::Image>();
    select->adLockIcon = Icon("AdLock", object->GetTransform(), Part(part, "adLock"));
    select->adCoinsIcon = Icon("CoinsLock", object->GetTransform(), Part(part, "coinsLock"));
    if (select->adCoinsIcon) {
        // The price is a child of the coins icon and so appears and disappears with it; without
        // that icon there is no price text at all.
        GameObject* price = PrefabLayout::UiPart("Price", select->adCoinsIcon->GetTransform(), Part(part, "price"));
        select->price = price->GetComponent<ui::Text>();
    }
    select->starImage = Icon("StarMark", object->GetTransform(), Part(part, "star"));
    select->button = object->AddComponent<ui::Button>();
    return select;
}

// Creates a tool button together with its selection mark, which is handed back through `mark`. The
// mark is created first because later siblings are drawn over earlier ones.
ui::Button* ToolButton(const std::string& name, engine::Transform& parent, const json& part, const json& markPart,
                       GameObject*& mark) {
    // The mark stands behind its button, a little larger: a frame around the chosen tool.
    json placed = markPart;
    // The mark takes its place from the button's part and the rest from markPart, so one mark
    // description serves all three tools and moves along when a tool is moved in the layout.
    for (const char* key : {"anchor", "position"}) {
        if (part.contains(key)) placed[key] = part[key];
    }
    mark = MinigameScreen::Anchored(name + "Mark", parent, placed);
    mark->SetActive(false);
    return MinigameScreen::AnchoredButton(name, parent, part);
}

// Creates an empty palette panel and returns its rectangle through `holder`. Cell size, spacing
// and top padding are left to ColoringUIController::SetUpPalleteLayoutGroup, since they depend on
// the screen's proportions.
ui::GridLayoutGroup* PaletteGrid(const char* name, engine::Transform& parent, const json& part, ui::RectTransform*& holder) {
    GameObject* panel = MinigameScreen::Anchored(name, parent, part);
    holder = &ui::RectOf(*panel);
    auto* grid = panel->AddComponent<ui::GridLayoutGroup>();
    grid->SetChildAlignment(ui::TextAnchor::UpperCenter);
    return grid;
}

// Builds the picture selection: a clipped viewport, a content row that grows sideways, a scrollbar
// and two hold buttons. No picture buttons are made here; the screen gets a template function and
// creates them on demand in Init.
void BuildSelection(const json& part, engine::Transform& canvas, ColoringUIController& screen) {
    GameObject* selection = ui::CreateUiObject("SelectionUI", &canvas);
    ui::RectOf(*selection).Stretch();
    screen.selectionUI = selection;
    if (part.contains("title")) MinigameScreen::Anchored("SelectionTitle", selection->GetTransform(), Part(part, "title"));

    GameObject* viewport = MinigameScreen::Anchored("PicturesView", selection->GetTransform(), Part(part, "viewport"), true);
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* content = ui::CreateUiObject("PicturesContent", &viewport->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    const json& grid = Part(part, "grid");
    const Vector2 cell = PrefabLayout::Vec(grid, "cell", {150, 120});
    const Vector2 spacing = PrefabLayout::Vec(grid, "spacing", {20, 20});
    const int rows = static_cast<int>(PrefabLayout::Number(grid, "rows", 2));
    // Every row counts with one spacing: 2 rows of 120 with spacing 20 give 2 * (120 + 20) = 280.
    // The width of one cell is just a start, as the fitter below sets the width from the content.
    contentRect.SetSizeDelta({cell.x, static_cast<float>(rows) * (cell.y + spacing.y)});
    auto* layout = content->AddComponent<ui::GridLayoutGroup>();
    layout->SetCellSize(cell);
    layout->SetSpacing(spacing);
    // A fixed row count with a vertical start axis fills column by column: with 2 rows, pictures 0
    // and 1 share the first column and picture 2 opens the next. More pictures therefore widen the
    // content and never make it taller.
    layout->SetConstraint(ui::GridConstraint::FixedRowCount, rows);
    layout->SetStartAxis(ui::GridAxis::Vertical);
    layout->SetChildAlignment(ui::TextAnchor::MiddleCenter);
    auto* fitter = content->AddComponent<ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(ui::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<ui::ScrollRect>();
    scroll->SetViewport(&ui::RectOf(*viewport));
    scroll->SetContent(&contentRect);
    // Only vertical scrolling is settled here; Init switches horizontal scrolling on or off by the
    // number of pictures.
    scroll->SetVertical(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    screen.scrollView = scroll;
    screen.drawingsContent = &contentRect;
    screen.scrollbar = MinigameScreen::Anchored("PicturesScrollbar", selection->GetTransform(), Part(part, "scrollbar"));

    auto hold = [&](const char* name, const char* key) {
        GameObject* object = MinigameScreen::Anchored(name, selection->GetTransform(), Part(part, key), true);
        return object->AddComponent<HoldButton>();
    };
    screen.scrollBackButton = hold("ScrollBackButton", "back");
    screen.scrollForwardButton = hold("ScrollForwardButton", "forward");
    // The part is copied, and the lambda captures its own copy, because the template is called
    // after BuildColoring has returned and its local layout is gone.
    const json buttonPart = Part(part, "button");
    screen.pictureButtonTemplate = [buttonPart](engine::Transform& parent) { return MakePictureButton(parent, buttonPart); };
}

// Builds the drawing interface with one palette button per colour and effect, in list order. That
// order matters: the SetUpPalette methods pair entry i of the data with button i.
void BuildDrawingUI(const json& part, engine::Transform& canvas, ColoringUIController& screen, std::size_t colours,
                    std::size_t effects) {
    GameObject* drawing = ui::CreateUiObject("DrawingUI", &canvas);
    ui::RectOf(*drawing).Stretch();
    screen.drawingUI = drawing;
    engine::Transform& root = drawing->GetTransform();
    // This object marks a place and holds nothing: SetPaintingPosition reads its rectangle to
    // position the picture and size the camera's view.
    GameObject* place = MinigameScreen::Anchored("PicturePosition", root, Part(part, "picture"));
    screen.picturePosition = &ui::RectOf(*place);

    const json& mark = Part(part, "toolMark");
    screen.pencilButton = ToolButton("PencilButton", root, Part(part, "pencil"), mark, screen.pencilMark);
    screen.brushButton = ToolButton("BrushButton", root, Part(part, "brush"), mark, screen.brushMark);
    screen.bucketButton = ToolButton("BucketButton", root, Part(part, "bucket"), mark, screen.bucketMark);
    screen.colorsTabButton = MinigameScreen::AnchoredButton("ColorsTab", root, Part(part, "colorsTab"));
    screen.effectsTabButton = MinigameScreen::AnchoredButton("EffectsTab", root, Part(part, "effectsTab"));
    screen.adButton = MinigameScreen::AnchoredButton("PaletteAdButton", root, Part(part, "adButton"));
    screen.doneButton = MinigameScreen::AnchoredButton("DoneButton", root, Part(part, "done"));

    // Both palettes use the same layout part and so cover the same spot; SelectTab keeps just one
    // of them active.
    screen.colorGrid = PaletteGrid("PaletteColors", root, Part(part, "palette"), screen.colorParent);
    screen.effectsGrid = PaletteGrid("PaletteEffects", root, Part(part, "palette"), screen.effectsParent);
    const json& cellPart = Part(part, "paletteButton");
    const json& lockPart = Part(part, "paletteLock");
    // Adds the parts common to colour and effect buttons. PaletteButtonBase::OnEnable subscribes
    // to `btn` only if it is set by then, so this has to run before the component is enabled.
    auto button = [&](PaletteButtonBase& base) {
        base.btn = base.GetGameObject().AddComponent<ui::Button>();
        base.rectTransform = &ui::RectOf(base.GetGameObject());
        base.lockIcon = Icon("Lock", base.GetTransform(), lockPart);
    };
    for (std::size_t i = 0; i < colours; ++i) {
        const std::string name = "PaletteColor" + std::to_string(i);
        GameObject* object = PrefabLayout::UiPart(name, screen.colorParent->GetTransform(), cellPart, true);
        auto* colour = object->AddComponent<PaletteColor>();
        button(*colour);
        screen.paletteColors.push_back(colour);
    }
    for (std::size_t i = 0; i < effects; ++i) {
        const std::string name = "PaletteEffect" + std::to_string(i);
        GameObject* object = PrefabLayout::UiPart(name, screen.effectsParent->GetTransform(), cellPart, true);
        PrefabLayout::UiPart("Sparkle", object->GetTransform(), Part(part, "effectSparkle"));
        auto* effect = object->AddComponent<PaletteEffect>();
        button(*effect);
        screen.paletteEffects.push_back(effect);
    }
    // The mark starts out under the drawing root; MarkSelectedPaletteButton moves it into
    // whichever palette button is chosen.
    GameObject* markObject = PrefabLayout::UiPart("PaletteMark", root, Part(part, "paletteMark"));
    PrefabLayout::UiPart("Dot", markObject->GetTransform(), Part(part, "paletteMarkDot"));
    screen.paletteMark = &ui::RectOf(*markObject);
    // The drawing interface starts hidden, with the selection in front;
    // ColoringUIController::SetGameUIStatus shows it.
    drawing->SetActive(false);
}

}  // namespace

void RegisterColoringScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::Drawing), BuildColoring); }

// Builds the whole scene in dependency order. Prefabs are registered first, because AnchoredPrefab
// looks them up by name and returns null for one it cannot find.
void BuildColoring(engine::Scene&) {
    RegisterFrameworkPrefabs();
    AddLastingServices();
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);
    const auto drawings = ColoringDrawingsData::Load();
    const auto palette = ColoringPaletteData::Load();

    engine::Camera* camera = MinigameScreen::SceneCamera(Part(layout, "camera"), 6.0f);
    // Clearing the one bit lets the game camera see every layer but the one with the stamps, which
    // would otherwise show up as loose shapes over the picture.
    camera->SetCullingMask(~(1 << PictureDrawArea::SHAPES_LAYER));

    // The draw camera paints the stamps into the pressed region's texture and never clears it.
    GameObject* drawObject = GameObject::Create("DrawCamera");
    auto* drawCamera = drawObject->AddComponent<engine::Camera>();
    drawCamera->SetCullingMask(1 << PictureDrawArea::SHAPES_LAYER);
    drawCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
    // Cameras draw in order of depth, lowest first: the draw camera at -1 has put its stamps down
    // before the save camera at 1 takes its image.
    drawCamera->SetDepth(-1.0f);
    drawCamera->SetEnabled(false);

    GameObject* saveObject = GameObject::Create("SaveCamera");
    auto* saveCamera = saveObject->AddComponent<engine::Camera>();
    // The mask 1 << 0 admits the default layer alone, so the background on layer 9 and the overlay
    // on layer 10 are missing from the capture. Anything that should be saved has to be on the
    // default layer.
    saveCamera->SetCullingMask(1 << DEFAULT_LAYER);
    saveCamera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Pixels that no sprite covers come out white instead of showing the scene's gradient.
    saveCamera->SetBackgroundColor(engine::Color::White());
    saveCamera->SetDepth(1.0f);
    // The camera stays off between saves; ColoringSave turns it off again after each capture.
    saveCamera->SetEnabled(false);
    auto* saver = saveObject->AddComponent<ColoringSave>();
    saver->cam = saveCamera;

    // The gradient behind everything, with its stripes while a picture is chosen.
    const json& backgroundPart = Part(layout, "background");
    GameObject* backgroundObject = GameObject::Create("Background");
    backgroundObject->SetLayer(BACKGROUND_LAYER);
    backgroundObject->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    auto* backgroundSprite = backgroundObject->AddComponent<engine::SpriteRenderer>();
    backgroundSprite->SetSortingOrder(-100);
    auto* background = backgroundObject->AddComponent<ColoringBackground>();
    background->backgroundRenderer = backgroundSprite;
    background->gameCam = camera;
    GameObject* stripes = GameObject::Create("Stripes", &backgroundObject->GetTransform());
    stripes->SetLayer(BACKGROUND_LAYER);
    const int stripeCount = static_cast<int>(PrefabLayout::Number(backgroundPart, "stripes", 8));
    engine::PlaceholderLook stripeLook;
    stripeLook.color = engine::Color(1.0f, 1.0f, 1.0f, ColoringBackground::DEFAULT_BACKGROUND_STRIPES_OPACITY);
    // Sizes are shares of the background, which UpdateSize scales to the view. With 8 stripes each
    // slot is 1/8 wide and a stripe fills half of it, 0.0625. The max avoids a division by zero
    // when the layout asks for no stripes.
    stripeLook.size = {0.5f / static_cast<float>(std::max(1, stripeCount)), 1.0f};
    for (int i = 0; i < stripeCount; ++i) {
        GameObject* stripe = GameObject::Create("Stripe" + std::to_string(i), &stripes->GetTransform());
        stripe->SetLayer(BACKGROUND_LAYER);
        // Puts each stripe in the middle of its slot within -0.5 to 0.5: of 8 stripes the first
        // lies at -0.5 + 0.5 / 8 = -0.4375 and the last at 0.4375.
        stripe->GetTransform().SetLocalPosition({-0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(stripeCount), 0.0f, -0.01f});
        auto* sprite = stripe->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(stripeLook);
        // One above the gradient's -100, so the stripes lie over it and still behind sprites with
        // a higher order.
        sprite->SetSortingOrder(-99);
    }
    background->coloringTexture = stripes;

    GameObject* pictures = GameObject::Create("Pictures");

    // The interface.
    const json& uiPart = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("ColoringUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    auto* screen = canvasObject->AddComponent<ColoringUIController>();
    BuildSelection(Part(uiPart, "selection"), canvas, *screen);
    // The palette's own sizes set the number of buttons, so a colour or effect added to the data
    // gets its button without a change here.
    BuildDrawingUI(Part(uiPart, "drawing"), canvas, *screen, palette->drawingColors.size(), palette->drawingEffects.size());
    screen->homeButton = MinigameScreen::AnchoredButton("HomeButton", canvas, Part(uiPart, "home"));
    GameObject* bar = AnchoredPrefab("CoinsBar", canvas, Part(uiPart, "coinsBar"));
    // Without the prefab the pointer stays null; ColoringUIController tests coinsBar before each
    // use.
    CoinsBar* coinsBar = bar ? bar->GetComponent<CoinsBar>() : nullptr;
    screen->coinsBar = coinsBar;
    CollectableStarButton* star = nullptr;
    if (GameObject* starObject = AnchoredPrefab("CollectableStarButton", canvas, Part(uiPart, "star"))) {
        starObject->SetName("DrawingStar");
        star = starObject->GetComponent<CollectableStarButton>();
        // The star is hidden from the start and is handed to the controller below.
        starObject->SetActive(false);
    }

    // The picture hint's hand.
    GameObject* hintsObject = ui::CreateUiObject("HintManager", &canvas);
    auto* hints = hintsObject->AddComponent<HintManager>();
    PlaceHintHands(*hints, hintsObject->GetTransform(), canvasObject->GetComponent<ui::Canvas>(), 0, OVERLAY_LAYER);

    // The painting machinery.
    GameObject* controllerObject = GameObject::Create("ColoringController");
    auto* controller = controllerObject->AddComponent<ColoringController>();
    const json& colours = Part(layout, "background");
    controller->selectionTopColor = ColourOf(colours, "selectionTop", "#B3E5FC");
    controller->selectionBottomColor = ColourOf(colours, "selectionBottom", "#E1F5FE");
    controller->drawingTopColor = ColourOf(colours, "drawingTop", "#FFF9C4");
    controller->drawingBottomColor = ColourOf(colours, "drawingBottom", "#FFE0B2");
    controller->drawingsData = drawings;
    controller->drawingColorsData = palette;
    controller->gameCamera = camera;
    controller->drawCamera = drawCamera;
    controller->saver = saver;
    controller->uiController = screen;
    controller->background = background;
    controller->starButton = star;
    controller->coinsBar = coinsBar;
    controller->pictureParent = &pictures->GetTransform();
    // Converts the stamp's size from pixels to world units at 100 pixels per unit: 50 pixels would
    // make 0.5 units.
    const float stamp = static_cast<float>(ColoringController::DRAW_TEXTURE_SIZE) / 100.0f;
    controller->circleLook.shape = engine::Shape::Ellipse;
    controller->circleLook.size = {stamp, stamp};
    controller->rectangleLook.shape = engine::Shape::Rectangle;
    controller->rectangleLook.size = {stamp, stamp};
    // With the pivot in the middle of the left edge, the rectangle extends to the right of its
    // position, and scaling or turning it keeps that edge's middle in place.
    controller->rectangleLook.pivot = {0.0f, 0.5f};
    const json& particles = Part(layout, "particles");
    controller->drawParticles = Sparkles("DrawParticles", nullptr, Part(particles, "stroke"));
    GameObject* bucketParent = GameObject::Create("BucketParticles");
    // The bucket's systems share this parent, so moving it carries all of them along.
    controller->bucketParticlesParent = &bucketParent->GetTransform();
    const int bucketSystems = static_cast<int>(PrefabLayout::Number(Part(particles, "bucket"), "systems", 3));
    for (int i = 0; i < bucketSystems; ++i) {
        engine::ParticleSystem* system = Sparkles(("BucketParticles" + std::to_string(i)).c_str(),
                                                  &bucketParent->GetTransform(), Part(particles, "bucket"));
        // These systems begin inactive, unlike the stroke's system above, so they have to be
        // activated before they can play.
        system->GetGameObject().SetActive(false);
        controller->bucketParticles.push_back(system);
    }
}
