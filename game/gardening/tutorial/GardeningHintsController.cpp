/*
 * Shows a pulsating hint from time to time at the most useful next step in the garden. Update
 * keeps two counters that take turns: one measures the wait while no hint is active, the other how
 * long the current hint has shown. When the wait is over, an event leads to BeginShowingHint,
 * which picks a target and starts the hint; StopHint ends it. Nothing is counted until Initialize
 * has run, nor while hints are switched off.
 */
#include "game/gardening/tutorial/GardeningHintsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/hints/HintManager.h"
#include "game/gardening/plants/GardeningPlant.h"
#include "game/gardening/plants/GardeningSpot.h"
#include "game/gardening/recipes/RecipesPanel.h"
#include "game/gardening/ui/GardeningButtons.h"

namespace Gardening::Tutorial {

using Type = ClickableObject::GardeningClickableObjectType;

void GardeningHintsController::Initialize(std::vector<Plants::GardeningHole*> list, Recipes::RecipesPanel* panel,
                                          UI::GardeningRecipesButton* button) {
    holes = std::move(list);
    recipesPanel = panel;
    recipesButton = button;
    isInitialized = true;
    areHintsEnabled = true;
}

// The hint starts through the event, so it is shown only while this component is enabled and
// subscribed.
void GardeningHintsController::OnEnable() { OnHintCooldownEnded.Subscribe(this, [this] { BeginShowingHint(); }); }

void GardeningHintsController::OnDisable() { OnHintCooldownEnded.UnsubscribeAll(this); }

void GardeningHintsController::Update() {
    if (!isInitialized || !areHintsEnabled) return;
    const float dt = engine::Time::DeltaTime();
    if (timeElapsed >= HINT_COOLDOWN_SECONDS) {
        // Cleared before the event, whether or not a target turns up; if none does, the next try
        // comes after another 10 s.
        timeElapsed = 0.0f;
        OnHintCooldownEnded.Invoke();
    }
    // The wait stands still during a hint, so hints start about 10 + 3 = 13 s apart.
    if (!isHintActive) timeElapsed += dt;
    if (hintShowingTimeElapsed >= HINT_SHOWING_DURATION_SECONDS) {
        StopHint();
        hintShowingTimeElapsed = 0.0f;
    }
    if (isHintActive) hintShowingTimeElapsed += dt;
}

void GardeningHintsController::BeginShowingHint() {
    // An empty target also steers the search: each loop below runs only while it is null, so the
    // first match wins.
    hintTarget = nullptr;
    if (recipesPanel != nullptr && recipesButton != nullptr && recipesPanel->CanCraftAnyNewRecipe()) {
        hintTarget = &recipesButton->GetTransform();
        hintTargetType = Type::RecipesPanelButton;
    }
    for (std::size_t i = 0; hintTarget == nullptr && i < holes.size(); ++i) {
        if (holes[i] != nullptr && !holes[i]->IsPlanted()) {
            hintTarget = &holes[i]->GetTransform();
            hintTargetType = Type::Hole;
        }
    }
    for (std::size_t i = 0; hintTarget == nullptr && i < holes.size(); ++i) {
        const Plants::GardeningSpot* spot = holes[i] != nullptr ? holes[i]->Spot() : nullptr;
        const Plants::GardeningPlant* plant = spot != nullptr ? spot->plant : nullptr;
        // Only watering is tested, so a plant that is sped up but not watered still gets a hint.
        if (holes[i]->IsPlanted() && plant != nullptr && plant->Progress() != 1.0f && !plant->Data().isDouble) {
            hintTarget = &plant->GetTransform();
            hintTargetType = Type::Plant;
        }
    }
    if (hintTarget == nullptr) return;
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr) return;
    switch (hintTargetType) {
        case Type::Hole:
        case Type::Plant:
        case Type::Pest:
        case Type::RecipesPanelButton:
            // The recipes button stands in the world too, so every target takes the world hint.
            currentHintIndex = hints->StartHint(std::make_shared<PulsatingWorldHint>(
                hintTarget, PULSATE_DURATION_SECONDS, PULSATE_SCALE_MULTIPLIER,
                hintTargetType == Type::RecipesPanelButton ? engine::Vector3::Zero() : GARDENING_SPOT_HINT_OFFSET));
            break;
        default: return;
    }
    // Set only once a hint has really started; the early returns above leave the wait counter
    // running.
    isHintActive = true;
}

void GardeningHintsController::ControlHintsShowing(bool enable) {
    if (enable) {
        areHintsEnabled = true;
        return;
    }
    StopHint();
    // Both counters go back to zero, so after re-enabling there is a full 10 s wait and the next
    // hint gets its full 3 s.
    timeElapsed = 0.0f;
    hintShowingTimeElapsed = 0.0f;
    areHintsEnabled = false;
}

// Can be called with no hint running, as -1 marks that. The counters are left to the callers,
// Update and ControlHintsShowing.
void GardeningHintsController::StopHint() {
    if (currentHintIndex >= 0) {
        if (HintManager* hints = HintManager::Instance()) hints->StopHint(currentHintIndex, true);
    }
    currentHintIndex = -1;
    isHintActive = false;
}

}  // namespace Gardening::Tutorial
