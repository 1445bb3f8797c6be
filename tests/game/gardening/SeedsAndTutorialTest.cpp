/*
 * Checks which taps the garden accepts, on seed bags that are bought, planted or locked, and on
 * holes, plants and buttons during the tutorial. SeedsTest reads bag data from JSON, wires a bag
 * by hand and taps it, then compares coins, stored stock and event counters. TapGateTest sets a
 * tutorial step and taps objects to see whether the tap is passed on and whether the step
 * advances. The step and the finished flag are shared through static calls, so a test sets them
 * before the taps they should govern.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Log.h"
#include "game/framework/PlayerDataManager.h"
#include "game/gardening/scene/GardeningManager.h"
#include "engine/text/WorldText.h"
#include "game/gardening/seeds/GardeningSeedItem.h"
#include "game/gardening/seeds/GardeningSeedMenu.h"
#include "game/gardening/ui/GardeningButtons.h"
#include "game/gardening/ui/GardeningUIManager.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/AppConfig.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;
using Gardening::ClickableObject::GardeningClickableObjectType;
using Gardening::Plants::PlantData;
using Gardening::Seeds::GardeningSeedItem;
using Gardening::Seeds::GardeningSeedItemObject;
using Step = GardeningClickableObjectType;

// Builds seed bags without loading the garden scene, so a test chooses the bag's data, the garden
// tier and the ad state itself.
class SeedsTest : public GardenTest {
protected:
    // Ad state and configuration are reached through static calls and could carry over into the
    // next test, so they are reset before the base fixture is torn down.
    void TearDown() override {
        Wrenfield::AdServices::ResetForTests();
        Wrenfield::AppConfig::ResetForTests();
        GardenTest::TearDown();
    }

    // A catalogue entry that lives as long as the test (bags keep a pointer to their data).
    const PlantData& Plant(const char* json) {
        PlantData& data = catalogue.emplace_back();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(data.ReadJson(nlohmann::json::parse(json), 0));
        return data;
    }
    // A deque keeps references to its elements valid when more are added at the end; a vector
    // could move them when it grows.
    std::deque<PlantData> catalogue;

    // Pairs a bag with its touch target and answers, part by part, what the player would see. The
    // struct borrows its pointers and does not own them.
    struct Bag {
        GardeningSeedItem* item;
        GardeningSeedItemObject* touch;
        // A part that was not set counts as hidden.
        bool Shows(engine::GameObject* part) const { return part != nullptr && part->ActiveSelf(); }
        bool Coin() const { return Shows(item->coinsBuyButton); }
        bool Ad() const { return Shows(item->adWatchButton); }
        bool Count() const { return Shows(&item->amountText->GetGameObject()); }
        bool Padlock() const { return Shows(item->lockImage); }
    };

    // A bag of the tray `menu`, showing a copy of the data.
    Bag MakeBag(const PlantData& data) {
        // The tray is made for the first bag and shared by later ones, as with the carrot and corn
        // bags of the tutorial test.
        if (menu == nullptr) menu = engine::GameObject::Create("SeedMenu")->AddComponent<Gardening::Seeds::GardeningSeedMenu>();
        engine::GameObject* go = engine::GameObject::Create("Seed", &menu->GetTransform());
        auto* item = go->AddComponent<GardeningSeedItem>();
        item->fruitImage = go->AddComponent<engine::SpriteRenderer>();
        auto part = [go](const char* name) { return engine::GameObject::Create(name, &go->GetTransform()); };
        // The parts are wired before Initialize, which comes last, because tests read which of
        // them are shown as soon as MakeBag returns.
        item->coinsBuyButton = part("Coin");
        item->priceText = item->coinsBuyButton->AddComponent<engine::WorldText>();
        item->adWatchButton = part("Ad");
        item->lockImage = part("Lock");
        item->amountText = part("Amount")->AddComponent<engine::WorldText>();
        auto* touch = go->AddComponent<GardeningSeedItemObject>();
        touch->isInteractive = true;
        touch->clickSound = UISounds::None;
        touch->seedItem = item;
        item->Initialize(std::make_shared<const PlantData>(data), menu, {}, nullptr);
        return {item, touch};
    }
    Gardening::Seeds::GardeningSeedMenu* menu = nullptr;
};

// Offered for an ad, with a price of 20 coins to fall back on, and gives 3 seeds.
const char* TOMATO = R"({"type":"tomato","tier":0,"lockType":"Ad","price":20,"amountGiven":3})";

// One bag goes through both states: the ad button while rewarded ads are available, then the coin
// button once they are not, so the seeds can still be obtained.
TEST_F(SeedsTest, AnAdBagOutOfStockIsSoldForCoinsWhenRewardedAdsAreUnavailable) {
    const PlantData tomato = Plant(TOMATO);
    Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_ENABLED);
    ASSERT_TRUE(Wrenfield::AdServices::RewardedAdsEnabled());
    Bag bag = MakeBag(tomato);
    EXPECT_TRUE(bag.Ad());
    EXPECT_FALSE(bag.Coin());

    Wrenfield::AdServices::ResetForTests();
    ASSERT_FALSE(Wrenfield::AdServices::RewardedAdsEnabled());
    // The ad state changed without the bag being told, so it is asked to choose its buttons again.
    bag.item->RefreshLockBox();
    EXPECT_FALSE(bag.Ad());
    EXPECT_TRUE(bag.Coin());
    EXPECT_EQ(bag.item->priceText->GetText(), "20");

    PlayerDataManager::Instance().SetCoins(50);
    int bought = 0, tapped = 0;
    bag.item->OnSeedBought += [&bought](GardeningSeedItem&) { ++bought; };
    bag.item->OnAvailableSeedItemClicked += [&tapped](GardeningSeedItem&) { ++tapped; };
    // Buying leaves 50 - 20 = 30 coins and stores 3 seeds. The tap must not raise the available
    // event as well, or one tap would both buy and plant.
    Tap(*bag.touch);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 30);
    EXPECT_EQ(Stored("tomato_gardeningTool"), "3");
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(tapped, 0);
    EXPECT_TRUE(bag.Count());
    EXPECT_EQ(bag.item->amountText->GetText(), "x3");

    // In stock: a tap plants (raised as available), and using one buys nothing.
    Tap(*bag.touch);
    EXPECT_EQ(tapped, 1);
    // Tap and use together take a single seed, from 3 to 2, and leave the coins at 30.
    bag.item->AnimateUse();
    EXPECT_EQ(Stored("tomato_gardeningTool"), "2");
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 30);
}

TEST_F(SeedsTest, WithoutEnoughCoinsNothingIsBought) {
    Bag bag = MakeBag(Plant(R"({"type":"potato","lockType":"Coins","price":25,"amountGiven":3})"));
    // One coin short of the price of 25, the closest case that must fail. The absent key below
    // shows that no stock was written, not even a zero.
    PlayerDataManager::Instance().SetCoins(24);
    int bought = 0;
    bag.item->OnSeedBought += [&bought](GardeningSeedItem&) { ++bought; };
    Tap(*bag.touch);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 24);
    EXPECT_EQ(Stored("potato_gardeningTool"), "<absent>");
    EXPECT_EQ(bought, 0);
}

TEST_F(SeedsTest, AnUnlockedBagPlantsWithoutStockAndShowsNoPrice) {
    // The price of 10 is in the data to show that an unlocked bag does not display it.
    Bag bag = MakeBag(Plant(R"({"type":"carrot","lockType":"Unlocked","price":10})"));
    EXPECT_FALSE(bag.Coin() || bag.Ad() || bag.Count() || bag.Padlock());
    EXPECT_FALSE(bag.item->IsInactive());
    int tapped = 0;
    bag.item->OnAvailableSeedItemClicked += [&tapped](GardeningSeedItem&) { ++tapped; };
    Tap(*bag.touch);
    EXPECT_EQ(tapped, 1);
    // With no stock to take from, using the bag leaves the amount at 0 instead of going to -1.
    bag.item->AnimateUse();
    EXPECT_EQ(bag.item->Amount(), 0);
}

TEST_F(SeedsTest, ABagAboveTheGardenTierIsPadlockedAndIgnoresTaps) {
    GardeningDataManager::SetGardeningTier(1);
    Bag bag = MakeBag(Plant(R"({"type":"grapes","tier":2,"lockType":"Coins","price":5,"amountGiven":3})"));
    // 100 coins would easily cover the price of 5, so the refused tap is down to the tier: the bag
    // needs 2 and the garden is at 1.
    PlayerDataManager::Instance().SetCoins(100);
    EXPECT_TRUE(bag.Padlock());
    EXPECT_FALSE(bag.Coin() || bag.Ad() || bag.Count());
    EXPECT_TRUE(bag.item->IsInactive());
    Tap(*bag.touch);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100);
    EXPECT_EQ(Stored("grapes_gardeningTool"), "<absent>");

    GardeningDataManager::SetGardeningTier(2);
    bag.item->GetGameObject().SetActive(false);
    bag.item->GetGameObject().SetActive(true);  // the tier is read again when enabled
    EXPECT_FALSE(bag.Padlock());
    EXPECT_TRUE(bag.Coin());
}

// Tries the wrong step, then the wrong bag, then the right pair, which raises the event and moves
// the step from Seed to Plant.
TEST_F(SeedsTest, DuringTheTutorialOnlyTheCarrotBagReactsAndOnlyAtItsStep) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    Bag carrot = MakeBag(Plant(R"({"type":"carrot","lockType":"Unlocked"})"));
    Bag corn = MakeBag(Plant(R"({"type":"corn","lockType":"Unlocked"})"));
    // One counter serves both bags, so a zero rules out a reaction from either.
    int taps = 0;
    carrot.item->OnAvailableSeedItemClicked += [&taps](GardeningSeedItem&) { ++taps; };
    corn.item->OnAvailableSeedItemClicked += [&taps](GardeningSeedItem&) { ++taps; };

    GardeningTutorialController::SetTutorialStep(Step::Hole);
    Tap(*carrot.touch);
    EXPECT_EQ(taps, 0);
    GardeningTutorialController::SetTutorialStep(Step::Seed);
    // The step is right but the bag is wrong: corn must neither raise its event nor move the
    // tutorial on.
    Tap(*corn.touch);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Seed);
    Tap(*carrot.touch);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Plant);
}

class TapGateTest : public GardenTest {
protected:
    // Makes a bare button of the given type that starts out interactive, so a later false must
    // come from the code under test.
    template <class T>
    static T* Button() {
        auto* button = engine::GameObject::Create("Button")->AddComponent<T>();
        button->isInteractive = true;
        return button;
    }
};

// Walks through several steps in one test, since the step and the finished flag carry over from
// one part to the next. A refused tap changes neither the counter nor the step; an accepted one
// raises the event and may advance the step.
TEST_F(TapGateTest, OnlyTheCurrentStepsObjectReactsAndMovesTheTutorialOn) {
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    GardeningSpot* spot = MakeSpot();
    spot->Initialize();
    int holeTaps = 0;
    spot->hole->OnHoleClicked += [&holeTaps](Gardening::Plants::GardeningHole&) { ++holeTaps; };
    auto* recipes = engine::GameObject::Create("Recipes")->AddComponent<Gardening::UI::GardeningRecipesButton>();
    recipes->isInteractive = true;
    recipes->clickSound = UISounds::None;
    int recipeTaps = 0;
    recipes->AddTriggerAction([&recipeTaps] { ++recipeTaps; });

    GardeningTutorialController::SetTutorialStep(Step::Seed);
    Tap(*spot->hole);
    EXPECT_EQ(holeTaps, 0);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Seed);

    GardeningTutorialController::SetTutorialStep(Step::Hole);
    Tap(*spot->hole);
    EXPECT_EQ(holeTaps, 1);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Seed);

    // Once the tool is used only the recipes button still moves the tutorial on.
    SavePlanted(0, GardeningPlantType::carrot, 120, 10);
    spot->Initialize();
    int plantTaps = 0;
    spot->plant->OnPlantClick += [&plantTaps](GardeningPlant&) { ++plantTaps; };
    GardeningTutorialController::SetIsToolUsed(true);
    EXPECT_EQ(Stored("ToolUsedInTutorial"), "1");
    GardeningTutorialController::SetTutorialStep(Step::Plant);
    Tap(*spot->plant);
    EXPECT_EQ(plantTaps, 1);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Plant);
    GardeningTutorialController::SetTutorialStep(Step::RecipesPanelButton);
    Tap(*recipes);
    EXPECT_EQ(recipeTaps, 1);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Recipe);

    // Finished: every tap counts and the step no longer moves.
    int finished = 0;
    GardeningTutorialController::OnTutorialFinished += [&finished] { ++finished; };
    GardeningTutorialController::FinishTutorial();
    // The repeated call must be harmless: two calls, one event, so listeners do not run twice.
    GardeningTutorialController::FinishTutorial();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Stored("IsGardeningTutorialFinished"), "1");
    // After the end a new step is ignored, so Recipe, reached by the earlier tap on the recipes
    // button, is still reported.
    GardeningTutorialController::SetTutorialStep(Step::Hole);
    EXPECT_EQ(GardeningTutorialController::CurrentTutorialStep(), Step::Recipe);
    Tap(*recipes);
    Tap(*spot->plant);
    EXPECT_EQ(recipeTaps, 2);
    EXPECT_EQ(plantTaps, 2);
}

}  // namespace

namespace {

// Starts at the recipes step, where that button alone of the three stays usable, then ends the
// tutorial to see the other two come back.
TEST_F(TapGateTest, DuringTheTutorialOnlyTheRecipesButtonAtItsStepStaysEnabled) {
    using namespace Gardening::UI;
    GardeningDataManager::SetIsGardeningTutorialFinished(false);
    GardeningTutorialController::SetTutorialStep(Step::RecipesPanelButton);
    auto* home = Button<GardeningHomeButton>();
    auto* recipes = Button<GardeningRecipesButton>();
    auto* fruits = Button<PlantPanelButton>();
    auto* manager = engine::GameObject::Create("UI")->AddComponent<GardeningUIManager>();
    // The manager already exists when it gets its buttons, so it is disabled and enabled below to
    // run its enabling code with them in place.
    manager->btnHome = home;
    manager->btnRecipes = recipes;
    manager->btnFruits = fruits;
    manager->SetEnabled(false);
    manager->SetEnabled(true);  // binds to the tutorial's end
    Frame();
    EXPECT_FALSE(home->IsInteractive());
    EXPECT_FALSE(fruits->IsInteractive());
    EXPECT_TRUE(recipes->IsInteractive());

    GardeningTutorialController::FinishTutorial();
    // Home is usable as soon as FinishTutorial returns, with no frame in between, whereas the
    // shelf button needs frames for its slide.
    EXPECT_TRUE(home->IsInteractive());
    Frames(12);  // the shelf button slides back in, then takes taps
    EXPECT_TRUE(fruits->IsInteractive());
    EXPECT_FLOAT_EQ(fruits->GetTransform().Position().y, PlantPanelButton::APPEARED_Y_COORDINATE);
}

}  // namespace
