/*
 * Turns a level's ingredient lists into a row of buttons and their gestures into two events.
 * LoadFoodIngredients first works out a common scale and height limit, then fills the buttons and
 * hides the rest. Each FoodItem decides whether a gesture was a tap or a drop, and the menu,
 * subscribed while enabled, passes it on. The layout group is off during a drag and comes back on
 * when the gesture ends.
 */
#include "game/restaurant/plate/FoodMenuController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

// --- the button ---------------------------------------------------------------------------

engine::Vector2 FoodItem::Size() const {
    return image != nullptr ? engine::ui::RectOf(image->GetGameObject()).SizeDelta() : engine::Vector2{};
}

void FoodItem::SetIngredient(const IngredientRef& food, float scale, float maxHeightPx) {
    ingredient = food;
    // A null food is still stored, but the icon, size and name stay as they were.
    if (food == nullptr || image == nullptr) return;
    engine::PlaceholderLook look = food->UiSprite();
    engine::Vector2 size = look.size * scale;
    if (size.y > maxHeightPx && maxHeightPx > 0.0f && size.y > 0.0f) {
        size = {size.x * maxHeightPx / size.y, maxHeightPx};
    }
    image->SetLook(look);
    image->GetGameObject().SetActive(true);
    engine::ui::RectOf(image->GetGameObject()).SetSizeDelta(size);
    engine::ui::RectOf(GetGameObject()).SetSizeDelta(size);
    GetGameObject().SetName("Ingredient_" + food->Name());
}

void FoodItem::ClearIcon() {
    // Only the picture is hidden; the ingredient stays set.
    if (image != nullptr) image->GetGameObject().SetActive(false);
}

void FoodItem::EnableItemInput() {
    if (image != nullptr) image->SetRaycastTarget(true);
    if (clickImage != nullptr) clickImage->SetRaycastTarget(true);
}

void FoodItem::DisableItemInput() {
    if (image != nullptr) image->SetRaycastTarget(false);
    if (clickImage != nullptr) clickImage->SetRaycastTarget(false);
}

void FoodItem::OnPointerClick(engine::ui::PointerEventData&) {
    // A click during a drag is ignored because OnEndDrag reports a short drag as a tap itself.
    if (dragging_) return;
    OnTapFood(this, ingredient);
}

void FoodItem::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (!IsDragEnabled) return;
    dragging_ = true;
    beginDragPos = e.position;
    // The dragged icon follows the pointer, so it stops catching raycasts and lets what lies under
    // it receive them.
    DisableItemInput();
    OnStartDragging();
}

void FoodItem::OnDrag(engine::ui::PointerEventData& e) {
    if (!IsDragEnabled || !dragging_) return;
    GetTransform().SetPosition({e.position.x, e.position.y, GetTransform().Position().z});
}

void FoodItem::OnEndDrag(engine::ui::PointerEventData& e) {
    if (!IsDragEnabled || !dragging_) return;
    dragging_ = false;
    EnableItemInput();
    // Only the straight distance from start to end counts, not the path. With a limit of 30, a
    // move of (18, 24) is exactly 30 and still a tap.
    const engine::Vector2 moved = e.position - beginDragPos;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > minDragDistance) {
        OnDropFood(ingredient);
    } else {
        OnTapFood(this, ingredient);
    }
}

// --- the menu -----------------------------------------------------------------------------

void FoodMenuController::OnEnable() {
    // The bindings are released in OnDisable, so enabling the menu again does not report a gesture
    // twice. Entries in items must not be null.
    for (FoodItem* item : items) {
        bindings_.Bind(item, item->OnDropFood, this, [this](IngredientRef food) { OnDropItem(food); });
        bindings_.Bind(item, item->OnTapFood, this, [this](FoodItem* tapped, IngredientRef food) { OnTapItem(tapped, food); });
        bindings_.Bind(item, item->OnStartDragging, this, [this] { OnBeginDragFood(); });
    }
}

void FoodMenuController::OnDisable() { bindings_.UnbindAll(); }

