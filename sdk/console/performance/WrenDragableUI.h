// WrenDragableUI: a window that follows the pointer while dragged and grows or shrinks
// with its expand/collapse button ("Expand" / "Collapse"). Subclasses fill OnExpand and
// OnCollapse; after either the window's height is the sum of its children's + 50.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Wrenfield::PerformanceMonitor {

class WrenDragableUI : public engine::Behaviour, public engine::ui::IDragHandler, public engine::ui::IBeginDragHandler {
public:
    static constexpr const char* EXPAND_TEXT = "Expand";
    static constexpr const char* COLLAPSE_TEXT = "Collapse";

    engine::Vector3 position, offset;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Button> expandCollapseButton;
    engine::Ref<engine::ui::Text> expandCollapseButtonText;
    engine::Ref<engine::ui::RectTransform> rootPanel;
    bool expanded = false;

    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    virtual void OnExpand() {}
    virtual void OnCollapse() {}

    void Awake() override;
    void OnDestroy() override;
    void ExpandCollapse();

private:
    engine::SubscriptionId clickSubscription = 0;
};

}  // namespace Wrenfield::PerformanceMonitor
