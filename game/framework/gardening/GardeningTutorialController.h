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
// The members are one set per process. The scene's controller object that shows the
// tutorial's hints and saves its step comes with the garden's tutorial flow; until then
// the garden's driver finishes the tutorial (FinishTutorial) when it starts.
#pragma once

#include "engine/core/Event.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/framework/gardening/GardeningDataManager.h"

namespace Gardening {

class GardeningTutorialController {
public:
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
    static inline bool isTutorialFinished = false;
    static inline StepType currentTutorialStep = StepType::Hole;
    static inline bool isToolUsed = false;
};

}  // namespace Gardening
