/*
 * Builds the postcard mask scene out of a JSON layout: the room with its lamp, the scrolling
 * creature grid, the stage for the chosen creature, the item panels and a second camera that
 * renders the picture to be saved. RegisterMasksScene gives BuildMasks to the scene manager, and
 * BuildMasks creates the objects and joins them by pointers held in the controller, the selection,
 * the screen manager and the data holders. One picture layer number runs through it all: worn
 * masks and stickers are put on it, and the save camera draws nothing else. Order counts, since
 * BuildScreen fills holders made before it and creates the screen manager that the last step
 * subscribes to.
 */
#include "game/activities/postcards/MasksScene.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/activities/postcards/MaskAnimalSelection.h"
#include "game/activities/postcards/MasksUI.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/activities/postcards/PostcardStickers.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/badges/BadgeViews.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec;
using PrefabLayout::Vec3;

// The first path holds positions, sizes and looks; the other two hold the item lists, which go to
// their own loaders and never pass through the layout helpers.
constexpr const char* LAYOUT = "activities/postcards/Masks";
constexpr const char* MASKS = "activities/postcards/MasksData";
constexpr const char* STICKERS = "activities/postcards/StickersData";

engine::PlaceholderLook LookOf(const json& part, const char* key) { return PrefabLayout::Look(part, key); }

// The order argument is only a fallback: an "order" entry in the layout part wins, so changing the
// number at a call has no effect on a part that sets its own. A null parent puts the sprite at the
// top of the scene, as the room pieces do.
engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent, const json& part, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(Vec3(part, "position"));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(LookOf(part, "look"));
    sprite->SetSortingOrder(static_cast<int>(Number(part, "order", static_cast<float>(order))));
    return sprite;
}

// A touch source with a box collider the router finds.
TouchableEvent* TouchBox(GameObject& go, Vector2 size) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    auto* touch = go.AddComponent<TouchableEvent>();
    // The Collideable is the link from collider to touch handler. Without it the box would still
    // be there, but nothing on the object would name the TouchableEvent to call.
    go.AddComponent<Collideable>()->touchable = touch;
    return touch;
}

// A creature figure: the skeleton, the mask it wears (on the picture layer) and the anchors.
MaskAnimal* Figure(GameObject& go, const json& figure, int pictureLayer) {
    // Serves both the grid cells and the copy on the stage, so the two have the same parts.
    // Position, scale and creature kind are not set here; the caller places the object, and Type
    // stays None until someone assigns it.
    auto* animal = go.AddComponent<MaskAnimal>();
    animal->skeletonAnimation = MinigameScreen::CreatureSkeleton(go, 1.0f);
    // The skeleton may sit on another object than go, so the renderer is looked up where the
    // skeleton is. If none is found, the draw order is simply left alone.
    if (auto* renderer = animal->skeletonAnimation->GetGameObject().GetComponent<engine::Renderer>()) {
        renderer->SetSortingOrder(static_cast<int>(Number(figure, "order", 1.0f)));
    }
    // Both masks and the eye follower hang under this anchor, so moving it carries them together.
    // The default lifts it 1.75 above the figure's origin and slightly forward in z.
    GameObject* anchor = GameObject::Create("MaskAnchor", &go.GetTransform());
    anchor->GetTransform().SetLocalPosition(Vec3(figure, "maskAnchor", {0.0f, 1.75f, -0.05f}));
    animal->maskParent = &anchor->GetTransform();
    GameObject* existing = GameObject::Create("GridMask", &anchor->GetTransform());
    animal->existingMask = existing->AddComponent<engine::SpriteRenderer>();
    existing->SetActive(false);
    GameObject* worn = GameObject::Create("Mask", &anchor->GetTransform());
    // Only the worn mask moves to the picture layer; the skeleton and the grid mask do not. That
    // is what keeps the creature itself out of the saved picture.
    worn->SetLayer(pictureLayer);
    animal->spriteRenderer = worn->AddComponent<engine::SpriteRenderer>();
    // With the default orders the mask at 2 lies over the skeleton at 1 and under the cell border
    // at 3. A layout that raises the figure's order to 2 or more upsets this.
    animal->spriteRenderer->SetSortingOrder(2);
    worn->SetActive(false);
    GameObject* eyes = GameObject::Create("EyeFollower", &anchor->GetTransform());
    animal->eyeFollower = &eyes->GetTransform();
    return animal;
}

