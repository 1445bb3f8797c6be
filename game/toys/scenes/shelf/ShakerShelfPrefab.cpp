/*
 * Assembles the shaker shelf from its layout asset. A zooming body carries the sprite panels and a
 * world-space canvas, and in the canvas a masked viewport holds an endless vertical list. The
 * lines are not built here: the shelf receives a factory that makes one whenever it needs it. The
 * shelf starts zoomed out, with its raycaster disabled and its zoom-out button hidden.
 */
#include "game/toys/scenes/shelf/ShakerShelfPrefab.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/scenes/shelf/ShakerLineDisplay.h"
#include "game/toys/scenes/shelf/SimpleHorizontalLayout.h"
#include "game/toys/scenes/shelf/ToyShakerDisplay.h"

namespace ui = engine::ui;

namespace {

// `size` is a size delta, added to the span between the anchors. With anchors from x = 0 to x = 1
// a width of 0 therefore means the parent's full width, and with equal anchors it is the plain
// size.
ui::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 at = {}) {
    ui::RectTransform& rect = ui::RectOf(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// `name` is both the key in the layout and the name of the new object.
Toys::ShakerDisplayZoomController::SortedPanel Panel(engine::Transform& body, const char* name, const nlohmann::json& layout) {
    const nlohmann::json& part = PrefabLayout::Part(layout, name);
    Toys::ShakerDisplayZoomController::SortedPanel panel;
    engine::GameObject* object = PrefabLayout::SpritePart(name, body, part);
    panel.renderer = object->GetComponent<engine::SpriteRenderer>();
    panel.zoomedOutLayerName = part.value("zoomedOutLayer", std::string("Default"));
    panel.zoomedInLayerName = part.value("zoomedInLayer", std::string("Default"));
    panel.order = PrefabLayout::Vec(part, "order", {0.0f, 0.0f});
    // Only x, the first of the two orders, is applied here; the panel carries both values on for
    // the zoom controller.
    if (panel.renderer != nullptr) panel.renderer->SetSortingOrder(static_cast<int>(panel.order.x));
    return panel;
}

// One line: a tappable strip the width of the list, its plank, and the scaler holding the
// row of slots; each slot holds the image that shows a shaker.
UI::ShakerLineDisplay* BuildLine(engine::Transform& content, const nlohmann::json& line, float width) {
    using Shelf = Toys::ToyShakerDisplay;
    engine::GameObject* object = ui::CreateUiObject("ShakerLine", &content);
    ui::RectTransform& rect = ui::RectOf(*object);
    rect.SetSizeDelta({width, Shelf::CELL_SIZE});
    auto* strip = object->AddComponent<ui::Image>();
    strip->SetLook(PrefabLayout::Look(line, "strip"));
    auto* button = object->AddComponent<ui::Button>();
    auto* display = object->AddComponent<UI::ShakerLineDisplay>();
    display->rectTransform = &rect;
    // The click handler checks the Ref, so it does nothing once the line has been destroyed.
    engine::Ref<UI::ShakerLineDisplay> self(display);
    button->onClick += [self] {
        if (self) self->OpenRunnerSelection();
    };

    const float plankHeight = PrefabLayout::Number(line, "plankHeight", 14.0f);
    engine::GameObject* plank = ui::CreateUiObject("Plank", &object->GetTransform());
    Place(*plank, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {width, plankHeight});
    auto* plankImage = plank->AddComponent<ui::Image>();
    plankImage->SetLook(PrefabLayout::Look(line, "plank"));
    // Plank and shaker pictures take no raycasts, which leaves the strip as the line's touch
    // target.
    plankImage->SetRaycastTarget(false);

    // The scaler is anchored to the line's bottom and raised by the plank's height. With its pivot
    // at the bottom too, a change of height moves only the top edge, and the shakers stay standing
    // on the plank.
    engine::GameObject* scaler = ui::CreateUiObject("Scaler", &object->GetTransform());
    // Pivot at the left: the row's local x counts from the line's left edge.
    display->scalerTransform = &Place(*scaler, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, Shelf::CELL_SIZE},
                                      {0.0f, plankHeight});
    auto* row = scaler->AddComponent<UI::SimpleHorizontalLayout>();
    row->spacing = PrefabLayout::Number(line, "spacing", 14.0f);
    row->leftPadding = PrefabLayout::Number(line, "leftPadding", 20.0f);
    row->rightPadding = PrefabLayout::Number(line, "rightPadding", 20.0f);
    row->updateWidth.emplace_back(&ui::RectOf(*plank));

    // With the fallback numbers five slots of 80, four gaps of 14 and two paddings of 20 come to
    // 496, which fits the 540 of the default line width.
    const int slots = static_cast<int>(PrefabLayout::Number(line, "slots", 5.0f));
    const float slotWidth = PrefabLayout::Number(line, "slotWidth", 80.0f);
    const engine::Vector2 inset = PrefabLayout::Vec(line, "slotInset", {4.0f, 12.0f});
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* slot = ui::CreateUiObject("Slot" + std::to_string(i), &scaler->GetTransform());
        // Anchored from the scaler's bottom to its top with no extra height, so a slot follows the
        // scaler's height while its width stays fixed.
        Place(*slot, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {slotWidth, 0.0f});
        engine::GameObject* picture = ui::CreateUiObject("Shaker", &slot->GetTransform());
        ui::RectTransform& pictureRect = ui::RectOf(*picture);
        pictureRect.Stretch();
        // The inset is taken off on both sides: in a slot 80 wide and 140 high, the fallback of
        // (4, 12) leaves a picture of 72 by 116.
        pictureRect.SetOffsetMin(inset);
        pictureRect.SetOffsetMax({-inset.x, -inset.y});
        auto* image = picture->AddComponent<ui::Image>();
        image->SetRaycastTarget(false);
        // Pushed from left to right, since the shelf fills the slots in this order.
        display->shakerImages.push_back(image);
    }
    return display;
}

}  // namespace

