// The recipe book's cards: a meal card (the dish, the fruits it needs, ticked while the
// stock covers them, and a cook button) and the tier's egg card (the tier's meals as
// ingredients, ticked once made, and the egg of a creature kind). Cooking fills the card
// in the tier's colour from the bottom, a wave running on the fill's surface and steam
// rising, then the fill fades, sparkles burst, the dish pulses and its check mark drops in.
//
//   card->ResetPanelAnimatedValues();              // always before a new set-up
//   card->SetupMealRecipePanel(recipe, colour);
//   card->Appear();
//   card->OnMealCraftSuccess += [](const RecipeData& r) { ... };
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/gardening/recipes/RecipeData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine
class UiParticles;

namespace Gardening::Recipes {

// The cook button of a card; it ignores taps while it cannot cook.
class RecipeCraftButton : public ClickableObject::GardeningClickableObject {
public:
    engine::ui::Image* craftBtnImage = nullptr;
    engine::PlaceholderLook activeCraftBtnSprite, inactiveCraftBtnSprite;
    engine::Transform* hintPivot = nullptr;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::Recipe;
    }
    bool CanInteract() const { return canInteract; }
    void CanInteract(bool value);
    engine::Transform* HintPivot() const { return hintPivot; }

protected:
    void Click() override;

private:
    bool canInteract = false;
};

// One ingredient line: a picture, a separating line before the next one, and its check
// mark in a holder. It appears picture first, then line and holder; a ticked line's mark
// drops in from 1.5 times its size, fading in.
class RecipeDisplayIngredient {
public:
    static constexpr float INGREDIENT_SCALE_DURATION = 0.25f;
    static constexpr float CHECKMARK_SCALE_DURATION = 0.5f;
    static constexpr float CHECKMARK_SCALE_MULT = 1.5f;

    engine::GameObject* root = nullptr;
    engine::ui::Image* ingredientImage = nullptr;
    engine::GameObject* checkMarkHolder = nullptr;
    engine::GameObject* checkMark = nullptr;
    engine::GameObject* separatingLine = nullptr;  // optional
    engine::Vector3 checkMarkInitAnimScale{CHECKMARK_SCALE_MULT, CHECKMARK_SCALE_MULT, CHECKMARK_SCALE_MULT};
    // Pictures are drawn at this size, whatever their look's own.
    engine::Vector2 pictureSize{50.0f, 50.0f};

    void SetupInitialData(const engine::PlaceholderLook& sprite, bool isCheckMarkActive);
    void Hide();
    void HideAppearance();
    void AnimateAppearance();
    bool IsActive() const;
    bool IsCheckMarkActive() const { return isCheckMarkActive; }

private:
    bool isCheckMarkActive = false;
    engine::TweenSequence appearanceSequence;
};

// The cook effect's picture, driven by its card's cook material: "_FillAmount" fills the
// card's background picture from the bottom, "_Color" tints it, and the wave crest on the
// fill's surface runs "_WaveOffset" card widths to the left.
class CookEffectView : public engine::Behaviour {
public:
    engine::ui::Image* image = nullptr;
    engine::ui::Image* wave = nullptr;  // a band twice the card's width, its crest on top
    std::shared_ptr<engine::Material> material;

    void LateUpdate() override;
};

class RecipeDisplayPanelBase {
public:
    static constexpr float PULSATE_DURATION = 0.15f;
    static constexpr float PULSATE_STRENGTH = 1.1f;
    static constexpr float WAVE_LENGTH = 0.5f;
    static constexpr float COOK_EFFECT_DURATION = 1.5f;
    static constexpr float COOK_EFFECT_FADE_DURATION = 0.65f;
    static constexpr float SCALE_DEFAULT_DURATION = 0.2f;
    static constexpr float RESULT_SCALE_DURATION = 1.0f;
    static constexpr float INGREDIENTS_APPEARANCE_DELAY = 0.1f;
    static constexpr float PANEL_APPEARANCE_DELAY_MULTIPLIER = 0.5f;
    static constexpr float MISC_APPEARANCE_DELAY_MULTIPLIER = 0.25f;
    static constexpr float RESULT_CHECKMARK_INIT_SCALE_MULT = 3.0f;

