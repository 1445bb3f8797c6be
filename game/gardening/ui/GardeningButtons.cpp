/*
 * Switches the garden's buttons between usable and unusable and animates the shelf button's taps.
 * The colour buttons change image tint and interactivity together. The shelf button moves instead:
 * one shared tween carries its y, and taps are accepted again once the rise completes. A tap sets
 * an animator trigger, and LateUpdate reads the resulting state back to compute the scale.
 */
#include "game/gardening/ui/GardeningButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Gardening::UI {

void GardeningColourButton::SetEnabled() {
    if (IsInteractive()) return;
    IsInteractive(true);
    if (buttonImage != nullptr) buttonImage->SetColor(ENABLED_BUTTON_COLOR);
}

void GardeningColourButton::SetDisabled() {
    if (!IsInteractive()) return;
    IsInteractive(false);
    if (buttonImage != nullptr) buttonImage->SetColor(DISABLED_BUTTON_COLOR);
}

std::shared_ptr<const engine::AnimatorController> PlantPanelButton::PressAnimation() {
    engine::AnimatorControllerDefinition definition;
    definition.name = "FruitsButton";
    definition.parameters = {{.name = ANIM_TRIGGER, .type = engine::AnimatorParameterType::Trigger}};
    definition.layers = {{.name = "Base",
                          .states = {{.name = "Idle", .length = 1.0f, .loop = true},
                                     {.name = "Pressed", .length = 0.3f, .transitions = {{.to = "Idle", .hasExitTime = true}}}},
                          .anyStateTransitions = {{.to = "Pressed", .conditions = {{.parameter = ANIM_TRIGGER}}}}}};
    std::string error;
    auto controller = engine::AnimatorController::Create(definition, &error);
    if (!controller) engine::Log::Error("The fruits button's animation does not build: " + error);
    return controller;
}

void PlantPanelButton::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    // Checked after the base handling, so a button disabled during that handling does not animate.
    if (IsInteractive() && btnAnimator != nullptr) btnAnimator->SetTrigger(ANIM_TRIGGER);
}

void PlantPanelButton::LateUpdate() {
    if (btnAnimator == nullptr) return;
    const engine::AnimatorStateInfo state = btnAnimator->GetCurrentStateInfo(0);
    const bool pressed = state.IsName("Pressed");
    // Taken on the first frame of a press, before the squash alters the scale; sampling it later
    // would store a squashed size as the resting one.
    if (pressed && !pressing) restScale = GetTransform().LocalScale();
    if (pressed) {
        const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
        // Zero at both ends, so the press starts and ends at rest. At t = 0.5 squash is 0.5,
        // giving 1.125 times the resting x and 0.875 times the resting y.
        const float squash = std::sin(t * 3.14159265f) * (1.0f - t);
        GetTransform().SetLocalScale({restScale.x * (1.0f + 0.25f * squash), restScale.y * (1.0f - 0.25f * squash), restScale.z});
    } else if (pressing) {
        GetTransform().SetLocalScale(restScale);
    }
    pressing = pressed;
}

void PlantPanelButton::SetEnabled() {
    moveTween.Kill();
    moveTween = engine::Tweens::MoveY(GetTransform(), APPEARED_Y_COORDINATE, MOVE_DURATION_SECONDS)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([this] { IsInteractive(true); });
}

void PlantPanelButton::SetDisabled() {
    // Taps are refused at once, while the button is still sliding away.
    IsInteractive(false);
    moveTween.Kill();
    moveTween = engine::Tweens::MoveY(GetTransform(), HIDDEN_Y_COORDINATE, MOVE_DURATION_SECONDS).SetEase(engine::Ease::InBack);
}

void PlantPanelButton::SetAppearedPosition() {
    // A slide still running would overwrite the position set here. Interactivity is left as it
    // was.
    moveTween.Kill();
    engine::Vector3 at = GetTransform().Position();
    at.y = APPEARED_Y_COORDINATE;
    GetTransform().SetPosition(at);
}

}  // namespace Gardening::UI
