// GardeningTutorialController: the garden tutorial's shared state. Every garden object
// reads it without a reference to the controller: plants hold back their growth, menus
// show one item, buttons stay disabled, and each garden clickable ignores taps that are
// not the tutorial's current step (GardeningClickableObject::Click).
//
//   if (!GardeningTutorialController::IsTutorialFinished() &&
//       GardeningTutorialController::CurrentTutorialStep() == GardeningClickableObjectType::Seed) ...
//   GardeningTutorialController::SetIsToolUsed(true);   // saved at once
//   GardeningTutorialController::OnTutorialFinished += [this] { EnableButtons(); };
//
// The members are one set per process. The scene's controller (one component in the
// garden) drives the flow: it loads the flags when created, saves the step at each
// ChangeState and points a pulsing hint at the step's target: a hole or the plant after
// 1.5 s, the recipes button at once.
//
//   if (tutorial->TryPlayTutorial(step)) tutorial->ChangeState(step, targetOf(step));
//   tutorial->StopCurrentHint();               // a panel opened
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/gardening/GardeningDataManager.h"

namespace engine {
class Transform;
}

namespace Gardening {

// The step type, named before the class so the instance part can use it.
using StepTypeAlias = ClickableObject::GardeningClickableObjectType;

class GardeningTutorialController : public engine::Behaviour {
public:
    static constexpr float HINT_SHOW_DELAY_SECONDS = 1.5f;
    static constexpr float PULSATE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_SCALE_MULTIPLIER = 0.5f;
    static constexpr engine::Vector3 GARDENING_SPOT_HINT_OFFSET{0.0f, 0.4f, 0.0f};

    // Scene data: skip the tutorial for good.
    bool disableTutorial = false;

    // With disableTutorial the tutorial counts as finished (saved); else the flags load.
    void Awake() override;
    void OnDestroy() override;
    // False once finished; else the saved step becomes the current one, the hints are made
    // and the step is handed back for ChangeState.
    bool TryPlayTutorial(StepTypeAlias& savedStep);
    // Saves the step and hints at the target (none without one); nothing once finished.
    void ChangeState(StepTypeAlias step, engine::Transform* target);
    void StopCurrentHint();
    // Instance form of the static finish, stopping the hint first.
    void FinishTutorialAndStopHint();
    int CurrentHintIndex() const { return currentHintIndex; }

    using StepType = ClickableObject::GardeningClickableObjectType;

    // Raised once, when the tutorial ends.
    static inline engine::Event<> OnTutorialFinished;

    // The saved "IsGardeningTutorialFinished" flag, read from the store on every call.
    static bool IsTutorialFinished() { return GardeningDataManager::GetIsGardeningTutorialFinished(); }
    static StepType CurrentTutorialStep() { return currentTutorialStep; }
    // Ignored once the tutorial is finished. Not saved here: the controller saves the step
    // when its state changes.
    static void SetTutorialStep(StepType step) {
        if (IsTutorialFinished()) return;
        currentTutorialStep = step;
    }
    static bool IsToolUsed() { return isToolUsed; }
    // Saved at once ("ToolUsedInTutorial").
    static void SetIsToolUsed(bool used) {
        isToolUsed = used;
        GardeningDataManager::SetIsToolUsedInTutorial(used);
    }
    // Reads the saved flags and step, as the controller does when the garden opens.
    static void LoadSavedState() {
        isTutorialFinished = IsTutorialFinished();
        isToolUsed = GardeningDataManager::GetIsToolUsedInTutorial();
        currentTutorialStep = static_cast<StepType>(GardeningDataManager::GetGardeningCurrentTutorialStep());
    }
    // Marks the tutorial finished for good (saved) and raises OnTutorialFinished; nothing
    // when it already is.
    static void FinishTutorial() {
        if (isTutorialFinished && IsTutorialFinished()) return;
        isTutorialFinished = true;
        GardeningDataManager::SetIsGardeningTutorialFinished(true);
        OnTutorialFinished.Invoke();
    }

    static void ResetForTests() {
        currentTutorialStep = StepType::Hole;
        isToolUsed = false;
        isTutorialFinished = false;
        OnTutorialFinished.Clear();
    }

private:
    // A world hint rings a garden object (a little above it); the other pulses a button.
    void StartHint(bool world, engine::Transform* target);

    int currentHintIndex = -1;
    engine::Tween delayedStart;
    static inline bool isTutorialFinished = false;
    static inline StepType currentTutorialStep = StepType::Hole;
    static inline bool isToolUsed = false;
};

}  // namespace Gardening