    engine::GameObject* root = nullptr;
    engine::ui::Image* resultImg = nullptr;
    engine::ui::Image* resultCheckmark = nullptr;
    engine::ui::Image* bgImg = nullptr;
    engine::ui::Image* cookEffectImage = nullptr;
    std::vector<RecipeDisplayIngredient> ingredients;
    RecipeCraftButton* craftButton = nullptr;
    UiParticles* cookInProcessEffect = nullptr;
    UiParticles* cookSuccessEffect = nullptr;
    float fillAmountStart = 0.0f, fillAmountEnd = 1.0f;

    virtual ~RecipeDisplayPanelBase() = default;
    // Binds the cook button to Craft and gives the cook effect picture the card's own
    // copy of the cook material and the background's picture.
    void Bind();
    virtual bool HasBeenCraftedOnce() const = 0;
    virtual void SetupIngredientDisplay(bool& canCraftOut) = 0;
    virtual void Refresh();
    virtual void Craft();
    // Logs and starts nothing while an appearance still runs.
    void Appear();
    void ResetPanelAnimatedValues();
    void PulsateResult(bool showColor);
    // The result's check mark drops in from three times its size, fading in.
    void AnimateResultCheckmark();
    bool CanCraft() const { return canCraft; }
    RecipeCraftButton* CraftButton() const { return craftButton; }
    const std::shared_ptr<engine::Material>& CookEffectMaterial() const { return cookEffectMaterial; }
    engine::ui::Image* TargetResultImg() const { return targetResultImg; }
    engine::ui::Image* TargetResultCheckmark() const { return taretResultCheckmark; }

protected:
    void CookingEffect();
    void FinishCookingEffects();
    void SetCookEffect(float fill, float waveOffset, engine::Color colour);

    engine::Color fillColor = engine::Color::White();
    bool canCraft = false;
    std::shared_ptr<engine::Material> cookEffectMaterial;
    engine::TweenSequence animatePanelAppearanceRoutine;
    engine::Tween cookTween, pulseTween, checkmarkTween;
    // The picture and check mark the card animates: its own, or the egg card's completed ones.
    engine::ui::Image* targetResultImg = nullptr;
    engine::ui::Image* taretResultCheckmark = nullptr;
};

class MealRecipeDisplayPanel : public RecipeDisplayPanelBase {
public:
    engine::Event<const RecipeData&> OnMealCraftSuccess;

    void SetupMealRecipePanel(const RecipeData& data, engine::Color colour);
    const RecipeData* Data() const { return currentCachedData; }
    bool HasBeenCraftedOnce() const override;
    void SetupIngredientDisplay(bool& canCraftOut) override;
    void Refresh() override;
    void Craft() override;

private:
    const RecipeData* currentCachedData = nullptr;
    std::map<Plants::GardeningPlantType, int> currentPlantAmountsForTheRecipe;
};

class EggRecipeDisplayPanel : public RecipeDisplayPanelBase {
public:
    std::vector<engine::GameObject*> enabledObjectsAfterComplete;
    std::vector<engine::GameObject*> disabledObjectsAfterComplete;
    engine::ui::Image* completedEggThumbnail = nullptr;  // the made egg (or grown creature)
    engine::ui::Image* completedEggCheckmark = nullptr;
    engine::Event<const AnimalSpawnData&> OnEggCraftSuccess;

    void SetupEggRecipePanel(std::vector<const RecipeData*> required, const AnimalSpawnData* reward, engine::Color colour);
    const AnimalSpawnData* Reward() const { return rewardedAnimalData; }
    bool HasBeenCraftedOnce() const override;
    void SetupIngredientDisplay(bool& canCraftOut) override;
    void Craft() override;

private:
    void SetupAppearance();

    const AnimalSpawnData* rewardedAnimalData = nullptr;
    std::vector<const RecipeData*> requiredRecipes;
};

}  // namespace Gardening::Recipes
