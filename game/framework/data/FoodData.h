// The restaurant's dishes and ingredients, as data assets.
//
//   auto cheese = IngredientData::Load("Cheese");          // data/restaurant/ingredients/Cheese
//   auto burger = FoodData::Load("Burger");                // data/restaurant/foods/Burger
//   for (const auto& layer : burger->HorizontalPlacements()) ...
//
// An ingredient's identity is its asset name (Name()): orders compare ingredients by name.
// Pictures are placeholder looks: `sprite` in world units (drawn on the plate), `uiSprite`
// in pixels (menu and bubble icons). Without a `uiSprite` the icon is the plate picture at
// PIXELS_PER_UNIT pixels per world unit. Loaded assets are kept for the run; a missing or
// damaged asset is logged and gives null.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/EnumNames.h"

enum class FoodType : int {
    Burger = 0, Hotdog = 1, Taco = 2, Pizza = 3, Pancake = 4, Pasta = 5, Salad = 6, Cake = 7, MainCourse = 8,
};

enum class FoodIngredientType : int { Top = 0, Bottom = 1, Drink = 2, Fill = 3, Base = 4 };

template <>
struct EnumNames<FoodType> {
    using F = FoodType;
    static constexpr std::array<std::pair<F, std::string_view>, 9> entries{{
        {F::Burger, "Burger"}, {F::Hotdog, "Hotdog"}, {F::Taco, "Taco"}, {F::Pizza, "Pizza"},
        {F::Pancake, "Pancake"}, {F::Pasta, "Pasta"}, {F::Salad, "Salad"}, {F::Cake, "Cake"},
        {F::MainCourse, "MainCourse"},
    }};
};

template <>
struct EnumNames<FoodIngredientType> {
    using I = FoodIngredientType;
    static constexpr std::array<std::pair<I, std::string_view>, 5> entries{{
        {I::Top, "Top"}, {I::Bottom, "Bottom"}, {I::Drink, "Drink"}, {I::Fill, "Fill"}, {I::Base, "Base"},
    }};
};

class IngredientData {
public:
    static constexpr const char* FOLDER = "data/restaurant/ingredients/";
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    std::string name;
    FoodIngredientType type = FoodIngredientType::Fill;
    float visualThickness = 0.0f;  // half the visible height on the plate, world units
    engine::PlaceholderLook sprite;
    float inGameScale = 1.0f;
    bool isSauce = false;
    engine::Vector2 splashOffset{0.0f, 0.0f};
    engine::Color splashColor1 = engine::Color::White();
    engine::Color splashColor2 = engine::Color::White();
    std::optional<engine::PlaceholderLook> uiSprite;
    float uiScale = 1.0f;
    float uiSpacingX = 0.0f;  // pixels after the icon in the order bubble

    const std::string& Name() const { return name; }
    FoodIngredientType Type() const { return type; }
    float VisualThickness() const { return visualThickness; }
    float InGameScale() const { return inGameScale; }
    bool IsSauce() const { return isSauce; }
    float UiScale() const { return uiScale; }
    float UiSpacingX() const { return uiSpacingX; }
    // The icon: `uiSprite` when set, else the plate picture in pixels.
    engine::PlaceholderLook UiSprite() const;

    // The asset named `name` under FOLDER, kept for the run.
    static std::shared_ptr<const IngredientData> Load(std::string_view name);
    // Null (with `error` set) when a member has the wrong shape.
    static std::shared_ptr<IngredientData> FromJson(const nlohmann::json& json, std::string_view name,
                                                   std::string* error = nullptr);
};

using IngredientRef = std::shared_ptr<const IngredientData>;
using IngredientList = std::vector<IngredientRef>;

// Two ingredients are the same when their asset names are.
inline bool SameIngredient(const IngredientRef& a, const IngredientRef& b) {
    return a != nullptr && b != nullptr && a->Name() == b->Name();
}

class FoodData {
public:
    static constexpr const char* FOLDER = "data/restaurant/foods/";

    // One layer of positions for fills laid side by side, offsets from the plate's centre.
    struct PlacementData {
        std::vector<engine::Vector2> _positions;
        const std::vector<engine::Vector2>& Postions() const { return _positions; }
    };

    std::string name;
    IngredientList fills, drinks, tops, bottoms, bases;
    FoodType type = FoodType::Burger;
    engine::PlaceholderLook offerImage;
    bool isHorizontalPlacement = false;
    bool allowMultipleTops = false;
    bool useFirstFillAsBase = false;
    std::vector<PlacementData> horizontalPlacements;

    FoodType Type() const { return type; }
    // The layers' position lists, built on first access and kept.
    const std::vector<std::vector<engine::Vector2>>& HorizontalPlacements() const;
    // Positions over all layers: how many fills the plate lays side by side.
    int PlacementCapacity() const;

    static std::shared_ptr<const FoodData> Load(std::string_view name);
    // Ingredients are named by asset; a name that does not load is logged and left out.
    static std::shared_ptr<FoodData> FromJson(const nlohmann::json& json, std::string_view name,
                                             std::string* error = nullptr);

private:
    mutable std::optional<std::vector<std::vector<engine::Vector2>>> builtPlacements_;
};
