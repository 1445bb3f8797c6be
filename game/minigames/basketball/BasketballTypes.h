// The basketball scene's enumerations and its level record. Value names are read from the
// scene's data (assets/data/minigames/basketball/).
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

enum class RewardType : int { Coin = 0, Gift = 1, Star = 2 };
enum class BasketPosition : int { Top = 0, Middle = 1, Bottom = 2 };
enum class BasketSize : int { Small = 0, Medium = 1, Large = 2 };
enum class BasketMovement : int { None = 0, VerticalSlow = 1, VerticalFast = 2, HorizontalSlow = 3, HorizontalFast = 4 };
enum class BasketballGameState : int { Init = 0, Intro = 1, Gameplay = 2, LevelTransition = 3, Win = 4, Lose = 5, Exit = 6 };
// How the cannon aims: drag and release, or a barrel swinging by itself fired by a release.
enum class ControllType : int { UserRotateCannon = 0, UserButtonClick = 1 };
enum class BasketballAnimalState : int {
    Init = 0, Ready = 1, MoveToTarget = 2, InAir = 3, RemoveFromScreen = 4, AddToRow = 5, Removed = 6, MoveOffScreen = 7,
};

// One level: its coins, reward, where the basket hangs and how it moves. `level` and
// `basketSize` are kept with the data and not read (the large basket is always used).
struct LevelData {
    int level = 0;
    int coinValue = 0;
    RewardType rewardType = RewardType::Coin;
    BasketPosition basketPosition = BasketPosition::Middle;
    BasketSize basketSize = BasketSize::Large;
    BasketMovement basketMovement = BasketMovement::None;
};

template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::pair<RewardType, std::string_view>, 3> entries{{
        {RewardType::Coin, "Coin"}, {RewardType::Gift, "Gift"}, {RewardType::Star, "Star"}}};
};
template <>
struct EnumNames<BasketPosition> {
    static constexpr std::array<std::pair<BasketPosition, std::string_view>, 3> entries{{
        {BasketPosition::Top, "Top"}, {BasketPosition::Middle, "Middle"}, {BasketPosition::Bottom, "Bottom"}}};
};
template <>
struct EnumNames<BasketSize> {
    static constexpr std::array<std::pair<BasketSize, std::string_view>, 3> entries{{
        {BasketSize::Small, "Small"}, {BasketSize::Medium, "Medium"}, {BasketSize::Large, "Large"}}};
};
template <>
struct EnumNames<BasketMovement> {
    using M = BasketMovement;
    static constexpr std::array<std::pair<M, std::string_view>, 5> entries{{
        {M::None, "None"}, {M::VerticalSlow, "VerticalSlow"}, {M::VerticalFast, "VerticalFast"},
        {M::HorizontalSlow, "HorizontalSlow"}, {M::HorizontalFast, "HorizontalFast"}}};
};
template <>
struct EnumNames<BasketballGameState> {
    using S = BasketballGameState;
    static constexpr std::array<std::pair<S, std::string_view>, 7> entries{{
        {S::Init, "Init"}, {S::Intro, "Intro"}, {S::Gameplay, "Gameplay"}, {S::LevelTransition, "LevelTransition"},
        {S::Win, "Win"}, {S::Lose, "Lose"}, {S::Exit, "Exit"}}};
};
template <>
struct EnumNames<ControllType> {
    static constexpr std::array<std::pair<ControllType, std::string_view>, 2> entries{{
        {ControllType::UserRotateCannon, "UserRotateCannon"}, {ControllType::UserButtonClick, "UserButtonClick"}}};
};
template <>
struct EnumNames<BasketballAnimalState> {
    using S = BasketballAnimalState;
    static constexpr std::array<std::pair<S, std::string_view>, 8> entries{{
        {S::Init, "Init"}, {S::Ready, "Ready"}, {S::MoveToTarget, "MoveToTarget"}, {S::InAir, "InAir"},
        {S::RemoveFromScreen, "RemoveFromScreen"}, {S::AddToRow, "AddToRow"}, {S::Removed, "Removed"},
        {S::MoveOffScreen, "MoveOffScreen"}}};
};
