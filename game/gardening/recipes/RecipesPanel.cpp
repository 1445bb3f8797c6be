/*
 * Runs the recipe book: opening and closing it, switching tabs, filling the cards and the fruit
 * strip, and reacting when something is cooked. A tab click travels by event to HandleTabClicked,
 * which repaints the page, rebuilds the strip and lets the cards appear in sequence, with a hint
 * at the end. A cooked meal comes back through HandleMealCrafted, which informs listeners before
 * it refreshes what is on screen. Tier, stock and made-once flags are read from
 * GardeningDataManager when needed, so refreshes must follow the changes. Initialize has to run
 * before ShowPanel.
 */
#include "game/gardening/recipes/RecipesPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/hints/HintManager.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/ui/GardeningButtons.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/AnimalSpawnData.h"

namespace Gardening::Recipes {

using Tutorial = GardeningTutorialController;
using engine::Tweens;

// --- tab button ---------------------------------------------------------------------------

void RecipeDisplayTabButton::CanInteract(bool value) {
    // The flag does not block clicks. A locked tab still raises OnTabClicked, and
    // RecipesPanel::HandleTabClicked reads the flag to choose between opening the page and pulsing
    // the dishes still to be made.
    canInteract = value;
    if (lockObject != nullptr) lockObject->SetActive(!value);
}

void RecipeDisplayTabButton::RemainingRecipesCountForCurrentTier(int count) {
    if (countText != nullptr) countText->SetText("x" + std::to_string(count));
}

// Reached both from a tap on the tab and, through the action added in OnEnable, from a tap on the
// padlock.
void RecipeDisplayTabButton::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    OnTabClicked.Invoke(*this);
}

void RecipeDisplayTabButton::OnEnable() {
    GardeningClickableObject::OnEnable();
    // A lockId of 0 means no action is registered, so a repeated enable does not make one padlock
    // tap count twice.
    if (lockBtn != nullptr && lockId == 0) lockId = lockBtn->AddTriggerAction([this] { HandleObjectClick(); });
}

void RecipeDisplayTabButton::OnDisable() {
    if (lockBtn != nullptr && lockId != 0) lockBtn->RemoveTriggerAction(lockId);
    // Back to 0 so that the next OnEnable registers again.
    lockId = 0;
    GardeningClickableObject::OnDisable();
}

void RecipeDisplayTabButton::ShowTab() {
    GetGameObject().SetActive(true);
    if (activeBgImage == nullptr) return;
    // A wipe still running from an earlier click would drive the same fill amount as the new one.
    fillTween.Kill();
    engine::ui::Image* image = activeBgImage;
    engine::ui::Image* previous = previousBgImage;
    // The page as it was stays under the wipe.
    if (previous != nullptr) {
        // The colour has to be copied before SetLook gives the front image the new tab's look, or
        // the wipe would have nothing different beneath it.
        previous->SetColor(image->GetColor());
        previous->GetGameObject().SetActive(true);
    }
    image->SetLook(activeTabSprite);
    // The new page starts with nothing filled in and grows to full height over half a second.
    image->SetFill(engine::FillMethod::Vertical, 0.0f);
    fillTween = Tweens::Value(0.0f, 1.0f, TAB_FILL_DURATION, [image](const float& v) { image->SetFillAmount(v); })
                    .SetEase(engine::Ease::OutCubic)
                    .OnComplete([image, previous] {
                        // The front image now covers the page, so the one below is no longer
                        // needed.
                        if (previous != nullptr) previous->GetGameObject().SetActive(false);
                        image->SetFillAmount(1.0f);
                    });
}

// --- fruit strip ---------------------------------------------------------------------------

void RecipesPanelTabIngredientsDisplay::Initialize(const std::vector<Plants::PlantData>* list) {
    // The list is not copied: it must stay alive and in place as long as the strip is used.
    plantData = list;
    isInitialized = true;
}

