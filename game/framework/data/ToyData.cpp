#include "game/framework/data/ToyData.h"

#include "engine/core/Log.h"

namespace asset_json {

void Bad(std::string_view asset, std::string_view member, std::string_view why) {
    engine::Log::Error(std::string(asset) + ": \"" + std::string(member) + "\" " + std::string(why));
}

float Float(const nlohmann::json& object, const char* member, float fallback, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_number()) {
        Bad(asset, member, "is not a number");
        return fallback;
    }
    return it->get<float>();
}

int Int(const nlohmann::json& object, const char* member, int fallback, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_number_integer()) {
        Bad(asset, member, "is not a whole number");
        return fallback;
    }
    return it->get<int>();
}

bool Bool(const nlohmann::json& object, const char* member, bool fallback, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
        Bad(asset, member, "is not true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string Text(const nlohmann::json& object, const char* member, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return {};
    if (!it->is_string()) {
        Bad(asset, member, "is not a text");
        return {};
    }
    return it->get<std::string>();
}

engine::Vector3 Vector(const nlohmann::json& object, const char* member, std::string_view asset) {
    auto it = object.find(member);
    if (it == object.end()) return {};
    if (!it->is_array() || it->size() < 2 || it->size() > 3) {
        Bad(asset, member, "is not a list of two or three numbers");
        return {};
    }
    engine::Vector3 v;
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            Bad(asset, member, "is not a list of two or three numbers");
            return {};
        }
        v[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    return v;
}

}  // namespace asset_json

void ToyDataBase::ReadBase(const nlohmann::json& json, std::string_view asset) {
    toyPosition = asset_json::Vector(json, "toyPosition", asset);
    giftZOffset = asset_json::Float(json, "giftZOffset", 0.0f, asset);
    giftXOffset = asset_json::Float(json, "giftXOffset", 0.0f, asset);
    positionOffset = asset_json::Vector(json, "positionOffset", asset);
    loadPath = asset_json::Text(json, "loadPath", asset);
}

std::shared_ptr<ToyDataBase> ToyDataFromJson(const nlohmann::json& json, std::string_view asset) {
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not a JSON object");
        return nullptr;
    }
    const std::string kind = asset_json::Text(json, "kind", asset);
    std::shared_ptr<ToyDataBase> data;
    if (kind == "InteractiveItemData") {
        data = std::make_shared<InteractiveItemData>();
    } else if (kind == "InteractiveSpawnableItemData") {
        auto item = std::make_shared<InteractiveSpawnableItemData>();
        item->spawnOffset = asset_json::Vector(json, "spawnOffset", asset);
        data = item;
    } else if (kind == "JumperUnlockableToyData") {
        auto toy = std::make_shared<JumperUnlockableToyData>();
        toy->toyType = asset_json::Enum(json, "toyType", toy->toyType, asset);
        data = toy;
    } else if (kind == "AnimalUnlockableToyData") {
        auto toy = std::make_shared<AnimalUnlockableToyData>();
        toy->numberOfAnimals = asset_json::Int(json, "numberOfAnimals", 0, asset);
        toy->type = asset_json::Enum(json, "type", toy->type, asset);
        toy->giftbox = static_cast<GiftboxType>(asset_json::Int(json, "giftbox", 0, asset));
        data = toy;
    } else if (kind == "MatchingGameUnlockableToyData") {
        auto toy = std::make_shared<MatchingGameUnlockableToyData>();
        toy->toyType = asset_json::Enum(json, "toyType", toy->toyType, asset);
        data = toy;
    } else if (kind == "SpecialUnlockableToyData") {
        auto toy = std::make_shared<SpecialUnlockableToyData>();
        toy->type = asset_json::Enum(json, "type", toy->type, asset);
        data = toy;
    } else {
        engine::Log::Error(std::string(asset) + ": unknown toy data kind \"" + kind + "\"");
        return nullptr;
    }
    data->ReadBase(json, asset);
    return data;
}

EggSpawnPositionsData EggSpawnPositionsData::FromJson(const nlohmann::json& json, std::string_view asset) {
    EggSpawnPositionsData data;
    if (!json.is_object()) return data;
    if (auto it = json.find("positions"); it != json.end() && it->is_array()) {
        for (const auto& x : *it) {
            if (x.is_number()) data.positions.push_back(x.get<float>());
        }
    }
    data.minZ = asset_json::Float(json, "minZ", 0.0f, asset);
    data.maxZ = asset_json::Float(json, "maxZ", 0.0f, asset);
    return data;
}
