/*
 * Places the children in one row and then resizes the listed rects to the row's total. Both entry
 * points first refresh the cached child rects and then lay out, because UpdateLayout reads only
 * that cache. The total goes on to UpdateWidth, which writes only widths that differ.
 */
#include "game/toys/scenes/shelf/SimpleHorizontalLayout.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void SimpleHorizontalLayout::OnEnable() {
    UpdateChildElements();
    UpdateLayout();
}

void SimpleHorizontalLayout::Update() {
    UpdateChildElements();
    UpdateLayout();
}

void SimpleHorizontalLayout::UpdateChildElements() {
    engine::Transform& self = GetTransform();
    const int count = self.ChildCount();
    bool same = static_cast<int>(childElements.size()) == count;
    for (int i = 0; same && i < count; ++i) {
        engine::ui::RectTransform* cached = childElements[static_cast<std::size_t>(i)].Get();
        // Position in the list counts too, so reordering the children rebuilds the cache even
        // though their number is unchanged.
        same = cached != nullptr && &cached->GetTransform() == self.GetChild(i);
    }
    if (same) return;
    childElements.clear();
    for (int i = 0; i < count; ++i) {
        engine::Transform* child = self.GetChild(i);
        childElements.emplace_back(child ? child->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr);
    }
}

void SimpleHorizontalLayout::UpdateLayout() {
    float x = leftPadding;
    for (const auto& entry : childElements) {
        engine::ui::RectTransform* rect = entry.Get();
        if (rect == nullptr || !rect->GetGameObject().ActiveSelf()) continue;
        const float width = rect->Size().x;
        if (!std::isfinite(width)) continue;
        // The rect transform owns the local position: the anchored x moves it there.
        const float localX = rect->GetTransform().LocalPosition().x;
        if (localX != x) {
            const engine::Vector2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x + (x - localX), at.y});
        }
        x += spacing + width;
    }
    // The loop adds a spacing after the last child as well, so one is taken off. With paddings 12,
    // spacing 8 and widths 50 and 30, x runs 12, 70, 108 and the total is 112.
    float width = std::fabs(x - spacing + rightPadding);
    // The negated test also catches NaN, which fails every comparison.
    if (!(width <= std::numeric_limits<float>::max())) width = std::numeric_limits<float>::max();
    UpdateWidth(width);
}

void SimpleHorizontalLayout::UpdateWidth(float width) {
    for (const auto& entry : updateWidth) {
        engine::ui::RectTransform* rect = entry.Get();
        if (rect != nullptr && rect->Size().x != width) rect->SetSizeWithCurrentAnchors(0, width);
    }
}

}  // namespace UI
