// The garden's enumerations. Their value names are part of the garden's save keys
// ("SeedPlanted_carrot") and of analytics labels; their numbers are stored in records.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

namespace Gardening::Plants {
// none is an empty spot or an empty basket holder.
enum class GardeningPlantType : int {
    // The twelve crops fill 0 to 11 without a gap and none follows at 12, so a value-initialised
    // variable means banana, not an empty spot. Giving 12 to a new crop would turn every stored
    // none into that crop.
    banana = 0, blueberry = 1, broccoli = 2, carrot = 3, corn = 4, grapes = 5, onion = 6,
    pineapple = 7, potato = 8, strawberry = 9, tomato = 10, watermelon = 11, none = 12,
};
}  // namespace Gardening::Plants

namespace Gardening::Pests {
// The numbers run from 0 to 15 without a gap, with the grasses at 5 to 10 and the spiky weeds at
// 11 to 13. Inserting a value inside a run would shift the later ones and change what stored
// numbers mean. There is no empty value: zero is Fly.
enum class PestTypes : int {
    Fly = 0, Caterpillar = 1, Snail = 2, Mushroom = 3, SmallFly = 4, Grass1 = 5, Grass2 = 6,
    Grass3 = 7, Grass4 = 8, Grass5 = 9, Grass6 = 10, SpikyWeed01 = 11, SpikyWeed02 = 12,
    SpikyWeed03 = 13, DandelionEmpty = 14, DandelionFlower = 15,
};
}  // namespace Gardening::Pests

namespace Gardening::Recipes {
// Numbering starts at 1, so a value-initialised RecipeName equals no recipe and has no entry in
// the name table.
enum class RecipeName : int {
    CarrotCake = 1, FriesWithKetchup = 2, PlatedNuggets = 3, Popcorn = 4, Broccoli = 5,
    Quesadilla = 6, StrawberryShake = 7, BananaGrapeShake = 8, MultifruitShake = 9,
    BlueberryCupcake = 10, WatermelonDessert = 11, BigCake = 12,
};
}  // namespace Gardening::Recipes

namespace Gardening::Tools {
// Zero is a real tool here, so a value-initialised ToolType cannot stand for "no tool".
enum class ToolType : int { Bee = 0, WateringCan = 1 };
}  // namespace Gardening::Tools

template <>
struct EnumNames<Gardening::Plants::GardeningPlantType> {
    using P = Gardening::Plants::GardeningPlantType;
    // The size is written by hand. Too many entries fail to compile, but too few leave
    // value-initialised pairs at the end, here banana with an empty name, so the size and the list
    // must grow together.
    static constexpr std::array<std::pair<P, std::string_view>, 13> entries{{
        {P::banana, "banana"}, {P::blueberry, "blueberry"}, {P::broccoli, "broccoli"},
        {P::carrot, "carrot"}, {P::corn, "corn"}, {P::grapes, "grapes"}, {P::onion, "onion"},
        {P::pineapple, "pineapple"}, {P::potato, "potato"}, {P::strawberry, "strawberry"},
        {P::tomato, "tomato"}, {P::watermelon, "watermelon"}, {P::none, "none"},
    }};
};

template <>
struct EnumNames<Gardening::Pests::PestTypes> {
    using P = Gardening::Pests::PestTypes;
    // A forgotten entry would compile and become a second Fly pair with an empty name.
    static constexpr std::array<std::pair<P, std::string_view>, 16> entries{{
        {P::Fly, "Fly"}, {P::Caterpillar, "Caterpillar"}, {P::Snail, "Snail"}, {P::Mushroom, "Mushroom"},
        {P::SmallFly, "SmallFly"}, {P::Grass1, "Grass1"}, {P::Grass2, "Grass2"}, {P::Grass3, "Grass3"},
        {P::Grass4, "Grass4"}, {P::Grass5, "Grass5"}, {P::Grass6, "Grass6"},
        {P::SpikyWeed01, "SpikyWeed01"}, {P::SpikyWeed02, "SpikyWeed02"}, {P::SpikyWeed03, "SpikyWeed03"},
        {P::DandelionEmpty, "DandelionEmpty"}, {P::DandelionFlower, "DandelionFlower"},
    }};
};

template <>
struct EnumNames<Gardening::Recipes::RecipeName> {
    using R = Gardening::Recipes::RecipeName;
    // "Broccoli" differs from the plant's "broccoli" only in its capital, so the spelling must be
    // kept exactly.
    static constexpr std::array<std::pair<R, std::string_view>, 12> entries{{
        {R::CarrotCake, "CarrotCake"}, {R::FriesWithKetchup, "FriesWithKetchup"},
        {R::PlatedNuggets, "PlatedNuggets"}, {R::Popcorn, "Popcorn"}, {R::Broccoli, "Broccoli"},
        {R::Quesadilla, "Quesadilla"}, {R::StrawberryShake, "StrawberryShake"},
        {R::BananaGrapeShake, "BananaGrapeShake"}, {R::MultifruitShake, "MultifruitShake"},
        {R::BlueberryCupcake, "BlueberryCupcake"}, {R::WatermelonDessert, "WatermelonDessert"},
        {R::BigCake, "BigCake"},
    }};
};

template <>
struct EnumNames<Gardening::Tools::ToolType> {
    using T = Gardening::Tools::ToolType;
    static constexpr std::array<std::pair<T, std::string_view>, 2> entries{{
        {T::Bee, "Bee"}, {T::WateringCan, "WateringCan"},
    }};
};
