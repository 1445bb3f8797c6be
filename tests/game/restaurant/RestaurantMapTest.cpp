/*
 * Checks how recipes are bought, unlocked and played on the restaurant map. The first tests call
 * RecipeProgress with plain lists of counters, one counter per recipe in row order. The fixture
 * then builds a whole restaurant whose clicks change coins and saved data and whose events are
 * recorded in the fixture's lists. Saved data and coins live in shared managers, so they carry
 * over from one Build() to the next within a test. The closing test checks a column's width
 * without the fixture.
 */
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/restaurant/map/FoodMapLevelsController.h"
#include "game/restaurant/map/RestaurantData.h"
#include "game/restaurant/map/RestaurantMapLevelsController.h"
#include "game/framework/data/EggRewardsData.h"
#include "sdk/ads/AdServices.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace {

using data_layer_test::DataLayerTest;
using engine::GameObject;

// Builds a recipe with levels named like Burger_1, numbered from one. They are otherwise left at
// their defaults, since these tests need only their number and identity. Zero levels makes a
// recipe with nothing to play.
FoodLevelsAndPrice Recipe(FoodType food, int levels, int price, bool byAd = false) {
    FoodLevelsAndPrice recipe;
    recipe.name = EnumName(food);
    recipe.foodType = food;
    recipe.price = price;
    recipe.lockedByAd = byAd;
    for (int i = 0; i < levels; ++i) {
        auto level = std::make_shared<FoodLevelData>();
        level->name = recipe.name + "_" + std::to_string(i + 1);
        recipe.levels.push_back(level);
    }
    return recipe;
}

TEST(RecipeProgressTest, StatesFollowTheSavedCounters) {
    const std::vector<FoodLevelsAndPrice> row{Recipe(FoodType::Burger, 3, 0), Recipe(FoodType::Hotdog, 2, 10),
                                              Recipe(FoodType::Pizza, 2, 10)};
    // How to read a counter: missing or 0 means not bought, 1 means bought with the first level
    // open, and the number of levels plus one means all are won. With three Burger levels, 3 still
    // leaves Hotdog locked, while 4 puts it up for sale. An unbought restaurant hides every
    // recipe, whatever its counters say.
    struct Case {
        bool bought;
        std::vector<int> saved;
        RecipeState expected[3];
    } cases[] = {
        {false, {4, 3}, {RecipeState::Hidden, RecipeState::Hidden, RecipeState::Hidden}},
        {true, {}, {RecipeState::Buy, RecipeState::Hidden, RecipeState::Hidden}},
        {true, {1}, {RecipeState::Active, RecipeState::Locked, RecipeState::Hidden}},
        {true, {3}, {RecipeState::Active, RecipeState::Locked, RecipeState::Hidden}},
        {true, {4}, {RecipeState::Active, RecipeState::Buy, RecipeState::Hidden}},
        {true, {4, 1}, {RecipeState::Active, RecipeState::Active, RecipeState::Locked}},
        {true, {4, 0}, {RecipeState::Active, RecipeState::Buy, RecipeState::Hidden}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(RecipeProgress::StateFor(c.bought, c.saved, row, i), c.expected[i])
                << "recipe " << i << " of " << testing::PrintToString(c.saved);
        }
    }
}

TEST(RecipeProgressTest, CountersAreStoredInPlacePaddedOrAppended) {
    std::vector<int> saved{5};
    // Index 2 lies past the end of a list of one, so the gap at index 1 is filled with 1 before
    // the 3 is stored.
    RecipeProgress::StoreWon(saved, 2, 3);
    EXPECT_EQ(saved, (std::vector<int>{5, 1, 3}));
    // Index 1 exists by now and is overwritten, while index 3 is just past the end and is
    // appended.
    RecipeProgress::StoreBought(saved, 1, 2);
    RecipeProgress::StoreBought(saved, 3, 1);
    EXPECT_EQ(saved, (std::vector<int>{5, 2, 3, 1}));
}

