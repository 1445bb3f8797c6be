// GardeningTutorialController: the garden tutorial's state that the garden's clickables
// read and write. Stands where the garden's tutorial controller will: the step and the
// tool flag live here, the controller that saves and shows them comes with the garden.
//
//   if (!GardeningTutorialController::IsTutorialFinished() &&
//       GardeningTutorialController::CurrentTutorialStep == int(GardeningClickableObjectType::Seed)) ...
#pragma once

#include "game/framework/gardening/GardeningDataManager.h"

namespace Gardening {

class GardeningTutorialController {
public:
    // The GardeningClickableObjectType value of the object the player must tap next.
    static inline int CurrentTutorialStep = 0;
    // The tutorial's tool step was done.
    static inline bool IsToolUsed = false;
    // The controller's own finished flag, set when it ends the tutorial.
    static inline bool isTutorialFinishedCached = false;

    // The saved "IsGardeningTutorialFinished" flag.
    static bool IsTutorialFinished() { return GardeningDataManager::GetIsGardeningTutorialFinished(); }

    static void ResetForTests() {
        CurrentTutorialStep = 0;
        IsToolUsed = false;
        isTutorialFinishedCached = false;
    }
};

}  // namespace Gardening
