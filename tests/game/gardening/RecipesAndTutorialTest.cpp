/*
 * Plays the gardening scene through saved data, taps and frames, and checks the recipe book, the
 * way out of the garden, the tutorial and the idle hints. Typically a test writes fruit, tier or
 * tutorial state, then calls Load, which builds the scene and finds the UI manager and the book;
 * OpenBook and Craft then lead to a recipe's button. Results are read back as stored strings,
 * button states and log lines. The order matters: the scene starts from what was saved before
 * Load, and OpenBook needs the pointers that Load sets. Waiting is counted in frames, including
 * the one Load runs itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/buttons/AnimatableButton.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/gardening/recipes/RecipesPanel.h"
#include "game/gardening/scene/GardeningManager.h"
#include "game/gardening/scene/GardeningScene.h"
#include "game/gardening/tutorial/GardeningHintsController.h"
#include "game/gardening/ui/EatingActivityLinkPanel.h"
#include "game/gardening/ui/GardeningUIManager.h"
#include "sdk/core/SavedData.h"
#include "tests/game/gardening/GardenFixture.h"
#include "tests/support/LogLines.h"
#include "tests/support/MinigameFakes.h"

namespace {

using namespace garden_test;
using testing_support::LogLines;
namespace Recipes = Gardening::Recipes;
using Gardening::UI::GardeningUIPanelType;
using Step = Gardening::ClickableObject::GardeningClickableObjectType;

// The garden scene as the game builds it, loaded when the test has set the saved data.
class GardenBookTest : public GardenTest {
protected:
    // Registers the prefabs and the scene builder before LoadScene asks for the scene by name,
    // then runs one frame before looking up the objects. That frame counts in the tests that time
    // a hint.
    void Load() {
        RegisterFrameworkPrefabs();
        engine::SceneManager::RegisterScene("Gardening", BuildGardening);
        engine::SceneManager::LoadScene("Gardening");
        Frame();
        ui = engine::FindObjectOfType<Gardening::UI::GardeningUIManager>();
        book = engine::FindObjectOfType<Recipes::RecipesPanel>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(book, nullptr);
    }
    // Needs Load first, because ui is null until then. The ten frames give the panel time to open
    // before a test reads or taps its buttons.
    void OpenBook() {
        ui->OpenRecipePanel(0);
        Frames(10);
    }
    // Returns null both when no object carries the name and when the object found lacks the
    // component.
    Recipes::RecipeCraftButton* Craft(const std::string& recipe) {
        engine::GameObject* go = engine::GameObject::Find("CraftButton_" + recipe);
        return go != nullptr ? go->GetComponent<Recipes::RecipeCraftButton>() : nullptr;
    }
    // Takes the first tab of the asked type, or null if the book has none.
    Recipes::RecipeDisplayTabButton* Tab(Recipes::RecipeTypes type) {
        for (auto* tab : book->recipeDisplayTabs) {
            if (tab->recipesType == type) return tab;
        }
        return nullptr;
    }
    // Saved values are compared as text, so a tier or a flag reads as "1" in the tests.
    static std::string Stored(const char* key) { return Wrenfield::SavedData::GetString(key); }
    static void Fruit(GardeningPlantType type, int amount) {
        // ChangePlantAmount takes a difference, so the current stock is subtracted to set an
        // absolute count: with 1 potato in stock, asking for 2 passes 1.
        GardeningDataManager::ChangePlantAmount(type, amount - GardeningDataManager::GetPlantAmount(type));
    }

    // This pointer and the next are null until Load has found the objects in the scene.
    Gardening::UI::GardeningUIManager* ui = nullptr;
    Recipes::RecipesPanel* book = nullptr;
};

// The recipe takes two potatoes and one carrot. With one of each the button must refuse the tap
// and leave the stock alone; with the second potato the craft empties both stocks and stores two
// feeding items.
TEST_F(GardenBookTest, ARecipeNeedingAFruitTwiceCooksOnlyWithBothAndPaysItsFeedingItems) {
    Fruit(GardeningPlantType::potato, 1);
    Fruit(GardeningPlantType::carrot, 1);
    Load();
    OpenBook();
    Recipes::RecipeCraftButton* nuggets = Craft("PlatedNuggets");
    ASSERT_NE(nuggets, nullptr);
    EXPECT_FALSE(nuggets->CanInteract());
    Tap(*nuggets);
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::potato), 1);

    // The stock changes while the book is closed, and the button is asked again after reopening.
    // The same nuggets pointer is used throughout, so the test also relies on the card outliving a
    // close and reopen.
    ui->CloseActiveUI();
    Frames(5);
    Fruit(GardeningPlantType::potato, 2);
    OpenBook();
    ASSERT_TRUE(nuggets->CanInteract());
    Tap(*nuggets);
    Frames(30);
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::potato), 0);
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::carrot), 0);
    EXPECT_EQ(Stored("FeedingItemDone_PlatedNuggets"), "1");
    EXPECT_EQ(Stored("PlatedNuggets_foodItem"), "2");
    EXPECT_FALSE(nuggets->CanInteract());  // and no stock drops below 0 on a second tap
    Tap(*nuggets);
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::potato), 0);
}

// Follows the hot meals tab while three recipes are made: x3 at the start, x1 after two, then open
// after the third, which also raises the stored tier from 0 to 1. The drinks tab shows no count
// until hot meals opens, and then starts at x3.
TEST_F(GardenBookTest, TheNextTabCountsTheMissingRecipesAndTheLastOneUnlocksItAtOnce) {
    // Enough fruit for all three crafts in a row; the nuggets alone use two of the potatoes and a
    // carrot.
    Fruit(GardeningPlantType::carrot, 3);
    Fruit(GardeningPlantType::potato, 3);
    Fruit(GardeningPlantType::tomato, 1);
    Load();
    OpenBook();
    Recipes::RecipeDisplayTabButton* hot = Tab(Recipes::RecipeTypes::HotMeals);
    Recipes::RecipeDisplayTabButton* drinks = Tab(Recipes::RecipeTypes::Drinks);
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->countText->GetText(), "x3");
    EXPECT_FALSE(hot->CanInteract());
    EXPECT_TRUE(hot->lockObject->ActiveSelf());
    EXPECT_FALSE(drinks->countText->GetGameObject().ActiveSelf());  // only the padlock above the next tier
    for (const char* recipe : {"CarrotCake", "FriesWithKetchup"}) {
        Tap(*Craft(recipe));
        Frames(30);
    }
    EXPECT_EQ(hot->countText->GetText(), "x1");
    EXPECT_EQ(Stored("GardeningTier_"), "0");
    // No Frames call follows this tap, unlike those in the loop above, so the checks below fail if
    // the unlock is put off to a later frame.
    Tap(*Craft("PlatedNuggets"));
    // The same refresh that counts the last recipe raises the tier and opens the tab.
    EXPECT_EQ(Stored("GardeningTier_"), "1");
    EXPECT_TRUE(hot->CanInteract());
    EXPECT_FALSE(hot->lockObject->ActiveSelf());
    EXPECT_EQ(drinks->countText->GetText(), "x3");
}

// Two desserts are registered as made beforehand, so BigCake is the one crafted last. Completing a
// lower tier raises the stored number, but here the recipe is recorded and the tier stays at 3
// instead of going to 4.
TEST_F(GardenBookTest, TheTierStopsAtDesserts) {
    GardeningDataManager::SetGardeningTier(3);
    for (auto r : {Gardening::Recipes::RecipeName::BlueberryCupcake, Gardening::Recipes::RecipeName::WatermelonDessert}) {
        GardeningDataManager::RegisterFeedingItemMade(r);
    }
    Fruit(GardeningPlantType::pineapple, 1);
    Fruit(GardeningPlantType::blueberry, 1);
    Fruit(GardeningPlantType::watermelon, 1);
    Load();
    OpenBook();
    // The dessert card is looked up after its tab has been tapped and given ten frames.
    Tap(*Tab(Recipes::RecipeTypes::Desserts));
    Frames(10);
    ASSERT_NE(Craft("BigCake"), nullptr);
    Tap(*Craft("BigCake"));
    EXPECT_EQ(Stored("FeedingItemDone_BigCake"), "1");
    EXPECT_EQ(Stored("GardeningTier_"), "3");
}

// Registering the three recipes before Load makes the egg card craftable as soon as the book
// opens. One tap must both log the craft and create the animal record, with the carrot creature at
// the egg stage.
TEST_F(GardenBookTest, TheEggCardOfAMadeTierCraftsItsCreatureAsAnEgg) {
    for (auto r : {Gardening::Recipes::RecipeName::CarrotCake, Gardening::Recipes::RecipeName::FriesWithKetchup,
                   Gardening::Recipes::RecipeName::PlatedNuggets}) {
        GardeningDataManager::RegisterFeedingItemMade(r);
    }
    Load();
    OpenBook();
    auto* egg = book->eggRecipeDisplayPanels.get();
    ASSERT_TRUE(egg->CraftButton()->CanInteract());
    // Capturing starts here, so the line looked for comes from the tap and not from loading the
    // scene.
    LogLines log;
    Tap(*egg->CraftButton());
    EXPECT_TRUE(log.Has("carrot has been crafted!"));
    EXPECT_TRUE(AnimalDataManager::AnimalExists(BabyTypes::carrot));
    const AnimalData* record = AnimalDataManager::Instance().GetAnimalData(BabyTypes::carrot);
    ASSERT_NE(record, nullptr);
    // The spawn id is one below the enum value, so a shift in either numbering shows up here.
    EXPECT_EQ(record->SpawnId, static_cast<int>(BabyTypes::carrot) - 1);
    EXPECT_EQ(AnimalDataManager::Instance().GetAnimalLifeType(BabyTypes::carrot), BabyLifeTypes::Egg);
    Frames(30);
    EXPECT_FALSE(egg->CraftButton()->CanInteract());  // made once: the card stays completed
}

TEST_F(GardenBookTest, ATierWithoutAnEggRewardShowsNoEggCard) {
    Load();
    // Initialising the loaded book again swaps in four null egg rewards and keeps the default
    // recipes and plants. Opening the book must then log the gap, hide the egg card and still
    // build the meal cards.
    book->Initialize(&Recipes::RecipesData::Default().recipes, &Gardening::Plants::PlantsDataset::Default().PlantDataList(),
                     {nullptr, nullptr, nullptr, nullptr}, {});
    LogLines log;
    OpenBook();
    EXPECT_TRUE(log.Has("has no egg reward"));
    EXPECT_FALSE(book->eggRecipeDisplayPanels->root->ActiveSelf());
    ASSERT_NE(Craft("CarrotCake"), nullptr);  // the meals are there
}

// Going home is diverted to the feeding link once a recipe was made for the first time and the
// unlock key is set, which is why the key is saved before Load. Confirming the panel stores "1",
// where a plain leave in the next test stores "0".
TEST_F(GardenBookTest, HomeAfterAFirstTimeRecipeWithTheFeedingChairOffersTheFeedingActivity) {
    Wrenfield::SavedData::SetInt("SortedItemUnlocked20", 1);
    Fruit(GardeningPlantType::carrot, 1);
    Load();
    OpenBook();
    Tap(*Craft("CarrotCake"));
    Frames(30);
    ui->CloseActiveUI();
    Frames(5);
    // Raises the event directly instead of tapping the home button, so the button's own state
    // plays no part.
    ui->OnHomeButtonClicked.Invoke();
    EXPECT_EQ(ui->CurrentShowingPanelType(), GardeningUIPanelType::EatingPanel);
    auto* link = engine::FindObjectOfType<Gardening::UI::EatingActivityLinkPanel>(true);
    ASSERT_NE(link, nullptr);
    Tap(*link->confirmButton);
    EXPECT_EQ(Stored("GoToFeedingActivity"), "1");
}

TEST_F(GardenBookTest, LeavingSavesTheSpotsAndAsksForOneInterstitialOnlyWithRewardedAds) {
    // The ad switch, the transition and the log are created inside the loop, so the second pass
    // counts its covers, loads and requests from zero.
    for (bool rewarded : {true, false}) {
        testing_support::RewardedAdsSwitch ads(rewarded);
        testing_support::RecordingTransition transition;
        engine::LogCapture log{engine::LogCapture::Quiet};
        Load();
        auto* manager = Gardening::GardeningManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Deleting the key first proves that leaving writes the spot, even in the second pass,
        // where the first pass has already saved it.
        Wrenfield::SavedData::DeleteKey("GardeningSpot_2");
        manager->GoToMainRoom(false);
        manager->GoToMainRoom(true);  // while leaving: ignored
        // The scene load is checked once the cover has closed; the single cover shows that the
        // second request started nothing.
        transition.Cover();
        EXPECT_EQ(transition.covers, 1);
        EXPECT_EQ(transition.loads, std::vector<Scenes>{Scenes::MainRoom}) << rewarded;
        EXPECT_TRUE(Wrenfield::SavedData::HasKey("GardeningSpot_2"));
        EXPECT_EQ(Stored("GoToFeedingActivity"), "0");
        const auto entries = log.Entries();
        const auto asked = std::count_if(entries.begin(), entries.end(),
                                         [](const engine::LogEntry& e) { return e.text == "Trying to show interstitial..."; });
        EXPECT_EQ(asked, rewarded ? 1 : 0);
    }
}

// --- the tutorial and the idle hints -----------------------------------------------------

TEST_F(GardenBookTest, AFirstVisitSavesStepHoleAndRingsTheFirstHoleAfterASecondAndAHalf) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    Load();
    EXPECT_EQ(Stored("GardeningCurrentTutorialStep"), "0");
    // Load has already run one frame, so the hint is still missing after 14 frames and present
    // after 16.
    Frames(13);
    EXPECT_FALSE(HintManager::Instance()->IsShowingHint());
    Frames(3);
    ASSERT_TRUE(HintManager::Instance()->IsShowingHint());
    // Home, the shelf and the recipes button wait for the tutorial.
    EXPECT_FALSE(engine::GameObject::Find("HomeButton")->GetComponent<Utility::AnimatableButton>()->IsInteractive());
    EXPECT_FALSE(engine::GameObject::Find("RecipesButton")->GetComponent<Utility::AnimatableButton>()->IsInteractive());
}

TEST_F(GardenBookTest, WithTheTutorialDisabledItCountsAsFinishedAndIsSaved) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    engine::GameObject* go = engine::GameObject::Create("Tutorial");
    // The object stays inactive until disableTutorial is set, so the start-up code that runs on
    // activation sees the flag.
    go->SetActive(false);
    auto* tutorial = go->AddComponent<GardeningTutorialController>();
    tutorial->disableTutorial = true;
    go->SetActive(true);
    EXPECT_EQ(Stored("IsGardeningTutorialFinished"), "1");
    Step step{};
    EXPECT_FALSE(tutorial->TryPlayTutorial(step));
}

// Restores a player who used the tool and quit before harvesting: the plant step, the tool flag
// and a plant saved at 595 of 600. Harvesting it once ripe moves the tutorial to step 4 and adds
// two carrots.
TEST_F(GardenBookTest, AGardenClosedAfterWateringResumesAtThePlantStepWithoutAHint) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    GardeningDataManager::SetGardeningCurrentTutorialStep(static_cast<int>(Step::Plant));
    GardeningDataManager::SetIsToolUsedInTutorial(true);
    SavePlanted(0, GardeningPlantType::carrot, 600, 595, true);
    Load();
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Plant);
    // Thirty frames is well past the 16 within which a first visit gets its hint, so the absence
    // here is not just a delay.
    Frames(30);
    EXPECT_FALSE(HintManager::Instance()->IsShowingHint());
    Frames(40);  // past 100 %: a watered plant is not held back
    auto* plant = engine::GameObject::Find("GardeningPlant_0")->GetComponent<GardeningPlant>();
    ASSERT_TRUE(plant->IsReadyToHarvest());
    Tap(*plant);
    Frames(5);
    EXPECT_EQ(Stored("GardeningCurrentTutorialStep"), "4");
    EXPECT_EQ(GardeningDataManager::GetPlantAmount(GardeningPlantType::carrot), 2);
    EXPECT_TRUE(HintManager::Instance()->IsShowingHint());  // at the recipes button, at once
}

TEST_F(GardenBookTest, AfterTheTutorialAnIdleHintRingsTheFirstEmptyHoleForThreeSeconds) {
    Load();
    auto* hints = engine::FindObjectOfType<Gardening::Tutorial::GardeningHintsController>();
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->IsInitialized());
    // With the frame from Load this makes 100 frames without a hint. One or two more bring it up,
    // and 31 frames later it is gone.
    Frames(99);
    EXPECT_FALSE(hints->IsHintActive());
    Frames(2);
    ASSERT_TRUE(hints->IsHintActive());
    EXPECT_EQ(hints->HintTargetType(), Step::Hole);
    EXPECT_EQ(hints->HintTarget()->GetGameObject().Name(), "GardeningHole_0");
    Frames(31);
    EXPECT_FALSE(hints->IsHintActive());

    // A panel opened half way through the cooldown starts it afresh once closed.
    Frames(50);
    ui->ShowPanel(GardeningUIPanelType::InventoryPanel);
    Frames(20);
    EXPECT_FALSE(hints->IsHintActive());
    ui->CloseActiveUI();
    // Had the cooldown merely paused under the panel, about 50 more frames would have been enough,
    // since some 50 had passed before it opened. No hint after 95 and one by 105 show a full
    // restart.
    Frames(95);
    EXPECT_FALSE(hints->IsHintActive());
    Frames(10);
    EXPECT_TRUE(hints->IsHintActive());
}

}  // namespace
