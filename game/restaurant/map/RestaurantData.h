// RestaurantData: one restaurant of the restaurant map, loaded from its data asset: its
// price, its serving-scene type, the sticker creature whose egg gift box stands there, its
// clothes and its row of recipes (FoodLevelsAndPrice), each a dish with its levels, price
// and pictures.
//
//   auto fastFood = RestaurantData::Load("data/restaurant/restaurants/FastFood");
//   RecipeState state = RecipeProgress::StateFor(true, saved, fastFood->levels, 0);
//
// RecipeProgress holds the rules that turn a restaurant's saved counters into recipe
// states and back; the map's components apply them. The unlocked-level counter U of a
// recipe is 0 before it is bought and grows by one per won level: U - 1 levels are won,
// and U above the level count means the recipe is complete.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GameLists.h"
#include "game/restaurant/data/FoodLevelData.h"

struct RestaurantClothesData;

enum class RecipeState : int { Buy = 0, Locked = 1, Active = 2, Hidden = 3 };

template <>
struct EnumNames<RecipeState> {
    using R = RecipeState;
    static constexpr std::array<std::pair<R, std::string_view>, 4> entries{{
        {R::Buy, "Buy"}, {R::Locked, "Locked"}, {R::Active, "Active"}, {R::Hidden, "Hidden"},
    }};
};

struct FoodLevelsAndPrice {
    std::string name;
    std::vector<std::shared_ptr<FoodLevelData>> levels;
    int price = 0;
    FoodType foodType = FoodType::Burger;
    engine::PlaceholderLook image;
    engine::PlaceholderLook lockedImage;
    bool lockedByAd = false;

    int LevelCount() const { return static_cast<int>(levels.size()); }
};

struct RestaurantData {
    std::string name;  // the asset's resource path
    std::vector<FoodLevelsAndPrice> levels;
    int price = 0;
    RestaurantType type = RestaurantType::FastFood;
    engine::PlaceholderLook image;
    std::shared_ptr<const RestaurantClothesData> clothes;
    BabyTypes lockedAnimalType = BabyTypes::None;

    // Null, with the reason logged, when the asset is missing or names no restaurant type.
    // A recipe that names no dish is left out; one whose level assets do not load keeps the
    // levels that did (a recipe left with none is logged and can only refuse to play).
    static std::shared_ptr<const RestaurantData> Load(std::string_view resourcePath);
    static std::shared_ptr<const RestaurantData> FromJson(const nlohmann::json& json, std::string_view name);
};

namespace RecipeProgress {

// Entry i of the saved counters, 0 past the end.
int Counter(const std::vector<int>& saved, std::size_t i);

// The state of recipe i with counter U: hidden while the restaurant is not bought; active
// once bought; the first recipe is for sale; a later one is hidden until the one before it
// is bought, locked while that one is incomplete and for sale once it is complete.
RecipeState StateFor(bool restaurantBought, const std::vector<int>& saved, const std::vector<FoodLevelsAndPrice>& recipes,
                     std::size_t i);

// A bought recipe's counter: entry i becomes U when it exists, else U is appended.
void StoreBought(std::vector<int>& saved, std::size_t i, int unlocked);
// A won level's counter: the list is padded with 1s up to entry i, which becomes U.
void StoreWon(std::vector<int>& saved, std::size_t i, int unlocked);

// The first recipe of the dish, if the row has one.
std::optional<std::size_t> IndexOf(const std::vector<FoodLevelsAndPrice>& recipes, FoodType food);

// Whether a won level of the dish may raise its recipe's counter: always while some recipe
// of the row has no saved counter yet, else only while the recipe's level count reaches the
// last saved counter.
bool CanUnlockLevel(const std::vector<FoodLevelsAndPrice>& recipes, const std::vector<int>& saved, FoodType food);

// The level a counter plays: entry min(U - 1, count - 1); null for U <= 0 or a recipe
// without levels.
std::shared_ptr<FoodLevelData> LevelToPlay(const FoodLevelsAndPrice& recipe, int unlocked);

}  // namespace RecipeProgress
