/*
 * Turns one JSON asset into a read-only set of values shared by its users. Instance loads the
 * asset on the first call, FromJson lays the members it can read over the struct's defaults, and
 * the result stays behind one static pointer until ResetForTests empties it. Callers get an object
 * even when the asset is missing or is not a JSON object.
 */
#include "game/world/rooms/PortalData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"

namespace {

// Null until Instance fills it. Being local to the function, the pointer is built on first use and
// does not depend on the start-up order of source files.
std::shared_ptr<const PortalData>& Cached() {
    static std::shared_ptr<const PortalData> data;
    return data;
}

// An absent member is normal and leaves the default without a log line. The test is on the JSON
// type, so 30 is taken but 30.0 is refused.
void ReadInt(const nlohmann::json& json, const char* member, int& value, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return;
    if (!it->is_number_integer()) {
        engine::Log::Error(std::string(asset) + ": \"" + member + "\" is not a whole number");
        return;
    }
    value = it->get<int>();
}

// Good entries are appended in order and bad ones are skipped singly: [0, "a", 3] gives 0 and 3.
void ReadIndexes(const nlohmann::json& json, const char* member, std::vector<int>& values, std::string_view asset) {
    auto it = json.find(member);
    if (it == json.end()) return;
    if (!it->is_array()) {
        engine::Log::Error(std::string(asset) + ": \"" + member + "\" is not a list");
        return;
    }
    for (const auto& entry : *it) {
        if (entry.is_number_integer()) {
            values.push_back(entry.get<int>());
        } else {
            engine::Log::Error(std::string(asset) + ": \"" + member + "\" holds " + entry.dump() + "; left out");
        }
    }
}

}  // namespace

std::shared_ptr<const PortalData> PortalData::FromJson(const nlohmann::json& json, std::string_view assetName) {
    auto data = std::make_shared<PortalData>();
    if (!json.is_object()) {
        engine::Log::Error(std::string(assetName) + ": not a JSON object");
        return data;
    }
    data->unlockAfterAnimal1 = asset_json::Enum(json, "unlockAfterAnimal1", data->unlockAfterAnimal1, assetName);
    data->unlockAfterAnimal2 = asset_json::Enum(json, "unlockAfterAnimal2", data->unlockAfterAnimal2, assetName);
    data->unlockAfterAnimalLifeType =
        asset_json::Enum(json, "unlockAfterAnimalLifeType", data->unlockAfterAnimalLifeType, assetName);
    data->spawnEgg = asset_json::Enum(json, "spawnEgg", data->spawnEgg, assetName);
    ReadInt(json, "timesInitialPortalCooldown", data->timesInitialPortalCooldown, assetName);
    ReadInt(json, "initialPortalCooldownTime", data->initialPortalCooldownTime, assetName);
    ReadInt(json, "portalCooldownTime", data->portalCooldownTime, assetName);
    ReadInt(json, "initialPortalJumperDifficultyLevel", data->initialPortalJumperDifficultyLevel, assetName);
    ReadInt(json, "initialPortalJumperStarDifficultyLevel", data->initialPortalJumperStarDifficultyLevel, assetName);
    ReadInt(json, "jumperDifficultyIncreasePerWin", data->jumperDifficultyIncreasePerWin, assetName);
    ReadInt(json, "jumperDifficultyDecreasePerLose", data->jumperDifficultyDecreasePerLose, assetName);
    ReadInt(json, "spawnStarInBasketballLevel", data->spawnStarInBasketballLevel, assetName);
    ReadIndexes(json, "spawnEggInPictureIndexes", data->spawnEggInPictureIndexes, assetName);
    ReadInt(json, "boxUnlockBonusCoins", data->boxUnlockBonusCoins, assetName);
    ReadInt(json, "collectStarsBonusCoins", data->collectStarsBonusCoins, assetName);
    return data;
}

std::shared_ptr<const PortalData> PortalData::Instance() {
    auto& cached = Cached();
    if (cached) return cached;
    auto json = engine::Resources::LoadJson(RESOURCE_PATH);
    if (!json) engine::Log::Error(std::string("PortalData: no asset at '") + RESOURCE_PATH + "'");
    // The defaults used for a missing asset are cached too, so later calls neither look for it nor
    // log the error again.
    cached = FromJson(json.value_or(nlohmann::json::object()), RESOURCE_PATH);
    return cached;
}

// Drops only the cache's share: a caller still holding the old pointer keeps its data, and the
// next Instance call reads the asset again.
void PortalData::ResetForTests() { Cached().reset(); }
