/*
 * Checks the arithmetic of restaurant orders and the generator that builds them from a level. The
 * first tests construct an Order by hand from the Fixture's ingredients and follow its reward,
 * waiting times and queue as items are served. The generator tests fill in a level's index lists
 * and order sizes, call Derive() and then create orders or run CheckLevel(), which returns one
 * text for each problem it finds. The last test loads real levels and puts them through the same
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/restaurant/data/OrderGenerator.h"

namespace {

// Each call makes a separate object, so two ingredients with the same name are equal by name but
// not by pointer.
IngredientRef Make(const std::string& name, FoodIngredientType type) {
    auto ingredient = std::make_shared<IngredientData>();
    ingredient->name = name;
    ingredient->type = type;
    return ingredient;
}

// One small dish shared by the tests. The positions in its lists matter, because the levels pick
// ingredients by index: fill 0 is Patty, fill 1 is Cheese and drink 0 is Cola.
struct Fixture {
    IngredientRef bun = Make("Bun", FoodIngredientType::Bottom);
    IngredientRef patty = Make("Patty", FoodIngredientType::Fill);
    IngredientRef cheese = Make("Cheese", FoodIngredientType::Fill);
    IngredientRef top = Make("Top", FoodIngredientType::Top);
    IngredientRef cola = Make("Cola", FoodIngredientType::Drink);
    IngredientRef milk = Make("Milk", FoodIngredientType::Drink);
    IngredientRef sauce = Make("Sauce", FoodIngredientType::Base);

    // With the default values an order is worth 3 + 2 x its number of items, so four items give 3
    // + 8 = 11.
    FoodLevelData Level(float perIngredient = 2, float reduce = 1, float bonus = 3) {
        FoodLevelData level;
        auto food = std::make_shared<FoodData>();
        food->bottoms = {bun};
        food->fills = {patty, cheese};
        food->tops = {top};
        food->drinks = {cola, milk};
        food->bases = {sauce};
        level.food = food;
        level.coinsPerIngredient = perIngredient;
        level.coinsReducePerFail = reduce;
        level.perfectBonusCoins = bonus;
        return level;
    }
};

TEST(OrderArithmeticTest, RewardsMistakesPatienceAndThresholdsFollowTheLevel) {
    Fixture f;
    const FoodLevelData level = f.Level();
    OrderLevelData data{.fillIngredientsCount = 2, .hungerTimeMultiplier = 10.0f};
    auto fourItems = [&](bool reduced, int failedLevels = 0) {
        return Order(level, {f.bun, f.patty, f.cheese, f.top}, {}, data, reduced, 1.0f, failedLevels);
    };

    Order order = fourItems(false);
    EXPECT_FLOAT_EQ(order.reward, 11.0f);
    // Top is not the head of the queue, which is Bun. The reward goes 11 - 1 - 3 = 7.
    EXPECT_FALSE(order.TryFillOrder(f.top));  // first mistake: reduce and the bonus
    EXPECT_FLOAT_EQ(order.reward, 7.0f);
    // The bonus is lost only once, so this mistake costs just the reduction: 7 - 1 = 6.
    order.ReduceReward();                     // a hint request is a mistake too
    EXPECT_FLOAT_EQ(order.reward, 6.0f);
    // Ten more reductions would take 6 down to -4, but the reward stops at zero.
    for (int i = 0; i < 10; ++i) order.ReduceReward();
    EXPECT_FLOAT_EQ(order.reward, 0.0f);

    // A reduced reward is halved and keeps its fraction: 11 / 2 = 5.5.
    EXPECT_FLOAT_EQ(fourItems(true).reward, 5.5f);
    FoodLevelData small = f.Level(0.25f, 1, 0.5f);  // 0.5 + 0.25 x 4 = 1.5 before halving
    // Half of 1.5 is 0.75, which is raised to the minimum of one coin.
    EXPECT_FLOAT_EQ(Order(small, {f.bun, f.patty, f.cheese, f.top}, {}, data, true, 1.0f, 0).reward, 1.0f);

    // Reward() rounds to the nearest whole number and sends exact halves to the even one: 2.5
    // gives 2, but 3.5 gives 4.
    struct { float reward; int read; } halves[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& c : halves) {
        order.reward = c.reward;
        EXPECT_EQ(order.Reward(), c.read) << c.reward;
    }

    // h x n = 40: each step of the counter is 14 % of it.
    EXPECT_NEAR(fourItems(false, -3).WaitTime, 0.58f * 40.0f, 1e-4f);
    // Three steps are 3 x 14 = 42 %, so the wait grows to 56.8 here and shrinks to 23.2 for the
    // negative counter above.
    EXPECT_NEAR(fourItems(false, 3).WaitTime, 1.42f * 40.0f, 1e-4f);
    EXPECT_NEAR(fourItems(false, 0).WaitTime, 40.0f, 1e-4f);

    FoodLevelData five = level;
    five.orders.resize(5);
    five.successOrdersThreshold = 0.7f;
    // 5 x 0.7 = 3.5 is cut down to 3. Rounding up would ask for one more successful order.
    EXPECT_EQ(five.NeededOrderToWin(), 3);
}

TEST(OrderArithmeticTest, TheQueueIsStrictAndDrinksComeAnyTime) {
    Fixture f;
    const FoodLevelData level = f.Level();
    // The first list is a queue served from the front, while the second holds the drinks, which
    // are matched apart from it.
    Order order(level, {f.bun, f.patty, f.cheese}, {f.cola}, {}, false, 1.0f, 0);
    EXPECT_FALSE(order.TryFillOrder(f.cheese)) << "a later fill is not the head";
    EXPECT_TRUE(order.TryFillOrder(f.bun));
    // A refused item removes nothing, so Cola can still be served on the next line.
    EXPECT_FALSE(order.TryFillOrder(f.milk)) << "a drink nobody ordered";
    EXPECT_TRUE(order.TryFillOrder(f.cola));
    EXPECT_FALSE(order.TryFillOrder(f.cola)) << "no drink left: compared with the head";
    EXPECT_TRUE(order.TryFillOrder(f.patty));
    EXPECT_FALSE(order.IsCompleted());
    EXPECT_TRUE(order.TryFillOrder(f.cheese));
    EXPECT_TRUE(order.IsCompleted());
    // A copy of the same name counts: ingredients are compared by name.
    Order byName(level, {f.bun}, {}, {}, false, 1.0f, 0);
    EXPECT_TRUE(byName.TryFillOrder(Make("Bun", FoodIngredientType::Bottom)));
}

TEST(OrderArithmeticTest, LateServingAndTheTimesOfWhatIsLeft) {
    Fixture f;
    FoodLevelData level = f.Level();
    level.halfTimeReachedMultiplier = 0.8f;
    level.quarterTimeReachedMultiplier = 0.5f;
    OrderLevelData data{.hintShowTimeMultiplier = 1.5f, .hungerTimeMultiplier = 10.0f};
    Order order(level, {f.bun, f.patty, f.cheese, f.top}, {}, data, false, 1.0f, 0);
    // The hint time follows the items still to be served: 1.5 x 4 = 6, then 1.5 x 3 = 4.5 once the
    // bun is gone.
    EXPECT_FLOAT_EQ(order.GetHintTime(), 6.0f);
    ASSERT_TRUE(order.TryFillOrder(f.bun));
    EXPECT_FLOAT_EQ(order.GetHintTime(), 4.5f);
    // Halfway between the full wait of 40 and the share for three of four items, 30: (40 + 30) / 2
    // = 35.
    EXPECT_FLOAT_EQ(order.GetWaitTime(), (40.0f + 40.0f * 3 / 4) * 0.5f);

    order.UpdateRewardBasedOnCompleteTime(false, true);  // 11 x 0.8 = 8.8 -> 8
    EXPECT_FLOAT_EQ(order.reward, 8.0f);
    // The first flag is the quarter and the second the half. The factor applies to the current
    // reward, so 8 x 0.5 = 4, not half of the initial 11.
    order.UpdateRewardBasedOnCompleteTime(true, true);   // the quarter replaces the half
    EXPECT_FLOAT_EQ(order.reward, 4.0f);
}

TEST(OrderArithmeticTest, FilteringKeepsTheDishsOrderOnceAndSkipsBadIndexes) {
    Fixture f;
    const IngredientList all = {f.patty, f.cheese, f.top};
    // The indexes act as a set: 2 is listed before 0, yet Patty still comes before Top. The second
    // 0 adds nothing, and 7 and -1 lie outside the three items.
    const IngredientList kept = FoodLevelData::ToFilterIngredients(all, {2, 0, 0, 7, -1});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], f.patty);
    EXPECT_EQ(kept[1], f.top);
}

// --- order generation -------------------------------------------------------------------

TEST(OrderGenerationTest, AStackedOneChoiceLevelGivesBottomFillTopWithoutDrinks) {
    Fixture f;
    FoodLevelData level = f.Level();
    level.availableBottoms = {0};
    level.availableFills = {0};
    level.availableTops = {0};
    level.orders = {{.fillIngredientsCount = 1}, {.fillIngredientsCount = 1}, {.fillIngredientsCount = 1}};
    // Called once the index lists and the orders are filled in, and before anything is generated
    // from them. The generator tests below keep this order too.
    level.Derive();
    engine::Random::InitState(7);
    // With nullopt all the level's orders are created.
    const auto orders = OrderGenerator{}.CreateOrders(level, std::nullopt);
    ASSERT_EQ(orders.size(), 3u);
    for (const Order& order : orders) {
        ASSERT_EQ(order.ingredients.size(), 3u);
        EXPECT_EQ(order.ingredients[0]->Name(), "Bun");
        EXPECT_EQ(order.ingredients[1]->Name(), "Patty");
        EXPECT_EQ(order.ingredients[2]->Name(), "Top");
        EXPECT_TRUE(order.drinks.empty());
        EXPECT_FLOAT_EQ(order.reward, 3.0f + 2.0f * 3);
    }
    // A rewound level replays only the listed positions; an empty list replays nothing.
    EXPECT_EQ(OrderGenerator{}.CreateOrders(level, std::vector<int>{1, 3}).size(), 2u);
    EXPECT_TRUE(OrderGenerator{}.CreateOrders(level, std::vector<int>{}).empty());
}

TEST(OrderGenerationTest, TheRepeatGuardAllowsAtMostMaxSameFillsInARow) {
    Fixture f;
    FoodLevelData level = f.Level();
    level.availableFills = {0, 1};
    // Forty picks from two fills make a run of three almost certain without the guard, and twenty
    // seeds leave even less to luck.
    level.orders = {{.fillIngredientsCount = 40}};
    level.Derive();
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const Order order = OrderGenerator{.maxSameFillsInRow = 2}.CreateOrder(level, level.orders[0]);
        int run = 0;
        std::string previous;
        for (const IngredientRef& item : order.ingredients) {
            if (item->Type() != FoodIngredientType::Fill) continue;
            // A different name starts a new run at 1. With a limit of 2, Patty, Patty, Cheese
            // passes and a third Patty in a row fails.
            run = item->Name() == previous ? run + 1 : 1;
            previous = item->Name();
            EXPECT_LE(run, 2) << "seed " << seed;
        }
    }
}

TEST(OrderGenerationTest, AHorizontalDishTakesThePlatesPlacesAndForcedPicks) {
    Fixture f;
    FoodLevelData level = f.Level();
    // The dish is copied, changed and then put into the level, which leaves the object made by
    // Level() as it was.
    auto food = std::make_shared<FoodData>(*level.food);
    food->isHorizontalPlacement = true;
    // Two layouts with two and three places, which together give the capacity of 5.
    food->horizontalPlacements = {{{{-1, 0}, {1, 0}}}, {{{-1, 0}, {0, 0}, {1, 0}}}};
    level.food = food;
    level.availableBottoms = {0};
    level.availableFills = {0, 1};
    level.availableTops = {0};
    level.availableDrinks = {0};
    level.availableBases = {0};
    level.orders = {{.fillIngredientsCount = 9}};
    level.Derive();
    engine::Random::InitState(3);
    const Order order = OrderGenerator{}.CreateOrder(level, level.orders[0]);
    // capacity 5 < 9: one drink and one base always; 9 - 1 - 1 = 7 fills, cut to the 5 places.
    EXPECT_EQ(order.drinks.size(), 1u);
    int fills = 0, bases = 0;
    for (const auto& item : order.ingredients) {
        fills += item->Type() == FoodIngredientType::Fill;
        bases += item->Type() == FoodIngredientType::Base;
    }
    EXPECT_EQ(bases, 1);
    EXPECT_EQ(fills, 5);
    // Index 0 is the bottom, so the base sits between it and the fills.
    EXPECT_EQ(order.ingredients[1]->Name(), "Sauce") << "the base follows the bottom";

    const auto breaches = CheckLevel(level, {});
    ASSERT_EQ(breaches.size(), 1u);
    // The report names the 7 fills asked for, not the 5 that the generator keeps.
    EXPECT_NE(breaches[0].find("asks for 7 fills"), std::string::npos) << breaches[0];
}

TEST(OrderGenerationTest, AForcedDrinkFromAnEmptyListIsLeftOutAndReportedOnce) {
    Fixture f;
    FoodLevelData level = f.Level();
    auto food = std::make_shared<FoodData>(*level.food);
    food->isHorizontalPlacement = true;
    food->horizontalPlacements = {{{{-1, 0}, {0, 0}, {1, 0}}}};
    level.food = food;
    level.name = "levels/NoDrinks";
    level.availableBottoms = {0};
    level.availableFills = {0};
    level.availableBases = {0};
    level.orders = {{.fillIngredientsCount = 4}};  // 3 places, so a drink and a base are needed
    level.Derive();
    const auto breaches = CheckLevel(level, {.plateSlots = 8, .bubblePanels = 8, .orderCards = 4});
    // The scene sizes are generous enough to add no reports of their own, so the missing drink is
    // the only one.
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_NE(breaches[0].find("levels/NoDrinks"), std::string::npos);
    EXPECT_NE(breaches[0].find("needs a drink"), std::string::npos);
    const Order order = OrderGenerator{}.CreateOrder(level, level.orders[0]);
    EXPECT_TRUE(order.drinks.empty());
    // The drink that could not be picked is not subtracted: 4 - 1 base = 3 fills, which just fit
    // the 3 places.
    EXPECT_EQ(order.ingredients.size(), 1u + 1u + 3u);  // bottom, base, three fills
}

TEST(OrderGenerationTest, ScenesTooSmallForTheLevelAreReported) {
    Fixture f;
    FoodLevelData level = f.Level();
    level.availableBottoms = {0};
    level.availableFills = {0};
    level.availableTops = {0};
    level.orders = {{.fillIngredientsCount = 3}, {.fillIngredientsCount = 1}};
    level.Derive();
    // The first order stacks bottom, three fills and top, so 5 items meet 4 slots. The second
    // needs only 3, and two orders meet a single card.
    const auto breaches = CheckLevel(level, {.plateSlots = 4, .bubblePanels = 4, .orderCards = 1});
    ASSERT_EQ(breaches.size(), 3u);  // plate and bubble for the first order, and the cards
    // An exact fit passes: 5 items in 5 slots and 2 orders on 2 cards.
    EXPECT_TRUE(CheckLevel(level, {.plateSlots = 5, .bubblePanels = 5, .orderCards = 2}).empty());
}

TEST(FoodAssetsTest, TheShippedLevelsLoadAndPassTheirCheck) {
    engine::LogCapture log(engine::LogCapture::Quiet);
    for (const char* name : {"Burger_1", "Burger_2", "Pizza_1", "Pizza_2", "Pancakes_1", "Pancakes_2"}) {
        auto level = FoodLevelData::Load(std::string("data/restaurant/levels/") + name);
        // A fatal check, because the level is dereferenced right after it.
        ASSERT_NE(level, nullptr) << name;
        EXPECT_TRUE(CheckLevel(*level, {.plateSlots = 12, .bubblePanels = 12, .orderCards = 6}).empty()) << name;
        EXPECT_FALSE(level->AvailableFills().empty()) << name;
    }
    auto pizza = FoodData::Load("Pizza");
    ASSERT_NE(pizza, nullptr);
    EXPECT_TRUE(pizza->isHorizontalPlacement);
    EXPECT_EQ(pizza->PlacementCapacity(), 5);
    // A level that cannot be found gives null and an error with its name in it. The capture from
    // the top of the test has to be alive to collect that error.
    EXPECT_EQ(FoodLevelData::Load("data/restaurant/levels/Nowhere"), nullptr);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Nowhere"));
}

}  // namespace
