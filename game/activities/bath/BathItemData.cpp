/*
 * Turns a JSON asset into a list of shared bath items. LoadAll finds the "items" array and passes
 * each entry to FromJson, which lets the base class read its members first and then fills in the
 * bath ones. A look that is absent or malformed costs only that picture, while a missing list is
 * logged as an error and gives an empty result.
 */
#include "game/activities/bath/BathItemData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"

namespace {

// An absent member gives a default look silently; one that does not parse gives the same default
// with a warning.
engine::PlaceholderLook LookOf(const nlohmann::json& json, const char* member, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return {};
    std::string error;
    if (auto look = engine::PlaceholderLook::FromJson(*it, &error)) return *look;
    engine::Log::Warning(std::string(asset) + ": \"" + member + "\" is no look (" + error + ")");
    return {};
}

}  // namespace

std::shared_ptr<BathItemData> BathItemData::FromJson(const nlohmann::json& json, std::string_view asset) {
    auto item = std::make_shared<BathItemData>();
    item->ReadJson(json, asset);
    // An entry that is no object still yields an item, so LoadAll returns one per entry and the
    // indices match the asset.
    if (!json.is_object()) return item;
    item->name = asset_json::Text(json, "name", asset);
    item->sprite = LookOf(json, "sprite", asset);
    const engine::Vector3 offset = asset_json::Vector(json, "spriteOffset", asset);
    // Only x and y are kept: (0.1, 0.2, 5) becomes (0.1, 0.2).
    item->spriteOffset = {offset.x, offset.y};
    item->usingSound = asset_json::Text(json, "usingSound", asset);
    item->bathItemType = asset_json::Enum(json, "bathItemType", BathItemType::Other, asset);
    item->waterPaintType = asset_json::Enum(json, "waterPaintType", WaterPaintType::None, asset);
    item->bgSprite = LookOf(json, "bgSprite", asset);
    item->foamType = asset_json::Enum(json, "foamType", FoamType::None, asset);
    if (auto bubbles = json.find("bubbleParticles"); bubbles != json.end() && bubbles->is_array()) {
        // Each element is wrapped in a one-member object because LookOf reads by member name. One
        // that does not parse still adds a default look, so positions match the asset.
        for (const auto& bubble : *bubbles) item->bubbleParticles.push_back(LookOf(nlohmann::json{{"b", bubble}}, "b", asset));
    }
    item->bubbleSprite = LookOf(json, "bubbleSprite", asset);
    item->spongeType = asset_json::Enum(json, "spongeType", SpongeType::None, asset);
    item->bathShampooType = asset_json::Enum(json, "bathShampooType", ShampooType::None, asset);
    item->rotationOnPickup = asset_json::Float(json, "rotationOnPickup", 0.0f, asset);
    item->colliderScale = asset_json::Float(json, "colliderScale", 1.0f, asset);
    item->purchaseForever = asset_json::Bool(json, "purchaseForever", false, asset);
    item->bubbleType = asset_json::Enum(json, "bubbleType", BubbleTypes::None, asset);
    return item;
}

std::vector<std::shared_ptr<BathItemData>> BathItemData::LoadAll(std::string_view asset) {
    std::vector<std::shared_ptr<BathItemData>> items;
    const auto json = engine::Resources::LoadJson(asset);
    // Points into json, which must stay alive until the loop below is done.
    const nlohmann::json* list = nullptr;
    if (json && json->is_object()) {
        auto it = json->find("items");
        if (it != json->end() && it->is_array()) list = &*it;
    }
    if (list == nullptr) {
        engine::Log::Error("BathItemData: no \"items\" list in '" + std::string(asset) + "'");
        return items;
    }
    for (const auto& entry : *list) items.push_back(FromJson(entry, asset));
    return items;
}
