// OrderBubble: the speech bubble that lists an order's icons one by one, in a row when
// they fit and in a grid otherwise, then stays for its display time and closes by itself
// (never, when the order's hint time is 0).
//
//   bubble->ShowIngredients(order);     // shrinks a shown bubble first, then lists
//   bubble->OnListingComplete += [] { ... };
//   if (bubble->IsActiveListing()) ...
//
// Icons past the bubble's last panel are not shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/restaurant/data/Order.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class GridLayoutGroup;
class HorizontalLayoutGroup;
}  // namespace ui
}  // namespace engine

class OrderBubble : public engine::Behaviour {
public:
    std::vector<engine::ui::Image*> ingredientPanelsGrid;
    std::vector<engine::ui::Image*> rowIngredientPanels;
    float itemScale = 1.0f;
    engine::ui::GridLayoutGroup* layoutGrid = nullptr;
    engine::ui::HorizontalLayoutGroup* rowLayout = nullptr;
    engine::ui::RectTransform* safeArea = nullptr;
    float showAniationTime = 0.25f;
    float minBubbleShowTime = 2.0f;

    engine::Event<> OnListingComplete;
    float timeLeft = 0.0f;
    float timerTime = 0.0f;
    engine::RoutineHandle showRoutine;
    int maxColumns = 0;
    bool isGrid = false;
    bool isPreparingToListItems = false;
    bool showAlways = false;
    engine::GameObject* orderObj = nullptr;

    void Init();
    void ShowIngredients(const Order& order);
    void Hide();
    bool IsActiveListing() const;
    bool IsListingInProgress() const { return static_cast<bool>(showRoutine) || isPreparingToListItems; }
    const std::vector<engine::ui::Image*>& Panels() const { return isGrid ? ingredientPanelsGrid : rowIngredientPanels; }
    void SetTimerTime(float time);
    void UpdateMaxTimerTime(float maxTime);
    float LimitTime(float time) const;
    // Icons listed so far in this listing.
    int ListedCount() const { return listed_; }

    void Update() override;

private:
    void Show(std::vector<IngredientRef> ingredients, IngredientList drinks, float betweenHints);
    engine::Routine StartAnimation(std::vector<IngredientRef> ingredients, IngredientList drinks, float betweenHints);
    void SetPanel(const IngredientRef& ingredient);
    bool FitsToRow(const std::vector<IngredientRef>& ingredients, float width) const;
    int CalculateColumnsBasedOnItems(const std::vector<IngredientRef>& items, float& width) const;
    float AvailableWidth() const;
    void StopListing();

    int listed_ = 0;
};
