/*
 * Turns the JSON of the kitchen, postcard and dress-up assets into plain structs. Each FromJson
 * passes a small reader to ListOf, which finds the list, checks its shape and calls the reader
 * once per object entry. Problems are logged under the asset's name and reading goes on, so a
 * partly wrong asset still gives the entries that can be read.
 */
#include "game/framework/data/ContentData.h"

#include "game/framework/data/ToyData.h"

namespace {

using namespace asset_json;

// White serves both as the default and as the fallback. Empty text gives it without a message;
// text that does not parse as a colour is logged first.
engine::Color ColorOf(const nlohmann::json& object, const char* member, std::string_view asset) {
    const std::string text = Text(object, member, asset);
    if (text.empty()) return engine::Color::White();
    if (auto color = engine::Color::FromHtml(text)) return *color;
    Bad(asset, member, "is not a colour");
    return engine::Color::White();
}

// An absent list gives an empty vector silently, while a member of another type is logged. The
// reader can count on receiving a JSON object, which is why the readers call find and the member
// helpers without a check of their own.
template <typename T, typename ReadOne>
std::vector<T> ListOf(const nlohmann::json& json, const char* member, std::string_view asset, ReadOne readOne) {
    std::vector<T> items;
    auto it = json.is_object() ? json.find(member) : json.end();
    if (!json.is_object() || it == json.end()) return items;
    if (!it->is_array()) {
        Bad(asset, member, "is not a list");
        return items;
    }
    for (const auto& entry : *it) {
        // Entries that are not objects are dropped without a message, so positions can shift: in
        // [{...}, 5, {...}] the third entry becomes item 1.
        if (entry.is_object()) items.push_back(readOne(entry));
    }
    return items;
}

KitchenFoodTypeData Food(const nlohmann::json& j, std::string_view asset) {
    KitchenFoodTypeData food;
    food.name = Text(j, "name", asset);
    food.itemTemplate = Text(j, "itemTemplate", asset);
    food.mindBubbleSprite = Text(j, "mindBubbleSprite", asset);
    food.mainColor = ColorOf(j, "mainColor", asset);
    food.secondaryColor = ColorOf(j, "secondaryColor", asset);
    // The three kinds are read as numbers, so a type of 2 becomes Taco. The fallback 0 is the
    // first value of each enum: None, Burger and Basic, the same as the struct's defaults.
    food.reactionType = static_cast<KitchenFoodReactionType>(Int(j, "reactionType", 0, asset));
    food.type = static_cast<KitchenFoodType>(Int(j, "type", 0, asset));
    food.tier = static_cast<KitchenFoodTier>(Int(j, "tier", 0, asset));
    food.lockedWithAd = Bool(j, "lockedWithAd", false, asset);
    food.price = Int(j, "price", 0, asset);
    return food;
}

// Fills the base part that masks and stickers share, so both assets use the same member names. The
// unlocked flag is not read and keeps its false.
void ReadMaskItem(const nlohmann::json& j, std::string_view asset, MaskItemData& item) {
    item.id = Int(j, "id", 0, asset);
    item.sprite = Text(j, "sprite", asset);
    item.adLocked = Bool(j, "adLocked", false, asset);
    item.coinPrice = Int(j, "coinPrice", 0, asset);
    item.yOffsetInScroll = Float(j, "yOffsetInScroll", 0.0f, asset);
    item.scaleMultInScroll = Float(j, "scaleMultInScroll", 1.0f, asset);
}

}  // namespace

KitchenFoodsData KitchenFoodsData::FromJson(const nlohmann::json& json, std::string_view asset) {
    KitchenFoodsData foods;
    auto read = [asset](const nlohmann::json& j) { return Food(j, asset); };
    foods.data = ListOf<KitchenFoodTypeData>(json, "data", asset, read);
    foods.specialFood = ListOf<KitchenFoodTypeData>(json, "specialFood", asset, read);
    return foods;
}

MasksData MasksData::FromJson(const nlohmann::json& json, std::string_view asset) {
    MasksData masks;
    masks.masks = ListOf<MaskData>(json, "masks", asset, [asset](const nlohmann::json& j) {
        MaskData mask;
        ReadMaskItem(j, asset, mask);
        return mask;
    });
    return masks;
}

StickersData StickersData::FromJson(const nlohmann::json& json, std::string_view asset) {
    StickersData stickers;
    stickers.stickers = ListOf<StickerData>(json, "stickers", asset, [asset](const nlohmann::json& j) {
        StickerData sticker;
        ReadMaskItem(j, asset, sticker);
        // The fallback repeats the field's default in StickerData; change the two together, or a
        // sticker read from JSON and one made in code will differ.
        sticker.scaleMultInScene = Float(j, "scaleMultInScene", 0.75f, asset);
        return sticker;
    });
    return stickers;
}

ClothTypeButtonDataHolder ClothTypeButtonDataHolder::FromJson(const nlohmann::json& json, std::string_view asset) {
    ClothTypeButtonDataHolder holder;
    holder.buttonData = ListOf<ClothTypeButtonData>(json, "buttonData", asset, [asset](const nlohmann::json& j) {
        ClothTypeButtonData button;
        button.name = Text(j, "name", asset);
        button.id = Int(j, "id", 0, asset);
        button.buttonSprite = Text(j, "buttonSprite", asset);
        // Numbers and value names may be mixed in one list, and their order is kept. A name that
        // does not parse, or an element of another type, is left out without a message; the button
        // itself stays, if need be with no types.
        if (auto types = j.find("types"); types != j.end() && types->is_array()) {
            for (const auto& type : *types) {
                if (type.is_number_integer()) {
                    button.types.push_back(static_cast<ClothType>(type.get<int>()));
                } else if (auto named = type.is_string() ? ParseEnum<ClothType>(type.get<std::string>()) : std::nullopt) {
                    button.types.push_back(*named);
                }
            }
        }
        return button;
    });
    return holder;
}
