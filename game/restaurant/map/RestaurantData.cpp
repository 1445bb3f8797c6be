/*
 * Builds restaurants from JSON assets and works out recipe states from saved counters. Load
 * fetches the JSON and passes it to FromJson, which adds the recipes one by one, each loading its
 * own levels. An asset that does not load or has no known type gives null, while a recipe without
 * a dish is logged and left out. The RecipeProgress functions keep no state; they pair counters
 * with recipes by index, so the order of recipes in an asset matters to existing saves.
 */
#include "game/restaurant/map/RestaurantData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/appearance/clothes/ClothData.h"

namespace {

using nlohmann::json;

void Complain(std::string_view asset, const std::string& message) {
    engine::Log::Error("Restaurant '" + std::string(asset) + "': " + message);
}

// A missing key quietly gives an empty look; only a look that is present but does not parse is
// logged.
engine::PlaceholderLook LookOf(const json& owner, const char* key, std::string_view asset) {
    if (!owner.contains(key)) return {};
    std::string error;
    if (auto look = engine::PlaceholderLook::FromJson(owner[key], &error)) return *look;
    Complain(asset, std::string(key) + ": " + error);
    return {};
}

std::optional<FoodLevelsAndPrice> RecipeFromJson(const json& entry, std::string_view asset) {
    // The object test comes first because value() throws on any other kind of JSON.
    const auto food = entry.is_object() ? ParseEnum<FoodType>(entry.value("foodType", std::string())) : std::nullopt;
    if (!food) {
        Complain(asset, "a recipe names no dish: " + entry.dump());
        return std::nullopt;
    }
    FoodLevelsAndPrice recipe;
    recipe.foodType = *food;
    recipe.name = entry.value("name", EnumName(*food));
    // A negative price becomes 0, which the map treats as free.
    recipe.price = std::max(0, entry.value("price", 0));
    recipe.lockedByAd = entry.value("lockedByAd", false);
    recipe.image = LookOf(entry, "image", asset);
    recipe.lockedImage = LookOf(entry, "lockedImage", asset);
    for (const json& path : entry.value("levels", json::array())) {
        if (!path.is_string()) continue;
        // Levels that fail to load are skipped, so LevelCount counts only loaded ones: with two of
        // three loaded, the recipe is complete at counter 3.
        if (auto level = FoodLevelData::Load(path.get<std::string>())) recipe.levels.push_back(std::move(level));
    }
    // The recipe is still returned, so those after it keep their index.
    if (recipe.levels.empty()) Complain(asset, "recipe " + recipe.name + " has no levels");
    return recipe;
}

}  // namespace

std::shared_ptr<const RestaurantData> RestaurantData::Load(std::string_view resourcePath) {
    auto parsed = engine::Resources::LoadJson(resourcePath);
    if (!parsed || !parsed->is_object()) {
        Complain(resourcePath, "the asset does not load");
        return nullptr;
    }
    return FromJson(*parsed, resourcePath);
}

std::shared_ptr<const RestaurantData> RestaurantData::FromJson(const json& in, std::string_view name) {
    const auto type = ParseEnum<RestaurantType>(in.value("type", std::string()));
    if (!type) {
        Complain(name, "no restaurant type");
        return nullptr;
    }
    auto data = std::make_shared<RestaurantData>();
    data->name = std::string(name);
    data->type = *type;
    data->price = std::max(0, in.value("price", 0));
    data->image = LookOf(in, "image", name);
    data->lockedAnimalType = ParseEnum<BabyTypes>(in.value("lockedAnimalType", std::string())).value_or(BabyTypes::None);
    const std::string clothes = in.value("clothes", std::string());
    if (!clothes.empty()) {
        data->clothes = RestaurantClothesData::Load(clothes);
        // The restaurant is kept with null clothes, so users of clothes must test the pointer.
        if (!data->clothes) Complain(name, "its clothes '" + clothes + "' do not load");
    }
    for (const json& entry : in.value("levels", json::array())) {
        if (auto recipe = RecipeFromJson(entry, name)) data->levels.push_back(std::move(*recipe));
    }
    return data;
}

namespace RecipeProgress {

int Counter(const std::vector<int>& saved, std::size_t i) { return i < saved.size() ? saved[i] : 0; }

// With three levels per recipe, saved {3} gives Active, Locked, Hidden for the first three
// recipes; {4} gives Active, Buy, Hidden, because 4 is above the level count.
RecipeState StateFor(bool restaurantBought, const std::vector<int>& saved, const std::vector<FoodLevelsAndPrice>& recipes,
                     std::size_t i) {
    if (!restaurantBought) return RecipeState::Hidden;
    if (Counter(saved, i) > 0) return RecipeState::Active;
    if (i == 0) return RecipeState::Buy;
    if (saved.size() < i || saved[i - 1] == 0) return RecipeState::Hidden;
    if (i - 1 < recipes.size() && saved[i - 1] > recipes[i - 1].LevelCount()) return RecipeState::Buy;
    return RecipeState::Locked;
}

void StoreBought(std::vector<int>& saved, std::size_t i, int unlocked) {
    if (i < saved.size()) {
        saved[i] = unlocked;
    } else {
        // For a recipe StateFor offers for sale, the list already holds the i counters before it,
        // so the appended one lands at index i.
        saved.push_back(unlocked);
    }
}

void StoreWon(std::vector<int>& saved, std::size_t i, int unlocked) {
    // Padding with 1 marks the skipped recipes as bought with nothing won: storing 2 at index 2 of
    // {4} gives {4, 1, 2}.
    if (saved.size() < i + 1) saved.resize(i + 1, 1);
    saved[i] = unlocked;
}

std::optional<std::size_t> IndexOf(const std::vector<FoodLevelsAndPrice>& recipes, FoodType food) {
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i].foodType == food) return i;
    }
    return std::nullopt;
}

// For two recipes of three levels, {4} allows the raise because one counter is missing, {4, 3}
// allows it since 3 reaches 3, and {4, 4} refuses. A dish outside the row is judged by the first
// recipe's level count.
bool CanUnlockLevel(const std::vector<FoodLevelsAndPrice>& recipes, const std::vector<int>& saved, FoodType food) {
    if (saved.size() < recipes.size()) return true;
    if (recipes.empty()) return false;
    const std::size_t i = IndexOf(recipes, food).value_or(0);
    return saved.empty() || recipes[i].LevelCount() >= saved.back();
}

std::shared_ptr<FoodLevelData> LevelToPlay(const FoodLevelsAndPrice& recipe, int unlocked) {
    if (unlocked <= 0 || recipe.levels.empty()) return nullptr;
    // With three levels, counter 1 plays index 0, and counter 4 is held at index 2, so a complete
    // recipe replays its last level.
    const int index = std::min(unlocked - 1, recipe.LevelCount() - 1);
    return recipe.levels[static_cast<std::size_t>(index)];
}

}  // namespace RecipeProgress
