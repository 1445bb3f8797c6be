// The creature kinds, their life stages and the baby states. The value names are stored:
// a kind's record lies under its name + "Data", flags under "HasShaker_" + name, and so on.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Defines the creature kinds, their growth stages and two sets of baby states, and pairs each
// value with its text through an EnumNames specialization. Bed records carry a kind as its number
// while other saved keys use its name, so an existing enumerator must keep both. A new enumerator
// also needs an entry in the matching table.
enum class BabyTypes : int {
    None = 0, strawberry = 1, scientist = 2, pirate = 3, farmer = 4, cupid = 5, butterfly = 6,
    star = 7, moon = 8, princess = 9, dragon = 10, fox = 11, cupcake = 12, ladybug = 13,
    clown = 14, mouse = 15, dj = 16, panda = 17, fairy = 18, astronaut = 19, ballerina = 20,
    prince = 21, unicorn = 22, mermaid = 23, goth = 24, alien = 25, dream = 26, pearl = 27,
    pexa = 28, ember = 29, joy = 30, carrot = 31, bee = 32, daisy = 33, mushroom = 34,
    drumble = 35, sorrel = 36, bunnie = 37, tindle = 38, quartzy = 39, nimbo = 40,
};

// The stages rise in order of growth, with None below them at -1. A value-initialised variable is
// therefore Egg, the zero value, and not None.
enum class BabyLifeTypes : int { None = -1, Egg = 0, Newborn = 1, Baby = 2, Adult = 3 };

enum class AnimalBabyState : int { CantInteract = 0, CanInteract = 1, CanGrow = 2, ShowAffection = 3 };

enum class AnimalBabyStatus : int { Sleep = 0, Idle = 1, Hungry = 2, Eat = 3 };

template <>
struct EnumNames<BabyTypes> {
    using B = BabyTypes;
    // The size must grow with the enum: 41 is None plus the 40 kinds. One initialiser too many
    // does not compile, but one too few does, and leaves a last entry of None with an empty name.
    static constexpr std::array<std::pair<B, std::string_view>, 41> entries{{
        {B::None, "None"}, {B::strawberry, "strawberry"}, {B::scientist, "scientist"},
        {B::pirate, "pirate"}, {B::farmer, "farmer"}, {B::cupid, "cupid"},
        {B::butterfly, "butterfly"}, {B::star, "star"}, {B::moon, "moon"},
        {B::princess, "princess"}, {B::dragon, "dragon"}, {B::fox, "fox"},
        {B::cupcake, "cupcake"}, {B::ladybug, "ladybug"}, {B::clown, "clown"},
        {B::mouse, "mouse"}, {B::dj, "dj"}, {B::panda, "panda"}, {B::fairy, "fairy"},
        {B::astronaut, "astronaut"}, {B::ballerina, "ballerina"}, {B::prince, "prince"},
        {B::unicorn, "unicorn"}, {B::mermaid, "mermaid"}, {B::goth, "goth"},
        {B::alien, "alien"}, {B::dream, "dream"}, {B::pearl, "pearl"}, {B::pexa, "pexa"},
        {B::ember, "ember"}, {B::joy, "joy"}, {B::carrot, "carrot"}, {B::bee, "bee"},
        {B::daisy, "daisy"}, {B::mushroom, "mushroom"}, {B::drumble, "drumble"},
        {B::sorrel, "sorrel"}, {B::bunnie, "bunnie"}, {B::tindle, "tindle"},
        {B::quartzy, "quartzy"}, {B::nimbo, "nimbo"},
    }};
};

template <>
struct EnumNames<BabyLifeTypes> {
    using L = BabyLifeTypes;
    // Because None is -1, the position here is the value plus 1: Egg, value 0, sits at index 1. So
    // a stage's value cannot serve directly as an index, as a kind's can in the table above.
    static constexpr std::array<std::pair<L, std::string_view>, 5> entries{{
        {L::None, "None"}, {L::Egg, "Egg"}, {L::Newborn, "Newborn"}, {L::Baby, "Baby"}, {L::Adult, "Adult"},
    }};
};

template <>
struct EnumNames<AnimalBabyState> {
    using S = AnimalBabyState;
    static constexpr std::array<std::pair<S, std::string_view>, 4> entries{{
        {S::CantInteract, "CantInteract"}, {S::CanInteract, "CanInteract"},
        {S::CanGrow, "CanGrow"}, {S::ShowAffection, "ShowAffection"},
    }};
};

template <>
struct EnumNames<AnimalBabyStatus> {
    using S = AnimalBabyStatus;
    static constexpr std::array<std::pair<S, std::string_view>, 4> entries{{
        {S::Sleep, "Sleep"}, {S::Idle, "Idle"}, {S::Hungry, "Hungry"}, {S::Eat, "Eat"},
    }};
};

