/*
 * Moves a content rectangle within a viewport from three sources: pointer drags, wheel turns and
 * scrollbars. Drags and wheel turns propose an anchored position, which CalculateOffset corrects
 * against the viewport edges before it is written. LateUpdate then runs the spring back, the glide
 * and the velocity measurement, refreshes the scrollbars and raises onValueChanged when the
 * normalised position has changed. The measurements compare the two rectangles in the viewport's
 * local units, so they hold wherever the content's anchors lie.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

namespace {

float Get(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Pulling past the edge moves the content less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result approaches viewSize but never reaches it, and keeps the sign of the pull. With a
    // view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return PartsOf(GetGameObject()).rect;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar, ScrollbarVisibility visibility) {
    if (Scrollbar* old = scrollbars_[0].Get()) old->onValueChanged.UnsubscribeAll(this);
    scrollbars_[0] = bar;
    visibility_[0] = visibility;
    // While the view is disabled the bar is only stored; OnEnable makes the subscription later.
    if (bar && IsActiveAndEnabled()) bar->onValueChanged.Subscribe(this, [this](float v) { OnScrollbarMoved(0, v); });
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar, ScrollbarVisibility visibility) {
    if (Scrollbar* old = scrollbars_[1].Get()) old->onValueChanged.UnsubscribeAll(this);
    scrollbars_[1] = bar;
    visibility_[1] = visibility;
    if (bar && IsActiveAndEnabled()) bar->onValueChanged.Subscribe(this, [this](float v) { OnScrollbarMoved(1, v); });
    UpdateScrollbars();
}

void ScrollRect::CatchPointerEverywhere() {
    RectTransform* view = Viewport();
    if (view == nullptr || view->GetGameObject().GetComponent<Graphic>() != nullptr) return;
    view->GetGameObject().AddComponent<Image>()->SetColor(Color::Clear());
}

void ScrollRect::OnEnable() {
    CatchPointerEverywhere();
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = scrollbars_[axis].Get()) {
            // Removing first keeps the handler from being registered twice when the bar was
            // already subscribed.
            bar->onValueChanged.UnsubscribeAll(this);
            bar->onValueChanged.Subscribe(this, [this, axis](float v) { OnScrollbarMoved(axis, v); });
        }
    }
    // The content may have been moved while the view was disabled, and measuring from the old
    // position would give a false velocity.
    hasPrevious_ = false;
}

// The bar handlers capture this object, so they are dropped here and made again in OnEnable. A
// drag in progress ends without a fling.
void ScrollRect::OnDisable() {
    for (const Ref<Scrollbar>& ref : scrollbars_) {
        if (Scrollbar* bar = ref.Get()) bar->onValueChanged.UnsubscribeAll(this);
    }
    dragging_ = false;
    velocity_ = {};
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    return view ? view->GetRect() : Rect{};
}

// Takes the four world corners into the viewport's local space and encloses them, so rotated or
// scaled content yields its upright bounding box. Without content or a viewport, or when a corner
// can't be converted, the result is an empty rectangle.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& c : corners) {
        Vector2 local;
        if (!view->WorldToLocal(c, local)) return {};
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 pivot = content_->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        float lo = Get(content.Min(), axis) + Get(delta, axis);
        float hi = Get(content.Max(), axis) + Get(delta, axis);
        const float viewLo = Get(view.Min(), axis);
        const float viewHi = Get(view.Max(), axis);
        const float spare = (viewHi - viewLo) - (hi - lo);
        // The bounds are widened to exactly the view's size, split by the pivot, so the edge tests
        // below find the resting place. Content at 0..40 in a view of 0..100 with pivot 1 becomes
        // -60..40, and the offset of 60 brings it to the far edge.
        if (spare > 0.0f) {
            // Content smaller than the view: it rests where its pivot puts it.
            lo -= spare * Get(pivot, axis);
            hi += spare * (1.0f - Get(pivot, axis));
        }
        if (lo > viewLo) Put(offset, axis, viewLo - lo);
        else if (hi < viewHi) Put(offset, axis, viewHi - hi);
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed. An
// unchanged position isn't written again.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vector2& local) const {
    const RectTransform* view = Viewport();
    return view && view->WorldToLocal({e.position.x, e.position.y, 0.0f}, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActiveAndEnabled() || !content_) return;
    // Pending layout is settled before the start positions are recorded, since OnDrag measures the
    // whole drag from them.
    Canvas::ForceUpdateCanvases();
    if (!LocalCursor(e, pointerStartLocal_)) return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !IsActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!LocalCursor(e, local)) return;
    // The position is worked out from the start of the drag and not from the last event, so
    // corrections made at an edge don't add up, and the content meets the pointer again when it
    // returns.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Rect view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const float o = Get(offset, axis);
            // The full correction was added above, and this gives part of it back. In a view of
            // 100, pulling 20 past the edge has an offset of -20 and RubberDelta of about -9.9, so
            // the content ends 9.9 past the edge.
            if (o != 0.0f) Put(position, axis, Get(position, axis) - RubberDelta(o, Get(view.Size(), axis)));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel away from the user moves the content down (shows what is above)
    if (vertical_ && !horizontal_) {
        // A view that scrolls along one axis takes the stronger of the two wheel components, so a
        // sideways wheel also moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // The wheel gets the full correction without the rubber band, so it stops at the edge even in
    // Elastic mode.
    position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // While dragging, OnDrag alone places the content; spring and glide would pull against the
    // pointer.
    if (!dragging_ && dt > 0.0f && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            const float o = Get(offset, axis);
            if (movementType_ == MovementType::Elastic && o != 0.0f) {
                const float current = Get(position, axis);
                // SmoothDamp carries the speed on through v, so a fling that runs past the edge
                // turns smoothly into the spring back.
                float next = Mathf::SmoothDamp(current, current + o, v, elasticity_, Mathf::Infinity, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Put(position, axis, next);
            } else if (inertia_) {
                // Raising the rate to the power dt makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second. Below one unit
                // per second it is set to zero, or it would shrink without ever ending.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Put(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0.0f;
            }
            Put(velocity_, axis, v);
        }
        if (movementType_ == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        // The fling speed is blended over frames so one uneven frame doesn't decide it. For a move
        // of 10 units in 0.02 seconds the new speed is 500 and the weight 0.2, taking a velocity
        // of 0 to 100. From a dt of 0.1 on, the new speed replaces the old one.
        const Vector2 newVelocity = (content->AnchoredPosition() - previousPosition_) * (1.0f / dt);
        velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    previousPosition_ = content->AnchoredPosition();
    hasPrevious_ = true;
    UpdateScrollbars();
    const Vector2 normalized = NormalizedPosition();
    if (normalized != lastNormalized_) {
        // The starting value of -1, -1 means nothing has been recorded yet, so the first position
        // is stored without raising the event.
        const bool first = lastNormalized_.x < 0.0f && lastNormalized_.y < 0.0f;
        lastNormalized_ = normalized;
        if (!first) onValueChanged(normalized);
    }
}

// Divides the part of the content hidden before the view's lower edge by the total hidden size.
// Content of 300 starting 50 before a view of 100 gives 50 / 200 = 0.25. The quotient isn't
// clamped, so content pulled past an edge reads below 0 or above 1. Content that fits gives just 0
// or 1.
Vector2 ScrollRect::NormalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Get(content.Size(), axis) - Get(view.Size(), axis);
        const float shown = Get(view.Min(), axis) - Get(content.Min(), axis);
        if (room <= 0.0f) Put(result, axis, shown > 0.0f ? 1.0f : 0.0f);
        else Put(result, axis, shown / room);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetAxisNormalized(0, value.x);
    SetAxisNormalized(1, value.y);
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Canvas::ForceUpdateCanvases();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float room = Get(bounds.Size(), axis) - Get(view.Size(), axis);
    // This inverts NormalizedPosition: with 200 of room and the view starting at 0, a value of 1
    // wants the content to start at -200. If it starts at -50 now, the change is -150.
    const float wantedMin = Get(view.Min(), axis) - value * room;
    const float change = wantedMin - Get(bounds.Min(), axis);
    if (std::fabs(change) <= 0.01f) return;
    Vector2 position = content->AnchoredPosition();
    Put(position, axis, Get(position, axis) + change);
    // Only the asked axis moves, whatever the scroll directions allow.
    content->SetAnchoredPosition(position);
    // A glide left running would carry the content away from the position just asked for.
    velocity_ = {};
    UpdateScrollbars();
}

bool ScrollRect::ScrollbarShown(int axis) const {
    const Scrollbar* bar = scrollbars_[axis].Get();
    return bar && bar->GetGameObject().ActiveSelf();
}

void ScrollRect::UpdateScrollbars() {
    // The flag blocks re-entry and also makes OnScrollbarMoved ignore bars while they are being
    // updated here.
    if (updatingScrollbars_) return;
    updatingScrollbars_ = true;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 normalized = NormalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = scrollbars_[axis].Get();
        if (!bar) continue;
        const float contentSize = Get(content.Size(), axis);
        const float viewSize = Get(view.Size(), axis);
        const bool needed = contentSize > viewSize + 0.01f;
        if (visibility_[axis] != ScrollbarVisibility::Permanent && bar->GetGameObject().ActiveSelf() != needed) {
            bar->GetGameObject().SetActive(needed);
        }
        // The handle covers the visible share of the content: a view of 100 over content of 400
        // gives 0.25.
        bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(viewSize / contentSize) : 1.0f);
        // Setting the value without notifying keeps the bar from driving the content back. The
        // comparisons act as 0 or 1 and pick the coordinate of this axis.
        bar->SetValueWithoutNotify(normalized.x * (axis == 0) + normalized.y * (axis == 1));
    }
    updatingScrollbars_ = false;
}

void ScrollRect::OnScrollbarMoved(int axis, float value) {
    if (updatingScrollbars_) return;
    SetAxisNormalized(axis, value);
}

Scrollbar* ScrollRect::HorizontalScrollbar() const { return scrollbars_[0].Get(); }
Scrollbar* ScrollRect::VerticalScrollbar() const { return scrollbars_[1].Get(); }

}  // namespace engine::ui
