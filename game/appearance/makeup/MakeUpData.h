// The data of make-up: one tool (MakeUpToolData), the slot attachment data that maps each
// make-up type to its template skin and face places, and the paint areas on which the
// make-up activity's finger fills a tool's mask. Read from JSON by resource path:
//
//   auto blush = MakeUpToolData::Read(*engine::Resources::LoadTextAsset("MakeUp/Blush/peach"));
//   auto places = MakeUpSlotAttachmentData::Load("data/appearance/MakeUpSlotAttachmentData");
//
// A tool file: {"toolName": "peach", "makeUpType": "Blush", "makeUpSprites":
// [{"slot": "Main", "makeUpSprite": <picture>}], ...the activity's presentation fields}.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/appearance/items/ItemSprite.h"
#include "game/appearance/items/SkinItemData.h"
#include "game/framework/EnumNames.h"
#include "game/framework/ItemTypes.h"

enum class MakeUpSlot : int { Main = 0, EyelidsOpen = 1, EyelashClosed = 2, EyelashHappy = 3, Nose = 4 };
enum class MakeUpApplyMode : int { Paint = 0, EyelashesPaint = 1, FadeIn = 2, BlushPaint = 3 };
enum class FaceDirection : int { Left = 0, Right = 1, Front = 2 };
enum class MakeUpToolUnlockType : int { Unlocked = 0, Coins = 1, Ad = 2 };
enum class MakeUpSounds : int { ToolSelection = 0, PencilDraw = 1, DryBrush = 2, WetBrush = 3, CleanMakeUp = 4, Spray = 5 };

template <>
struct EnumNames<MakeUpSlot> {
    using M = MakeUpSlot;
    static constexpr std::array<std::pair<M, std::string_view>, 5> entries{{
        {M::Main, "Main"}, {M::EyelidsOpen, "EyelidsOpen"}, {M::EyelashClosed, "EyelashClosed"},
        {M::EyelashHappy, "EyelashHappy"}, {M::Nose, "Nose"},
    }};
};

template <>
struct EnumNames<MakeUpApplyMode> {
    using M = MakeUpApplyMode;
    static constexpr std::array<std::pair<M, std::string_view>, 4> entries{{
        {M::Paint, "Paint"}, {M::EyelashesPaint, "EyelashesPaint"}, {M::FadeIn, "FadeIn"}, {M::BlushPaint, "BlushPaint"},
    }};
};

template <>
struct EnumNames<FaceDirection> {
    using F = FaceDirection;
    static constexpr std::array<std::pair<F, std::string_view>, 3> entries{{
        {F::Left, "Left"}, {F::Right, "Right"}, {F::Front, "Front"},
    }};
};

template <>
struct EnumNames<MakeUpToolUnlockType> {
    using M = MakeUpToolUnlockType;
    static constexpr std::array<std::pair<M, std::string_view>, 3> entries{{
        {M::Unlocked, "Unlocked"}, {M::Coins, "Coins"}, {M::Ad, "Ad"},
    }};
};

template <>
struct EnumNames<MakeUpSounds> {
    using M = MakeUpSounds;
    static constexpr std::array<std::pair<M, std::string_view>, 6> entries{{
        {M::ToolSelection, "ToolSelection"}, {M::PencilDraw, "PencilDraw"}, {M::DryBrush, "DryBrush"},
        {M::WetBrush, "WetBrush"}, {M::CleanMakeUp, "CleanMakeUp"}, {M::Spray, "Spray"},
    }};
};

// Paint slots take the finger's mask; eyelash slots show through the mask of the paint
// place before them.
inline bool IsEyelashSlot(MakeUpSlot slot) { return slot == MakeUpSlot::EyelashClosed || slot == MakeUpSlot::EyelashHappy; }

struct SpineMakeUpAttachment {
    std::string skinSlotName;
    FaceDirection side = FaceDirection::Front;
    MakeUpSlot slotType = MakeUpSlot::Main;
    std::string skeletonDataAsset;
};

struct MakeUpSlotAttachment {
    std::string name;
    std::string spineSkinTemplateName;
    MakeUpType type = MakeUpType::Blush;
    MakeUpApplyMode makeUpApplyMode = MakeUpApplyMode::Paint;
    bool loadInMainScene = false;  // shown in the rooms
    bool isUsingSameNames = false;
    std::vector<SpineMakeUpAttachment> attachments;
    std::string skeletonDataAsset;
};

class MakeUpSlotAttachmentData final : public SlotAttachmentsDataBase<MakeUpType> {
public:
    std::string skeletonDataAsset;
    std::vector<MakeUpSlotAttachment> makeUpAttachmentsList;

    std::string GetSpineSkinTemplateName(MakeUpType type) const override;
    // Null for a type the data does not list.
    const MakeUpSlotAttachment* MakeUpAttachments(MakeUpType type) const;

    // Entries that are not well formed are logged and left out; a type listed twice keeps
    // its first entry.
    static MakeUpSlotAttachmentData FromJson(const nlohmann::json& json, std::string_view asset);
    static std::shared_ptr<const MakeUpSlotAttachmentData> Load(std::string_view path);
};

class MakeUpToolData final : public SkinItemDataBase<MakeUpType> {
public:
    const std::string& Name() const override { return toolName; }
    const std::string& ToolName() const { return toolName; }
    MakeUpType Type() const override { return makeUpType; }
    // The tool's picture for a face slot, or null.
    const ItemSprite* MakeUpSprite(MakeUpSlot slot) const;

    std::string toolName;
    MakeUpType makeUpType = MakeUpType::Blush;
    std::vector<MakeUpType> makeUpToRemove;
    std::optional<ItemSprite> toolSprite;
    float scale = 1.0f;
    float rotation = 0.0f;
    std::vector<std::pair<MakeUpSlot, ItemSprite>> makeUpSprites;
    MakeUpToolUnlockType unlockType = MakeUpToolUnlockType::Unlocked;
    int price = 0;
    bool snapPriceTagToHorizon = true;
    engine::Vector2 priceTagPosition{};
    float priceTagRotation = 0.0f;
    float initialZRotation = 0.0f;
    float applyZRotation = 0.0f;
    engine::Vector2 colliderOffset{};
    engine::Vector2 colliderSize{};
    engine::Vector2 localPosition{};
    float radius = 0.0f;
    FaceDirection animationFaceDirection = FaceDirection::Front;
    FaceDirection makeUpAreaDirection = FaceDirection::Front;
    int applyIterations = 0;
    bool enableEyeFollow = false;
    float eyeTargetYPosition = 0.0f;
    MakeUpSounds soundType = MakeUpSounds::ToolSelection;

    // Null (logged) when the file is not a tool.
    static std::shared_ptr<const MakeUpToolData> Read(const engine::TextAsset& asset);
    static std::shared_ptr<const MakeUpToolData> FromJson(const nlohmann::json& json, const std::string& assetPath,
                                                          std::string* error);
};
