// GardeningClickableObject: the base of every tappable thing in the garden. While the
// garden tutorial runs, only the object whose type the tutorial points at reacts to a tap
// (its press animation runs either way), and its tap moves the tutorial to the next type;
// afterwards every object reacts. A clickable without a UI click sound plays its creature
// sound instead.
//
//   class Seed : public GardeningClickableObject {
//       GardeningClickableObjectType Type() const override { return GardeningClickableObjectType::Seed; }
//       void HandleObjectClick() override { GardeningClickableObject::HandleObjectClick(); Plant(); }
//   };
#pragma once

#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/sound/SoundTypes.h"

namespace Gardening::ClickableObject {

enum class GardeningClickableObjectType : int {
    Hole = 0, Seed = 1, Plant = 2, Tool = 3, RecipesPanelButton = 4, Recipe = 5, RecipesTab = 6,
    FruitsPanelButton = 7, HomeButton = 8, Pest = 9, Overlay = 10,
};

class GardeningClickableObject : public Utility::AnimatableButton {
public:
    AnimalSounds specificClickSound = AnimalSounds::AnimalHappy;

    virtual GardeningClickableObjectType Type() const = 0;

protected:
    void Click() override;
    // The button's click (its sound and OnClick), then the creature sound when the button
    // has no UI sound.
    virtual void HandleObjectClick();

private:
    void TrySetNextTutorialStep();
};

}  // namespace Gardening::ClickableObject
