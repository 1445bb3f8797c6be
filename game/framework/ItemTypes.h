// Kinds of wearable items and tools. Their value names are the member names of the saved
// unlock lists and worn-item maps.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"

// Numbers the kinds of wearable items and tools and ties each value to its text name in an
// EnumNames table. The generic functions search those tables from front to back, so a value left
// out would be written as its decimal number, would not be found by name and would be absent from
// EnumValues. Numbers and names can both end up in saves, so neither should change for an existing
// value.
enum class ClothType : int {
    Clipper = 0, Dress = 1, Glasses = 2, Hat = 3, Onesie = 4, Pants = 5, Shirt = 6, Shoes = 7,
    Skirt = 8, SkirtTutu = 9, Tiara = 10, BirthdayHat = 11,
};

enum class MakeUpType : int { Blush = 0, Forehead = 1, Nose = 2, Facepaint = 3 };

enum class ToothbrushType : int { Electro = 0, Mermaid = 1, Simple = 2, Unicorn = 3 };

enum class ToothpasteType : int { Black = 0, Blossom = 1, Mint = 2, Stars = 3 };

template <>
struct EnumNames<ClothType> {
    using C = ClothType;
    // Names are compared whole and with case, so "Skirt" never matches SkirtTutu and "hat" finds
    // nothing.
    static constexpr std::array<std::pair<C, std::string_view>, 12> entries{{
        {C::Clipper, "Clipper"}, {C::Dress, "Dress"}, {C::Glasses, "Glasses"}, {C::Hat, "Hat"},
        {C::Onesie, "Onesie"}, {C::Pants, "Pants"}, {C::Shirt, "Shirt"}, {C::Shoes, "Shoes"},
        {C::Skirt, "Skirt"}, {C::SkirtTutu, "SkirtTutu"}, {C::Tiara, "Tiara"},
        {C::BirthdayHat, "BirthdayHat"},
    }};
};

template <>
struct EnumNames<MakeUpType> {
    using M = MakeUpType;
    static constexpr std::array<std::pair<M, std::string_view>, 4> entries{{
        {M::Blush, "Blush"}, {M::Forehead, "Forehead"}, {M::Nose, "Nose"}, {M::Facepaint, "Facepaint"},
    }};
};

template <>
struct EnumNames<ToothbrushType> {
    using T = ToothbrushType;
    static constexpr std::array<std::pair<T, std::string_view>, 4> entries{{
        {T::Electro, "Electro"}, {T::Mermaid, "Mermaid"}, {T::Simple, "Simple"}, {T::Unicorn, "Unicorn"},
    }};
};

template <>
struct EnumNames<ToothpasteType> {
    using T = ToothpasteType;
    // EnumValues follows the order of this table, not the numbers, so a new pair belongs where its
    // value is declared.
    static constexpr std::array<std::pair<T, std::string_view>, 4> entries{{
        {T::Black, "Black"}, {T::Blossom, "Blossom"}, {T::Mint, "Mint"}, {T::Stars, "Stars"},
    }};
};
