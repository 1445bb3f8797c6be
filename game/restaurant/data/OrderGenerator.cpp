/*
 * Turns a level's ingredient lists and order counts into orders, and works out from the same
 * arithmetic which of them a serving scene would have trouble showing. CreateOrders walks the
 * level's orders and passes the kept ones to CreateOrder, which spends the order's count step by
 * step: a drink, a base and extra tops are paid for out of the fills, and the fills take what
 * remains. CheckLevel repeats that arithmetic without random picks, so a change to how CreateOrder
 * spends the count has to be made in both.
 */
#include "game/restaurant/data/OrderGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {

// Null for an empty list lets callers leave that part out with a plain test. The upper end of the
// range is excluded, so three entries give index 0 to 2.
IngredientRef Pick(const IngredientList& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

bool Coin() { return engine::Random::Range(0, 2) == 0; }

}  // namespace

Order OrderGenerator::CreateOrder(const FoodLevelData& level, const OrderLevelData& data) const {
    static const FoodData none;
    const FoodData& food = level.Food() ? *level.Food() : none;
    const int capacity = food.PlacementCapacity();
    const int count = data.fillIngredientsCount;
    const int size = food.isHorizontalPlacement ? capacity : count;
    // True when a horizontal plate has fewer places than the count: 3 places and a count of 5
    // force a drink and a base, leaving 5 - 1 - 1 = 3 fills.
    const bool forced = size < count;

    std::deque<IngredientRef> queue;
    IngredientList drinks;
    if (forced || (!level.AvailableDrinks().empty() && Coin())) {
        if (IngredientRef drink = Pick(level.AvailableDrinks())) drinks.push_back(std::move(drink));
    }

    IngredientRef previousFill;
    if (food.useFirstFillAsBase) {
        if (!level.AvailableFills().empty()) {
            // Seeding previousFill here makes the fill laid as the base count toward the limit on
            // equal fills in a row.
            previousFill = level.AvailableFills().front();
            queue.push_back(previousFill);
        }
    } else if (IngredientRef bottom = Pick(level.AvailableBottoms())) {
        queue.push_back(std::move(bottom));
    }

    // Subtracts what was really picked, so a forced order in a level without drinks keeps its full
    // count for the base and the fills.
    int fills = count - static_cast<int>(drinks.size());
    if (forced || (!level.AvailableBases().empty() && Coin())) {
        if (IngredientRef base = Pick(level.AvailableBases())) {
            queue.push_back(std::move(base));
            --fills;
        }
    }

    int tops = 1;
    if (food.allowMultipleTops) {
        // Draws from 0 up to the number of listed tops. The first top is free and further ones
        // replace fills: 3 tops cost 2 fills, 0 or 1 cost none.
        tops = engine::Random::Range(0, static_cast<int>(level.AvailableTops().size()) + 1);
        if (tops > 1) fills -= tops - 1;
    }

    fills = std::max(fills, 0);
    // The plate lays at most `capacity` fills side by side; more would have no place.
    if (food.isHorizontalPlacement) fills = std::min(fills, capacity);
    const IngredientList& available = level.AvailableFills();
    int sameInRow = 1;
    for (int i = 0; i < fills && !available.empty(); ++i) {
        IngredientRef fill = Pick(available);
        // With a single fill listed a redraw could never differ, so repeats are limited just for
        // longer lists.
        if (available.size() > 1 && SameIngredient(fill, previousFill)) {
            if (sameInRow < maxSameFillsInRow) {
                ++sameInRow;
            } else {
                while (SameIngredient(fill, previousFill)) fill = Pick(available);
                sameInRow = 1;
            }
        }
        queue.push_back(fill);
        previousFill = fill;
    }

    if (!food.allowMultipleTops) {
        if (IngredientRef top = Pick(level.AvailableTops())) queue.push_back(std::move(top));
    } else {
        // Multiple tops are taken from the front of the list in its order, not at random: 2 means
        // the first two.
        for (int i = 0; i < tops && i < static_cast<int>(level.AvailableTops().size()); ++i) {
            queue.push_back(level.AvailableTops()[static_cast<std::size_t>(i)]);
        }
    }
    return Order(level, std::move(queue), std::move(drinks), data, rewardReduced, coinsMultiplier, failedLevels);
}

