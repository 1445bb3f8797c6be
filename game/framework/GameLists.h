// The game's lists of rooms, restaurants, mini-games and activities, and the chef outfits.
// Value names are stored in keys such as "Jumper_isPlayed" and "RestaurantLevelDataDiner".
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Declares numbered enumerations and pairs their values with text names in EnumNames tables, which
// EnumName, ParseEnum, EnumValues and IsDefined search. Where json_form writes one of these types,
// a field holds the number and a map key holds the name, so changing either alters how existing
// saves are read. A new value needs its own table entry, placed in declaration order.
enum class RoomID : int { Main = 0, Second = 1 };

enum class RestaurantType : int { FastFood = 0, Diner = 1, Restaurant = 2 };

enum class GamesList : int {
    Jumper = 0, JumperPortal = 1, Drawing = 2, Basketball = 3, Postcard = 4, Food = 5, Merge = 6,
    PopIt = 7, Runner = 8,
};

enum class ActivitiesList : int { Eating = 0, DressUp = 1, MakeUp = 2, Bath = 3, Teeth = 4, Gardening = 5 };

// None takes 0, so the shared names sit one higher than in RestaurantType: Diner is 1 there and 2
// here. Convert by name or offset, not by a plain cast.
enum class ChefClothes : int { None = 0, FastFood = 1, Diner = 2, Restaurant = 3, MasterChef = 4 };

template <>
struct EnumNames<RoomID> {
    // The length must match the pairs. Too small does not compile; too large adds an unnamed entry
    // of value 0, and EnumValues would then list Main twice.
    static constexpr std::array<std::pair<RoomID, std::string_view>, 2> entries{{
        {RoomID::Main, "Main"}, {RoomID::Second, "Second"},
    }};
};

template <>
struct EnumNames<RestaurantType> {
    using R = RestaurantType;
    static constexpr std::array<std::pair<R, std::string_view>, 3> entries{{
        {R::FastFood, "FastFood"}, {R::Diner, "Diner"}, {R::Restaurant, "Restaurant"},
    }};
};

template <>
struct EnumNames<GamesList> {
    using G = GamesList;
    static constexpr std::array<std::pair<G, std::string_view>, 9> entries{{
        {G::Jumper, "Jumper"}, {G::JumperPortal, "JumperPortal"}, {G::Drawing, "Drawing"},
        {G::Basketball, "Basketball"}, {G::Postcard, "Postcard"}, {G::Food, "Food"},
        {G::Merge, "Merge"}, {G::PopIt, "PopIt"}, {G::Runner, "Runner"},
    }};
};

template <>
struct EnumNames<ActivitiesList> {
    using A = ActivitiesList;
    static constexpr std::array<std::pair<A, std::string_view>, 6> entries{{
        {A::Eating, "Eating"}, {A::DressUp, "DressUp"}, {A::MakeUp, "MakeUp"}, {A::Bath, "Bath"},
        {A::Teeth, "Teeth"}, {A::Gardening, "Gardening"},
    }};
};

template <>
struct EnumNames<ChefClothes> {
    using C = ChefClothes;
    static constexpr std::array<std::pair<C, std::string_view>, 5> entries{{
        {C::None, "None"}, {C::FastFood, "FastFood"}, {C::Diner, "Diner"},
        {C::Restaurant, "Restaurant"}, {C::MasterChef, "MasterChef"},
    }};
};
