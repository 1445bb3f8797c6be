// FlagEnum: bit operators for enum classes whose values are flags (body constraints).
//
//   enum class Freeze : std::uint8_t { None = 0, X = 1, Y = 2 };
//   template <> struct IsFlagEnum<Freeze> : std::true_type {};
//   Freeze both = Freeze::X | Freeze::Y;
//   if (HasFlag(both, Freeze::Y)) { ... }
#pragma once

#include <type_traits>

namespace engine {

template <typename E>
struct IsFlagEnum : std::false_type {};

template <typename E>
concept FlagEnumType = IsFlagEnum<E>::value;

template <FlagEnumType E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagEnumType E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <FlagEnumType E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}

template <FlagEnumType E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <FlagEnumType E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

// True when every bit of `flag` is set in `value`.
template <FlagEnumType E>
constexpr bool HasFlag(E value, E flag) {
    return (value & flag) == flag;
}

}  // namespace engine
