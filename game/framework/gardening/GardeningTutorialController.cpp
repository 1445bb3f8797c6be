/*
 * Drives the garden tutorial for the scene: it restores the saved step, stores each new one and
 * can show a hint at its target. The step and flags are static and shared with the clickables,
 * while the hint index and the delayed start belong to this component. Only one hint is tracked,
 * so ChangeState stops the old one before it starts another.
 */
#include "game/framework/gardening/GardeningTutorialController.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/hints/HintManager.h"

namespace Gardening {

using Step = ClickableObject::GardeningClickableObjectType;

void GardeningTutorialController::Awake() {
    if (disableTutorial) {
        isTutorialFinished = true;
        // Must be saved before LoadSavedState, which overwrites the static flag from the store.
        // OnTutorialFinished is not raised on this path.
        GardeningDataManager::SetIsGardeningTutorialFinished(true);
    }
    LoadSavedState();
}

// The delayed call holds a raw this, so it must not outlive the component.
void GardeningTutorialController::OnDestroy() { delayedStart.Kill(); }

bool GardeningTutorialController::TryPlayTutorial(StepTypeAlias& savedStep) {
    savedStep = static_cast<Step>(GardeningDataManager::GetGardeningCurrentTutorialStep());
    if (IsTutorialFinished()) return false;
    currentTutorialStep = savedStep;
    return true;
}

void GardeningTutorialController::ChangeState(StepTypeAlias step, engine::Transform* target) {
    if (IsTutorialFinished()) return;
    StopCurrentHint();
    currentTutorialStep = step;
    GardeningDataManager::SetGardeningCurrentTutorialStep(static_cast<int>(currentTutorialStep));
    if (target == nullptr) return;
    if ((step == Step::Hole || step == Step::Plant) && !isToolUsed) {
        engine::Ref<engine::Transform> at(target);
        delayedStart = engine::Tweens::DelayedCall(HINT_SHOW_DELAY_SECONDS, [this, at] {
            // By the time the delay ends the target may be gone or the tutorial finished, so both
            // are checked again.
            if (at.Get() != nullptr && !IsTutorialFinished()) StartHint(true, at.Get());
        });
    } else if (step == Step::RecipesPanelButton) {
        StartHint(true, target);
    }
}

void GardeningTutorialController::StartHint(bool world, engine::Transform* target) {
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr || target == nullptr) return;
    if (world) {
        currentHintIndex = hints->StartHint(std::make_shared<PulsatingWorldHint>(
            target, PULSATE_DURATION_SECONDS, PULSATE_SCALE_MULTIPLIER, GARDENING_SPOT_HINT_OFFSET));
    } else {
        currentHintIndex = hints->StartHint(std::make_shared<PulsatingHint>(target, PULSATE_DURATION_SECONDS, PULSATE_SCALE_MULTIPLIER));
    }
}

void GardeningTutorialController::StopCurrentHint() {
    if (IsTutorialFinished() && currentHintIndex < 0) return;
    delayedStart.Kill();
    if (currentHintIndex < 0) return;
    if (HintManager* hints = HintManager::Instance()) hints->StopHint(currentHintIndex, true);
    currentHintIndex = -1;
}

void GardeningTutorialController::FinishTutorialAndStopHint() {
    if (IsTutorialFinished() && isTutorialFinished) return;
    // Must come before FinishTutorial: once the tutorial is finished and no hint is showing,
    // StopCurrentHint returns before it kills a hint still waiting to start.
    StopCurrentHint();
    FinishTutorial();
}

}  // namespace Gardening