// Creates the columns and cells under ScrollParent, then links the columns into a ring, lists the
// cells in creature order and adds the touch strip and arrows. No creature is chosen here: the
// cells stay empty of a kind until the selection fills them.
void BuildGrid(MaskAnimalSelectionController& selection, const json& grid, int pictureLayer) {
    GameObject* backdrop = GameObject::Create("GridBackdrop");
    backdrop->GetTransform().SetLocalPosition(Vec3(grid, "position", {0.0f, 2.0f, 0.0f}));
    Sprite("GridPanel", &backdrop->GetTransform(), Part(grid, "panel"), -5);
    selection.backgroundObject = &backdrop->GetTransform();
    GameObject* scroll = GameObject::Create("ScrollParent", &backdrop->GetTransform());  // x 0: the snap rule's start
    selection.scrollParent = &scroll->GetTransform();
    // A missing list leaves the vector empty, and an entry that cannot be parsed is skipped, so
    // positions in the vector may differ from those in the layout. The two animation lists below
    // treat entries that are not strings the same way.
    for (const json& look : grid.value("backgrounds", json::array())) {
        if (auto parsed = engine::PlaceholderLook::FromJson(look)) selection.selectionBackgrounds.push_back(*parsed);
    }
    for (const json& name : grid.value("idleAnimations", json::array())) {
        if (name.is_string()) selection.animalIdleAnimations.push_back(name.get<std::string>());
    }
    for (const json& name : grid.value("reactionAnimations", json::array())) {
        if (name.is_string()) selection.animalReactionAnimations.push_back(name.get<std::string>());
    }
    // The panel is 11.6892 wide, exactly four columns of 2.9223, so the fifth is the least that
    // leaves one column outside to move round the ring. The minimum also protects the loop below
    // that indexes columns 0 to 3 without a check.
    const int columnCount = std::max(5, static_cast<int>(Number(grid, "columns", 6)));
    const float rowHeight = Number(grid, "rowHeight", 2.9f);
    const Vector2 cellSize = Vec(grid, "cellSize", {2.7f, 2.7f});
    const json& figurePart = Part(grid, "figure");
    const float figureScale = Number(figurePart, "scale", 0.75f);
    // Columns are placed by their centres, so the first stands half a width inside the left bound:
    // -5.8446 + 1.46115 = -4.38345. Column 3 then lands at 4.38345, flush with the right bound,
    // and column 4 at 7.30575, just outside it.
    const float firstX = MaskAnimalSelectionController::PanelLeftBound + ScrollColumn::HALF_WIDTH;
    std::vector<std::vector<MaskSelectionAnimal*>> byColumn;
    for (int c = 0; c < columnCount; ++c) {
        GameObject* columnObject = GameObject::Create("Column" + std::to_string(c), &scroll->GetTransform());
        columnObject->GetTransform().SetLocalPosition({firstX + MaskAnimalSelectionController::COLUMN_WIDTH * static_cast<float>(c), 0.0f, 0.0f});
        auto* column = columnObject->AddComponent<ScrollColumn>();
        column->controller = &selection;
        column->columnID = c;
        for (int r = 0; r < MaskAnimalSelectionController::ROW_COUNT; ++r) {
            GameObject* cellObject = GameObject::Create("AnimalCell", &columnObject->GetTransform());
            // Row 0 is the top one. With the default height of 2.9 the rows lie at 2.9, 0 and
            // -2.9, which keeps the middle row on the column's origin.
            cellObject->GetTransform().SetLocalPosition({0.0f, rowHeight * static_cast<float>(1 - r), 0.0f});
            auto* cell = cellObject->AddComponent<MaskSelectionAnimal>();
            cell->selectionController = &selection;
            cell->background = cellObject->AddComponent<engine::SpriteRenderer>();
            engine::PlaceholderLook background = LookOf(grid, "cellLook");
            // The size in the look is replaced, so that background, border and collider all take
            // the one cellSize and the touchable area matches the visible frame.
            background.size = cellSize;
            cell->background->SetLook(background);
            cell->background->SetSortingOrder(-2);
            engine::SpriteRenderer* border = Sprite("Border", &cellObject->GetTransform(), Part(grid, "border"), 3);
            // Sprite has already applied the layout's look, so it is read back, resized and set
            // again to keep its other properties.
            engine::PlaceholderLook frame = border->Look();
            frame.size = cellSize;
            border->SetLook(frame);
            cell->frontBorder = border;
            cell->boxCollider = cellObject->AddComponent<engine::BoxCollider2D>();
            cell->boxCollider->SetSize(cellSize);
            cell->boxCollider->SetIsTrigger(true);
            cellObject->AddComponent<Collideable>()->touchable = cell;
            GameObject* figure = GameObject::Create("Figure", &cellObject->GetTransform());
            figure->GetTransform().SetLocalPosition(Vec3(figurePart, "position", {0.0f, -1.1f, -0.1f}));
            figure->GetTransform().SetLocalScale({figureScale, figureScale, figureScale});
            cell->animal = Figure(*figure, figurePart, pictureLayer);
            // Cells are pushed top to bottom, so the index in this vector is the row; ScrollColumn
            // relies on that order.
            column->selectionAnimals.push_back(cell);
        }
        byColumn.push_back(column->selectionAnimals);
        selection.columns.push_back(column);
    }
    for (int c = 0; c < columnCount; ++c) {
        // The remainder closes the ring. With six columns, the next of 5 is 6 % 6 = 0, and the
        // previous of 0 is (0 + 6 - 1) % 6 = 5; adding columnCount first keeps the left operand
        // from going negative at column 0.
        selection.columns[static_cast<std::size_t>(c)]->next = selection.columns[static_cast<std::size_t>((c + 1) % columnCount)];
        selection.columns[static_cast<std::size_t>(c)]->previous =
            selection.columns[static_cast<std::size_t>((c + columnCount - 1) % columnCount)];
    }
    // Row by row over the first four columns, then the further columns top to bottom.
    for (int r = 0; r < MaskAnimalSelectionController::ROW_COUNT; ++r) {
        // A cell's place in this list is the index of the creature it first shows: row 1 of column
        // 2 gets 1 * 4 + 2 = 6. This has to agree with ScrollColumn::AnimalIndex, so a change to
        // either rule needs the same change in the other.
        for (int c = 0; c < 4; ++c) selection.selectionAnimals.push_back(byColumn[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    }
    // The first four columns have used 0 to 11, so column 4 takes 12, 13 and 14 from top to
    // bottom, and column 5 goes on from 15.
    for (int c = 4; c < columnCount; ++c) {
        for (MaskSelectionAnimal* cell : byColumn[static_cast<std::size_t>(c)]) selection.selectionAnimals.push_back(cell);
    }
    int index = 0;
    // Names are given only now because their numbers follow the creature order, not the order of
    // creation: the cell below AnimalCell0 is AnimalCell4, not AnimalCell1.
    for (MaskSelectionAnimal* cell : selection.selectionAnimals) cell->GetGameObject().SetName("AnimalCell" + std::to_string(index++));

    GameObject* area = GameObject::Create("ScrollArea", &backdrop->GetTransform());
    // The strip overlaps the cells, which lie at z 0 under the same backdrop; the 0.5 keeps the
    // two at different depths.
    area->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    auto* areaBox = area->AddComponent<engine::BoxCollider2D>();
    // As wide as the four visible columns, 11.6892, and three rows high, 8.7 with the default row
    // height, so a drag can begin anywhere on the grid.
    areaBox->SetSize({MaskAnimalSelectionController::PanelRightBound * 2.0f, rowHeight * 3.0f});
    areaBox->SetIsTrigger(true);
    selection.scrollArea = area->AddComponent<ScrollArea>();
    selection.scrollArea->controller = &selection;
    area->AddComponent<Collideable>()->touchable = selection.scrollArea;

    const json& arrows = Part(grid, "arrows");
    const Vector2 arrowSize = Vec(arrows, "size", {0.9f, 1.6f});
    for (const char* side : {"left", "right"}) {
        const json& part = Part(arrows, side);
        // The arrows are children of the backdrop and not of ScrollParent, so they stay put when
        // the columns move. Their default order of 6 puts them above the cell borders.
        engine::SpriteRenderer* sprite = Sprite(std::string(side) == "left" ? "LeftArrow" : "RightArrow", &backdrop->GetTransform(), part, 6);
        TouchableEvent* touch = TouchBox(sprite->GetGameObject(), arrowSize);
        (std::string(side) == "left" ? selection.leftButton : selection.rightButton) = touch;
    }
}

// Builds one list cell for either panel. A touchable cell becomes a StickerButton with a
// Collideable, reached through the input router; otherwise it is a MaskButton driven by an
// ordinary UI button. The shared fields are then filled through the common base,
// PostcardItemButton.
GameObject* ItemCell(const std::string& name, engine::Transform& content, const json& panel, bool touchable) {
    const json& cellPart = Part(panel, "cell");
    GameObject* cell = ui::CreateUiObject(name, &content);
    auto* image = cell->AddComponent<ui::Image>();
    image->SetLook(LookOf(cellPart, "look"));
    image->SetRaycastTarget(true);
    GameObject* picture = ui::CreateUiObject("Picture", &cell->GetTransform());
    // The picture ignores raycasts so that a touch on it lands on the cell's own image, the object
    // that carries the button or the Collideable.
    picture->AddComponent<ui::Image>()->SetRaycastTarget(false);
    GameObject* adLock = MinigameScreen::Anchored("AdLock", cell->GetTransform(), Part(panel, "adLock"));
    GameObject* coinLock = MinigameScreen::Anchored("CoinLock", cell->GetTransform(), Part(panel, "coinLock"));
    // The price is a child of the coin lock, so hiding the lock hides the price with it.
    GameObject* price = PrefabLayout::UiPart("Price", coinLock->GetTransform(), Part(panel, "price"));
    PostcardItemButton* item = nullptr;
    if (touchable) {
        auto* button = cell->AddComponent<StickerButton>();
        cell->AddComponent<Collideable>()->touchable = button;
        item = button;
    } else {
        auto* button = cell->AddComponent<MaskButton>();
        button->button = cell->AddComponent<ui::Button>();
        item = button;
    }
    item->img = picture->GetComponent<ui::Image>();
    item->imgRect = &ui::RectOf(*picture);
    item->adLock = adLock;
    item->coinLock = coinLock;
    item->txtCoins = price->GetComponent<ui::Text>();
    item->notification = BadgeViews::AddBadge(*cell);
    return cell;
}

// A bottom panel with a horizontal recycling list of item cells; hidden until its step.
ui::RecyclingListView* ItemPanel(const std::string& name, engine::Transform& canvas, const json& panel, bool stickers,
                                 ui::RectTransform*& panelRect) {
    // The panel's rectangle goes back through panelRect while the list is the return value,
    // because the caller needs both: the list for the data holder, the rectangle for the screen
    // manager.
    GameObject* root = MinigameScreen::Anchored(name, canvas, panel, true);
    panelRect = &ui::RectOf(*root);
    GameObject* view = PrefabLayout::UiPart("Viewport", root->GetTransform(), Part(panel, "viewport"));
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetMovementType(ui::MovementType::Clamped);
    scroll->SetViewport(&ui::RectOf(*view));
    GameObject* content = ui::CreateUiObject("Content", &view->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    // Anchored to the viewport's left edge over its full height, with the pivot on the left, the
    // content grows to the right when its width is set and its first cell stays at the start.
    contentRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    contentRect.SetPivot({0.0f, 0.5f});
    scroll->SetContent(&contentRect);
    auto* list = view->AddComponent<ui::RecyclingListView>();
    const Vector2 cellSize = Vec(Part(panel, "cell"), "size", {120.0f, 120.0f});
    list->horizontal = true;
    list->spacing = Number(panel, "spacing", 16.0f);
    const float viewWidth = Vec(Part(panel, "viewport"), "size", {520.0f, 150.0f}).x;
    // Enough cells to fill the view plus two spare for the ones partly scrolled in or out. With
    // the defaults, 520 / (120 + 16) is about 3.8, rounded up to 4, which gives 6. The count
    // follows the view's width, not the number of items.
    list->minimumCellCount = static_cast<int>(std::ceil(viewWidth / (cellSize.x + list->spacing))) + 2;
    // The panel part is captured by copy. The list may ask for cells after BuildMasks has
    // returned, when the layout it came from no longer exists, so a reference capture would
    // dangle.
    list->createCell = [panel, stickers, cellSize](engine::Transform& parent) {
        GameObject* cell = ItemCell(stickers ? "StickerButton" : "MaskButton", parent, panel, stickers);
        ui::RectOf(*cell).SetSizeDelta(cellSize);
        return cell;
    };
    root->SetActive(false);
    return list;
}

// Creates the canvas and everything on it, and hands each piece to whoever drives it: the lists to
// the two data holders, the panels and buttons to the screen manager, and the home and flip
// buttons to the controller as well.
void BuildScreen(PostcardController& controller, MaskDataHolder& masks, StickerDataHolder& stickers, const json& layout) {
    const json& part = Part(layout, "ui");
    GameObject* canvasObject = ui::CreateUiObject("MasksUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    auto* caster = canvasObject->AddComponent<ui::GraphicRaycaster>();
    // The router hands UI touches to the sticker buttons (their Collideables) and keeps them
    // off the world objects under the panels.
    GameObject* routerObject = GameObject::Find("InputManager");
    // If there is no InputManager the screen is still built, but its canvas is not registered with
    // a router and the sticker cells get no touches by that way.
    if (auto* router = routerObject ? routerObject->GetComponent<InputManager>() : nullptr) {
        router->uiRaycasters.push_back(std::make_shared<UiRaycasterSeam>(caster));
    }
    engine::Transform& canvas = canvasObject->GetTransform();

    auto* screen = GameObject::Create("MasksUIManager")->AddComponent<MasksUIManager>();
    controller.masksUIManager = screen;
    screen->homeButton = MinigameScreen::AnchoredButton("HomeButton", canvas, Part(part, "home"));
    screen->backButton = MinigameScreen::AnchoredButton("BackButton", canvas, Part(part, "back"));
    screen->doneButton = MinigameScreen::AnchoredButton("DoneButton", canvas, Part(part, "done"));
    // Back and done start hidden, leaving home as the only one of the three shown at the first
    // step, the creature grid.
    screen->backButton->GetGameObject().SetActive(false);
    screen->doneButton->GetGameObject().SetActive(false);
    controller.homeButton = screen->homeButton;

    // ItemPanel writes maskPanelTransform through its reference parameter, so the next line may
    // use it only after this call. The sticker panel below has the same order.
    masks.recyclableScroll = ItemPanel("MaskPanel", canvas, Part(part, "maskPanel"), false, screen->maskPanelTransform);
    screen->maskScroll = &screen->maskPanelTransform->GetGameObject();
    stickers.recyclableScroll = ItemPanel("StickerPanel", canvas, Part(part, "stickerPanel"), true, screen->stickerPanelTransform);
    screen->stickerScroll = &screen->stickerPanelTransform->GetGameObject();
    screen->stickerFlipButton =
        MinigameScreen::AnchoredButton("FlipButton", screen->stickerPanelTransform->GetTransform(), Part(part, "flip"));
    controller.stickerFlipButton = screen->stickerFlipButton;

    screen->coinsBar = MinigameScreen::AnchoredCoinsBar(canvas, Part(part, "coinsBar"));
    if (screen->coinsBar) screen->coinsBar->GetGameObject().SetActive(false);
    GameObject* block = ui::CreateUiObject("PopupInputBlock", &canvas);
    ui::RectOf(*block).Stretch();
    auto* blockImage = block->AddComponent<ui::Image>();
    blockImage->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The block covers the whole canvas but starts inactive and ignoring raycasts; both have to be
    // switched on before it can hold touches back.
    blockImage->SetRaycastTarget(false);
    block->SetActive(false);
    screen->popupInputBlock = blockImage;
    // The popup is optional: with no such prefab registered, watchAdGetCoinsPopup is not assigned
    // here. When there is one, it is created hidden under the canvas.
    if (GameObject* popup = engine::Prefabs::Has("WatchAdPopup") ? engine::Prefabs::Instantiate("WatchAdPopup", &canvas) : nullptr) {
        popup->SetActive(false);
        screen->watchAdGetCoinsPopup = popup->GetComponent<WatchAdPopup>();
    }
}

}  // namespace

// Only stores the build function under the scene's name; no object is created until the scene is
// loaded.
void RegisterMasksScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::Masks), BuildMasks); }

