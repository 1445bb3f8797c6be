/*
 * Moves a window with the pointer and resizes it when its button is clicked. Awake connects the
 * button to ExpandCollapse, which flips the state, calls the subclass hook and then measures the
 * children. A drag relies on OnBeginDrag having stored the offset that OnDrag adds.
 */
#include "sdk/console/performance/WrenDragableUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace Wrenfield::PerformanceMonitor {

void WrenDragableUI::Awake() {
    rectTransform = &engine::ui::RectOf(GetGameObject());
    // The button must be assigned by now, or no click is connected; the id check prevents a second
    // subscription.
    if (expandCollapseButton && clickSubscription == 0) {
        clickSubscription = expandCollapseButton->onClick += [this] { ExpandCollapse(); };
    }
    if (expandCollapseButtonText) expandCollapseButtonText->SetText(EXPAND_TEXT);
}

void WrenDragableUI::OnDestroy() {
    // The handler captures this, so it must be gone before the window is.
    if (expandCollapseButton && clickSubscription != 0) expandCollapseButton->onClick -= clickSubscription;
    clickSubscription = 0;
}

void WrenDragableUI::ExpandCollapse() {
    expanded = !expanded;
    if (expandCollapseButtonText) expandCollapseButtonText->SetText(expanded ? COLLAPSE_TEXT : EXPAND_TEXT);
    if (expanded) {
        OnExpand();
    } else {
        OnCollapse();
    }
    // Brings the layout up to date after the hook, so the sizes summed below are the new ones.
    // Children of 30 and 120 give a height of 200.
    engine::ui::Canvas::ForceUpdateCanvases();
    float height = 50.0f;
    for (engine::Transform* child : GetTransform().Children()) height += engine::ui::RectOf(child->GetGameObject()).Size().y;
    if (rectTransform) rectTransform->SetSizeWithCurrentAnchors(1, height);
}

void WrenDragableUI::OnBeginDrag(engine::ui::PointerEventData& e) {
    position = {e.position.x, e.position.y, 0.0f};
    const engine::Vector2 at = rectTransform ? rectTransform->AnchoredPosition() : engine::Vector2{};
    // A window at (100, 50) gripped at (130, 70) stores (-30, -20), so it does not jump to the
    // pointer.
    offset = {at.x - position.x, at.y - position.y, 0.0f};
}

void WrenDragableUI::OnDrag(engine::ui::PointerEventData& e) {
    if (rectTransform) rectTransform->SetAnchoredPosition({e.position.x + offset.x, e.position.y + offset.y});
}

}  // namespace Wrenfield::PerformanceMonitor
