// The data of clothes: one cloth item (ClothData), cloth sets, the slot attachment data
// that maps every cloth type to its template skin and attachment places, the restaurant
// clothes lists, the clothes component's own data and the dress-up animations. All of it
// is read from JSON under assets/ by resource path:
//
//   auto hat = ClothData::Read(*engine::Resources::LoadTextAsset("Clothes/Hat/cap_red"));
//   auto slots = SlotAttachmentsData::Load("data/appearance/SlotAttachmentsData");
//
// A cloth file: {"name": "cap_red", "type": "Hat", "clothParts": [<picture>, ...]} with one
// picture (ItemSprite) per attachment place of its type, and the item list's fields:
// "price", "unlockType" (a LockType name or number), "style", "isRemoveEntry", "icon" (a
// picture), "cellHeightInScroll", "iconCustomScale", "iconOffsetX"/"iconOffsetY",
// "buttonOffsetY", "notificationX"/"notificationY" and "order", each optional. Members the
// reader does not know are kept in `extra` as written.
//
// Items of a type live under "Clothes/<type>/" (the pack's under "Clothes/IAP/ClothesPack1/
// <type>/"), outfits under "Clothes/ClothesSets/"; ClothData::ResourcePath names one item.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "game/appearance/items/ItemSprite.h"
#include "game/appearance/items/SkinItemData.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/EnumNames.h"
#include "game/framework/ItemTypes.h"

enum class ClothingSlot : int { Head = 0, Legs = 1, TorsoShirtNoSleeves = 2 };
enum class ClothStyleType : int { Boy = 0, Girl = 1, Neutral = 2 };
enum class ClothesPackItem : int { Pack1 = 0, BeachDressup = 1 };

template <>
struct EnumNames<ClothingSlot> {
    using C = ClothingSlot;
    static constexpr std::array<std::pair<C, std::string_view>, 3> entries{{
        {C::Head, "Head"}, {C::Legs, "Legs"}, {C::TorsoShirtNoSleeves, "TorsoShirtNoSleeves"},
    }};
};

template <>
struct EnumNames<ClothStyleType> {
    using C = ClothStyleType;
    static constexpr std::array<std::pair<C, std::string_view>, 3> entries{{
        {C::Boy, "Boy"}, {C::Girl, "Girl"}, {C::Neutral, "Neutral"},
    }};
};

template <>
struct EnumNames<ClothesPackItem> {
    using C = ClothesPackItem;
    static constexpr std::array<std::pair<C, std::string_view>, 2> entries{{
        {C::Pack1, "Pack1"}, {C::BeachDressup, "BeachDressup"},
    }};
};

class ClothData final : public SkinItemDataBase<ClothType> {
public:
    static constexpr float DEFAULT_NOTIFICATION_X = 110.0f;
    static constexpr float DEFAULT_NOTIFICATION_Y = 60.0f;

    const std::string& Name() const override { return name; }
    ClothType Type() const override { return type; }

    std::string name;  // unique within its type: saved in the unlocked and worn maps
    std::vector<ItemSprite> clothParts;  // one per attachment place of the type, in order
    ClothType type = ClothType::Hat;
    int price = 0;  // coins: Coins items, and Ad items while rewarded ads are unavailable
    LockType unlockType = LockType::Unlocked;
    ClothStyleType style = ClothStyleType::Neutral;
    bool isRemoveEntry = false;  // the list's first entry, which takes the shown type off
    std::optional<ItemSprite> icon;
    float cellHeightInScroll = 0.0f;
    float iconCustomScale = 0.0f;  // used only above 0
    float iconOffsetY = 0.0f;
    float iconOffsetX = 0.0f;
    float buttonOffsetY = 0.0f;  // kept with the data; nothing reads it
    float notificationY = DEFAULT_NOTIFICATION_Y;
    float notificationX = DEFAULT_NOTIFICATION_X;
    int order = 0;  // ascending in the item list; equal keys keep their loading order
    nlohmann::json extra;  // members the reader does not know

