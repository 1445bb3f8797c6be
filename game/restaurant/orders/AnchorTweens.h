// Tweens of a UI element's anchored position, bound to the element (they end quietly
// when it goes), for the restaurant's sliding cards and panels.
//
//   AnchorMoveX(card->RectTransform(), 240.0f, 0.5f).SetEase(engine::Ease::OutQuart);
#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

inline engine::Tween AnchorMoveX(engine::ui::RectTransform& rect, float x, float duration) {
    return engine::Tweens::Property(
        rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition().x; },
        [](engine::ui::RectTransform& r, float v) { r.SetAnchoredPosition({v, r.AnchoredPosition().y}); }, x, duration);
}

inline engine::Tween AnchorMoveY(engine::ui::RectTransform& rect, float y, float duration) {
    return engine::Tweens::Property(
        rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition().y; },
        [](engine::ui::RectTransform& r, float v) { r.SetAnchoredPosition({r.AnchoredPosition().x, v}); }, y, duration);
}
