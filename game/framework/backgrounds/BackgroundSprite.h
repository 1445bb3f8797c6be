// BackgroundSprite: the names of the rooms' background pictures; a picture's resource
// path is "Backgrounds/" + the value's name.
#pragma once

#include "game/framework/EnumNames.h"

// The numbers run from 0 to 26 without gaps but do not follow the digits in the names: bg6 is 4
// and tile7 is 9.
enum class BackgroundSprite : int {
    FrontTree = 0, bg1 = 1, bg2 = 2, bg3 = 3, bg6 = 4, bg7 = 5, bg8 = 6, tile1 = 7, tile2 = 8,
    tile7 = 9, tile8 = 10, tile9 = 11, tile10 = 12, atmospheric_light = 13, shower_fog = 14,
    mainMapSeaPart6 = 15, tile13 = 16, tile14 = 17, plants = 18, fg1 = 19, fg2 = 20, fg3 = 21,
    fg7 = 22, fg8 = 23, fg9 = 24, Tree = 25, fg0 = 26,
};

template <>
struct EnumNames<BackgroundSprite> {
    using B = BackgroundSprite;
    // The size must equal the number of pairs. Too many pairs fail to compile; too few leave
    // trailing pairs of value 0, which is FrontTree, with an empty name.
    static constexpr std::array<std::pair<B, std::string_view>, 27> entries{{
        {B::FrontTree, "FrontTree"}, {B::bg1, "bg1"}, {B::bg2, "bg2"}, {B::bg3, "bg3"}, {B::bg6, "bg6"},
        {B::bg7, "bg7"}, {B::bg8, "bg8"}, {B::tile1, "tile1"}, {B::tile2, "tile2"}, {B::tile7, "tile7"},
        {B::tile8, "tile8"}, {B::tile9, "tile9"}, {B::tile10, "tile10"},
        {B::atmospheric_light, "atmospheric_light"}, {B::shower_fog, "shower_fog"},
        {B::mainMapSeaPart6, "mainMapSeaPart6"}, {B::tile13, "tile13"}, {B::tile14, "tile14"},
        {B::plants, "plants"}, {B::fg1, "fg1"}, {B::fg2, "fg2"}, {B::fg3, "fg3"}, {B::fg7, "fg7"},
        {B::fg8, "fg8"}, {B::fg9, "fg9"}, {B::Tree, "Tree"}, {B::fg0, "fg0"},
    }};
};

// The path uses the name and not the number: bg6 gives "Backgrounds/bg6", so each name must match
// its picture.
inline std::string BackgroundPath(BackgroundSprite sprite) { return "Backgrounds/" + EnumName(sprite); }
