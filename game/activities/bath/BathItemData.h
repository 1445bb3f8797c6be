// BathItemData: one item of the bath tray (a bath bomb, a foam, a shampoo, a sponge or
// another toy): its picture, sounds, bubbles and the water colour it gives, and what it
// costs (the buyable part). Read from the bath items' asset, one object per item.
//
//   {"name": "BathBombPink", "lockType": "Coins", "price": 20, "amountGiven": 3,
//    "bathItemType": "BathBomb", "waterPaintType": "Purple", "sprite": {look}, "rotationOnPickup": 20}
//   auto items = BathItemData::LoadAll("data/bath/BathItems");
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/EnumNames.h"
#include "game/framework/data/BuyableScriptableObject.h"

enum class BathItemType : int { Other = 0, BathBomb = 1, Foam = 2, Shampoo = 3, Sponge = 4 };
enum class WaterPaintType : int { None = 0, Rainbow = 1, Purple = 2, Green = 3, Orange = 4, Blue = 5 };
enum class FoamType : int { Bowtie = 0, Star = 1, Heart = 2, None = 3 };
enum class SpongeType : int { Bowtie = 0, Duck = 1, Flamingo = 2, None = 3 };
enum class ShampooType : int { Penguin = 0, Purple = 1, Green = 2, None = 3 };
enum class BubbleTypes : int { None = 0, Orange = 1, Purple = 2, Blue = 3, Pink = 4 };

template <>
struct EnumNames<BathItemType> {
    using E = BathItemType;
    static constexpr std::array<std::pair<E, std::string_view>, 5> entries{{
        {E::Other, "Other"}, {E::BathBomb, "BathBomb"}, {E::Foam, "Foam"}, {E::Shampoo, "Shampoo"}, {E::Sponge, "Sponge"},
    }};
};
template <>
struct EnumNames<WaterPaintType> {
    using E = WaterPaintType;
    static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{
        {E::None, "None"}, {E::Rainbow, "Rainbow"}, {E::Purple, "Purple"}, {E::Green, "Green"}, {E::Orange, "Orange"},
        {E::Blue, "Blue"},
    }};
};
template <>
struct EnumNames<FoamType> {
    using E = FoamType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::Bowtie, "Bowtie"}, {E::Star, "Star"}, {E::Heart, "Heart"}, {E::None, "None"},
    }};
};
template <>
struct EnumNames<SpongeType> {
    using E = SpongeType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::Bowtie, "Bowtie"}, {E::Duck, "Duck"}, {E::Flamingo, "Flamingo"}, {E::None, "None"},
    }};
};
template <>
struct EnumNames<ShampooType> {
    using E = ShampooType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::Penguin, "Penguin"}, {E::Purple, "Purple"}, {E::Green, "Green"}, {E::None, "None"},
    }};
};
template <>
struct EnumNames<BubbleTypes> {
    using E = BubbleTypes;
    static constexpr std::array<std::pair<E, std::string_view>, 5> entries{{
        {E::None, "None"}, {E::Orange, "Orange"}, {E::Purple, "Purple"}, {E::Blue, "Blue"}, {E::Pink, "Pink"},
    }};
};

class BathItemData : public Draggable::Buyable::BuyableScriptableObject {
public:
    std::string name;
    engine::PlaceholderLook sprite;
    engine::Vector2 spriteOffset;
    std::string usingSound;
    BathItemType bathItemType = BathItemType::Other;
    WaterPaintType waterPaintType = WaterPaintType::None;
    engine::PlaceholderLook bgSprite;
    FoamType foamType = FoamType::None;
    std::vector<engine::PlaceholderLook> bubbleParticles;
    engine::PlaceholderLook bubbleSprite;
    SpongeType spongeType = SpongeType::None;
    ShampooType bathShampooType = ShampooType::None;
    float rotationOnPickup = 0.0f;
    float colliderScale = 1.0f;
    bool purchaseForever = false;
    BubbleTypes bubbleType = BubbleTypes::None;

    // Members that do not read are logged and keep their defaults.
    static std::shared_ptr<BathItemData> FromJson(const nlohmann::json& json, std::string_view asset);
    // The asset's "items" list, in order; empty (logged) when it is missing.
    static std::vector<std::shared_ptr<BathItemData>> LoadAll(std::string_view asset);
};