    int Order() const { return order; }
    bool IsRemoveEntry() const { return isRemoveEntry; }
    int Price() const { return price; }
    float IconCustomScale() const { return iconCustomScale; }
    // The icon's scale on its button: the custom scale when above 0, otherwise 1.
    float IconScale() const { return iconCustomScale > 0.0f ? iconCustomScale : 1.0f; }
    ClothStyleType Style() const { return style; }
    const std::vector<ItemSprite>& ClothParts() const { return clothParts; }
    const std::optional<ItemSprite>& Icon() const { return icon; }
    LockType UnlockType() const { return unlockType; }
    float CellHeightInScroll() const { return cellHeightInScroll; }
    float IconYOffset() const { return iconOffsetY; }
    float IconXOffset() const { return iconOffsetX; }
    float ButtonOffsetY() const { return buttonOffsetY; }
    float NotificationY() const { return notificationY; }
    float NotificationX() const { return notificationX; }
    // Width and height of the icon picture (0, 0 without one).
    engine::Vector2 GetIconSize() const;

    // "Clothes/<type>/<item>".
    static std::string ResourcePath(ClothType type, std::string_view itemName);
    // Null (logged) when the file is not a cloth.
    static std::shared_ptr<const ClothData> Read(const engine::TextAsset& asset);
    static std::shared_ptr<const ClothData> FromJson(const nlohmann::json& json, const std::string& assetPath,
                                                     std::string* error);
};

// A ready-made outfit. Its items are named by type and name in the file ({"name": "cosy",
// "clothes": [{"type": "Hat", "name": "beanie_green"}, ...]}) and read into `setParts` in
// that order; a named item that does not exist is logged and left out.
struct ClothSetData {
    std::string name;  // the set's unique name (badge key)
    std::vector<std::pair<ClothType, std::string>> clothes;
    // The items, applied in order; none for the take-off-all entry the set list makes.
    std::optional<std::vector<std::shared_ptr<const ClothData>>> setParts;
    ClothStyleType style = ClothStyleType::Neutral;
    bool isRemoveEntry = false;
    std::optional<ItemSprite> icon;
    float cellHeightInScroll = 0.0f;
    float notificationY = ClothData::DEFAULT_NOTIFICATION_Y;
    float maxIconSize = 0.0f;  // the icon's height on the set button
    int order = 0;

    const std::string& ItemName() const { return name; }
    float CellHeight() const { return cellHeightInScroll; }
    float MaxIconSize() const { return maxIconSize; }
    const std::optional<ItemSprite>& Sprite() const { return icon; }
    float NotificationY() const { return notificationY; }
    int Order() const { return order; }
    ClothStyleType Style() const { return style; }
    const std::optional<std::vector<std::shared_ptr<const ClothData>>>& SetParts() const { return setParts; }
    bool IsRemoveEntry() const { return isRemoveEntry; }
    // Takes the icon, cell height, badge height, order and remove flag of an item (the set
    // list's take-off-all entry is built from the item list's remove entry).
    void InitFromClothData(const ClothData& cloth);

    static std::optional<ClothSetData> Read(const engine::TextAsset& asset);
};

// One template attachment an item picture replaces. The name, once chosen, is kept: the
// property writes only over an empty name or "<None>".
struct SpineAttachmentInfo {
    static constexpr std::string_view NO_NAME = "<None>";

    std::string skinSlotName;  // the placeholder name of one attachment place
    std::string skeletonDataAsset;

    const std::string& SkinSlotName() const { return skinSlotName; }
    void SetSkinSlotName(std::string name) {
        if (skinSlotName.empty() || skinSlotName == NO_NAME) skinSlotName = std::move(name);
    }
};

struct SlotAttachment {
    std::string name;
    std::string spineSkinTemplateName;
    ClothType type = ClothType::Hat;
    std::vector<ClothingSlot> slots;  // the body slots the type covers
    std::vector<SpineAttachmentInfo> attachments;
    bool isUsingSameNames = false;
    bool removesMask = false;
    std::string skeletonDataAsset;

    ClothType Type() const { return type; }
    const std::vector<ClothingSlot>& Slots() const { return slots; }
    const std::string& SpineSkinTemplateName() const { return spineSkinTemplateName; }
    const std::vector<SpineAttachmentInfo>& Attachments() const { return attachments; }
    bool IsUsingSameNames() const { return isUsingSameNames; }
    bool RemovesMask() const { return removesMask; }
};

class SlotAttachmentsData final : public SlotAttachmentsDataBase<ClothType> {
public:
    std::string skeletonDataAsset;
    std::vector<SlotAttachment> clothAttachments;

    std::string GetSpineSkinTemplateName(ClothType type) const override;
    // Null for a type the data does not list.
    const SlotAttachment* ClothAttachments(ClothType type) const;
    const std::vector<ClothingSlot>& SlotsInfo(ClothType type) const;