void RecipesPanelTabIngredientsDisplay::SetupIngredientsDisplay(const std::vector<Plants::GardeningPlantType>& types) {
    if (!isInitialized) {
        engine::Log::Error("Ingredients Display is not initialized!");
        return;
    }
    // Checked before any slot is touched, so a refused call leaves the strip showing what it
    // showed before.
    if (ingredientImages.size() < types.size()) {
        engine::Log::Error("Not enough ingredient images to display all ingredients!");
        return;
    }
    for (std::size_t i = 0; i < ingredientImages.size(); ++i) {
        IngredientDisplay& slot = ingredientImages[i];
        // Slots beyond the needed kinds are hidden. With five slots and three kinds, slots 3 and 4
        // go dark.
        if (i >= types.size()) {
            if (slot.root != nullptr) slot.root->SetActive(false);
            continue;
        }
        const Plants::PlantData* plant = nullptr;
        for (const Plants::PlantData& p : *plantData) {
            if (p.type == types[i]) {
                plant = &p;
                break;
            }
        }
        if (plant != nullptr && slot.ingredientImage != nullptr) slot.ingredientImage->SetLook(plant->fruitSprite);
        if (slot.root != nullptr) slot.root->SetActive(true);
        // RefreshIngredientsDisplay looks up the stock by this kind, so the setup has to come
        // before the refresh.
        slot.Type = types[i];
    }
}

