// The data of clothes: one cloth item (ClothData), cloth sets, the slot attachment data
// that maps every cloth type to its template skin and attachment places, the restaurant
// clothes lists, the clothes component's own data and the dress-up animations. All of it
// is read from JSON under assets/ by resource path:
//
//   auto hat = ClothData::Read(*engine::Resources::LoadTextAsset("Clothes/Hat/cap_red"));
//   auto slots = SlotAttachmentsData::Load("data/appearance/SlotAttachmentsData");
//
// A cloth file: {"name": "cap_red", "type": "Hat", "clothParts": [<picture>, ...]} with one
// picture (ItemSprite) per attachment place of its type. The dress-up panel's further
// fields are kept in `extra` as written.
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
    const std::string& Name() const override { return name; }
    ClothType Type() const override { return type; }

    std::string name;
    ClothType type = ClothType::Hat;
    std::vector<ItemSprite> clothParts;
    nlohmann::json extra;  // the dress-up panel's fields

    // Null (logged) when the file is not a cloth.
    static std::shared_ptr<const ClothData> Read(const engine::TextAsset& asset);
    static std::shared_ptr<const ClothData> FromJson(const nlohmann::json& json, const std::string& assetPath,
                                                     std::string* error);
};

// A ready-made outfit: cloth names by type.
struct ClothSetData {
    std::string name;
    std::vector<std::pair<ClothType, std::string>> clothes;

    static std::optional<ClothSetData> Read(const engine::TextAsset& asset);
};

struct SpineAttachmentInfo {
    std::string skinSlotName;  // the placeholder name of one attachment place
    std::string skeletonDataAsset;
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

struct RestaurantClothesData {
    std::vector<std::shared_ptr<const ClothData>> chefClothes;
    std::vector<std::shared_ptr<const ClothData>> orderingAnimalClothes;
    std::vector<std::string> bonusUnlockClothNames;

    // Its lists name cloth files by resource path; missing ones are logged and left out.
    static std::shared_ptr<const RestaurantClothesData> Load(std::string_view path);
};

struct ClothesManagerData {
    std::shared_ptr<const SlotAttachmentsData> attachmentsData;
    std::shared_ptr<engine::SkeletonDataAsset> animalSpineData;
    std::shared_ptr<engine::Material> animalSpineMaterial;
    std::vector<std::shared_ptr<const RestaurantClothesData>> restaurantsClothes;
    std::shared_ptr<const RestaurantClothesData> masterChefItems;

    // The data of the rooms' clothes component.
    static constexpr std::string_view DEFAULT_PATH = "data/appearance/ClothesManagerData";
    static std::shared_ptr<const ClothesManagerData> Load(std::string_view path);
};

struct DressUpAnimationsData {
    struct IdleAnimationData {
        std::string animation;
        float probabilityCof = 1.0f;
    };
    struct AnimationWithSoundTime {
        std::string animation;
        float soundTime = 0.0f;
    };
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
