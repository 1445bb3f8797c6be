// The garden's buttons: home, the recipe book and the fruit shelf. Each is a garden
// clickable, so the garden tutorial's tap gate applies; while the tutorial runs the
// manager keeps them disabled (half transparent, or the shelf button moved off the top).
//
//   home->SetDisabled();   ...   home->SetEnabled();
//   shelfButton->SetAppearedPosition();      // at its shown height at once
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningClickableObject.h"

namespace engine {
class Animator;
class AnimatorController;
class SpriteRenderer;
}

namespace Gardening::UI {

// Home and recipe buttons: enabled is opaque and tappable, disabled half transparent.
class GardeningColourButton : public ClickableObject::GardeningClickableObject {
public:
    static constexpr engine::Color ENABLED_BUTTON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color DISABLED_BUTTON_COLOR{1.0f, 1.0f, 1.0f, 0.5f};

    engine::SpriteRenderer* buttonImage = nullptr;

    void SetEnabled();
    void SetDisabled();
};

class GardeningHomeButton : public GardeningColourButton {
public:
    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::HomeButton;
    }
};

class GardeningRecipesButton : public GardeningColourButton {
public:
    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::RecipesPanelButton;
    }
};

// Opens and closes the fruit shelf; disabled, it waits above the top of the screen. Each
// tap while enabled sets its animator's "Pressed" trigger, and the button squashes and
// springs back while that state plays.
class PlantPanelButton : public ClickableObject::GardeningClickableObject {
public:
    static constexpr float HIDDEN_Y_COORDINATE = 16.5f;
    static constexpr float APPEARED_Y_COORDINATE = 8.8f;
    static constexpr float MOVE_DURATION_SECONDS = 1.0f;
    static constexpr const char* ANIM_TRIGGER = "Pressed";

    engine::Animator* btnAnimator = nullptr;

    // Idle, and Pressed (0.3 s) entered by the trigger from any state.
    static std::shared_ptr<const engine::AnimatorController> PressAnimation();

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::FruitsPanelButton;
    }
    void SetEnabled();
    void SetDisabled();
    void SetAppearedPosition();
    void LateUpdate() override;

protected:
    void HandleObjectClick() override;

private:
    engine::Tween moveTween;
    engine::Vector3 restScale{1.0f, 1.0f, 1.0f};
    bool pressing = false;
};

}  // namespace Gardening::UI
