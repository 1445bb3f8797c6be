/*
 * Lists an order's ingredients and drinks one at a time in a bubble, then counts down and shrinks
 * it away. ShowIngredients picks a single row or a grid and sets the timer, Show resets the panels
 * and starts the StartAnimation coroutine, and SetPanel fills the next slot, tracked by listed_.
 * Update counts down only when the listing is over, no reopening is pending and showAlways is off.
 * The whole bubble is shown and hidden by scaling its own transform, so new scale changes first
 * kill the old ones where they could overlap.
 */
#include "game/restaurant/orders/OrderBubble.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/GraphicFade.h"

namespace {

// The layout places the panel's parent, so that is what gets sized and toggled. A panel without a
// parent rect serves as its own cell.
engine::ui::RectTransform& Cell(engine::ui::Image& panel) {
    engine::ui::RectTransform* parent = engine::ui::RectOf(panel.GetGameObject()).ParentRect();
    return parent != nullptr ? *parent : engine::ui::RectOf(panel.GetGameObject());
}

}  // namespace

void OrderBubble::Init() { orderObj = &GetGameObject(); }

float OrderBubble::LimitTime(float time) const { return std::max(minBubbleShowTime, time); }

void OrderBubble::SetTimerTime(float time) { timerTime = timeLeft = LimitTime(time); }

// Rescales the remaining time to the new total, keeping the share: 4 of 10 seconds becomes 8 of
// 20, if the minimum show time is no more than 20.
void OrderBubble::UpdateMaxTimerTime(float maxTime) {
    const float n = LimitTime(maxTime);
    if (timerTime > 0.0f) timeLeft = n * timeLeft / timerTime;
    timerTime = n;
}

bool OrderBubble::IsActiveListing() const {
    const engine::GameObject* object = orderObj != nullptr ? orderObj : &GetGameObject();
    return object->ActiveInHierarchy() && IsListingInProgress();
}

// The room is half the safe area, less the grid's padding and the bubble's own horizontal offset.
// A width of 1080 with no padding and an offset of 40 gives 500.
float OrderBubble::AvailableWidth() const {
    const float safe = safeArea != nullptr ? safeArea->GetRect().width : 1080.0f;
    const auto padding = layoutGrid != nullptr ? layoutGrid->GetPadding() : engine::ui::Padding{};
    return safe * 0.5f - padding.left - padding.right - engine::ui::RectOf(GetGameObject()).AnchoredPosition().x;
}

bool OrderBubble::FitsToRow(const std::vector<IngredientRef>& ingredients, float width) const {
    const auto padding = rowLayout != nullptr ? rowLayout->GetPadding() : engine::ui::Padding{};
    const float spacing = rowLayout != nullptr ? rowLayout->Spacing() : 0.0f;
    float rest = width - padding.left - padding.right;
    for (const IngredientRef& item : ingredients) {
        rest -= item->UiSpacingX() + itemScale * item->UiSprite().size.x + spacing;
    }
    // The loop subtracts a gap after each item, one more than the row has, so one is added back.
    // Two items of 145 with a gap of 10 in a width of 300 leave -10, then 0, and fit.
    return rest + spacing >= 0.0f;
}

// Reduces width as it counts, so a second call goes on in the space the first one left. With cells
// of 100, gaps of 10 and a width of 320, five items give 3 columns and leave width negative, so a
// following call for drinks adds none.
int OrderBubble::CalculateColumnsBasedOnItems(const std::vector<IngredientRef>& items, float& width) const {
    const float cell = layoutGrid != nullptr ? layoutGrid->CellSize().x : 0.0f;
    const float spacing = layoutGrid != nullptr ? layoutGrid->Spacing().x : 0.0f;
    int columns = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        width -= cell;
        if (width < 0.0f) break;
        width -= spacing;
        ++columns;
    }
    return columns;
}

void OrderBubble::StopListing() {
    if (showRoutine) StopCoroutine(showRoutine);
    showRoutine = {};
}

void OrderBubble::ShowIngredients(const Order& order) {
    float width = AvailableWidth();
    maxColumns = 0;
    std::vector<IngredientRef> ingredients = order.GetIngredients();
    IngredientList drinks = order.GetDrinks();
    isGrid = !FitsToRow(ingredients, width);
    if (isGrid) {
        maxColumns = CalculateColumnsBasedOnItems(ingredients, width);
        maxColumns += CalculateColumnsBasedOnItems(drinks, width);
    }
    engine::Tweens::Kill(GetTransform());
    const float hint = order.GetHintTime();
    timerTime = timeLeft = LimitTime(hint);
    // Tests the raw hint time, because LimitTime has already raised timerTime to the minimum. A
    // hint of zero or less keeps the bubble open until Hide.
    showAlways = hint <= 0.0f;
    StopListing();
    const float between = order.BetweenHintTime;
    if (GetGameObject().ActiveSelf()) {
        // Blocks the countdown in Update while an already open bubble shrinks before reopening.
        // Show clears it.
        isPreparingToListItems = true;
        engine::Tweens::Scale(GetTransform(), 0.0f, showAniationTime)
            .OnComplete([this, ingredients = std::move(ingredients), drinks = std::move(drinks), between]() mutable {
                Show(std::move(ingredients), std::move(drinks), between);
            });
    } else {
        Show(std::move(ingredients), std::move(drinks), between);
    }
}

