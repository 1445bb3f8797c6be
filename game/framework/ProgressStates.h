// States kept in the player's progress: the portal quest, the smoothie maker, the kitchen
// door and the jumper game's level presets. Stored as their numbers.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Gives names and fixed numbers to saved states, and pairs each number with its text in an
// EnumNames table for lookups by name. The numbers are what is saved, so they must not be
// reordered: a stored 2 has to go on meaning SpawnCoins. Each enum starts at 0 with the state that
// fits a player with nothing stored.
enum class PortalStates : int { Unavailable = 0, SpawnEgg = 1, SpawnCoins = 2, SpawnStar = 3 };

enum class SmoothieMakerFill : int { Empty = 0, Small = 1, Medium = 2, Full = 3 };

// Append new states after 4; one inserted in the middle would turn a saved Open door into another
// state.
enum class RoomDoorState : int { Locked = 0, Unlocking = 1, UnlockedClosed = 2, Opening = 3, Open = 4 };

enum class JumperPresetTypes : int { Normal = 0, Portal = 1 };

template <>
struct EnumNames<PortalStates> {
    using P = PortalStates;
    // Raise the size together with the enum, as a spare slot would read as Unavailable with an
    // empty name.
    static constexpr std::array<std::pair<P, std::string_view>, 4> entries{{
        {P::Unavailable, "Unavailable"}, {P::SpawnEgg, "SpawnEgg"}, {P::SpawnCoins, "SpawnCoins"},
        {P::SpawnStar, "SpawnStar"},
    }};
};

template <>
struct EnumNames<SmoothieMakerFill> {
    using S = SmoothieMakerFill;
    static constexpr std::array<std::pair<S, std::string_view>, 4> entries{{
        {S::Empty, "Empty"}, {S::Small, "Small"}, {S::Medium, "Medium"}, {S::Full, "Full"},
    }};
};

template <>
struct EnumNames<RoomDoorState> {
    using R = RoomDoorState;
    static constexpr std::array<std::pair<R, std::string_view>, 5> entries{{
        {R::Locked, "Locked"}, {R::Unlocking, "Unlocking"}, {R::UnlockedClosed, "UnlockedClosed"},
        {R::Opening, "Opening"}, {R::Open, "Open"},
    }};
};

template <>
struct EnumNames<JumperPresetTypes> {
    static constexpr std::array<std::pair<JumperPresetTypes, std::string_view>, 2> entries{{
        {JumperPresetTypes::Normal, "Normal"}, {JumperPresetTypes::Portal, "Portal"},
    }};
};