TEST(RecipeProgressTest, TheLevelPlayedStopsAtTheLastOneAndAnEmptyRecipeHasNone) {
    const FoodLevelsAndPrice three = Recipe(FoodType::Burger, 3, 0);
    // Counter 0 is an unbought recipe, so there is no level to play.
    EXPECT_EQ(RecipeProgress::LevelToPlay(three, 0), nullptr);
    // The counter is one ahead of the index: 1 plays levels[0] and 3 plays levels[2]. From 4 on,
    // the index is held at the last level.
    EXPECT_EQ(RecipeProgress::LevelToPlay(three, 1), three.levels[0]);
    EXPECT_EQ(RecipeProgress::LevelToPlay(three, 3), three.levels[2]);
    EXPECT_EQ(RecipeProgress::LevelToPlay(three, 4), three.levels[2]);
    EXPECT_EQ(RecipeProgress::LevelToPlay(three, 9), three.levels[2]);
    EXPECT_EQ(RecipeProgress::LevelToPlay(Recipe(FoodType::Pasta, 0, 0), 1), nullptr);
}

TEST(RecipeProgressTest, AWinCountsWhileARecipeIsUnboughtOrTheRecipeReachesTheLastCounter) {
    const std::vector<FoodLevelsAndPrice> row{Recipe(FoodType::Burger, 2, 0), Recipe(FoodType::Hotdog, 3, 10)};
    // One counter for two recipes means Hotdog is not bought yet, so the win counts even with a
    // counter of 5.
    EXPECT_TRUE(RecipeProgress::CanUnlockLevel(row, {5}, FoodType::Burger));
    // With both bought, the number of levels of the played recipe is compared with the last
    // counter: Burger's 2 levels reach 2 but not 3, and Hotdog's 3 levels reach 3 but not 4.
    EXPECT_TRUE(RecipeProgress::CanUnlockLevel(row, {3, 2}, FoodType::Burger));
    EXPECT_FALSE(RecipeProgress::CanUnlockLevel(row, {3, 3}, FoodType::Burger));
    EXPECT_TRUE(RecipeProgress::CanUnlockLevel(row, {3, 3}, FoodType::Hotdog));
    EXPECT_FALSE(RecipeProgress::CanUnlockLevel(row, {3, 4}, FoodType::Hotdog));
}

// One restaurant built by hand: a recipe button per recipe, without pictures.
class RestaurantMapTest : public DataLayerTest {
protected:
    // The ad state and the selected level are shared by the whole process, so a value left by an
    // earlier test would otherwise show up here.
    void SetUp() override {
        DataLayerTest::SetUp();
        Wrenfield::AdServices::ResetForTests();
        TempDataManager::instance().SelectedFoodLevel.reset();
    }
    void TearDown() override {
        Wrenfield::AdServices::ResetForTests();
        DataLayerTest::TearDown();
    }

    // Puts together the data, the restaurant and one section per recipe, then subscribes the
    // recorders. Init() comes last, when sections and listeners are in place. A second call makes
    // a new restaurant and moves the pointer to it, but the recorded lists and pendingAd keep what
    // they held.
    RestaurantMapLevelsController& Build(std::vector<FoodLevelsAndPrice> recipes, int price) {
        auto data = std::make_shared<RestaurantData>();
        data->name = "test restaurant";
        data->type = RestaurantType::Diner;
        data->price = price;
        data->levels = std::move(recipes);
        restaurant = GameObject::Create("Restaurant")->AddComponent<RestaurantMapLevelsController>();
        restaurant->data = data;
        for (std::size_t i = 0; i < data->levels.size(); ++i) {
            auto* section = GameObject::Create("Recipe" + std::to_string(i))->AddComponent<FoodMapLevelsController>();
            for (RecipeState state : {RecipeState::Buy, RecipeState::Locked, RecipeState::Active, RecipeState::Hidden}) {
                // One object per state. The two null entries stand where pictures would go, which
                // is why won levels light nothing in these tests.
                section->stateObjects.push_back({EnumName(state), state, GameObject::Create(EnumName(state)), nullptr, nullptr});
            }
            // Sections are added in recipe order, so Section(i) belongs to recipe i and to counter
            // i.
            restaurant->foodLevelSections.emplace_back(section);
        }
        restaurant->OnBuyRestaurant += [this](bool ok, const RestaurantData&) { restaurantBuys.push_back(ok); };
        restaurant->OnBuyRecipe += [this](bool ok, const FoodLevelsAndPrice&, RestaurantMapLevelsController&) {
            recipeBuys.push_back(ok);
        };
        // The unlock is kept and not run, so a test decides when the ad counts as completed.
        restaurant->OnShowRecipeUnlockAd += [this](const FoodLevelsAndPrice&, RestaurantMapLevelsController&,
                                                   std::function<void()> unlock) { pendingAd = std::move(unlock); };
        restaurant->OnPlay += [this](Scenes scene) { played.push_back(scene); };
        // Re-bind the sections' events, now that they exist.
        restaurant->GetGameObject().SetActive(false);
        restaurant->GetGameObject().SetActive(true);
        restaurant->Init(EggRewardsData{}, true, {});
        return *restaurant;
    }
    FoodMapLevelsController& Section(std::size_t i) { return *restaurant->foodLevelSections[i]; }
    // Looks the record up again on each call. It is null as long as the diner has no record, so
    // tests check for that before they read it.
    const RestaurantLevelPlayerData* Saved() {
        return PlayerDataManager::Instance().RestaurantLevelsData().get(RestaurantType::Diner);
    }

