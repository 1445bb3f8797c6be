/*
 * Turns make-up JSON into typed data and answers lookups by type or slot. The two readers treat
 * bad input differently: slot attachment data is read leniently, with a warning for each entry
 * left out, while a tool is rejected as a whole when its name, type or a picture cannot be used. A
 * rejected tool's reason travels through the error string to Read, which logs it. The lookups also
 * serve the readers, which call them on the half-built object to spot duplicates.
 */
#include "game/appearance/makeup/MakeUpData.h"

#include "game/appearance/items/ItemJson.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::Logging::WrenLogger;
using nlohmann::json;

namespace {

using namespace item_json;

void Warn(std::string_view asset, const std::string& message) { item_json::Warn("MakeUp", asset, message); }

}  // namespace

std::string MakeUpSlotAttachmentData::GetSpineSkinTemplateName(MakeUpType type) const {
    const MakeUpSlotAttachment* attachment = MakeUpAttachments(type);
    return attachment ? attachment->spineSkinTemplateName : std::string();
}

// The pointer leads into makeUpAttachmentsList, so it holds only while this object lives and the
// list is not changed.
const MakeUpSlotAttachment* MakeUpSlotAttachmentData::MakeUpAttachments(MakeUpType type) const {
    for (const MakeUpSlotAttachment& attachment : makeUpAttachmentsList) {
        if (attachment.type == type) return &attachment;
    }
    return nullptr;
}

MakeUpSlotAttachmentData MakeUpSlotAttachmentData::FromJson(const json& root, std::string_view asset) {
    MakeUpSlotAttachmentData data;
    // Input that is not an object gives data with an empty list, not a failure, so lookups then
    // report each type as not listed.
    if (!root.is_object()) {
        Warn(asset, "not a JSON object");
        return data;
    }
    data.skeletonDataAsset = Text(root, "skeletonDataAsset");
    for (const json& item : List(root, "makeUpAttachmentsList")) {
        const auto type = item.is_object() ? EnumField<MakeUpType>(item, "type") : std::nullopt;
        if (!type) {
            Warn(asset, "a slot attachment without a known make-up type is left out");
            continue;
        }
        // The lookup sees only entries already accepted, so a second Blush entry finds the first
        // and is skipped, while an entry dropped above does not block a later one.
        if (data.MakeUpAttachments(*type)) {
            Warn(asset, "the make-up type " + EnumName(*type) + " is listed twice; the first entry holds");
            continue;
        }
        MakeUpSlotAttachment attachment;
        attachment.type = *type;
        attachment.name = Text(item, "name");
        attachment.spineSkinTemplateName = Text(item, "spineSkinTemplateName");
        attachment.makeUpApplyMode = EnumOr(item, "makeUpApplyMode", MakeUpApplyMode::Paint);
        attachment.loadInMainScene = Flag(item, "loadInMainScene");
        attachment.isUsingSameNames = Flag(item, "isUsingSameNames");
        attachment.skeletonDataAsset = Text(item, "skeletonDataAsset");
        // This fallback must be settled before the places are read, because each place copies the
        // resulting value.
        if (attachment.skeletonDataAsset.empty()) attachment.skeletonDataAsset = data.skeletonDataAsset;
        for (const json& place : List(item, "attachments")) {
            const std::string name = place.is_object() ? Text(place, "skinSlotName") : std::string();
            const auto side = place.is_object() ? EnumField<FaceDirection>(place, "side") : std::nullopt;
            const auto slot = place.is_object() ? EnumField<MakeUpSlot>(place, "slotType") : std::nullopt;
            // A bad place costs only itself: its type stays listed, even if no place is left.
            if (name.empty() || !side || !slot) {
                Warn(asset, "a place of " + attachment.name + " needs a skinSlotName, a side and a slotType");
                continue;
            }
            attachment.attachments.push_back({name, *side, *slot, attachment.skeletonDataAsset});
        }
        data.makeUpAttachmentsList.push_back(std::move(attachment));
    }
    return data;
}

std::shared_ptr<const MakeUpSlotAttachmentData> MakeUpSlotAttachmentData::Load(std::string_view path) {
    auto parsed = engine::Resources::LoadJson(path);
    // Null means the JSON could not be loaded; JSON of the wrong shape still gives a non-null
    // object, with an empty list.
    if (!parsed) return nullptr;
    return std::make_shared<const MakeUpSlotAttachmentData>(FromJson(*parsed, path));
}

const ItemSprite* MakeUpToolData::MakeUpSprite(MakeUpSlot slot) const {
    for (const auto& [entry, sprite] : makeUpSprites) {
        if (entry == slot) return &sprite;
    }
    return nullptr;
}

