/*
 * Keeps the state of one customer order: what is still to be served, what it pays and how long it
 * waits. The constructor fixes counts, reward and times from the level; TryFillOrder then removes
 * served items or books a mistake, which lowers the reward. Reward applies the coin multiplier
 * only when asked.
 */
#include "game/restaurant/data/Order.h"

#include <algorithm>
#include <cmath>

Order::Order(const FoodLevelData& level, std::deque<IngredientRef> queued, IngredientList wantedDrinks,
             const OrderLevelData& data, bool rewardReduced, float multiplier, int failedLevels)
    : ingredients(std::move(queued)), drinks(std::move(wantedDrinks)) {
    // Counted from the members, since the parameters have been moved from.
    const float n = static_cast<float>(ingredients.size() + drinks.size());
    ingredientsCount = static_cast<int>(n);
    FoodType = level.Food() ? level.Food()->Type() : ::FoodType::Burger;
    bonusReward = level.PerfectBonusCoins();
    reduceAmount = level.CoinsReducePerFail();
    halfTimeMultiplr = level.HalfTimeReachedMultiplier();
    quarterTimeMultiplr = level.QuarterTimeReachedMultiplier();
    // With a bonus of 5, 2 coins per ingredient and 4 items this is 13; a reduced reward is 6.5,
    // and never starts below 1.
    reward = level.PerfectBonusCoins() + level.CoinsPerIngredient() * n;
    if (rewardReduced) {
        reward = std::max(reward * 0.5f, 1.0f);
        reduceAmount = level.CoinsReducePerFail() * 0.5f;
    }
    const float h = data.hungerTimeMultiplier;
    WaitTime = h * n + h * n * static_cast<float>(failedLevels) * HUNGER_TIMER_REDUCTION;
    hintTime = data.hintShowTimeMultiplier;
    BetweenHintTime = data.timeBetweenIngredientHints;
    coinsMultiplier = multiplier;
}

// The first mistake also costs the perfect bonus. From 13, with a reduction of 1 and a bonus of 5,
// it drops to 7, then to 6; it stops at 0.
void Order::Mistake() {
    reward = std::max(0.0f, reward - reduceAmount);
    if (!failed) {
        failed = true;
        reward = std::max(0.0f, reward - bonusReward);
    }
}

// Drinks match in any order, other ingredients only at the front of the queue. A drink offered
// when no drinks are open is compared with that front too.
bool Order::TryFillOrder(const IngredientRef& ingredient) {
    if (ingredient != nullptr && ingredient->Type() == FoodIngredientType::Drink && !drinks.empty()) {
        const auto it = std::find_if(drinks.begin(), drinks.end(),
                                     [&](const IngredientRef& drink) { return SameIngredient(drink, ingredient); });
        if (it != drinks.end()) {
            drinks.erase(it);
            return true;
        }
        Mistake();
        return false;
    }
    if (!ingredients.empty() && SameIngredient(ingredients.front(), ingredient)) {
        ingredients.pop_front();
        return true;
    }
    Mistake();
    return false;
}

void Order::ReduceReward() { Mistake(); }

void Order::UpdateRewardBasedOnCompleteTime(bool quarterReached, bool halfReached) {
    // Quarter is tested first, so the two multipliers never stack; 13 at 0.5 truncates to 6.
    if (quarterReached) {
        reward = std::trunc(reward * quarterTimeMultiplr);
    } else if (halfReached) {
        reward = std::trunc(reward * halfTimeMultiplr);
    }
}

int Order::Reward() const {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(reward) * static_cast<double>(coinsMultiplier)));
}

float Order::GetWaitTime() const {
    // Avoids dividing by zero for an order without items.
    if (ingredientsCount <= 0) return WaitTime;
    // Averages the full time and the share for Left(): with 40 and 4 items, Left() at 2 gives 30,
    // and at 0 gives 20.
    return (WaitTime + WaitTime * static_cast<float>(Left()) / static_cast<float>(ingredientsCount)) * 0.5f;
}