    RestaurantMapLevelsController* restaurant = nullptr;
    std::vector<bool> restaurantBuys, recipeBuys;
    std::vector<Scenes> played;
    std::function<void()> pendingAd;
};

TEST_F(RestaurantMapTest, BuyingTheRestaurantThenItsFirstRecipeSavesBothAndLocksTheNext) {
    PlayerDataManager::Instance().SetCoins(50);
    Build({Recipe(FoodType::Burger, 3, 20), Recipe(FoodType::Hotdog, 2, 0)}, 40);
    EXPECT_EQ(Section(0).State(), RecipeState::Hidden);

    // One coin short of the price of 40: the purchase is refused and the coins stay untouched.
    PlayerDataManager::Instance().SetCoins(39);
    restaurant->OnBuyClick();
    EXPECT_EQ(restaurantBuys, (std::vector<bool>{false}));
    // A refused purchase may leave no record or a locked one, and both are accepted.
    EXPECT_FALSE(Saved() != nullptr && Saved()->IsUnlocked);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 39);

    PlayerDataManager::Instance().SetCoins(50);
    restaurant->OnBuyClick();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 10);
    ASSERT_NE(Saved(), nullptr);
    EXPECT_TRUE(Saved()->IsUnlocked);
    // Once the restaurant is bought (50 - 40 = 10 coins left), its first recipe goes on sale and
    // the second stays hidden.
    EXPECT_EQ(Section(0).State(), RecipeState::Buy);
    EXPECT_EQ(Section(1).State(), RecipeState::Hidden);

    Section(0).OnRecipeClick();  // 20 coins, only 10
    EXPECT_EQ(recipeBuys, (std::vector<bool>{false}));
    EXPECT_TRUE(Saved()->FoodUnlockedLevels.empty());

    PlayerDataManager::Instance().SetCoins(25);
    Section(0).OnRecipeClick();
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 5);
    // A bought recipe starts at counter 1, its first level open. 25 - 20 leaves 5 coins.
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{1}));
    EXPECT_EQ(Section(0).State(), RecipeState::Active);
    // Hotdog costs nothing but still waits, because Burger has levels left to win.
    EXPECT_EQ(Section(1).State(), RecipeState::Locked);
    // Locked: refused, nothing saved.
    Section(1).OnRecipeClick();
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{1}));
}

TEST_F(RestaurantMapTest, WonLevelsLightPointsUntilTheRecipeIsCompleteAndReplaysAreReduced) {
    // Saved before Build(), so that the sections come up with the restaurant owned and the first
    // recipe active.
    PlayerDataManager::Instance().ModifyAndSaveRestaurantData(RestaurantType::Diner, [](RestaurantLevelPlayerData& r) {
        r.IsUnlocked = true;
        r.FoodUnlockedLevels = {1};
    });
    Build({Recipe(FoodType::Burger, 3, 0), Recipe(FoodType::Hotdog, 2, 0)}, 0);
    ASSERT_EQ(Section(0).State(), RecipeState::Active);
    std::vector<bool> lit;
    // Three wins take the counter from 1 to 4, one more than the three levels, which marks the
    // recipe as complete.
    for (int i = 0; i < 3; ++i) lit.push_back(restaurant->TryUnlockNextLevel(FoodType::Burger));
    EXPECT_EQ(Section(0).UnlockedLevels(), 4);
    EXPECT_TRUE(Section(0).IsAllLevelsUnlocked());
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{4}));
    // The next recipe goes on sale but is not taken by the win itself, even at a price of 0.
    EXPECT_EQ(Section(1).State(), RecipeState::Buy);
    // Without point pictures nothing lights.
    EXPECT_EQ(lit, (std::vector<bool>{false, false, false}));

    restaurant->scene = Scenes::Diner;
    Section(0).OnRecipeClick();
    EXPECT_EQ(played, (std::vector<Scenes>{Scenes::Diner}));
    // With everything won, a click replays the last level, index 2, and marks its rewards as
    // reduced.
    EXPECT_EQ(TempDataManager::instance().SelectedFoodLevel, Section(0).Data()->levels[2]);
    EXPECT_TRUE(TempDataManager::instance().IsFoodLevelRewardsReduced);
}

