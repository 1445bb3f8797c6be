// FoodLevelData: one recipe level of a dish: its orders, which of the dish's ingredients
// it uses (indexes into the dish's lists), its coin values and its win threshold.
//
//   auto level = FoodLevelData::Load("data/restaurant/levels/Burger_1");
//   for (const IngredientRef& fill : level->AvailableFills()) ...
//   int needed = level->NeededOrderToWin();     // threshold x orders, truncated
//
// The asset names its dish by asset name ("food": "Burger"). A level whose asset or dish
// does not load is null (logged).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/data/FoodData.h"

struct OrderLevelData {
    int fillIngredientsCount = 0;
    float hintShowTimeMultiplier = 0.0f;
    float hungerTimeMultiplier = 0.0f;
    float timeBetweenIngredientHints = 0.0f;
};

struct FoodLevelData {
    std::string name;  // the asset's resource path
    std::vector<OrderLevelData> orders;
    std::vector<int> availableFills, availableDrinks, availableTops, availableBottoms, availableBases;
    std::shared_ptr<const FoodData> food;
    float coinsPerIngredient = 0.0f;
    float coinsReducePerFail = 0.0f;
    float perfectBonusCoins = 0.0f;
    float halfTimeReachedMultiplier = 1.0f;
    float quarterTimeReachedMultiplier = 1.0f;
    float successOrdersThreshold = 0.0f;
    int failedOrdersToLose = 0;

    const std::vector<OrderLevelData>& Orders() const { return orders; }
    const std::shared_ptr<const FoodData>& Food() const { return food; }
    float CoinsPerIngredient() const { return coinsPerIngredient; }
    float CoinsReducePerFail() const { return coinsReducePerFail; }
    float PerfectBonusCoins() const { return perfectBonusCoins; }
    float HalfTimeReachedMultiplier() const { return halfTimeReachedMultiplier; }
    float QuarterTimeReachedMultiplier() const { return quarterTimeReachedMultiplier; }
    float SuccessOrdersThreshold() const { return successOrdersThreshold; }
    int FailedOrdersToLose() const { return failedOrdersToLose; }

    // The dish's lists filtered by the level's indexes, in the dish's order; computed by
    // Derive (called by the loaders).
    const IngredientList& AvailableFills() const { return fills_; }
    const IngredientList& AvailableDrinks() const { return drinks_; }
    const IngredientList& AvailableTops() const { return tops_; }
    const IngredientList& AvailableBottoms() const { return bottoms_; }
    const IngredientList& AvailableBases() const { return bases_; }
    int NeededOrderToWin() const { return static_cast<int>(successOrdersThreshold * static_cast<float>(orders.size())); }

    // Elements of `all` whose position is listed in `indexes`: the list's order, each once;
    // indexes outside the list give nothing.
    static IngredientList ToFilterIngredients(const IngredientList& all, const std::vector<int>& indexes);
    void Derive();

    static std::shared_ptr<FoodLevelData> Load(std::string_view resourcePath);
    static std::shared_ptr<FoodLevelData> FromJson(const nlohmann::json& json, std::string_view name,
                                                  std::string* error = nullptr);

private:
    IngredientList fills_, drinks_, tops_, bottoms_, bases_;
};