// Sets the scale and height limit that FillItemsFromIndex reads, so it must run before filling.
void FoodMenuController::CalculateIconsScaleAndMaxHeight(const FoodLevelData& level) {
    float a = 0.0f;
    float b = 0.0f;
    for (const IngredientList* list : {&level.AvailableBottoms(), &level.AvailableFills(), &level.AvailableTops(),
                                       &level.AvailableDrinks(), &level.AvailableBases()}) {
        for (const IngredientRef& food : *list) {
            const engine::Vector2 size = food->UiSprite().size;
            // Widths add up because the icons stand side by side, while only the tallest height
            // matters.
            a += size.x;
            b = std::max(b, size.y);
        }
    }
    const engine::Rect rect = layout != nullptr ? engine::ui::RectOf(layout->GetGameObject()).GetRect()
                                                : engine::ui::RectOf(GetGameObject()).GetRect();
    const float w = rect.width;
    const float h = rect.height;
    // The result is never below 1. For a rect of 600 by 100 with a total width of 400 and a
    // tallest icon of 100, it is |1.5 - 1| * 0.5 + 1 = 1.25. An empty level gives 1, which also
    // avoids dividing by zero.
    const float fit = a > 0.0f && b > 0.0f ? std::fabs(w / a - h / b) * 0.5f + 1.0f : 1.0f;
    ingredientIconScale = std::min(fit, maxIconScale);
    maxHeight = h;
}

// Returns the next free button, so calls can be chained list after list. Once the buttons run out
// it returns their count, and later calls add nothing.
int FoodMenuController::FillItemsFromIndex(int index, const IngredientList& list) {
    for (const IngredientRef& food : list) {
        if (index >= static_cast<int>(items.size())) return index;
        FoodItem* item = items[static_cast<std::size_t>(index)];
        item->GetGameObject().SetActive(true);
        item->SetIngredient(food, ingredientIconScale, maxHeight);
        ++index;
    }
    return index;
}

void FoodMenuController::LoadFoodIngredients(const FoodLevelData& level) {
    CalculateIconsScaleAndMaxHeight(level);
    int index = 0;
    index = FillItemsFromIndex(index, level.AvailableBottoms());
    index = FillItemsFromIndex(index, level.AvailableBases());
    index = FillItemsFromIndex(index, level.AvailableFills());
    index = FillItemsFromIndex(index, level.AvailableTops());
    index = FillItemsFromIndex(index, level.AvailableDrinks());
    // Buttons from an earlier, longer level may still be active, so everything past the last
    // filled one is hidden.
    for (std::size_t i = static_cast<std::size_t>(index); i < items.size(); ++i) items[i]->GetGameObject().SetActive(false);
}

void FoodMenuController::OnBeginDragFood() {
    // An active layout group could pull the button back to its place in the row while it is being
    // dragged.
    if (layout != nullptr) layout->SetEnabled(false);
}

void FoodMenuController::OnDropItem(const IngredientRef& food) {
    // Listeners run while the layout is still off, so the button has not yet been put back in the
    // row.
    OnDropFood(food);
    if (layout != nullptr) layout->SetEnabled(true);
}

void FoodMenuController::OnTapItem(FoodItem* item, const IngredientRef& food) {
    // A short drag also ends here as a tap, after OnBeginDragFood turned the layout off, so it is
    // turned on before any early return.
    if (layout != nullptr) layout->SetEnabled(true);
    if (item == nullptr || food == nullptr) return;
    engine::ui::Image* copy = nullptr;
    for (engine::ui::Image* pooled : itemsPool) {
        // An inactive icon counts as free. Whoever receives the icon has to deactivate it when
        // done, or each tap adds another to the pool.
        if (!pooled->GetGameObject().ActiveSelf()) {
            copy = pooled;
            break;
        }
    }
    if (copy == nullptr) {
        engine::GameObject* object = engine::ui::CreateUiObject("FlyingIngredient", &GetTransform());
        copy = object->AddComponent<engine::ui::Image>();
        // The flying icon must not block taps on the buttons below it.
        copy->SetRaycastTarget(false);
        itemsPool.push_back(copy);
    }
    engine::PlaceholderLook look = food->UiSprite();
    copy->SetLook(look);
    engine::ui::RectOf(copy->GetGameObject()).SetSizeDelta(item->Size());
    // A reused icon may still carry the scale its last flight left.
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->GetGameObject().SetActive(true);
    copy->GetTransform().SetPosition(item->FoodTransform().Position());
    // Sent last, so listeners get an icon that is already visible, sized and placed over the
    // button.
    OnTapFood(&engine::ui::RectOf(copy->GetGameObject()), food);
}
