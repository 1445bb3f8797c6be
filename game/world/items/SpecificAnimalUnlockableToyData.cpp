/*
 * Builds one creature-specific item record from JSON, reading the shared toy members first and
 * then its own; input that is not an object gives null.
 */
#include "game/world/items/SpecificAnimalUnlockableToyData.h"

#include <string>

#include "engine/core/Log.h"

namespace Data {

std::shared_ptr<SpecificAnimalUnlockableToyData> SpecificAnimalUnlockableToyData::FromJson(const nlohmann::json& json,
                                                                                           std::string_view asset) {
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<SpecificAnimalUnlockableToyData>();
    data->ReadBase(json, asset);
    data->babyType = asset_json::Enum(json, "babyType", data->babyType, asset);
    data->toyType = asset_json::Enum(json, "toyType", data->toyType, asset);
    // Written as a number, such as 2, where the two members above go by name.
    data->giftBoxType = static_cast<GiftboxType>(asset_json::Int(json, "giftBoxType", 0, asset));
    return data;
}

}  // namespace Data
