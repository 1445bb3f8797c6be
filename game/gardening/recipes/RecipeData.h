// RecipeData: one recipe of the garden's recipe book: its tier (also its tab), its dish,
// the fruits it needs (a kind listed twice needs two) and the feeding items it makes.
// Read from assets/data/gardening/Recipes.json together with the egg reward of each tier.
//
//   for (const RecipeData& recipe : RecipesData::Default().recipes)
//       if (recipe.CanCraftRecipe() && !recipe.HasRecipeBeenCraftedOnce()) ...
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/gardening/GardeningTypes.h"
#include "game/toys/scenes/feeding/FeedingItem.h"

struct AnimalSpawnData;

namespace Gardening::Plants {
class PlantData;
class PlantsDataset;
}  // namespace Gardening::Plants

namespace Gardening::Recipes {

enum class RecipeTypes : int { Snacks = 0, HotMeals = 1, Drinks = 2, Desserts = 3 };
inline constexpr int RECIPE_TYPES_COUNT = 4;

class RecipeData {
public:
    RecipeName recipeName = RecipeName::CarrotCake;
    RecipeTypes recipeType = RecipeTypes::Snacks;
    engine::PlaceholderLook recipeSprite;
    std::vector<const Plants::PlantData*> plantsRequired;
    Activity::Feeding::FeedingItemData feedingItemData;
    int amountToGive = 1;

    // Fruits needed per kind, counted from plantsRequired on first use.
    const std::map<Plants::GardeningPlantType, int>& TruePlantAmounts() const;
    // Every kind's saved fruit stock covers its count.
    bool CanCraftRecipe() const;
    bool HasRecipeBeenCraftedOnce() const;

    // False (logged) for an entry without a known recipe name or tier; unknown fruits are
    // logged and left out.
    bool ReadJson(const nlohmann::json& json, int index, const Plants::PlantsDataset& plants);

private:
    mutable std::map<Plants::GardeningPlantType, int> truePlantAmounts;
    mutable bool amountsBuilt = false;
};

struct RecipesData {
    static constexpr const char* RESOURCE_PATH = "data/gardening/Recipes";

    std::vector<RecipeData> recipes;
    // One per tier, by RecipeTypes value; null where the file names no creature kind.
    std::vector<const AnimalSpawnData*> eggRewards;

    static RecipesData FromJson(const nlohmann::json& json, const Plants::PlantsDataset& plants);
    static const RecipesData& Default();
};

}  // namespace Gardening::Recipes

template <>
struct EnumNames<Gardening::Recipes::RecipeTypes> {
    using R = Gardening::Recipes::RecipeTypes;
    static constexpr std::array<std::pair<R, std::string_view>, 4> entries{{
        {R::Snacks, "Snacks"}, {R::HotMeals, "HotMeals"}, {R::Drinks, "Drinks"}, {R::Desserts, "Desserts"},
    }};
};
