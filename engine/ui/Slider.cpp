/*
 * Implements two draggable controls that share the helpers for turning a pointer position into a
 * share of a track and a share into anchors. In both, the pointer path runs from FollowPointer
 * through the value setter to UpdatePositions, which places the parts by anchors alone. Set limits
 * the value, moves the parts and only then raises onValueChanged, so listeners see the parts in
 * place. It raises nothing when the value is unchanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Share (0..1) of the pointer along the track in `rect`, in the slider's direction.
bool PointerShare(const RectTransform& rect, const PointerEventData& e, SliderDirection direction, float& share) {
    Vector2 local;
    if (!rect.WorldToLocal({e.position.x, e.position.y, 0.0f}, local)) return false;
    const engine::Rect r = rect.GetRect();
    const bool horizontal = Horizontal(direction);
    const float length = horizontal ? r.width : r.height;
    if (!(length > 0.0f)) return false;
    // On a track 200 long starting at -100, a pointer at -50 gives 0.25, or 0.75 once reversed.
    // Pointers beyond the ends count as the ends.
    share = Mathf::Clamp01(((horizontal ? local.x - r.x : local.y - r.y)) / length);
    if (Reversed(direction)) share = 1.0f - share;
    return true;
}

// Anchors that span `from`..`to` of the track along the direction (full across it).
void SetSpan(RectTransform& rect, SliderDirection direction, float from, float to) {
    // Reversing mirrors the span and swaps its ends so that from stays the lower anchor: 0..0.3
    // becomes 0.7..1.
    if (Reversed(direction)) {
        const float f = 1.0f - to;
        to = 1.0f - from;
        from = f;
    }
    if (Horizontal(direction)) rect.SetAnchors({from, 0.0f}, {to, 1.0f});
    else rect.SetAnchors({0.0f, from}, {1.0f, to});
}

}  // namespace

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    min_ = min;
    max_ = max;
    wholeNumbers_ = wholeNumbers;
    // The current value is passed through Set again to fit the new range, and listeners hear of it
    // if it changes.
    Set(value_, true);
}

float Slider::Clamp(float value) const {
    // Ordering the limits first lets a range run backwards, with min_ above max_.
    float v = Mathf::Clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == value_) {
        // Even with the same value the parts may have to move, since SetRange can change the range
        // around it.
        UpdatePositions();
        return;
    }
    value_ = v;
    UpdatePositions();
    if (notify) onValueChanged(value_);
}

float Slider::NormalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }

// Also works for a backward range: from 10 to 0, a share of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(value)); }

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdatePositions();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdatePositions();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdatePositions();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdatePositions();
}

void Slider::UpdatePositions() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) SetSpan(*fill, direction_, 0.0f, n);
    // Both ends of the handle's span are equal, so the anchors meet in one point along the track
    // and add no length to the handle.
    if (RectTransform* handle = handle_.Get()) SetSpan(*handle, direction_, n, n);
}

// The track is the parent of the handle, or else of the fill, because their anchors are shares of
// that parent. Without either, the slider's own rectangle serves.
RectTransform* Slider::ClickRect() const {
    for (RectTransform* part : {handle_.Get(), fill_.Get()}) {
        if (part && part->ParentRect()) return part->ParentRect();
    }
    return &RectOf(GetGameObject());
}

void Slider::FollowPointer(const PointerEventData& e) {
    float share = 0.0f;
    if (RectTransform* rect = ClickRect(); rect && PointerShare(*rect, e, direction_, share)) SetNormalizedValue(share);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class records the press for the tint; the value then jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

// Without the threshold the handle follows from the smallest movement.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdatePositions();
}

void Scrollbar::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdatePositions();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdatePositions();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdatePositions();
}

void Scrollbar::Set(float value, bool notify) {
    float v = Mathf::Clamp01(value);
    // Snaps to evenly spaced stops including both ends. With 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5. One step or fewer leaves the value continuous, which also avoids dividing by zero.
    if (steps_ > 1) v = std::round(v * (steps_ - 1)) / static_cast<float>(steps_ - 1);
    if (v == value_) {
        UpdatePositions();
        return;
    }
    value_ = v;
    UpdatePositions();
    if (notify) onValueChanged(value_);
}

void Scrollbar::UpdatePositions() {
    RectTransform* handle = handle_.Get();
    if (!handle) return;
    // The value runs over the track left free by the handle, so the handle never passes the end:
    // value 0.5 with size 0.2 covers 0.4..0.6.
    const float start = value_ * (1.0f - size_);
    SetSpan(*handle, direction_, start, start + size_);
}

void Scrollbar::FollowPointer(const PointerEventData& e) {
    RectTransform* handle = handle_.Get();
    RectTransform* track = handle && handle->ParentRect() ? handle->ParentRect() : &RectOf(GetGameObject());
    float share = 0.0f;
    if (!PointerShare(*track, e, direction_, share)) return;
    // The handle's centre follows the pointer.
    const float room = 1.0f - size_;
    // Inverts UpdatePositions for the handle's middle: with size 0.2, a share of 0.3 gives (0.3 -
    // 0.1) / 0.8 = 0.25. A handle that fills the track has no room to move, so the value is 0.
    SetValue(room > 0.0f ? (share - size_ * 0.5f) / room : 0.0f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine::ui