// Mostly the component's current value is the fallback, so a key absent from the layout keeps the
// default set in the class. The shared toy parts are built first, then the shelf's own.
void BuildShakerShelf(engine::GameObject& root, Toys::ToyShakerDisplay& shelf, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, shelf, layout);
    shelf.notZoomedScrollSpeed = PrefabLayout::Number(layout, "notZoomedScrollSpeed", shelf.notZoomedScrollSpeed);
    shelf.initialNumberOfCells = static_cast<int>(PrefabLayout::Number(layout, "initialNumberOfCells",
                                                                       static_cast<float>(shelf.initialNumberOfCells)));
    shelf.shakerDisplayData = Data::ShakerDisplayData::Load(layout.value("shakerDisplayData",
                                                                         std::string(Data::ShakerDisplayData::ASSET_PATH)));

    // The body is what zooms: its origin is the middle of the shelf.
    engine::GameObject* body = engine::GameObject::Create("ShelfBody", &root.GetTransform());
    body->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "bodyPosition", {0.0f, 2.4f, 0.0f}));
    auto* zoom = body->AddComponent<Toys::ShakerDisplayZoomController>();
    // The controller sits on the body, so everything that should zoom has to be created under it.
    shelf.zoomController = zoom;
    const nlohmann::json& zoomPart = PrefabLayout::Part(layout, "zoom");
    zoom->zoomInAmount = PrefabLayout::Number(zoomPart, "zoomInAmount", zoom->zoomInAmount);
    zoom->zoomedOutSortingLayerName = zoomPart.value("zoomedOutSortingLayerName", std::string("Default"));
    zoom->zoomedInSortingLayerName = zoomPart.value("zoomedInSortingLayerName", std::string("Default"));
    zoom->zoomedOutSortingOrder = static_cast<int>(PrefabLayout::Number(zoomPart, "zoomedOutSortingOrder", 1.0f));
    zoom->zoomedInSortingOrder = static_cast<int>(PrefabLayout::Number(zoomPart, "zoomedInSortingOrder", 101.0f));
    zoom->backPanel = Panel(body->GetTransform(), "backPanel", layout);

    // The canvas, in canvas units scaled down to the room.
    const nlohmann::json& canvasPart = PrefabLayout::Part(layout, "canvas");
    const engine::Vector2 canvasSize = PrefabLayout::Vec(canvasPart, "size", {560.0f, 820.0f});
    // Canvas units become room units through the scale: the fallback 560 by 820 at 0.0045 covers
    // 2.52 by 3.69 in the room.
    const float unit = PrefabLayout::Number(canvasPart, "worldPerUnit", 0.0045f);
    engine::GameObject* canvasObject = ui::CreateUiObject("ShakerShelfCanvas", &body->GetTransform());
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->SetRenderMode(ui::RenderMode::WorldSpace);
    // Matches the zoomed-out state in which the shelf starts.
    canvas->SetSortingOrder(zoom->zoomedOutSortingOrder);
    ui::RectOf(*canvasObject).SetSizeDelta(canvasSize);
    canvasObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    canvasObject->GetTransform().SetLocalScale({unit, unit, 1.0f});
    shelf.graphicRaycaster = canvasObject->AddComponent<ui::GraphicRaycaster>();
    // While this is off, the line buttons and the scroll get no pointer input from the canvas.
    shelf.graphicRaycaster->SetEnabled(false);
    zoom->canvas = canvas;

    const float inset = PrefabLayout::Number(canvasPart, "inset", 10.0f);
    engine::GameObject* viewport = ui::CreateUiObject("Viewport", &canvasObject->GetTransform());
    ui::RectTransform& viewRect = ui::RectOf(*viewport);
    viewRect.Stretch();
    viewRect.SetOffsetMin({inset, inset});
    viewRect.SetOffsetMax({-inset, -inset});
    // Clips lines that stick out past the viewport's inset edges.
    viewport->AddComponent<ui::RectMask2D>();
    engine::GameObject* content = ui::CreateUiObject("Content", &viewport->GetTransform());
    // Hangs from the viewport's top edge at full width. Its height starts at zero, as no lines
    // exist yet.
    shelf.contentHolder = &Place(*content, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    auto* scroll = viewport->AddComponent<ui::ScrollRect>();
    scroll->SetViewport(&viewRect);
    scroll->SetContent(shelf.contentHolder);
    scroll->SetHorizontal(false);
    // No elastic pull or clamping at the content's ends, which an endless list would otherwise run
    // into.
    scroll->SetMovementType(ui::MovementType::Unrestricted);
    shelf.uiInfiniteScroll = viewport->AddComponent<ui::RecyclingListView>();

    // Zero-sized marks at the middle of the viewport's top and bottom edges. They are siblings of
    // the content, so they stay put while the lines scroll.
    engine::GameObject* top = ui::CreateUiObject("TopMarker", &viewport->GetTransform());
    shelf.topRectTransform = &Place(*top, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::GameObject* bottom = ui::CreateUiObject("BottomMarker", &viewport->GetTransform());
    shelf.bottomRectTransform = &Place(*bottom, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});

    // Copied, not referenced: the factory below keeps it and runs after this call, when the
    // caller's layout may be gone.
    const nlohmann::json line = PrefabLayout::Part(layout, "line");
    const float lineWidth = canvasSize.x - 2.0f * inset;
    shelf.shakerLineHolder = [line, lineWidth](engine::Transform& parent) { return BuildLine(parent, line, lineWidth); };

    // A child of the canvas and not of the viewport, so the mask doesn't clip it and it doesn't
    // move with the list.
    engine::GameObject* close =
        PrefabLayout::UiPart("ShelfZoomOutButton", canvasObject->GetTransform(), PrefabLayout::Part(layout, "zoomOutButton"), true);
    engine::Ref<Toys::ToyShakerDisplay> self(&shelf);
    close->AddComponent<ui::Button>()->onClick += [self] {
        if (self) self->ZoomOut();
    };
    close->SetActive(false);
    shelf.zoomOutButton = close;

    zoom->innerShadow = Panel(body->GetTransform(), "innerShadow", layout);
    zoom->outsidePanel = Panel(body->GetTransform(), "outsidePanel", layout);
}

// Both names build the same shelf. The layout is loaded inside the builder, so it is requested
// when a shelf is made and not at registration.
void RegisterShakerShelfPrefabs() {
    for (const char* name : {"Toys/ShakerShelf", "Toys/ShakerDisplay"}) {
        engine::Prefabs::Register(name, [](engine::GameObject& root) {
            auto* shelf = root.AddComponent<Toys::ToyShakerDisplay>();
            BuildShakerShelf(root, *shelf, PrefabLayout::Load(SHAKER_SHELF_DATA));
        });
    }
}