void OrderBubble::Show(std::vector<IngredientRef> ingredients, IngredientList drinks, float betweenHints) {
    isPreparingToListItems = false;
    // Clears both panel sets, since the previous order may have used the other layout.
    for (auto* panels : {&ingredientPanelsGrid, &rowIngredientPanels}) {
        for (engine::ui::Image* panel : *panels) {
            panel->SetColor(engine::Color(1, 1, 1, 0));
            Cell(*panel).GetGameObject().SetActive(false);
        }
    }
    if (rowLayout != nullptr) rowLayout->GetGameObject().SetActive(!isGrid);
    if (layoutGrid != nullptr) layoutGrid->GetGameObject().SetActive(isGrid);
    // Scaled to zero before activation, so the bubble does not flash at full size.
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    GetGameObject().SetActive(true);
    engine::Tweens::Scale(GetTransform(), 1.0f, showAniationTime);
    listed_ = 0;
    showRoutine = {};
    showRoutine = StartCoroutine(StartAnimation(std::move(ingredients), std::move(drinks), betweenHints));
}

// The lists are taken by value so that they live in the coroutine across its waits; references
// could outlast what they point to.
engine::Routine OrderBubble::StartAnimation(std::vector<IngredientRef> ingredients, IngredientList drinks,
                                            float betweenHints) {
    for (const IngredientRef& item : ingredients) {
        SetPanel(item);
        co_await engine::WaitForSeconds(betweenHints);
    }
    for (const IngredientRef& drink : drinks) {
        SetPanel(drink);
        co_await engine::WaitForSeconds(betweenHints);
    }
    // Cleared before the event, because Update holds the countdown for as long as this handle is
    // set.
    showRoutine = {};
    OnListingComplete();
}

void OrderBubble::SetPanel(const IngredientRef& ingredient) {
    const auto& panels = Panels();
    if (listed_ >= static_cast<int>(panels.size()) || ingredient == nullptr) {
        // A null ingredient or a full panel list still uses up a position, so listed_ keeps pace
        // with the order.
        ++listed_;
        return;
    }
    engine::ui::Image* panel = panels[static_cast<std::size_t>(listed_)];
    engine::ui::RectTransform& cell = Cell(*panel);
    cell.GetGameObject().SetActive(true);
    engine::PlaceholderLook look = ingredient->UiSprite();
    const engine::Vector2 size = look.size * itemScale;
    // The rect carries the size from here on, so the look itself is reduced to a unit size.
    look.size = {1.0f, 1.0f};
    panel->SetLook(look);
    panel->SetColor(look.color.WithAlpha(0.0f));
    engine::ui::RectTransform& rect = engine::ui::RectOf(panel->GetGameObject());
    rect.SetSizeDelta(size * ingredient->UiScale());
    // The cell leaves out UiScale, so an enlarged image does not push its neighbours. Its width
    // matches what FitsToRow measured.
    cell.SetSizeDelta({size.x + ingredient->UiSpacingX(), size.y});
    FadeAlpha(*panel, 1.0f, 0.5f);
    panel->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(panel->GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBounce);
    ++listed_;
    if (isGrid && layoutGrid != nullptr) {
        // Lets the grid widen as items appear: with maxColumns of 3, the column count goes 1, 2, 3
        // and then stays at 3.
        layoutGrid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, std::min(maxColumns, listed_));
    }
}

void OrderBubble::Hide() {
    StopListing();
    isPreparingToListItems = false;
    engine::Tweens::Kill(GetTransform());
    // Deactivation waits for the shrink to finish, so the bubble is still active for
    // showAniationTime after this call.
    engine::Tweens::Scale(GetTransform(), 0.0f, showAniationTime).OnComplete([this] { GetGameObject().SetActive(false); });
}

void OrderBubble::Update() {
    if (timeLeft <= 0.0f || showRoutine || isPreparingToListItems || showAlways) return;
    timeLeft = std::max(0.0f, timeLeft - engine::Time::DeltaTime());
    if (timeLeft <= 0.0f) {
        engine::Tweens::Scale(GetTransform(), 0.0f, showAniationTime).OnComplete([this] { GetGameObject().SetActive(false); });
    }
}
