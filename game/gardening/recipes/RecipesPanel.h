// RecipesPanel: the garden's recipe book. Four tabs (the tiers), each with its meal cards,
// the tier's egg card and the strip of the fruits the tab's recipes use. A tab opens once
// every recipe of the tier before it was made; the next tier's tab shows the padlock with
// "x" and the number still missing. Cooking a meal spends its fruits and tells the scene
// manager (feeding items, the made-once flag, the tier); cooking an egg adds that
// creature's egg to the player's creatures.
//
//   panel->Initialize(recipes, plants, eggRewards, [](const RecipeData& r) { ... });
//   panel->ShowPanel();                       // also what the recipes button does
//
// During the garden tutorial the close button stays off until the tutorial ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "game/framework/gardening/GardeningClickableObject.h"
#include "game/gardening/recipes/RecipeCards.h"
#include "game/gardening/ui/GardeningPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Utility {
class AnimatableButton;
}

namespace Gardening::UI {
class GardeningRecipesButton;
}

namespace Gardening::Recipes {

class RecipeDisplayTabButton : public ClickableObject::GardeningClickableObject {
public:
    static constexpr float TAB_FILL_DURATION = 0.5f;

    RecipeTypes recipesType = RecipeTypes::Snacks;
    // The book's page pictures the tab repaints: the page wipes from the last tab's colour
    // (previousBgImage) to this tab's (activeTabSprite on activeBgImage).
    engine::ui::Image* activeBgImage = nullptr;
    engine::ui::Image* previousBgImage = nullptr;
    engine::PlaceholderLook activeTabSprite;
    engine::GameObject* lockObject = nullptr;
    Utility::AnimatableButton* lockBtn = nullptr;  // a tap on the padlock is a tap on the tab
    engine::ui::Text* countText = nullptr;
    engine::Event<RecipeDisplayTabButton&> OnTabClicked;

    ClickableObject::GardeningClickableObjectType Type() const override {
        return ClickableObject::GardeningClickableObjectType::RecipesTab;
    }
    bool CanInteract() const { return canInteract; }
    void CanInteract(bool value);
    void RemainingRecipesCountForCurrentTier(int count);
    RecipeTypes RecipeType() const { return recipesType; }
    void ShowTab();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void HandleObjectClick() override;

private:
    bool canInteract = true;
    engine::Tween fillTween;
    int lockId = 0;
};

// A tier's colour in the book.
struct RecipeTypePanelColor {
    RecipeTypes type = RecipeTypes::Snacks;
    engine::Color color = engine::Color::White();
};

// The fruit stock of the tab's recipes.
class RecipesPanelTabIngredientsDisplay {
public:
    static constexpr float PULSATE_DURATION = 0.15f;
    static constexpr float PULSATE_STRENGTH = 1.35f;

    struct IngredientDisplay {
        engine::GameObject* root = nullptr;
        engine::ui::Image* ingredientImage = nullptr;
        engine::ui::Text* count = nullptr;
        int Amount = 0;
        Plants::GardeningPlantType Type = Plants::GardeningPlantType::none;
    };
    std::vector<IngredientDisplay> ingredientImages;

    void Initialize(const std::vector<Plants::PlantData>* plants);
    void SetupIngredientsDisplay(const std::vector<Plants::GardeningPlantType>& types);
    void RefreshIngredientsDisplay();

private:
    const std::vector<Plants::PlantData>* plantData = nullptr;
    bool isInitialized = false;
};

class RecipesPanel : public UI::GardeningPanel {
public:
    static constexpr float PANEL_SHOW_ANIM_DURATION = 0.5f;
    static constexpr float PANEL_SHOW_HIDE_DURATION = 0.2f;
    static constexpr float ANIM_DELAY = 0.1f;
    static constexpr float HINT_PULSATE_DURATION_SECONDS = 0.5f;
    static constexpr float HINT_PULSATE_SCALE_MULTIPLIER = 0.32f;

    std::vector<RecipeDisplayTabButton*> recipeDisplayTabs;
    std::vector<std::unique_ptr<MealRecipeDisplayPanel>> mealRecipeDisplayPanels;
    std::unique_ptr<EggRecipeDisplayPanel> eggRecipeDisplayPanels;  // the one egg card
    RecipesPanelTabIngredientsDisplay ingredientsDisplay;
    UI::GardeningRecipesButton* openButton = nullptr;
    Utility::AnimatableButton* closeButton = nullptr;
    // The chosen tab stands in front of the page, the others behind it.
    engine::Transform* buttonsActiveParent = nullptr;
    engine::Transform* buttonsInactiveParent = nullptr;
    std::vector<RecipeTypePanelColor> recipeTypePanelColors;
    engine::Event<const RecipeData&> OnMealCrafted;

    void Initialize(const std::vector<RecipeData>* recipes, const std::vector<Plants::PlantData>* plants,
                    std::vector<const AnimalSpawnData*> rewards, std::function<void(const RecipeData&)> onCraftSuccess);
    void ShowPanel() override;
    void HidePanel() override;
    UI::GardeningRecipesButton* OpenButton() const { return openButton; }
    int CurrentTier() const;
    int MissingRecipesCountForCurrentTier() const;
    bool CanCraftAnyNewRecipe() const;
    void RefreshTabLocks();
    RecipeDisplayTabButton* CurrentActiveTab() const { return currentActiveTab; }
    bool IsInitialized() const { return isInitialized; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleTabClicked(RecipeDisplayTabButton& tab);
    void HandleMealCrafted(const RecipeData& recipe);
    void HandleEggCrafted(const AnimalSpawnData& reward);
    void SetupIngredientsDisplay(RecipeTypes type);
    void AnimateRecipesSetup(RecipeTypes type, std::function<void()> onSetupFinished);
    void ShowRecipeHints();
    void TryStartHint();
    void StopHint();
    void EnableCloseButton();
    engine::Color ColourOf(RecipeTypes type) const;

    const std::vector<RecipeData>* recipes = nullptr;
    const std::vector<Plants::PlantData>* plants = nullptr;
    std::vector<const AnimalSpawnData*> finalRewards;
    RecipeDisplayTabButton* currentActiveTab = nullptr;
    engine::TweenSequence panelsAnimationSequence;
    engine::Tween panelTween;
    bool isInitialized = false;
    int currentHintIndex = -1;
    std::uint64_t tutorialId = 0;
    std::uint64_t openId = 0;
    std::uint64_t closeId = 0;
};

}  // namespace Gardening::Recipes
