/*
 * Builds a recipe level from its JSON asset and works out which ingredients of the dish it offers.
 * Load fetches the JSON and logs failures, and FromJson does the checking and stops at the first
 * problem with a text saying what is wrong. The dish is loaded before the rest is read, and Derive
 * runs last because it needs both the dish and the index lists.
 */
#include "game/restaurant/data/FoodLevelData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Appends the list under the key to `out`. A missing or null key counts as success and leaves
// `out` as it was, so a level may omit a list. Range is not checked here: an index of -1 or 99 is
// accepted and later matches nothing in ToFilterIngredients.
bool ReadIndexes(const nlohmann::json& json, const char* key, std::vector<int>& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_array()) {
        error = std::string("'") + key + "' is not a list of indexes";
        return false;
    }
    for (const auto& entry : *it) {
        if (!entry.is_number_integer()) {
            error = std::string("'") + key + "' holds something that is no index";
            return false;
        }
        out.push_back(entry.get<int>());
    }
    return true;
}

// A missing or null key succeeds without touching `out`, which is how the defaults of the level's
// fields survive, such as 1.0 for the half and quarter time multipliers.
bool ReadNumber(const nlohmann::json& json, const char* key, float& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_number()) {
        error = std::string("'") + key + "' is not a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

IngredientList FoodLevelData::ToFilterIngredients(const IngredientList& all, const std::vector<int>& indexes) {
    IngredientList kept;
    // Walking the dish's list on the outside gives its order, and the break keeps a repeated index
    // from adding an element twice. With all = {a, b, c} and indexes = {2, 0, 2, 7} the result is
    // {a, c}. An empty index list gives an empty result, not the whole list.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (int index : indexes) {
            if (index >= 0 && static_cast<std::size_t>(index) == i) {
                kept.push_back(all[i]);
                break;
            }
        }
    }
    return kept;
}

// Replaces all five filtered lists, so it can be run again, and has to be after `food` or an index
// list changes. Without a dish the static empty one is used.
void FoodLevelData::Derive() {
    static const FoodData none;
    const FoodData& dish = food ? *food : none;
    fills_ = ToFilterIngredients(dish.fills, availableFills);
    drinks_ = ToFilterIngredients(dish.drinks, availableDrinks);
    tops_ = ToFilterIngredients(dish.tops, availableTops);
    bottoms_ = ToFilterIngredients(dish.bottoms, availableBottoms);
    bases_ = ToFilterIngredients(dish.bases, availableBases);
}

std::shared_ptr<FoodLevelData> FoodLevelData::Load(std::string_view resourcePath) {
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Error("Food level '" + std::string(resourcePath) + "' does not load");
        return nullptr;
    }
    std::string error;
    auto level = FromJson(*json, resourcePath, &error);
    if (!level) engine::Log::Error("Food level '" + std::string(resourcePath) + "': " + error);
    return level;
}

// Returns null on the first failure, with the reason in `error` if the caller passed one; a
// half-read level never gets out.
std::shared_ptr<FoodLevelData> FoodLevelData::FromJson(const nlohmann::json& json, std::string_view name,
                                                      std::string* error) {
    std::string why;
    auto fail = [&](std::string text) -> std::shared_ptr<FoodLevelData> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (!json.is_object()) return fail("is not an object");
    auto level = std::make_shared<FoodLevelData>();
    level->name = std::string(name);

    auto foodName = json.find("food");
    if (foodName == json.end() || !foodName->is_string()) return fail("'food' names no dish");
    level->food = FoodData::Load(foodName->get<std::string>());
    if (!level->food) return fail("its dish '" + foodName->get<std::string>() + "' does not load");

    auto orders = json.find("orders");
    // The list must be present but may be empty, in which case NeededOrderToWin is 0.
    if (orders == json.end() || !orders->is_array()) return fail("'orders' is not a list");
    for (const auto& entry : *orders) {
        if (!entry.is_object()) return fail("'orders' holds something that is no order");
        OrderLevelData order;
        // ReadNumber only fills floats, so the count takes a detour through one and is truncated:
        // 3.7 becomes 3, and a missing count stays 0.
        float count = 0.0f;
        if (!ReadNumber(entry, "fillIngredientsCount", count, why) ||
            !ReadNumber(entry, "hintShowTimeMultiplier", order.hintShowTimeMultiplier, why) ||
            !ReadNumber(entry, "hungerTimeMultiplier", order.hungerTimeMultiplier, why) ||
            !ReadNumber(entry, "timeBetweenIngredientHints", order.timeBetweenIngredientHints, why)) {
            return fail("an order: " + why);
        }
        order.fillIngredientsCount = static_cast<int>(count);
        level->orders.push_back(order);
    }
    if (!ReadIndexes(json, "availableFills", level->availableFills, why) ||
        !ReadIndexes(json, "availableDrinks", level->availableDrinks, why) ||
        !ReadIndexes(json, "availableTops", level->availableTops, why) ||
        !ReadIndexes(json, "availableBottoms", level->availableBottoms, why) ||
        !ReadIndexes(json, "availableBases", level->availableBases, why)) {
        return fail(why);
    }
    float failed = 0.0f;
    if (!ReadNumber(json, "coinsPerIngredient", level->coinsPerIngredient, why) ||
        !ReadNumber(json, "coinsReducePerFail", level->coinsReducePerFail, why) ||
        !ReadNumber(json, "perfectBonusCoins", level->perfectBonusCoins, why) ||
        !ReadNumber(json, "halfTimeReachedMultiplier", level->halfTimeReachedMultiplier, why) ||
        !ReadNumber(json, "quarterTimeReachedMultiplier", level->quarterTimeReachedMultiplier, why) ||
        !ReadNumber(json, "successOrdersThreshold", level->successOrdersThreshold, why) ||
        !ReadNumber(json, "failedOrdersToLose", failed, why)) {
        return fail(why);
    }
    level->failedOrdersToLose = static_cast<int>(failed);
    level->Derive();
    return level;
}
