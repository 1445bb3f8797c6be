// Content assets of the kitchen, the postcard activity and dress-up: the foods, the masks
// and stickers, and the clothing category buttons. Pictures are resource paths of
// placeholder pictures (SpritePictures) and object templates are prefab names. Read from
// JSON with the same lenient rules as the toy assets (ToyData.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "game/framework/EnumNames.h"
#include "game/framework/ItemTypes.h"

// These numbers are part of the asset format, because the food reader casts the JSON integer to
// the enum. Renumbering would change the meaning of existing assets.
enum class KitchenFoodReactionType : int { None = 0, Hot = 1, Cold = 2, Sour = 3, Tasty = 4 };
// The Special tier and the specialFood list are independent: the tier comes from the entry's own
// member, the list from where the entry stands in the asset.
enum class KitchenFoodTier : int { Basic = 0, Average = 1, Special = 2 };
// The values run from 0 to 29 without a gap and have to match the name table below. Add a new kind
// at the end with the next number, so that numbers already in assets keep their meaning.
enum class KitchenFoodType : int {
    Burger = 0, Hotdog = 1, Taco = 2, Pizza = 3, Pancake = 4, Pasta = 5, Salad = 6, Cake = 7, MainCourse = 8,
    Eggs = 9, Sushi = 10, Ham = 11, Gummy = 12, Donut = 13, Waffles = 14, Gingerbread = 15, Corn = 16, Fries = 17,
    IceCream = 18, Vegetables = 19, ChocolateCandy = 20, HeartCandy = 21, Sweets = 22, WrappedCandy = 23,
    Fruits = 24, Cheese = 25, Pie = 26, Jello = 27, Onion = 28, ChristmasCandy = 29,
};

// The value names make the kitchen's saved food keys ("Pizza2").
template <>
struct EnumNames<KitchenFoodType> {
    using F = KitchenFoodType;
    // A kind added to the enum needs a row here and a larger array size. Too many rows do not
    // compile, but too few do: the remaining slots would be zero-filled, which reads as Burger
    // with an empty name. Changing a name changes the saved keys built from it.
    static constexpr std::array<std::pair<F, std::string_view>, 30> entries{{
        {F::Burger, "Burger"}, {F::Hotdog, "Hotdog"}, {F::Taco, "Taco"}, {F::Pizza, "Pizza"},
        {F::Pancake, "Pancake"}, {F::Pasta, "Pasta"}, {F::Salad, "Salad"}, {F::Cake, "Cake"},
        {F::MainCourse, "MainCourse"}, {F::Eggs, "Eggs"}, {F::Sushi, "Sushi"}, {F::Ham, "Ham"},
        {F::Gummy, "Gummy"}, {F::Donut, "Donut"}, {F::Waffles, "Waffles"}, {F::Gingerbread, "Gingerbread"},
        {F::Corn, "Corn"}, {F::Fries, "Fries"}, {F::IceCream, "IceCream"}, {F::Vegetables, "Vegetables"},
        {F::ChocolateCandy, "ChocolateCandy"}, {F::HeartCandy, "HeartCandy"}, {F::Sweets, "Sweets"},
        {F::WrappedCandy, "WrappedCandy"}, {F::Fruits, "Fruits"}, {F::Cheese, "Cheese"}, {F::Pie, "Pie"},
        {F::Jello, "Jello"}, {F::Onion, "Onion"}, {F::ChristmasCandy, "ChristmasCandy"},
    }};
};

// One food as plain data, filled entry by entry when the asset is read. The string accessors
// return references into this object, so they must not outlive it or be kept while the vector that
// holds it grows.
struct KitchenFoodTypeData {
    std::string name;
    std::string itemTemplate;      // prefab of the food object
    std::string mindBubbleSprite;  // picture in a creature's thought bubble
    engine::Color mainColor = engine::Color::White();
    engine::Color secondaryColor = engine::Color::White();
    KitchenFoodReactionType reactionType = KitchenFoodReactionType::None;
    KitchenFoodType type = KitchenFoodType::Burger;
    KitchenFoodTier tier = KitchenFoodTier::Basic;
    // The ad lock and the price are read separately, and neither rules out the other here: a food
    // may carry both.
    bool lockedWithAd = false;
    int price = 0;