void BuildMasks(engine::Scene&) {
    // Has to run before BuildScreen, which asks the prefab registry for the ad popup.
    RegisterFrameworkPrefabs();
    AddLastingServices();
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);
    const int pictureLayer = static_cast<int>(Number(layout, "pictureLayer", 8.0f));
    engine::Camera* camera = MinigameScreen::SceneCamera(Part(layout, "camera"), 10.4f);

    GameObject* controllerObject = GameObject::Create("PostcardController");
    auto* clothes = controllerObject->AddComponent<ClothSkinsManager>();
    auto* controller = controllerObject->AddComponent<PostcardController>();
    controller->clothController = clothes;
    controller->gameCam = camera;

    const json& room = Part(layout, "room");
    // The fallback orders stack the room from back to front: backdrop -20, decorations -15, lamp
    // glow -13, lamp -12. The grid panel follows at -5, and the dark overlay at 20 covers all of
    // these.
    Sprite("Backdrop", nullptr, Part(room, "backdrop"), -20);
    for (const json& decoration : room.value("decorations", json::array())) {
        engine::SpriteRenderer* sprite = Sprite(decoration.value("name", std::string("Decoration")), nullptr, decoration, -15);
        // Only the decorations go into backgroundElements; the backdrop and the lamp are left out,
        // so whatever the controller does to that list does not touch them.
        controller->backgroundElements.push_back(&sprite->GetGameObject());
    }

    const json& lampPart = Part(room, "lamp");
    engine::SpriteRenderer* lampSprite = Sprite("Lamp", nullptr, lampPart, -12);
    auto* lamp = lampSprite->GetGameObject().AddComponent<Lamp>();
    lamp->touchableEvent = TouchBox(lampSprite->GetGameObject(), Vec(lampPart, "touchSize", {1.2f, 2.0f}));
    for (const json& glow : lampPart.value("glow", json::array())) {
        // The glow pieces are children of the lamp and move with it, while the dark overlay below
        // has no parent and keeps its own place in the scene.
        lamp->glow.push_back(&Sprite("LampGlow", &lampSprite->GetTransform(), glow, -13)->GetGameObject());
    }
    lamp->darkOverlay = &Sprite("DarkOverlay", nullptr, Part(room, "darkOverlay"), 20)->GetGameObject();

    auto* selection = GameObject::Create("MaskAnimalSelectionController")->AddComponent<MaskAnimalSelectionController>();
    selection->mainController = controller;
    controller->animalSelectionController = selection;
    const json& grid = Part(layout, "grid");
    BuildGrid(*selection, grid, pictureLayer);
    const json& stage = Part(layout, "stage");
    selection->selectedCharEndPoint = Vec3(stage, "position", {0.0f, -2.4f, -1.0f});
    selection->charEndScale = Number(stage, "scale", 1.6f);
    // The fallback is the field's present value, so a layout without these keys keeps the defaults
    // from the class, such as "jump" and "idle0".
    selection->animalJumpAnim = stage.value("jump", selection->animalJumpAnim);
    selection->animalIdleAnim = stage.value("idle", selection->animalIdleAnim);
    selection->animalNeutralAnim = stage.value("neutral", selection->animalNeutralAnim);
    selection->animalEndAnim = stage.value("end", selection->animalEndAnim);
    const json figurePart = Part(grid, "figure");
    // The source figure is ignored: the copy is a fresh figure at the top of the scene, without
    // the cell's position, scale or kind. The code that asks for it must set those. The layout
    // part is captured by value because the function is called long after this build ends.
    selection->cloneFigure = [figurePart, pictureLayer](const MaskAnimal&) {
        GameObject* go = GameObject::Create("SelectedAnimal");
        return Figure(*go, figurePart, pictureLayer);
    };

    GameObject* holder = GameObject::Create("StickersHolder");
    controller->stickersHolder = &holder->GetTransform();
    controller->stickerStampTemplate = [pictureLayer](engine::Transform& parent) {
        GameObject* go = GameObject::Create("Sticker", &parent);
        // Puts the sticker on the layer the save camera draws; left on the default layer it would
        // show on screen but be missing from the picture.
        go->SetLayer(pictureLayer);
        auto* stamp = go->AddComponent<PostcardStamp>();
        go->AddComponent<Collideable>()->touchable = stamp;
        return stamp;
    };

    const json& savePart = Part(layout, "save");
    GameObject* saveObject = GameObject::Create("SaveCamera");
    auto* saveCamera = saveObject->AddComponent<engine::Camera>();
    auto* save = saveObject->AddComponent<PostcardSave>();
    save->imageWidth = static_cast<int>(Number(savePart, "imageWidth", 256.0f));
    save->imageHeight = static_cast<int>(Number(savePart, "imageHeight", 256.0f));
    // The texture takes its size from the two fields just set, so the size PostcardSave holds and
    // the real one agree; changing the fields later does not resize the texture.
    save->postcardRT = std::make_shared<engine::RenderTexture>(save->imageWidth, save->imageHeight, 0);
    saveCamera->SetTargetTexture(save->postcardRT);
    saveCamera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // A fully transparent background keeps the area around the mask and stickers clear in the
    // texture.
    saveCamera->SetBackgroundColor(engine::Color::Clear());
    // The culling mask is a set of bits, one for each layer, so the layer number must be shifted:
    // layer 8 gives 256. The number has to stay within the bits of an int.
    saveCamera->SetCullingMask(1 << pictureLayer);
    saveCamera->SetOrthographicSize(Number(savePart, "orthographicSize", 1.2f));
    saveCamera->SetDepth(-5.0f);
    // Switched off so that it does not render along with the main camera; PostcardSave holds it
    // for when a picture is wanted.
    saveCamera->SetEnabled(false);
    save->cam = saveCamera;
    controller->save = save;

    auto* masks = controllerObject->AddComponent<MaskDataHolder>();
    // Reads the same layout entry, with the same fallback of 120, as the cellSize in ItemPanel.
    // Both must stay alike, or the holder would reckon with a width the cells do not have.
    masks->cellWidth = Vec(Part(Part(Part(layout, "ui"), "maskPanel"), "cell"), "size", {120.0f, 120.0f}).x;
    masks->data = PostcardItems::LoadMasks(MASKS);
    masks->controller = controller;
    controller->maskDataHolder = masks;
    auto* stickers = controllerObject->AddComponent<StickerDataHolder>();
    stickers->cellWidth = Vec(Part(Part(Part(layout, "ui"), "stickerPanel"), "cell"), "size", {120.0f, 120.0f}).x;
    stickers->data = PostcardItems::LoadStickers(STICKERS);
    stickers->controller = controller;
    controller->stickerDataHolder = stickers;
    // Comes after both holders exist, because it stores their lists in them, and before the
    // subscription below, which needs masksUIManager.
    BuildScreen(*controller, *masks, *stickers, layout);
    // The save camera frames the chosen creature's mask.
    engine::Ref<PostcardSave> saver(save);
    engine::Ref<MaskAnimalSelectionController> picker(selection);
    // The frame is looked up each time the sticker panel comes in, since no creature has been
    // chosen while the scene is built and a later choice makes a new copy with its own anchor. The
    // references are tested first in case either object is gone, and with no copy on the stage the
    // frame stays as it was.
    controller->masksUIManager->OnStickerPanelAnimateIn += [saver, picker] {
        if (saver && picker && picker->SelectedAnimalClone) saver->frame = picker->SelectedAnimalClone->maskParent;
    };
    engine::Log::Info("Masks scene: " + std::to_string(masks->data->masks.size()) + " masks, " +
                      std::to_string(stickers->data->stickers.size()) + " stickers");
}
