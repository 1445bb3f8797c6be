/*
 * Forwards UI pointer callbacks to the subclass's touch operations, and looks up the components
 * such an object needs. Awake settles the scale target and Start gathers the colliders, which the
 * point and bounds queries depend on. Camera, canvas and rect transform are found on first use and
 * then kept.
 */
#include "game/framework/input/InteractiveObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Vector3 ScreenOf(const engine::ui::PointerEventData& e) { return {e.position.x, e.position.y, 0.0f}; }

}  // namespace

void InteractiveObject::OnPointerClick(engine::ui::PointerEventData& e) {
    if (detectType == InteractionDetectType::PointerEvent) OnClick(e.pointerCurrentRaycast.worldPosition);
}

void InteractiveObject::OnPointerDown(engine::ui::PointerEventData& e) {
    if (detectType == InteractionDetectType::PointerEvent) OnTouchBegin(ScreenOf(e), e.pointerCurrentRaycast.worldPosition);
}

void InteractiveObject::OnPointerUp(engine::ui::PointerEventData& e) {
    if (detectType == InteractionDetectType::PointerEvent) OnTouchEnd(e.pointerCurrentRaycast.worldPosition);
}

void InteractiveObject::Awake() {
    isCanvasObject_ = GetGameObject().GetComponent<engine::ui::RectTransform>() != nullptr;
    // A target set before Awake is kept, along with the scale recorded for it.
    if (!scaleTarget) SetScaleTarget(&GetGameObject());
}

void InteractiveObject::Start() {
    // Only colliders on this very object are gathered, not those of its children.
    colliders.clear();
    for (const auto& component : GetGameObject().Components()) {
        if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) colliders.push_back(collider);
    }
}

engine::GameObject* InteractiveObject::ScaleTarget() {
    // Falls back to the own object when the reference is empty, which also records that object's
    // scale anew.
    if (!scaleTarget) SetScaleTarget(&GetGameObject());
    return scaleTarget.Get();
}

void InteractiveObject::SetScaleTarget(engine::GameObject* target) {
    scaleTarget = target;
    // Records the scale at this moment as the resting one, so call it while the target is not
    // being animated. A null target leaves the previous value.
    if (target != nullptr) initScale = target->GetTransform().LocalScale();
}

bool InteractiveObject::ContainsPoint(const engine::Vector3& worldPosition) const {
    for (const engine::Collider2D* collider : colliders) {
        if (collider != nullptr && collider->OverlapPoint({worldPosition.x, worldPosition.y})) return true;
    }
    return false;
}

std::optional<engine::Bounds> InteractiveObject::GetBiggestCollBounds() {
    if (biggestCollKnown_) return biggestColl_;
    // Set before the search so that "no colliders" is remembered too; a call before Start would
    // therefore fix the answer at none.
    biggestCollKnown_ = true;
    for (const engine::Collider2D* collider : colliders) {
        if (collider == nullptr) continue;
        const engine::Bounds bounds = collider->GetBounds();
        // The strict comparison keeps the first of equals: half-widths 1, 3, 3 give the second
        // collider.
        if (!biggestColl_ || bounds.extents.x > biggestColl_->extents.x) biggestColl_ = bounds;
    }
    return biggestColl_;
}

engine::Camera* InteractiveObject::CurrentCamera() {
    if (!cam_) cam_ = engine::Camera::Main();
    return cam_.Get();
}

engine::ui::Canvas* InteractiveObject::CanvasComponent() {
    if (!canvas_) {
        auto* own = GetGameObject().GetComponent<engine::ui::Canvas>();
        canvas_ = own != nullptr ? own : GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    }
    return canvas_.Get();
}

engine::ui::RectTransform* InteractiveObject::RectTransform() {
    if (rectTransform_ == nullptr) rectTransform_ = GetGameObject().GetComponent<engine::ui::RectTransform>();
    return rectTransform_;
}