    const std::string& ItemTemplate() const { return itemTemplate; }
    const std::string& MindBubbleSprite() const { return mindBubbleSprite; }
    engine::Color MainFoodColor() const { return mainColor; }
    engine::Color SecondaryFoodColor() const { return secondaryColor; }
    KitchenFoodReactionType ReactionType() const { return reactionType; }
    KitchenFoodType FoodType() const { return type; }
    KitchenFoodTier FoodTier() const { return tier; }
    bool LockedWithAd() const { return lockedWithAd; }
    int Price() const { return price; }
};

// Both lists hold the same type and go through the same reader. Their order is that of the asset,
// less the entries that were skipped.
struct KitchenFoodsData {
    // FromJson works on JSON that is already parsed and does not open this path; loading is up to
    // the caller.
    static constexpr const char* RESOURCE_PATH = "Food/KitchenFoods";
    std::vector<KitchenFoodTypeData> data;
    std::vector<KitchenFoodTypeData> specialFood;

    const std::vector<KitchenFoodTypeData>& Foods() const { return data; }
    const std::vector<KitchenFoodTypeData>& SpecialFoods() const { return specialFood; }
    static KitchenFoodsData FromJson(const nlohmann::json& json, std::string_view asset);
};

// One mask or sticker of the postcard activity.
struct MaskItemData {
    // Taken from the asset as written. Entries are neither sorted nor merged by id, so a position
    // in the list says nothing about the id.
    int id = 0;
    std::string sprite;
    bool adLocked = false;
    int coinPrice = 0;
    float yOffsetInScroll = 0.0f;
    float scaleMultInScroll = 1.0f;
    bool isUnlocked = false;  // run time only, not saved

    int Id() const { return id; }
    const std::string& ObjectSprite() const { return sprite; }
    bool IsLockedWithAd() const { return adLocked; }
    int Price() const { return coinPrice; }
    float YOffset() const { return yOffsetInScroll; }
    float ScaleMultiplier() const { return scaleMultInScroll; }
    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool unlocked) { isUnlocked = unlocked; }
};
// Adds no data, but gives masks a type of their own: a MaskData does not convert implicitly to a
// StickerData, so the two lists cannot be mixed up by accident.
struct MaskData : MaskItemData {};
// Carries two separate multipliers, the inherited one for the scroll with default 1 and its own
// for the scene with default 0.75. Changing one leaves the other as it is.
struct StickerData : MaskItemData {
    float scaleMultInScene = 0.75f;
    bool flipped = false;  // run time only, not saved
    float ScaleMultInScene() const { return scaleMultInScene; }
    bool Flipped() const { return flipped; }
    void SetFlipped(bool value) { flipped = value; }
};
// Masks() gives a const list, so SetIsUnlocked has to go through the public vector. Calling it on
// a copied mask does not change the one held here.
struct MasksData {
    std::vector<MaskData> masks;
    const std::vector<MaskData>& Masks() const { return masks; }
    static MasksData FromJson(const nlohmann::json& json, std::string_view asset);
};
// Reading the asset again gives stickers with isUnlocked and flipped back at false, so that state
// has to be set anew after each FromJson.
struct StickersData {
    std::vector<StickerData> stickers;
    const std::vector<StickerData>& Stickers() const { return stickers; }
    static StickersData FromJson(const nlohmann::json& json, std::string_view asset);
};

// The category buttons of dress-up, in display order.
struct ClothTypeButtonData {
    std::string name;
    int id = 0;
    // One button can cover several kinds of clothing. Duplicates in the asset are kept, and the
    // list may be empty.
    std::vector<ClothType> types;
    std::string buttonSprite;

    int Id() const { return id; }
    const std::vector<ClothType>& Types() const { return types; }
    const std::string& ButtonSprite() const { return buttonSprite; }
};
struct ClothTypeButtonDataHolder {
    std::vector<ClothTypeButtonData> buttonData;
    const std::vector<ClothTypeButtonData>& ButtonData() const { return buttonData; }
    static ClothTypeButtonDataHolder FromJson(const nlohmann::json& json, std::string_view asset);
};
