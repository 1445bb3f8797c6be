// Popups: the kinds of popup; the numbers are stored with the scenes.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Scenes hold these numbers, so a new kind takes a free one, such as 18, and existing ones keep
// theirs.
enum class Popups : int {
    AdSkipEggHatching = 0, BonusCoins = 1, WatchAdGetCoins = 2, PrivacyPolicy = 3, Shop = 4, Games = 5,
    Win = 6, Lose = 7, WatchAdToContinue = 8, Portal = 9, StarHints = 10, EggRewardsHints = 11,
    AdventCalendar = 12, WatchAdToSkipWashing = 13, Settings = 14, RunnerSelection = 15, LockedShop = 16,
    BabySelection = 17,
};

template <>
struct EnumNames<Popups> {
    using P = Popups;
    // The size is written by hand: 18 entries for the values 0 to 17, so a new kind needs both an
    // entry and a larger size. An entry too many fails to compile; one too few leaves a pair of
    // value 0, AdSkipEggHatching, with an empty name.
    static constexpr std::array<std::pair<P, std::string_view>, 18> entries{{
        {P::AdSkipEggHatching, "AdSkipEggHatching"}, {P::BonusCoins, "BonusCoins"},
        {P::WatchAdGetCoins, "WatchAdGetCoins"}, {P::PrivacyPolicy, "PrivacyPolicy"}, {P::Shop, "Shop"},
        {P::Games, "Games"}, {P::Win, "Win"}, {P::Lose, "Lose"}, {P::WatchAdToContinue, "WatchAdToContinue"},
        {P::Portal, "Portal"}, {P::StarHints, "StarHints"}, {P::EggRewardsHints, "EggRewardsHints"},
        {P::AdventCalendar, "AdventCalendar"}, {P::WatchAdToSkipWashing, "WatchAdToSkipWashing"},
        {P::Settings, "Settings"}, {P::RunnerSelection, "RunnerSelection"}, {P::LockedShop, "LockedShop"},
        {P::BabySelection, "BabySelection"},
    }};
};
