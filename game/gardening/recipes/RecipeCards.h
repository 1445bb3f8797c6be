// The recipe book's cards: a meal card (the dish, the fruits it needs, ticked while the
// stock covers them, and a cook button) and the tier's egg card (the tier's meals as
// ingredients, ticked once made, and the egg of a creature kind). Cooking plays a fill
// over the card in the tier's colour, then the dish pulses.
//
//   card->ResetPanelAnimatedValues();              // always before a new set-up
//   card->SetupMealRecipePanel(recipe, colour);
//   card->Appear();
//   card->OnMealCraftSuccess += [](const RecipeData& r) { ... };
#pragma once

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
class Transform;
}  // namespace engine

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

// One ingredient line: a picture and its check mark.
class RecipeDisplayIngredient {
public:
    static constexpr float INGREDIENT_SCALE_DURATION = 0.25f;
    static constexpr float CHECKMARK_SCALE_DURATION = 0.5f;
    static constexpr float CHECKMARK_SCALE_MULT = 1.5f;

    engine::GameObject* root = nullptr;
    engine::ui::Image* ingredientImage = nullptr;
    engine::GameObject* checkMark = nullptr;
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

class RecipeDisplayPanelBase {
public:
    static constexpr float PULSATE_DURATION = 0.15f;
    static constexpr float PULSATE_STRENGTH = 1.1f;
    static constexpr float COOK_EFFECT_DURATION = 1.5f;
    static constexpr float COOK_EFFECT_FADE_DURATION = 0.65f;
    static constexpr float SCALE_DEFAULT_DURATION = 0.2f;
    static constexpr float INGREDIENTS_APPEARANCE_DELAY = 0.1f;

    engine::GameObject* root = nullptr;
    engine::ui::Image* resultImg = nullptr;
    engine::GameObject* resultCheckmark = nullptr;
    engine::ui::Image* cookEffectImage = nullptr;
    std::vector<RecipeDisplayIngredient> ingredients;
    RecipeCraftButton* craftButton = nullptr;
    float fillAmountStart = 0.0f, fillAmountEnd = 1.0f;

    virtual ~RecipeDisplayPanelBase() = default;
    // Binds the cook button to Craft.
    void Bind();
    virtual bool HasBeenCraftedOnce() const = 0;
    virtual void SetupIngredientDisplay(bool& canCraftOut) = 0;
    virtual void Refresh();
    virtual void Craft();
    // Logs and starts nothing while an appearance still runs.
    void Appear();
    void ResetPanelAnimatedValues();
    void PulsateResult(bool showColor);
    bool CanCraft() const { return canCraft; }
    RecipeCraftButton* CraftButton() const { return craftButton; }

protected:
    void CookingEffect();
    void FinishCookingEffects();

    engine::Color fillColor = engine::Color::White();
    bool canCraft = false;
    engine::TweenSequence appearance;
    engine::Tween cookTween, pulseTween;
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
