// FoodMenuController and FoodItem: the ingredient menu. One button per ingredient of the
// level (bottoms, bases, fills, tops, drinks, each in list order), sized to fit the row;
// a tap reports a flying copy of the icon, a drag ending farther than minDragDistance
// from where it began reports a drop.
//
//   menu->LoadFoodIngredients(*level);
//   menu->OnTapFood += [](engine::ui::RectTransform* icon, IngredientRef food) { ... };
//   menu->OnDropFood += [](IngredientRef food) { ... };
//
// A button is named "Ingredient_" + the ingredient's name while it shows one.
// Ingredients beyond the buttons are not offered; buttons left over hide.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "game/restaurant/EventBindings.h"
#include "game/restaurant/data/FoodLevelData.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class RectTransform;
class HorizontalLayoutGroup;
}  // namespace ui
}  // namespace engine

class FoodItem : public engine::Behaviour,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
public:
    engine::ui::Image* image = nullptr;
    engine::ui::Image* clickImage = nullptr;
    float minDragDistance = 30.0f;

    bool IsDragEnabled = true;
    IngredientRef ingredient;
    engine::Vector2 beginDragPos;
    engine::Event<IngredientRef> OnDropFood;
    engine::Event<> OnStartDragging;
    engine::Event<FoodItem*, IngredientRef> OnTapFood;

    engine::ui::Image* Image() const { return image; }
    engine::Vector2 Size() const;
    FoodIngredientType IngredientType() const { return ingredient ? ingredient->Type() : FoodIngredientType::Fill; }
    engine::Transform& FoodTransform() const { return GetTransform(); }

    void SetIngredient(const IngredientRef& food, float scale, float maxHeight);
    void ClearIcon();
    void EnableItemInput();
    void DisableItemInput();

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    bool dragging_ = false;
};

class FoodMenuController : public engine::Behaviour {
public:
    std::vector<FoodItem*> items;
    engine::ui::HorizontalLayoutGroup* layout = nullptr;
    float maxIconScale = 1.5f;

    engine::Event<IngredientRef> OnDropFood;
    engine::Event<engine::ui::RectTransform*, IngredientRef> OnTapFood;
    float ingredientIconScale = 1.0f;
    float maxHeight = 0.0f;
    std::vector<engine::ui::Image*> itemsPool;

    void LoadFoodIngredients(const FoodLevelData& level);
    void CalculateIconsScaleAndMaxHeight(const FoodLevelData& level);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeginDragFood();
    void OnDropItem(const IngredientRef& food);
    void OnTapItem(FoodItem* item, const IngredientRef& food);
    int FillItemsFromIndex(int index, const IngredientList& list);

    EventBindings bindings_;
};
