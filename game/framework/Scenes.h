// The game's scenes; a value's name is the name its scene is registered under, and the
// label of its per-scene counters ("CoinsCount_MainRoom").
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

enum class Scenes : int {
    None = -1, WrenfieldIntro = 0, MainRoom = 1, Jumper = 2, Drawing = 3, PopIt = 4, Masks = 5,
    JumperPortal = 6, FoodGameMap = 7, FastFood = 8, Diner = 9, Runner = 10, DressUp = 11,
    MakeUp = 12, LoadingScene = 13, SecondRoom = 14, MergeMinigame = 15, IntroScene = 16,
    TeethCleaning = 17, Gardening = 18, Restaurant = 99, Basketball = 100,
};

template <>
struct EnumNames<Scenes> {
    using S = Scenes;
    static constexpr std::array<std::pair<S, std::string_view>, 22> entries{{
        {S::None, "None"}, {S::WrenfieldIntro, "WrenfieldIntro"}, {S::MainRoom, "MainRoom"},
        {S::Jumper, "Jumper"}, {S::Drawing, "Drawing"}, {S::PopIt, "PopIt"}, {S::Masks, "Masks"},
        {S::JumperPortal, "JumperPortal"}, {S::FoodGameMap, "FoodGameMap"},
        {S::FastFood, "FastFood"}, {S::Diner, "Diner"}, {S::Runner, "Runner"},
        {S::DressUp, "DressUp"}, {S::MakeUp, "MakeUp"}, {S::LoadingScene, "LoadingScene"},
        {S::SecondRoom, "SecondRoom"}, {S::MergeMinigame, "MergeMinigame"},
        {S::IntroScene, "IntroScene"}, {S::TeethCleaning, "TeethCleaning"},
        {S::Gardening, "Gardening"}, {S::Restaurant, "Restaurant"}, {S::Basketball, "Basketball"},
    }};
};

// The value named like the active scene; None when no scene is active or its name is not
// one of the game's.
Scenes ActiveSceneValue();
