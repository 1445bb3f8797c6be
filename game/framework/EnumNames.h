// EnumNames: the value names of the game's enumerations, which are part of the saved data
// (save keys, JSON map keys) and of scene names and analytics labels.
//
//   std::string key = EnumName(BabyTypes::strawberry) + "Data";   // "strawberryData"
//   std::optional<ClothType> t = ParseEnum<ClothType>("Hat");
//   for (BabyTypes kind : EnumValues<BabyTypes>()) ...            // declaration order
//
// An enumeration takes part by specialising EnumNames<E> with an `entries` array of
// (value, name) pairs in declaration order. A value without a name is written as its
// decimal number, as the stored data of older versions may hold one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class E>
struct EnumNames;  // specialised next to each enumeration

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries) {
        if (entry == value) return std::string(name);
    }
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// By name, exactly as declared; nullopt for an unknown name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::entries) {
        if (entryName == name) return entry;
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr auto EnumValues() {
    constexpr auto& entries = EnumNames<E>::entries;
    std::array<E, entries.size()> values{};
    for (std::size_t i = 0; i < entries.size(); ++i) values[i] = entries[i].first;
    return values;
}

template <NamedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.first == value) return true;
    }
    return false;
}