TEST_F(RestaurantMapTest, AnAdLockedRecipeWaitsForACompletedAdOrIsSoldWithoutAds) {
    PlayerDataManager::Instance().ModifyAndSaveRestaurantData(RestaurantType::Diner,
                                                               [](RestaurantLevelPlayerData& r) { r.IsUnlocked = true; });
    PlayerDataManager::Instance().SetCoins(100);
    // With ads enabled, a click on the locked recipe asks for an ad and charges nothing.
    Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_ENABLED);
    Build({Recipe(FoodType::Burger, 2, 30, true)}, 0);
    Section(0).OnRecipeClick();
    ASSERT_TRUE(pendingAd);
    EXPECT_TRUE(Saved()->FoodUnlockedLevels.empty());
    EXPECT_FALSE(restaurant->CheckForNewUnlockedContent());  // not free
    // Plays the part of the finished ad: the recipe is stored as bought and the 100 coins are
    // still there.
    pendingAd();
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{1}));
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 100);

    // Second half: with the ad state reset, the same recipe is sold for coins. The saved counters
    // are cleared so it is unbought again, and the callback is emptied so that one from the first
    // half cannot be mistaken for a new request.
    Wrenfield::AdServices::ResetForTests();
    PlayerDataManager::Instance().ClearRestaurantsData();
    PlayerDataManager::Instance().ModifyAndSaveRestaurantData(RestaurantType::Diner,
                                                               [](RestaurantLevelPlayerData& r) { r.IsUnlocked = true; });
    pendingAd = nullptr;
    Build({Recipe(FoodType::Burger, 2, 30, true)}, 0);
    Section(0).OnRecipeClick();
    EXPECT_FALSE(pendingAd);
    // The 100 coins carried over from the first half pay the price: 100 - 30 = 70.
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), 70);
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{1}));
}

TEST_F(RestaurantMapTest, TheChainTakesAFreeRecipeButARecipeWithoutLevelsStaysForSale) {
    PlayerDataManager::Instance().ModifyAndSaveRestaurantData(RestaurantType::Diner,
                                                               [](RestaurantLevelPlayerData& r) { r.IsUnlocked = true; });
    Build({Recipe(FoodType::Pasta, 0, 0)}, 0);
    // A price of 0 is not enough: with no level to open, the recipe is not taken here, and the
    // click below leaves it on sale too.
    EXPECT_FALSE(restaurant->CheckForNewUnlockedContent());
    Section(0).OnRecipeClick();
    EXPECT_EQ(Section(0).State(), RecipeState::Buy);
    EXPECT_TRUE(Saved()->FoodUnlockedLevels.empty());

    // The same save is used again. It still has no counters, so Burger starts out unbought.
    Build({Recipe(FoodType::Burger, 2, 0)}, 0);
    // Free and with levels to play, so it is taken without a click and its counter starts at 1.
    EXPECT_TRUE(restaurant->CheckForNewUnlockedContent());
    EXPECT_EQ(Section(0).State(), RecipeState::Active);
    EXPECT_EQ(Saved()->FoodUnlockedLevels, (std::vector<int>{1}));
}

}  // namespace

// The map sums its columns' widths into the scrolled content: a column built as a UI
// object must report its rectangle's width, or the map cannot scroll.
TEST(RestaurantColumnTest, AColumnIsAsWideAsItsRectangle) {
    // Created as a UI object so that it has a rectangle to size before the component is added.
    engine::GameObject* column = engine::ui::CreateUiObject("Restaurant");
    // Width and height differ, so a mix-up of the two would show.
    engine::ui::RectOf(*column).SetSizeDelta({540.0f, 900.0f});
    auto* restaurant = column->AddComponent<RestaurantMapLevelsController>();
    EXPECT_FLOAT_EQ(restaurant->Width(), 540.0f);
    // The test has no fixture to clean up after it, so it destroys its column itself.
    engine::Object::DestroyImmediate(column);
}