std::shared_ptr<const MakeUpToolData> MakeUpToolData::FromJson(const json& item, const std::string& assetPath,
                                                               std::string* error) {
    // Lets each check below end in a single return; the message is dropped when the caller passed
    // no error string.
    auto fail = [&](std::string message) -> std::shared_ptr<const MakeUpToolData> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (!item.is_object()) return fail("a tool is not an object");
    auto tool = std::make_shared<MakeUpToolData>();
    tool->assetPath = assetPath;
    tool->toolName = Text(item, "toolName");
    if (tool->toolName.empty()) return fail("a tool needs a toolName");
    const auto type = EnumField<MakeUpType>(item, "makeUpType");
    if (!type) return fail("tool " + tool->toolName + " has no known makeUpType");
    tool->makeUpType = *type;
    for (const json& other : List(item, "makeUpToRemove")) {
        // Unknown names and values that are not strings are skipped silently here, unlike an
        // unknown makeUpType, which rejects the tool.
        if (auto parsed = other.is_string() ? ParseEnum<MakeUpType>(other.get<std::string>()) : std::nullopt) {
            tool->makeUpToRemove.push_back(*parsed);
        }
    }
    // The tool's own picture is optional, but one that is present and cannot be read rejects the
    // tool. The suffix keeps the texture keys of one file apart: "MakeUp/Blush/peach" gives
    // "MakeUp/Blush/peach#tool" here and "MakeUp/Blush/peach#Main" for the Main slot below.
    if (auto it = item.find("toolSprite"); it != item.end()) {
        std::string spriteError;
        tool->toolSprite = ItemSprite::FromJson(*it, assetPath + "#tool", &spriteError);
        if (!tool->toolSprite) return fail("tool " + tool->toolName + ": " + spriteError);
    }
    for (const json& entry : List(item, "makeUpSprites")) {
        const auto slot = entry.is_object() ? EnumField<MakeUpSlot>(entry, "slot") : std::nullopt;
        // The key must be known to exist before entry["makeUpSprite"] is read, since operator[] on
        // a const json has no defined result for a missing key.
        if (!slot || !entry.contains("makeUpSprite")) return fail("tool " + tool->toolName + ": a sprite needs a slot");
        // Tested before the picture is parsed, so a faulty picture in a repeated slot cannot
        // reject the tool.
        if (tool->MakeUpSprite(*slot)) continue;  // one picture per slot: the first holds
        std::string spriteError;
        auto sprite = ItemSprite::FromJson(entry["makeUpSprite"], assetPath + "#" + EnumName(*slot), &spriteError);
        if (!sprite) return fail("tool " + tool->toolName + ": " + spriteError);
        tool->makeUpSprites.emplace_back(*slot, std::move(*sprite));
    }
    tool->scale = Number(item, "scale", 1.0f);
    tool->rotation = Number(item, "rotation");
    tool->unlockType = EnumOr(item, "unlockType", MakeUpToolUnlockType::Unlocked);
    // The cast cuts off a fraction: 99.9 becomes 99.
    tool->price = static_cast<int>(Number(item, "price"));
    tool->snapPriceTagToHorizon = Flag(item, "snapPriceTagToHorizon", true);
    tool->priceTagPosition = Pair(item, "priceTagPosition");
    tool->priceTagRotation = Number(item, "priceTagRotation");
    tool->initialZRotation = Number(item, "initialZRotation");
    tool->applyZRotation = Number(item, "applyZRotation");
    tool->colliderOffset = Pair(item, "colliderOffset");
    tool->colliderSize = Pair(item, "colliderSize");
    tool->localPosition = Pair(item, "localPosition");
    tool->radius = Number(item, "radius");
    tool->animationFaceDirection = EnumOr(item, "animationFaceDirection", FaceDirection::Front);
    tool->makeUpAreaDirection = EnumOr(item, "makeUpAreaDirection", FaceDirection::Front);
    tool->applyIterations = static_cast<int>(Number(item, "applyIterations"));
    tool->enableEyeFollow = Flag(item, "enableEyeFollow");
    tool->eyeTargetYPosition = Number(item, "eyeTargetYPosition");
    tool->soundType = EnumOr(item, "soundType", MakeUpSounds::ToolSelection);
    return tool;
}

std::shared_ptr<const MakeUpToolData> MakeUpToolData::Read(const engine::TextAsset& asset) {
    // The false argument turns parse exceptions off; broken text comes back as a discarded value,
    // which is tested below.
    json parsed = json::parse(asset.text, nullptr, false);
    // This text is logged when parsing itself fails; once FromJson runs and fails, it overwrites
    // it with its own reason.
    std::string error = "not a JSON object";
    auto tool = parsed.is_discarded() ? nullptr : FromJson(parsed, asset.path, &error);
    if (!tool) Warn(asset.path, error);
    return tool;
}
