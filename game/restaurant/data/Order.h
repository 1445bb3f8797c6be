// Order: one customer's order while it is served: what is still to be placed (a queue in
// the required order, and drinks in any order), its reward and its patience.
//
//   Order order(level, queue, drinks, level.Orders()[0], false, 1.0f, failedLevels);
//   if (!order.TryFillOrder(cheese)) ...        // a mistake lowers the reward
//   int coins = order.Reward();                 // reward x multiplier, halves to even
//
// Reward: perfectBonusCoins + coinsPerIngredient x n (n = queued ingredients + drinks);
// halved (not below 1) when rewards are reduced. Every mistake costs reduceAmount, the
// first also the perfect bonus, never below 0. Patience: h x n x (1 + f x 0.14), f the
// saved failed-levels counter (-3 .. 3).
#pragma once

#include <deque>
#include <vector>

#include "game/restaurant/data/FoodLevelData.h"

class Order {
public:
    static constexpr float HUNGER_TIMER_REDUCTION = 0.14f;

    Order(const FoodLevelData& level, std::deque<IngredientRef> ingredients, IngredientList drinks,
          const OrderLevelData& data, bool rewardReduced, float coinsMultiplier, int failedLevels);

    float WaitTime = 0.0f;
    float BetweenHintTime = 0.0f;
    ::FoodType FoodType = ::FoodType::Burger;
    int ingredientsCount = 0;
    float reward = 0.0f;
    float bonusReward = 0.0f;
    float hintTime = 0.0f;
    float reduceAmount = 0.0f;
    float halfTimeMultiplr = 1.0f;
    float coinsMultiplier = 1.0f;
    float quarterTimeMultiplr = 1.0f;
    bool failed = false;
    std::deque<IngredientRef> ingredients;
    IngredientList drinks;

    // Whether the ingredient is the next one needed (a drink: any drink still wanted);
    // anything else counts a mistake.
    bool TryFillOrder(const IngredientRef& ingredient);
    // A mistake without an ingredient (a hint request).
    void ReduceReward();
    void UpdateRewardBasedOnCompleteTime(bool quarterReached, bool halfReached);
    bool IsCompleted() const { return ingredients.empty() && drinks.empty(); }
    int Reward() const;
    float GetHintTime() const { return hintTime * static_cast<float>(Left()); }
    // The patience granted after a correct placement.
    float GetWaitTime() const;
    std::vector<IngredientRef> GetIngredients() const { return {ingredients.begin(), ingredients.end()}; }
    IngredientList GetDrinks() const { return drinks; }

private:
    int Left() const { return static_cast<int>(ingredients.size() + drinks.size()); }
    void Mistake();
};
