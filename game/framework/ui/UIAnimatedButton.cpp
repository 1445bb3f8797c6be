/*
 * Moves a button between its rest scale and a larger one by running a clock between 0 and 1 and
 * reading a curve at that time. The event trigger only sets the direction: pointer down runs the
 * clock forward, while pointer up, a focus change or a pause event runs it back.
 */
#include "game/framework/ui/UIAnimatedButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

void UIAnimatedButton::Awake() {
    btnTransform = &GetTransform();
    if (curvesPrefab) selectedCurve = curvesPrefab->GetCurveByType(curve);
    // The scale at wake-up is taken as the rest scale; an amplitude of 1 makes the target twice
    // that size.
    initScale = btnTransform->LocalScale();
    targetScale = initScale * (1.0f + amplitude);
}

void UIAnimatedButton::LateUpdate() {
    // Pausing freezes the button at its present scale and keeps the clock where it is.
    if (isPaused_ || !btnTransform) return;
    const float step = engine::Time::DeltaTime() * animationSpeed;
    // At speed 2 the full run takes half a second; a release halfway turns back from there without
    // a jump.
    animationTime = std::clamp(animationTime + (isScaling_ ? step : -step), 0.0f, 1.0f);
    // Clamping cuts off any overshoot in the curve, so the scale stays between rest and target.
    const float a = std::clamp(selectedCurve.Evaluate(animationTime), 0.0f, 1.0f);
    btnTransform->SetLocalScale(initScale + (targetScale - initScale) * a);
}

void UIAnimatedButtonEventTrigger::Awake() {
    if (engine::Transform* parent = GetTransform().Parent()) {
        animatedButton = parent->GetGameObject().GetComponent<UIAnimatedButton>();
    }
    // The parent's button takes precedence; the object's own is used only when the parent has
    // none.
    if (!animatedButton) animatedButton = GetGameObject().GetComponent<UIAnimatedButton>();
}

void UIAnimatedButtonEventTrigger::OnPointerDown(engine::ui::PointerEventData& e) {
    EventTrigger::OnPointerDown(e);
    if (animatedButton) animatedButton->SetIsScaling(true);
}

void UIAnimatedButtonEventTrigger::OnPointerUp(engine::ui::PointerEventData& e) {
    EventTrigger::OnPointerUp(e);
    StopScaling();
}

// The click reaches the parent's button even when it is not interactable, and flips the
// parent's toggle.
void UIAnimatedButtonEventTrigger::OnPointerClick(engine::ui::PointerEventData& e) {
    EventTrigger::OnPointerClick(e);
    engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    if (auto* button = parent->GetGameObject().GetComponent<engine::ui::Button>()) button->onClick();
    if (auto* toggle = parent->GetGameObject().GetComponent<engine::ui::Toggle>()) toggle->SetIsOn(!toggle->IsOn());
}
