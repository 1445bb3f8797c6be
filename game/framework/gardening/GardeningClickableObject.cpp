#include "game/framework/gardening/GardeningClickableObject.h"

#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"

namespace Gardening::ClickableObject {

void GardeningClickableObject::Click() {
    using Tutorial = GardeningTutorialController;
    if (!Tutorial::IsTutorialFinished()) {
        if (Tutorial::CurrentTutorialStep() != Type()) return;
        TrySetNextTutorialStep();
    }
    HandleObjectClick();
}

void GardeningClickableObject::TrySetNextTutorialStep() {
    using Tutorial = GardeningTutorialController;
    // Once the tutorial's tool was used the steps are set by the garden itself, except the
    // recipes button's, which still leads on to the recipe.
    if (Tutorial::IsToolUsed() && Tutorial::CurrentTutorialStep() != GardeningClickableObjectType::RecipesPanelButton) {
        return;
    }
    Tutorial::SetTutorialStep(static_cast<GardeningClickableObjectType>(static_cast<int>(Type()) + 1));
}

void GardeningClickableObject::HandleObjectClick() {
    AnimatableButton::Click();
    if (clickSound != UISounds::None) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(specificClickSound);
}

}  // namespace Gardening::ClickableObject
