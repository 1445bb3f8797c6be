/*
 * Moves a marker, the anchor, onto a target and keeps it moving there. The pulsing hints place it
 * once and leave one endless scale tween running. The drag hint instead chains finite tweens:
 * Stage starts one, and its completion calls Stage with the next number. Its callbacks hold a bare
 * pointer to the hint, so StopAnimation has to run before the hint is destroyed. Targets and
 * anchors are held as Refs and tested again at use, because scene objects can vanish while a tween
 * runs.
 */
#include "game/framework/hints/HintBase.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Tweens;
using engine::Vector3;

void HintBase::OverrideCanvasSortingOrder(engine::ui::Canvas& canvas) { canvas.SetSortingOrder(SORT_ORDER_ON_TOP); }

void PulsatingHint::Pulse(engine::Transform& anchor) {
    // The tween outlives this call, so it captures a Ref it can test on each update rather than
    // the reference itself.
    engine::Ref<engine::Transform> pulsing(&anchor);
    // The tween runs over the added size, not the scale itself: with scaleIncrease_ 0.3 the value
    // goes from 0 to 0.3 and back, so the anchor swings between scale 1.0 and 1.3, taking
    // pulseTime_ each way.
    tweenAnimation = Tweens::Value(0.0f, scaleIncrease_, pulseTime_, [pulsing](const float& value) {
                         if (pulsing) pulsing->SetLocalScale(Vector3(1.0f + value, 1.0f + value, 1.0f + value));
                     })
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetTarget(&anchor);
}

void PulsatingHint::StartAnimation(engine::Transform& anchor) {
    // Without a target the anchor is not moved and pulses wherever it already stands.
    if (engine::Transform* target = target_.Get()) {
        // The parent comes first, since the anchors and the anchored position copied below are
        // measured against it. Being the last sibling draws the marker over the target.
        anchor.SetParent(target->Parent(), false);
        anchor.SetAsLastSibling();
        auto* anchorRect = anchor.GetGameObject().GetComponent<engine::ui::RectTransform>();
        auto* targetRect = target->GetGameObject().GetComponent<engine::ui::RectTransform>();
        if (anchorRect != nullptr && targetRect != nullptr) {
            // UI elements are placed by their layout: the anchor takes the target's.
            anchorRect->SetAnchorMin(targetRect->AnchorMin());
            anchorRect->SetAnchorMax(targetRect->AnchorMax());
            anchorRect->SetPivot(targetRect->Pivot());
            anchorRect->SetAnchoredPosition(targetRect->AnchoredPosition());
        } else {
            anchor.SetPosition(target->Position());
        }
    }
    Pulse(anchor);
}

void PulsatingWorldHint::StartAnimation(engine::Transform& anchor) {
    // The position is read once, so the marker does not follow a world object that moves later.
    if (engine::Transform* target = target_.Get()) anchor.SetPosition(target->Position() + offset_);
    Pulse(anchor);
}

void PulsatingWorldHint::OverrideCanvasSortingOrder(engine::ui::Canvas& canvas) {
    canvas.SetSortingOrder(SORT_ORDER_ON_BOTTOM);
}

Vector3 DragFromScreenToWorldHint::WorldTargetOnScreen() const {
    engine::Camera* camera = engine::Camera::Main();
    engine::Transform* target = worldTarget_.Get();
    // With no camera or no world target the anchor's own position is returned, so the later stages
    // leave the marker where it is instead of sending it to the origin.
    if (camera == nullptr || target == nullptr) return anchor_ ? anchor_->Position() : Vector3{};
    return camera->WorldToScreenPoint(target->Position() + targetOffset_);
}

void DragFromScreenToWorldHint::StartAnimation(engine::Transform& anchor) {
    anchor_ = &anchor;
    Stage(1);
}

// One stage of the loop; each ends by starting the next, the last starts again at 1.
void DragFromScreenToWorldHint::Stage(int stage) {
    engine::Transform* anchor = anchor_.Get();
    engine::Transform* uiTarget = uiTarget_.Get();
    // Returning without starting a tween ends the loop, because only a finished tween calls the
    // next stage.
    if (anchor == nullptr || uiTarget == nullptr) return;
    engine::Ref<engine::Transform> anchorRef(anchor);
    engine::Ref<engine::Transform> slot(uiTarget);
    switch (stage) {
        case 1:
            // The last stage shrank the marker to zero, so each round restores full size and puts
            // it back on the slot.
            anchor->SetLocalScale({1.0f, 1.0f, 1.0f});
            anchor->SetPosition(uiTarget->Position());
            anchor->SetParent(uiTarget->Parent(), true);
            anchor->SetAsLastSibling();
            // Placing takes no time, so the pulse on the slot starts in the same call.
            [[fallthrough]];
        case 2:
            tweenAnimation = Tweens::Scale(*anchor, SCALE_INCREASE, delayOnPosition_)
                                 .SetLoops(LOOP_COUNT, engine::LoopType::Yoyo)
                                 .OnUpdate([anchorRef, slot] {
                                     // The slot's position is copied on each update, so the marker
                                     // stays on it when the layout or a scroll moves it.
                                     if (anchorRef && slot) anchorRef->SetPosition(slot->Position());
                                 })
                                 .OnComplete([this] { Stage(3); });
            break;
        case 3:
            // A plain number from 0 to 1 is tweened instead of a position, since both ends of the
            // path can move during the trip.
            tweenAnimation = Tweens::Value(0.0f, 1.0f, moveTime_,
                                           [this, anchorRef, slot](const float& value) {
                                               if (!anchorRef || !slot) return;
                                               const float t = std::clamp(value, 0.0f, 1.0f);
                                               // Both ends are read anew: at t 0.25 the marker is a
                                               // quarter of the way from where the slot is now to
                                               // where the world target appears now.
                                               anchorRef->SetPosition(Vector3::Lerp(slot->Position(), WorldTargetOnScreen(), t));
                                           })
                                 .SetEase(engine::Ease::InOutCubic)
                                 .SetTarget(anchor)
                                 .OnComplete([this] { Stage(4); });
            break;
        case 4:
            tweenAnimation = Tweens::Scale(*anchor, SCALE_INCREASE, delayOnPosition_)
                                 .SetLoops(LOOP_COUNT, engine::LoopType::Yoyo)
                                 .OnUpdate([this, anchorRef] {
                                     // The world target's screen place shifts as the camera moves,
                                     // so it is worked out again on each update.
                                     if (anchorRef) anchorRef->SetPosition(WorldTargetOnScreen());
                                 })
                                 .OnComplete([this] { Stage(5); });
            break;
        // Stage 4 passes 5, which lands here: the marker shrinks away on the target before the
        // round restarts.
        default:
            tweenAnimation = Tweens::Scale(*anchor, 0.0f, delayOnPosition_)
                                 .SetEase(engine::Ease::InBack)
                                 .OnUpdate([this, anchorRef] {
                                     if (anchorRef) anchorRef->SetPosition(WorldTargetOnScreen());
                                 })
                                 .OnComplete([this] { Stage(1); });
            break;
    }
}