void RecipesPanelTabIngredientsDisplay::RefreshIngredientsDisplay() {
    if (!isInitialized) {
        engine::Log::Error("Ingredients Display is not initialized!");
        return;
    }
    for (IngredientDisplay& slot : ingredientImages) {
        if (slot.root == nullptr || !slot.root->ActiveSelf()) continue;
        const int stock = GardeningDataManager::GetPlantAmount(slot.Type);
        // Only a number that changed is rewritten and pulsed, which lets callers refresh freely
        // without making the whole strip jump.
        if (stock == slot.Amount) continue;
        slot.Amount = stock;
        if (slot.count == nullptr) continue;
        slot.count->SetText(std::to_string(stock));
        // A pulse may still be running from the last change; starting from normal size keeps the
        // return stroke from ending on an enlarged number.
        slot.count->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Two yoyo loops are one stroke up to 1.35 and one back, 0.15 seconds each.
        Tweens::Scale(slot.count->GetTransform(), PULSATE_STRENGTH, PULSATE_DURATION)
            .SetEase(engine::Ease::OutSine)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

// --- the book ----------------------------------------------------------------------------

void RecipesPanel::Awake() {
    panelType = UI::GardeningUIPanelType::RecipePanel;
    // Taken before any animation shrinks the panel, because ShowPanel uses it as the size to grow
    // back to.
    initScale = GetTransform().LocalScale();
    // The subscription is made only while the tutorial is unfinished; otherwise tutorialId stays 0
    // and there is nothing to remove later.
    if (!Tutorial::IsTutorialFinished()) tutorialId = Tutorial::OnTutorialFinished += [this] { EnableCloseButton(); };
}

void RecipesPanel::Start() {
    if (!Tutorial::IsTutorialFinished() && closeButton != nullptr) closeButton->IsInteractive(false);
    // Hidden from the start without the closing animation.
    isHidden = true;
    GetGameObject().SetActive(false);
}

void RecipesPanel::OnEnable() {
    for (RecipeDisplayTabButton* tab : recipeDisplayTabs) {
        // Listeners are registered under this panel as owner, so OnDisable can remove them without
        // keeping ids. The two must cover the same events, or a later enable would make one click
        // or one cooked meal be handled twice.
        if (tab != nullptr) tab->OnTabClicked.Subscribe(this, [this](RecipeDisplayTabButton& t) { HandleTabClicked(t); });
    }
    for (auto& card : mealRecipeDisplayPanels) {
        card->OnMealCraftSuccess.Subscribe(this, [this](const RecipeData& r) { HandleMealCrafted(r); });
    }
    if (eggRecipeDisplayPanels) {
        eggRecipeDisplayPanels->OnEggCraftSuccess.Subscribe(this, [this](const AnimalSpawnData& a) { HandleEggCrafted(a); });
    }
}

void RecipesPanel::OnDisable() {
    for (RecipeDisplayTabButton* tab : recipeDisplayTabs) {
        if (tab != nullptr) tab->OnTabClicked.UnsubscribeAll(this);
    }
    for (auto& card : mealRecipeDisplayPanels) card->OnMealCraftSuccess.UnsubscribeAll(this);
    if (eggRecipeDisplayPanels) eggRecipeDisplayPanels->OnEggCraftSuccess.UnsubscribeAll(this);
}

void RecipesPanel::OnDestroy() {
    // The callbacks capture this panel, so they have to be gone before it is.
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
    if (openButton != nullptr && openId != 0) openButton->RemoveTriggerAction(openId);
}

void RecipesPanel::EnableCloseButton() {
    if (closeButton != nullptr) closeButton->IsInteractive(true);
    // The tutorial's end is needed once only, so the handler removes itself; the zeroed id tells
    // OnDestroy that this is done.
    if (tutorialId != 0) Tutorial::OnTutorialFinished -= tutorialId;
    tutorialId = 0;
}

void RecipesPanel::Initialize(const std::vector<RecipeData>* recipeList, const std::vector<Plants::PlantData>* plantList,
                              std::vector<const AnimalSpawnData*> rewards,
                              std::function<void(const RecipeData&)> onCraftSuccess) {
    // Recipes and plants are borrowed and must outlive the panel. The cards and the strip work on
    // these same lists.
    recipes = recipeList;
    plants = plantList;
    finalRewards = std::move(rewards);
    if (onCraftSuccess) OnMealCrafted += std::move(onCraftSuccess);
    if (openButton != nullptr) openId = openButton->AddTriggerAction([this] { ShowPanel(); });
    ingredientsDisplay.Initialize(plants);
    if (closeButton != nullptr && closeId == 0) closeId = closeButton->AddTriggerAction([this] { HidePanel(); });
    // Needs the recipe list set above, since without one the missing count would come out as 0.
    RefreshTabLocks();
    isInitialized = true;
}

int RecipesPanel::CurrentTier() const { return GardeningDataManager::GetGardeningTier(); }

int RecipesPanel::MissingRecipesCountForCurrentTier() const {
    // Without a list nothing counts as missing. Otherwise, a tier of five recipes with two already
    // made gives 3.
    if (recipes == nullptr) return 0;
    const int tier = CurrentTier();
    return static_cast<int>(std::count_if(recipes->begin(), recipes->end(), [tier](const RecipeData& r) {
        return static_cast<int>(r.recipeType) == tier && !r.HasRecipeBeenCraftedOnce();
    }));
}

bool RecipesPanel::CanCraftAnyNewRecipe() const {
    if (recipes == nullptr) return false;
    const int tier = CurrentTier();
    return std::any_of(recipes->begin(), recipes->end(), [tier](const RecipeData& r) {
        // A dish made before does not count, even with the fruits in stock, and neither does one
        // from an earlier tier.
        return static_cast<int>(r.recipeType) == tier && r.CanCraftRecipe() && !r.HasRecipeBeenCraftedOnce();
    });
}

void RecipesPanel::RefreshTabLocks() {
    const int tier = CurrentTier();
    const int missing = MissingRecipesCountForCurrentTier();
    // A tier outside the enum has no name to look up, so its number is logged instead.
    const std::string tierName = tier >= 0 && tier < RECIPE_TYPES_COUNT ? std::string(EnumName(static_cast<RecipeTypes>(tier)))
                                                                       : std::to_string(tier);
    engine::Log::Info("Current tier: " + tierName + " Missing recipes: " + std::to_string(missing));
    for (RecipeDisplayTabButton* tab : recipeDisplayTabs) {
        if (tab == nullptr) continue;
        const int type = static_cast<int>(tab->recipesType);
        // Only the tab right after the current tier carries the count. At tier 1, tabs 0 and 1 are
        // open, tab 2 shows the number of tier 1 recipes still missing, and tab 3 is locked
        // without a number. At tier 3 there is no next tab, so no count shows.
        if (tab->countText != nullptr) tab->countText->GetGameObject().SetActive(type == tier + 1);
        if (type == tier + 1) tab->RemainingRecipesCountForCurrentTier(missing);
        tab->CanInteract(type <= tier);
    }
}

void RecipesPanel::ShowPanel() {
    if (!isInitialized) {
        engine::Log::Error("Tried opening the recipes panel without initializing it first.");
        return;
    }
    GardeningPanel::ShowPanel();
    GetGameObject().SetActive(true);
    // Stops a closing animation that is still running, whose completion would otherwise switch off
    // the panel just opened.
    panelTween.Kill();
    GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    panelTween = Tweens::Scale(GetTransform(), initScale, PANEL_SHOW_ANIM_DURATION).SetEase(engine::Ease::OutBounce);
    // The book reopens on the tab last used, or on the first one if none was opened yet.
    RecipeDisplayTabButton* tab = currentActiveTab != nullptr ? currentActiveTab
                                  : recipeDisplayTabs.empty()  ? nullptr
                                                               : recipeDisplayTabs.front();
    // Going through the click handler rebuilds the page, so stock and card states that changed
    // while the book was closed are picked up.
    if (tab != nullptr) HandleTabClicked(*tab);
}

void RecipesPanel::HidePanel() {
    GardeningPanel::HidePanel();
    StopHint();
    panelTween.Kill();
    // The object stays active until the shrinking ends, since switching it off at once would cut
    // the animation.
    panelTween = Tweens::Scale(GetTransform(), 0.0f, PANEL_SHOW_HIDE_DURATION)
                     .SetEase(engine::Ease::InBack)
                     .OnComplete([this] { GetGameObject().SetActive(false); });
}

engine::Color RecipesPanel::ColourOf(RecipeTypes type) const {
    for (const RecipeTypePanelColor& entry : recipeTypePanelColors) {
        if (entry.type == type) return entry.color;
    }
    // A tier without a colour entry gets a white page.
    return engine::Color::White();
}

void RecipesPanel::HandleTabClicked(RecipeDisplayTabButton& tab) {
    if (!tab.CanInteract()) {
        // The open page and currentActiveTab stay as they are; the pulsing cards show which dishes
        // are left.
        ShowRecipeHints();
        return;
    }
    // The running hint pulses a button on one of the cards about to be refilled, so it has to end
    // first.
    StopHint();
    currentActiveTab = &tab;
    tab.ShowTab();
    SetupIngredientsDisplay(tab.recipesType);
    // The hint waits for the end of the sequence, when the cards have been told to appear.
    AnimateRecipesSetup(tab.recipesType, [this] { TryStartHint(); });
    for (RecipeDisplayTabButton* other : recipeDisplayTabs) {
        if (other == nullptr) continue;
        engine::Transform* parent = other->recipesType == tab.recipesType ? buttonsActiveParent : buttonsInactiveParent;
        // The two parents stand on the same spot, so the tab keeps its place in either.
        if (parent != nullptr) other->GetTransform().SetParent(parent, false);
    }
}

void RecipesPanel::ShowRecipeHints() {
    for (auto& card : mealRecipeDisplayPanels) {
        // Cards without data are spare ones on this page and have no dish to point at.
        if (card->Data() != nullptr && !card->HasBeenCraftedOnce()) card->PulsateResult(true);
    }
}

void RecipesPanel::SetupIngredientsDisplay(RecipeTypes type) {
    std::vector<Plants::GardeningPlantType> types;
    if (recipes != nullptr) {
        for (const RecipeData& recipe : *recipes) {
            if (recipe.recipeType != type) continue;
            for (const Plants::PlantData* plant : recipe.plantsRequired) {
                // Each kind is listed once, in the order first met: recipes needing A, A, B and B,
                // C give A, B, C. Repeats would use up slots of the strip.
                if (std::find(types.begin(), types.end(), plant->type) == types.end()) types.push_back(plant->type);
            }
        }
    }
    ingredientsDisplay.SetupIngredientsDisplay(types);
    ingredientsDisplay.RefreshIngredientsDisplay();
}

void RecipesPanel::AnimateRecipesSetup(RecipeTypes type, std::function<void()> onSetupFinished) {
    // Steps left over from the previous tab would make cards appear in the middle of the new
    // page's setup.
    panelsAnimationSequence.Kill();
    if (eggRecipeDisplayPanels) eggRecipeDisplayPanels->ResetPanelAnimatedValues();
    std::vector<const RecipeData*> ofType;
    if (recipes != nullptr) {
        for (const RecipeData& recipe : *recipes) {
            if (recipe.recipeType == type) ofType.push_back(&recipe);
        }
    }
    const engine::Color colour = ColourOf(type);
    for (std::size_t i = 0; i < ofType.size(); ++i) {
        // Runs before any card is filled. With five recipes and four cards, the pass for index 4
        // logs and returns, so no sequence is built and onSetupFinished is not called.
        if (i >= mealRecipeDisplayPanels.size()) {
            engine::Log::Error("Too many recipes for " + std::string(EnumName(type)) + " type || Recipes count: " +
                               std::to_string(ofType.size()) + " || Panels count: " +
                               std::to_string(mealRecipeDisplayPanels.size()) + " || Index: " + std::to_string(i) +
                               " || Type: " + std::string(EnumName(ofType[i]->recipeType)));
            return;
        }
        mealRecipeDisplayPanels[i]->ResetPanelAnimatedValues();
    }
    // Cards this tier does not use are reset as well, so a shorter page does not keep cards from a
    // longer one.
    for (std::size_t i = ofType.size(); i < mealRecipeDisplayPanels.size(); ++i) {
        mealRecipeDisplayPanels[i]->ResetPanelAnimatedValues();
    }
    // Set up at once so that the cards' buttons are found and named in the same frame;
    // the cards then appear one after another.
    panelsAnimationSequence = Tweens::Sequence();
    for (std::size_t i = 0; i < ofType.size(); ++i) {
        MealRecipeDisplayPanel* card = mealRecipeDisplayPanels[i].get();
        card->SetupMealRecipePanel(*ofType[i], colour);
        // With a delay of 0.1 seconds, three cards appear at 0, 0.1 and 0.2, and the egg card
        // follows at 0.3.
        panelsAnimationSequence.AppendCallback([card] { card->Appear(); });
        panelsAnimationSequence.AppendInterval(ANIM_DELAY);
    }
    const int tier = static_cast<int>(type);
    // A reward list shorter than the number of tiers is treated like a null entry.
    const AnimalSpawnData* reward = tier < static_cast<int>(finalRewards.size()) ? finalRewards[tier] : nullptr;
    if (eggRecipeDisplayPanels) {
        // A tier without an egg reward shows no egg card rather than one that cannot work.
        if (reward == nullptr) {
            engine::Log::Error("Garden: the recipe tier " + std::string(EnumName(type)) + " has no egg reward; no egg card is shown");
            if (eggRecipeDisplayPanels->root != nullptr) eggRecipeDisplayPanels->root->SetActive(false);
        } else {
            if (eggRecipeDisplayPanels->root != nullptr) eggRecipeDisplayPanels->root->SetActive(true);
            // The egg card receives all recipes of the tier, not just those already made.
            eggRecipeDisplayPanels->SetupEggRecipePanel(ofType, reward, colour);
            EggRecipeDisplayPanel* egg = eggRecipeDisplayPanels.get();
            panelsAnimationSequence.AppendCallback([egg] { egg->Appear(); });
        }
    }
    panelsAnimationSequence.AppendCallback([onSetupFinished] {
        // Calling an empty std::function would throw, so the callback is optional.
        if (onSetupFinished) onSetupFinished();
    });
}

void RecipesPanel::HandleMealCrafted(const RecipeData& recipe) {
    // Listeners go first because they record the meal, including its made-once flag and the tier.
    // The refreshes below read those values and would otherwise show the state before cooking.
    OnMealCrafted.Invoke(recipe);
    for (auto& card : mealRecipeDisplayPanels) {
        if (card->Data() != nullptr) card->Refresh();
    }
    // On a tier without a reward the egg card was not set up, so there is nothing to refresh.
    if (eggRecipeDisplayPanels && eggRecipeDisplayPanels->Reward() != nullptr) eggRecipeDisplayPanels->Refresh();
    ingredientsDisplay.RefreshIngredientsDisplay();
    RefreshTabLocks();
    // The old hint may point at the dish just made. Stopping it before the search also matters
    // because TryStartHint overwrites the only index by which it can be stopped.
    StopHint();
    TryStartHint();
}

void RecipesPanel::HandleEggCrafted(const AnimalSpawnData& reward) {
    engine::Log::Info(std::string(EnumName(reward.animalType)) + " has been crafted!");
    // The creature joins the player's collection in its egg stage, with an id obtained for its
    // kind.
    AnimalData record(AnimalsManager::GetSpecialSpawnId(reward.animalType), reward.animalType, BabyLifeTypes::Egg);
    AnimalDataManager::Instance().AddNewAnimalData(reward.animalType, record);
    // Comes after the record is added, so the card is refreshed against the updated collection.
    if (eggRecipeDisplayPanels) eggRecipeDisplayPanels->Refresh();
}

void RecipesPanel::TryStartHint() {
    if (!AreHintsEnabled) return;
    HintManager* hints = HintManager::Instance();
    if (hints == nullptr) return;
    for (auto& card : mealRecipeDisplayPanels) {
        RecipeCraftButton* button = card->CraftButton();
        // The hint goes to the first card whose dish was never made and whose button can be used
        // now. If none qualifies, no hint starts and the index stays at -1.
        if (card->Data() == nullptr || card->HasBeenCraftedOnce() || button == nullptr || !button->CanInteract()) continue;
        // A button without a pivot of its own is pulsed as a whole.
        engine::Transform* pivot = button->HintPivot() != nullptr ? button->HintPivot() : &button->GetTransform();
        currentHintIndex = hints->StartHint(
            std::make_shared<PulsatingHint>(pivot, HINT_PULSATE_DURATION_SECONDS, HINT_PULSATE_SCALE_MULTIPLIER));
        return;
    }
}

void RecipesPanel::StopHint() {
    // A negative index means that no hint is running, so callers may stop without checking first.
    if (currentHintIndex < 0) return;
    if (HintManager* hints = HintManager::Instance()) hints->StopHint(currentHintIndex, true);
    // Cleared even when the manager is gone, so that a stale index is not used later.
    currentHintIndex = -1;
}

}  // namespace Gardening::Recipes
