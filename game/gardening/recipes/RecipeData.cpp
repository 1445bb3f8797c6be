/*
 * Turns the recipes JSON into recipe records and answers whether the player can cook one. FromJson
 * passes each entry to ReadJson, keeps those that succeed and builds the egg rewards by tier;
 * Default does this once for the game's own file. The records point at plants owned elsewhere,
 * while fruit stock and made-once flags stay in GardeningDataManager and are asked for anew on
 * each query.
 */
#include "game/gardening/recipes/RecipeData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/gardening/plants/PlantData.h"
#include "game/world/hub/AnimalSpawnData.h"

namespace Gardening::Recipes {

const std::map<Plants::GardeningPlantType, int>& RecipeData::TruePlantAmounts() const {
    if (!amountsBuilt) {
        // ReadJson clears the flag, so a recount can find old numbers here; without the clear they
        // would be added to. Fruits A, A and B give A = 2 and B = 1.
        truePlantAmounts.clear();
        for (const Plants::PlantData* plant : plantsRequired) {
            if (plant != nullptr) ++truePlantAmounts[plant->type];
        }
        amountsBuilt = true;
    }
    return truePlantAmounts;
}

bool RecipeData::CanCraftRecipe() const {
    // One kind in short supply is enough to refuse. With no fruits listed the loop does not run
    // and the answer is true.
    for (const auto& [type, needed] : TruePlantAmounts()) {
        if (GardeningDataManager::GetPlantAmount(type) < needed) return false;
    }
    return true;
}

bool RecipeData::HasRecipeBeenCraftedOnce() const { return GardeningDataManager::HasFeedingItemBeenMadeOnce(recipeName); }

bool RecipeData::ReadJson(const nlohmann::json& json, int index, const Plants::PlantsDataset& plants) {
    const std::string where = "Garden: the recipe entry " + std::to_string(index);
    if (!json.is_object()) {
        engine::Log::Error(where + " is not an object");
        return false;
    }
    std::optional<RecipeName> name;
    if (auto it = json.find("recipeName"); it != json.end() && it->is_string()) name = ParseEnum<RecipeName>(it->get<std::string>());
    std::optional<RecipeTypes> type;
    if (auto it = json.find("recipeType"); it != json.end() && it->is_string()) type = ParseEnum<RecipeTypes>(it->get<std::string>());
    if (!name || !type) {
        engine::Log::Error(where + " names no recipe or no tier");
        return false;
    }
    // Fields are written only after both names parsed, so an entry refused above leaves the record
    // as it was.
    recipeName = *name;
    recipeType = *type;
    const std::string label(EnumName(recipeName));
    recipeSprite = Plants::LookOrPlain(json, "recipeSprite", label + " dish");
    plantsRequired.clear();
    for (const nlohmann::json& fruit : json.value("plantsRequired", nlohmann::json::array())) {
        std::optional<Plants::GardeningPlantType> kind;
        if (fruit.is_string()) kind = ParseEnum<Plants::GardeningPlantType>(fruit.get<std::string>());
        const Plants::PlantData* plant = kind ? plants.Find(*kind) : nullptr;
        if (plant == nullptr) {
            engine::Log::Error(where + " (" + label + ") needs a fruit the garden does not grow: " + fruit.dump());
            continue;
        }
        // Only the pointer is kept, so the plant must outlive the recipe.
        plantsRequired.push_back(plant);
    }
    const nlohmann::json item = json.value("feedingItem", nlohmann::json::object());
    feedingItemData.name = item.value("name", label);
    feedingItemData.sprite = Plants::LookOrPlain(item, "sprite", feedingItemData.name + " food");
    amountToGive = json.value("amountToGive", 1);
    // The fruit list was rebuilt, so the next TruePlantAmounts has to count again.
    amountsBuilt = false;
    return true;
}

RecipesData RecipesData::FromJson(const nlohmann::json& json, const Plants::PlantsDataset& plants) {
    RecipesData data;
    int index = 0;
    for (const nlohmann::json& entry : json.value("recipes", nlohmann::json::array())) {
        RecipeData recipe;
        // The index advances for refused entries too, so the logged number is the position in the
        // file.
        if (recipe.ReadJson(entry, index++, plants)) data.recipes.push_back(std::move(recipe));
    }
    const nlohmann::json rewards = json.value("eggRewards", nlohmann::json::array());
    // Each tier gets a slot, whatever the file's length: two rewards there still give four slots,
    // the last two null.
    for (int tier = 0; tier < RECIPE_TYPES_COUNT; ++tier) {
        const AnimalSpawnData* reward = nullptr;
        if (static_cast<std::size_t>(tier) < rewards.size() && rewards[tier].is_string()) {
            if (auto kind = ParseEnum<BabyTypes>(rewards[tier].get<std::string>())) reward = AnimalsSpawnDataset::Game().Find(*kind);
        }
        data.eggRewards.push_back(reward);
    }
    return data;
}

const RecipesData& RecipesData::Default() {
    static const RecipesData data = [] {
        auto json = engine::Resources::LoadJson(RESOURCE_PATH);
        if (!json) engine::Log::Error(std::string("Garden: the recipes file '") + RESOURCE_PATH + "' is missing");
        // Without the file an empty object is parsed, which gives no recipes and four null
        // rewards.
        return FromJson(json.value_or(nlohmann::json::object()), Plants::PlantsDataset::Default());
    }();
    return data;
}

}  // namespace Gardening::Recipes
