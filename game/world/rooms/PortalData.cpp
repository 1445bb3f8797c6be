#include "game/world/rooms/PortalData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

std::shared_ptr<const PortalData>& Cached() {
    static std::shared_ptr<const PortalData> data;
    return data;
}

void ReadInt(const nlohmann::json& json, const char* member, int& value, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return;
    if (!it->is_number_integer()) {
        engine::Log::Error(std::string(asset) + ": \"" + member + "\" is not a whole number");
        return;
    }
    value = it->get<int>();
}

}  // namespace

std::shared_ptr<const PortalData> PortalData::FromJson(const nlohmann::json& json, std::string_view assetName) {
    auto data = std::make_shared<PortalData>();
    if (!json.is_object()) {
        engine::Log::Error(std::string(assetName) + ": not a JSON object");
        return data;
    }
    ReadInt(json, "jumperDifficultyIncreasePerWin", data->jumperDifficultyIncreasePerWin, assetName);
    ReadInt(json, "jumperDifficultyDecreasePerLose", data->jumperDifficultyDecreasePerLose, assetName);
    ReadInt(json, "spawnStarInBasketballLevel", data->spawnStarInBasketballLevel, assetName);
    return data;
}

std::shared_ptr<const PortalData> PortalData::Instance() {
    auto& cached = Cached();
    if (cached) return cached;
    auto json = engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json) engine::Log::Error(std::string("PortalData: no asset at '") + RESOURCE_PATH + "'");
    cached = FromJson(json.value_or(nlohmann::json::object()), RESOURCE_PATH);
    return cached;
}

void PortalData::ResetForTests() { Cached().reset(); }
