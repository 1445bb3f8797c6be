// GardeningHintsController: after the garden tutorial, a hint every 10 s without one: at
// the recipes button when a recipe never made can be cooked, else at the first empty hole,
// else at the first growing plant that is neither ripe nor watered. A hint shows for 3 s.
// Any open panel stops the hints and resets both counters until it closes.
//
//   hints->Initialize(holes, recipesPanel, recipesButton);
//   hints->ControlHintsShowing(false);        // a panel opened
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/framework/gardening/GardeningClickableObject.h"

namespace engine {
class Transform;
}
namespace Gardening::Plants {
class GardeningHole;
}
namespace Gardening::Recipes {
class RecipesPanel;
}
namespace Gardening::UI {
class GardeningRecipesButton;
}

namespace Gardening::Tutorial {

class GardeningHintsController : public engine::Behaviour {
public:
    static constexpr float HINT_COOLDOWN_SECONDS = 10.0f;
    static constexpr float HINT_SHOWING_DURATION_SECONDS = 3.0f;
    static constexpr float PULSATE_DURATION_SECONDS = 0.5f;
    static constexpr float PULSATE_SCALE_MULTIPLIER = 0.5f;
    static constexpr engine::Vector3 GARDENING_SPOT_HINT_OFFSET{0.0f, 0.4f, 0.0f};

    engine::Event<> OnHintCooldownEnded;

    void Initialize(std::vector<Plants::GardeningHole*> holes, Recipes::RecipesPanel* panel,
                    UI::GardeningRecipesButton* button);
    void ControlHintsShowing(bool enable);
    void StopHint();
    void BeginShowingHint();

    bool IsInitialized() const { return isInitialized; }
    bool AreHintsEnabled() const { return areHintsEnabled; }
    bool IsHintActive() const { return isHintActive; }
    ClickableObject::GardeningClickableObjectType HintTargetType() const { return hintTargetType; }
    engine::Transform* HintTarget() const { return hintTarget; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Plants::GardeningHole*> holes;
    Recipes::RecipesPanel* recipesPanel = nullptr;
    UI::GardeningRecipesButton* recipesButton = nullptr;
    ClickableObject::GardeningClickableObjectType hintTargetType = ClickableObject::GardeningClickableObjectType::Overlay;
    engine::Transform* hintTarget = nullptr;
    int currentHintIndex = -1;
    bool isInitialized = false;
    bool areHintsEnabled = false;
    bool isHintActive = false;
    float timeElapsed = 0.0f;
    float hintShowingTimeElapsed = 0.0f;
};

}  // namespace Gardening::Tutorial