    // Entries that are not well formed are logged and left out; a type listed twice keeps
    // its first entry.
    static SlotAttachmentsData FromJson(const nlohmann::json& json, std::string_view asset);
    static std::shared_ptr<const SlotAttachmentsData> Load(std::string_view path);
};

// A cloth named by its type and name, without its data.
struct ClothTypeName {
    std::string name;
    ClothType type = ClothType::Hat;
};

struct RestaurantClothesData {
    std::vector<std::shared_ptr<const ClothData>> chefClothes;
    std::vector<std::shared_ptr<const ClothData>> orderingAnimalClothes;
    std::vector<ClothTypeName> bonusUnlockClothNames;

    // Its lists name cloth files by resource path; missing ones are logged and left out.
    // "bonusUnlockClothNames" holds {"name", "type"} entries; malformed ones are logged.
    static std::shared_ptr<const RestaurantClothesData> Load(std::string_view path);
};

struct ClothesManagerData {
    std::shared_ptr<const SlotAttachmentsData> attachmentsData;
    std::shared_ptr<engine::SkeletonDataAsset> animalSpineData;
    std::shared_ptr<engine::Material> animalSpineMaterial;
    std::vector<std::shared_ptr<const RestaurantClothesData>> restaurantsClothes;
    std::shared_ptr<const RestaurantClothesData> masterChefItems;

    const std::shared_ptr<const SlotAttachmentsData>& AttachmentsData() const { return attachmentsData; }
    const std::shared_ptr<engine::SkeletonDataAsset>& AnimalSpineData() const { return animalSpineData; }
    const std::shared_ptr<engine::Material>& AnimalSpineMaterial() const { return animalSpineMaterial; }
    const std::vector<std::shared_ptr<const RestaurantClothesData>>& RestaurantsClothes() const {
        return restaurantsClothes;
    }
    const std::shared_ptr<const RestaurantClothesData>& MasterChefItems() const { return masterChefItems; }

    // The data of the rooms' clothes component.
    static constexpr std::string_view DEFAULT_PATH = "data/appearance/ClothesManagerData";
    static std::shared_ptr<const ClothesManagerData> Load(std::string_view path);
};

// An animation of the creature skeleton with the time of its approval sound (seconds from
// the start; 0 or less: at once).
struct AnimationWithSoundTime {
    std::string animation;
    float soundTime = 0.0f;

    const std::string& Animation() const { return animation; }
    float SoundTime() const { return soundTime; }
};

// An idle animation with its weight in a weighted random choice.
struct IdleAnimationData {
    std::string animation;
    float probabilityCof = 1.0f;

    const std::string& Animation() const { return animation; }
    float ProbabilityCof() const { return probabilityCof; }
};

struct DressUpAnimationsData {
    using IdleAnimationData = ::IdleAnimationData;
    using AnimationWithSoundTime = ::AnimationWithSoundTime;
    struct StyleTypeAnimations {
        std::string name;
        ClothStyleType type = ClothStyleType::Neutral;
        std::vector<AnimationWithSoundTime> timedAnimations;
    };

    std::vector<IdleAnimationData> idleAnimations;
    std::vector<std::string> idleRequiredFillAnimations;
    std::vector<StyleTypeAnimations> typeSpecificAnimations;
    std::string byeAnimation;

    const std::vector<IdleAnimationData>& IdleAnimations() const { return idleAnimations; }
    const std::vector<std::string>& IdleRequiredFillAnimations() const { return idleRequiredFillAnimations; }
    const std::string& ByeAnimation() const { return byeAnimation; }
    // The timed animations of a style; the first entry of a style listed twice.
    const std::vector<AnimationWithSoundTime>* TypeSpecificAnimations(ClothStyleType type) const;

    static std::optional<DressUpAnimationsData> Load(std::string_view path);
};

// The wardrobe's skeleton animations.
struct WardrobeAnimationsData {
    std::string idle;
    std::string idleToOpen;
    std::string idleToOpenBoth;
    std::string openToClosedBoth;
    std::string openToClosed;
    std::string idleOpen;

    const std::string& Idle() const { return idle; }
    const std::string& IdleToOpen() const { return idleToOpen; }
    const std::string& IdleToOpenBoth() const { return idleToOpenBoth; }
    const std::string& OpenToClosedBoth() const { return openToClosedBoth; }
    const std::string& OpenToClosed() const { return openToClosed; }
    const std::string& IdleOpen() const { return idleOpen; }

    static std::optional<WardrobeAnimationsData> Load(std::string_view path);
};