std::deque<Order> OrderGenerator::CreateOrders(const FoodLevelData& level,
                                               const std::optional<std::vector<int>>& failedOrderList) const {
    std::deque<Order> orders;
    for (std::size_t k = 0; k < level.Orders().size(); ++k) {
        // No list keeps all orders; a list that is present but empty keeps none. Positions start
        // at 1, so a list holding 2 keeps index 1.
        if (failedOrderList &&
            std::find(failedOrderList->begin(), failedOrderList->end(), static_cast<int>(k) + 1) == failedOrderList->end()) {
            continue;
        }
        orders.push_back(CreateOrder(level, level.Orders()[k]));
    }
    return orders;
}

std::vector<std::string> CheckLevel(const FoodLevelData& level, const ServingLimits& limits) {
    std::vector<std::string> breaches;
    auto breach = [&](const std::string& text) { breaches.push_back("Food level '" + level.name + "': " + text); };
    static const FoodData none;
    const FoodData& food = level.Food() ? *level.Food() : none;
    const int capacity = food.PlacementCapacity();
    const bool hasBottom = food.useFirstFillAsBase ? !level.AvailableFills().empty() : !level.AvailableBottoms().empty();
    // Where several tops are allowed one is counted here, because the extra ones replace fills and
    // are already inside the count: 4 with 3 tops gives 2 fills and 3 tops, which is 4 + 1.
    const int topsAtMost = food.allowMultipleTops ? 1 : (level.AvailableTops().empty() ? 0 : 1);

    for (std::size_t k = 0; k < level.Orders().size(); ++k) {
        const int count = level.Orders()[k].fillIngredientsCount;
        const std::string order = "order " + std::to_string(k + 1);
        const bool forced = food.isHorizontalPlacement && capacity < count;
        if (forced && level.AvailableDrinks().empty()) {
            breach(order + " needs a drink and the level lists none; it is served without");
        }
        if (forced && level.AvailableBases().empty()) {
            breach(order + " needs a base and the level lists none; it is served without");
        }
        int fills = count;
        if (forced) fills -= (level.AvailableDrinks().empty() ? 0 : 1) + (level.AvailableBases().empty() ? 0 : 1);
        if (food.isHorizontalPlacement && fills > capacity) {
            breach(order + " asks for " + std::to_string(fills) + " fills and the plate has " +
                   std::to_string(capacity) + " places; the rest are left out");
            fills = capacity;
        }
        if (fills > 0 && level.AvailableFills().empty()) breach(order + " needs fills and the level lists none");
        // A drink is part of the order's count and takes no plate slot; a forced one and the
        // forced base come out of the fills.
        const bool forcedDrink = forced && !level.AvailableDrinks().empty();
        const bool forcedBase = forced && !level.AvailableBases().empty();
        // Count 6 on 3 places, with drinks and bases listed: 6 - 2 = 4 fills, cut to 3, plus the
        // base makes a body of 4. A bottom and a top bring the plate to 6, and the drink brings
        // the bubble to 7. Unforced, the whole count is taken as the body, since a drink drawn by
        // chance would move one item off the plate.
        const int body = forced ? std::max(fills, 0) + (forcedBase ? 1 : 0) : count;
        const int onPlate = (hasBottom ? 1 : 0) + body + topsAtMost;
        const int listed = onPlate + (forcedDrink ? 1 : 0);
        if (onPlate > limits.plateSlots) {
            breach(order + " may put " + std::to_string(onPlate) + " items on a plate of " +
                   std::to_string(limits.plateSlots) + " slots; the rest are not drawn");
        }
        if (listed > limits.bubblePanels) {
            breach(order + " may list " + std::to_string(listed) + " icons in a bubble of " +
                   std::to_string(limits.bubblePanels) + "; the rest are not shown");
        }
    }
    if (static_cast<int>(level.Orders().size()) > limits.orderCards) {
        breach(std::to_string(level.Orders().size()) + " orders and " + std::to_string(limits.orderCards) +
               " order cards; cards are reused");
    }
    return breaches;
}
