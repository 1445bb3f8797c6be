#include "game/framework/gardening/GardeningClickableObject.h"

#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"

namespace Gardening::ClickableObject {

void GardeningClickableObject::Click() {
    if (!GardeningTutorialController::IsTutorialFinished()) {
        if (GardeningTutorialController::CurrentTutorialStep != static_cast<int>(Type())) return;
        TrySetNextTutorialStep();
    }
    HandleObjectClick();
}

void GardeningClickableObject::TrySetNextTutorialStep() {
    const int recipesPanel = static_cast<int>(GardeningClickableObjectType::RecipesPanelButton);
    if (GardeningTutorialController::IsToolUsed && GardeningTutorialController::CurrentTutorialStep != recipesPanel) {
        return;
    }
    if (GardeningTutorialController::isTutorialFinishedCached) return;
    GardeningTutorialController::CurrentTutorialStep = static_cast<int>(Type()) + 1;
}

void GardeningClickableObject::HandleObjectClick() {
    AnimatableButton::Click();
    if (clickSound != UISounds::None) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(specificClickSound);
}

}  // namespace Gardening::ClickableObject
