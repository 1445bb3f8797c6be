#include "game/gardening/recipes/RecipeCards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/plants/PlantData.h"
#include "game/world/hub/AnimalSpawnData.h"

namespace Gardening::Recipes {

using engine::Tweens;
using engine::Vector3;

namespace {
void PlaySound(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}
void ScaleNow(engine::GameObject* go, float s) {
    if (go != nullptr) go->GetTransform().SetLocalScale({s, s, 1.0f});
}
}  // namespace

// --- cook button -----------------------------------------------------------------------------

void RecipeCraftButton::CanInteract(bool value) {
    canInteract = value;
    isInteractive = value;
    if (craftBtnImage != nullptr) craftBtnImage->SetLook(value ? activeCraftBtnSprite : inactiveCraftBtnSprite);
}

void RecipeCraftButton::Click() {
    if (!canInteract) return;
    GardeningClickableObject::Click();
}

// --- ingredient line ------------------------------------------------------------------------

bool RecipeDisplayIngredient::IsActive() const { return root != nullptr && root->ActiveSelf(); }

void RecipeDisplayIngredient::SetupInitialData(const engine::PlaceholderLook& sprite, bool active) {
    if (root == nullptr) return;
    root->SetActive(true);
    if (ingredientImage != nullptr) {
        engine::PlaceholderLook look = sprite;
        look.size = pictureSize;
        if (look.label.size > pictureSize.y * 0.3f) look.label.size = pictureSize.y * 0.3f;
        ingredientImage->SetLook(look);
    }
    isCheckMarkActive = active;
    ScaleNow(checkMark, 1.0f);
    if (checkMark != nullptr) checkMark->SetActive(active);
}

void RecipeDisplayIngredient::Hide() {
    if (root != nullptr) root->SetActive(false);
}

void RecipeDisplayIngredient::HideAppearance() {
    appearanceSequence.Kill();
    ScaleNow(root, 0.0f);
}

void RecipeDisplayIngredient::AnimateAppearance() {
    if (appearanceSequence.IsActive()) engine::Log::Error("Garden: an ingredient line was asked to appear while it still appears");
    appearanceSequence.Kill();
    if (root == nullptr) return;
    appearanceSequence = Tweens::Sequence();
    appearanceSequence.Append(Tweens::Scale(root->GetTransform(), 1.0f, INGREDIENT_SCALE_DURATION).SetEase(engine::Ease::OutBack));
    if (checkMark != nullptr && isCheckMarkActive) {
        checkMark->GetTransform().SetLocalScale({CHECKMARK_SCALE_MULT, CHECKMARK_SCALE_MULT, 1.0f});
        appearanceSequence.Append(Tweens::Scale(checkMark->GetTransform(), 1.0f, CHECKMARK_SCALE_DURATION).SetEase(engine::Ease::InBack));
    }
}

// --- card base ----------------------------------------------------------------------------

void RecipeDisplayPanelBase::Bind() {
    if (craftButton != nullptr) craftButton->AddTriggerAction([this] { Craft(); });
}

void RecipeDisplayPanelBase::Refresh() {
    bool can = false;
    SetupIngredientDisplay(can);
    canCraft = can;
    if (craftButton != nullptr) {
        craftButton->CanPulsate(can);
        craftButton->CanInteract(can);
    }
}

void RecipeDisplayPanelBase::Appear() {
    if (appearance.IsActive()) {
        engine::Log::Error("Call ResetPanelAnimatedValues before setting up a new recipe!");
        return;
    }
    if (root == nullptr) return;
    appearance = Tweens::Sequence();
    appearance.AppendInterval(0.0f);
    appearance.Append(Tweens::Scale(root->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION).SetEase(engine::Ease::OutSine));
    appearance.AppendInterval(0.1f);
    if (resultImg != nullptr) {
        appearance.Append(Tweens::Scale(resultImg->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION).SetEase(engine::Ease::OutBack));
    }
    appearance.AppendCallback([this] {
        if (resultCheckmark != nullptr) {
            resultCheckmark->SetActive(HasBeenCraftedOnce());
            ScaleNow(resultCheckmark, 1.0f);
        }
    });
    for (RecipeDisplayIngredient& line : ingredients) {
        appearance.AppendCallback([&line] {
            if (line.IsActive()) line.AnimateAppearance();
        });
        appearance.AppendInterval(INGREDIENTS_APPEARANCE_DELAY);
    }
}

void RecipeDisplayPanelBase::ResetPanelAnimatedValues() {
    appearance.Kill();
    for (RecipeDisplayIngredient& line : ingredients) line.HideAppearance();
    cookTween.Kill();
    pulseTween.Kill();
    ScaleNow(root, 0.0f);
    if (resultImg != nullptr) {
        resultImg->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
        resultImg->SetColor(engine::Color::White());
    }
    ScaleNow(resultCheckmark, 0.0f);
    if (cookEffectImage != nullptr) cookEffectImage->SetFillAmount(0.0f);
}

void RecipeDisplayPanelBase::Craft() { CookingEffect(); }

void RecipeDisplayPanelBase::CookingEffect() {
    if (craftButton != nullptr) Tweens::Scale(craftButton->GetTransform(), 0.0f, SCALE_DEFAULT_DURATION);
    cookTween.Kill();
    if (cookEffectImage == nullptr) {
        FinishCookingEffects();
        return;
    }
    engine::Color colour = fillColor;
    colour.a = 0.75f;
    cookEffectImage->SetColor(colour);
    engine::ui::Image* image = cookEffectImage;
    const float from = fillAmountStart, to = fillAmountEnd;
    cookTween = Tweens::Value(0.0f, 1.0f, COOK_EFFECT_DURATION, [image, from, to](const float& v) {
                    image->SetFillAmount(from + v * (to - from));
                }).OnComplete([this] { FinishCookingEffects(); });
}

void RecipeDisplayPanelBase::FinishCookingEffects() {
    PulsateResult(false);
    if (craftButton != nullptr) Tweens::Scale(craftButton->GetTransform(), 1.0f, SCALE_DEFAULT_DURATION);
    if (cookEffectImage == nullptr) return;
    engine::ui::Image* image = cookEffectImage;
    const engine::Color colour = fillColor;
    cookTween = Tweens::Value(0.0f, 1.0f, COOK_EFFECT_FADE_DURATION, [image, colour](const float& v) {
                    engine::Color c = colour;
                    c.a = 0.75f * (1.0f - v);
                    image->SetColor(c);
                }).OnComplete([image] { image->SetFillAmount(0.0f); });
}

void RecipeDisplayPanelBase::PulsateResult(bool showColor) {
    if (resultImg == nullptr) return;
    pulseTween.Kill();
    engine::ui::Image* image = resultImg;
    pulseTween = Tweens::Value(0.0f, 1.0f, PULSATE_DURATION, [image, showColor](const float& v) {
                     const float s = 1.0f + v * (PULSATE_STRENGTH - 1.0f);
                     image->GetTransform().SetLocalScale({s, s, 1.0f});
                     if (showColor) image->SetColor({1.0f, 1.0f - v, 1.0f - v, 1.0f});
                 })
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(3, engine::LoopType::Yoyo)
                     .OnComplete([this] {
                         if (resultCheckmark != nullptr) {
                             resultCheckmark->SetActive(HasBeenCraftedOnce());
                             ScaleNow(resultCheckmark, 1.0f);
                         }
                     });
}

// --- meal card ----------------------------------------------------------------------------

void MealRecipeDisplayPanel::SetupMealRecipePanel(const RecipeData& data, engine::Color colour) {
    currentCachedData = &data;
    fillColor = colour;
    if (resultImg != nullptr) resultImg->SetLook(data.recipeSprite);
    if (craftButton != nullptr) {
        craftButton->GetGameObject().SetName("CraftButton_" + std::string(EnumName(data.recipeName)));
        craftButton->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Refresh();
}

bool MealRecipeDisplayPanel::HasBeenCraftedOnce() const {
    return currentCachedData != nullptr && currentCachedData->HasRecipeBeenCraftedOnce();
}

void MealRecipeDisplayPanel::Refresh() {
    currentPlantAmountsForTheRecipe.clear();
    if (currentCachedData != nullptr) {
        for (const auto& [type, needed] : currentCachedData->TruePlantAmounts()) {
            currentPlantAmountsForTheRecipe[type] = GardeningDataManager::GetPlantAmount(type);
        }
    }
    RecipeDisplayPanelBase::Refresh();
}

void MealRecipeDisplayPanel::SetupIngredientDisplay(bool& canCraftOut) {
    canCraftOut = currentCachedData != nullptr;
    const std::size_t required = currentCachedData != nullptr ? currentCachedData->plantsRequired.size() : 0;
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        if (i >= required) {
            ingredients[i].Hide();
            continue;
        }
        const Plants::PlantData* plant = currentCachedData->plantsRequired[i];
        int& amount = currentPlantAmountsForTheRecipe[plant->type];
        ingredients[i].SetupInitialData(plant->fruitSprite, amount > 0);
        // Each line takes one fruit of the working stock, so a kind listed twice needs two.
        if (amount < 1) {
            canCraftOut = false;
        } else {
            --amount;
        }
    }
    // More fruits than lines: the recipe still needs them all.
    if (required > ingredients.size() && currentCachedData != nullptr && !currentCachedData->CanCraftRecipe()) canCraftOut = false;
}

void MealRecipeDisplayPanel::Craft() {
    if (currentCachedData == nullptr) return;
    CookingEffect();
    PlaySound(MinigameSounds::GardeningMealCooking);
    for (const Plants::PlantData* plant : currentCachedData->plantsRequired) {
        if (GardeningDataManager::GetPlantAmount(plant->type) > 0) GardeningDataManager::ChangePlantAmount(plant->type, -1);
    }
    OnMealCraftSuccess.Invoke(*currentCachedData);
}

// --- egg card ----------------------------------------------------------------------------

void EggRecipeDisplayPanel::SetupEggRecipePanel(std::vector<const RecipeData*> required, const AnimalSpawnData* reward,
                                                engine::Color colour) {
    requiredRecipes = std::move(required);
    rewardedAnimalData = reward;
    fillColor = colour;
    Refresh();
    SetupAppearance();
}

bool EggRecipeDisplayPanel::HasBeenCraftedOnce() const {
    return rewardedAnimalData != nullptr && AnimalDataManager::AnimalExists(rewardedAnimalData->animalType);
}

void EggRecipeDisplayPanel::SetupAppearance() {
    const bool made = HasBeenCraftedOnce();
    if (!made && craftButton != nullptr) craftButton->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (resultImg != nullptr && rewardedAnimalData != nullptr) {
        const BabyLifeTypes stage = AnimalDataManager::Instance().GetAnimalLifeType(rewardedAnimalData->animalType);
        const bool grown = stage == BabyLifeTypes::Baby || stage == BabyLifeTypes::Adult;
        resultImg->SetLook(grown ? rewardedAnimalData->grownUp : rewardedAnimalData->egg);
    }
    for (engine::GameObject* go : disabledObjectsAfterComplete) {
        if (go != nullptr) go->SetActive(!made);
    }
    for (engine::GameObject* go : enabledObjectsAfterComplete) {
        if (go != nullptr) go->SetActive(made);
    }
}

void EggRecipeDisplayPanel::SetupIngredientDisplay(bool& canCraftOut) {
    if (HasBeenCraftedOnce()) {
        canCraftOut = false;
        return;
    }
    canCraftOut = rewardedAnimalData != nullptr;
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        if (i >= requiredRecipes.size()) {
            ingredients[i].Hide();
            continue;
        }
        const bool made = requiredRecipes[i]->HasRecipeBeenCraftedOnce();
        ingredients[i].SetupInitialData(requiredRecipes[i]->recipeSprite, made);
        if (!made) canCraftOut = false;
    }
}

void EggRecipeDisplayPanel::Craft() {
    if (rewardedAnimalData == nullptr) return;
    CookingEffect();
    PlaySound(MinigameSounds::GardeningEggCooking);
    OnEggCraftSuccess.Invoke(*rewardedAnimalData);
}

}  // namespace Gardening::Recipes
