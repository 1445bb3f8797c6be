// The music service's kinds: the track playing, the ambient loops and the worlds of the
// layered room music. Value names are the keys of the audio load data
// (assets/audio/AudioLoadData.json).
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/framework/EnumNames.h"
#include "game/framework/GameLists.h"

// Defines three plain enumerations and, beside each, an EnumNames specialisation that pairs its
// values with their text names in a constexpr table. The two halves are kept in step by hand: a
// new value needs its own pair and a larger array size. A size too small for the pairs fails to
// compile, while one too large leaves a trailing pair of value 0 and an empty name. Zero means
// None for Track and AmbientTrack, but WorldTypeMusic has no None, so a zero-initialised one is
// Garden.
enum class Track : int {
    None = 0, Basketball = 1, Jumper = 2, Intro = 3, Main = 4, Mask = 5, Drawing = 6, Restaurant = 7, Merge = 8,
    PortalJumper = 9, DressUp = 10, Popit = 11, Runner = 12, Facepaint = 13, TeethCleaning = 14, Gardening = 15,
};

enum class AmbientTrack : int { None = 0, Forest = 1, Underwater = 2, Windy = 3 };

enum class WorldTypeMusic : int { Garden = 0, Room = 1, Beach = 2 };

template <>
struct EnumNames<Track> {
    using T = Track;
    static constexpr std::array<std::pair<T, std::string_view>, 16> entries{{
        {T::None, "None"}, {T::Basketball, "Basketball"}, {T::Jumper, "Jumper"}, {T::Intro, "Intro"},
        {T::Main, "Main"}, {T::Mask, "Mask"}, {T::Drawing, "Drawing"}, {T::Restaurant, "Restaurant"},
        {T::Merge, "Merge"}, {T::PortalJumper, "PortalJumper"}, {T::DressUp, "DressUp"}, {T::Popit, "Popit"},
        {T::Runner, "Runner"}, {T::Facepaint, "Facepaint"}, {T::TeethCleaning, "TeethCleaning"},
        {T::Gardening, "Gardening"},
    }};
};

template <>
struct EnumNames<AmbientTrack> {
    using A = AmbientTrack;
    static constexpr std::array<std::pair<A, std::string_view>, 4> entries{{
        {A::None, "None"}, {A::Forest, "Forest"}, {A::Underwater, "Underwater"}, {A::Windy, "Windy"},
    }};
};

template <>
struct EnumNames<WorldTypeMusic> {
    using W = WorldTypeMusic;
    static constexpr std::array<std::pair<W, std::string_view>, 3> entries{{
        {W::Garden, "Garden"}, {W::Room, "Room"}, {W::Beach, "Beach"},
    }};
};
