/*
 * Turns the JSON plant catalogue into plant kinds and stamps the save record a newly planted seed
 * starts from. The catalogue is loaded on first use, each entry is parsed on its own, and an entry
 * without a valid kind is logged and left out while the others stay. A missing or malformed look
 * does not cost an entry its place: a grey plain shape replaces it.
 */
#include "game/gardening/plants/PlantData.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Gardening::Plants {

// Growth counts from the startTime set here. While the tutorial holds growth,
// GardeningSpot::SeedPlanted moves it back by 95 % of secondsRequired: with a growTime of 60, by
// 57 s.
PlantSpotSaveData PlantData::GenerateSaveData() const {
    PlantSpotSaveData data;
    data.type = type;
    data.startTime = engine::Clock::Now();
    data.secondsRequired = growTime;
    data.isSpedUp = false;
    data.isDouble = false;
    data.holeScale = holeScale;
    return data;
}

engine::PlaceholderLook LookOrPlain(const nlohmann::json& json, const char* key, std::string_view what) {
    engine::PlaceholderLook plain;
    plain.color = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    auto it = json.is_object() ? json.find(key) : json.end();
    if (!json.is_object() || it == json.end()) {
        engine::Log::Warning("Garden: the look '" + std::string(what) + "' is missing; a plain shape stands in");
        return plain;
    }
    std::string error;
    auto look = engine::PlaceholderLook::FromJson(*it, &error);
    if (!look) {
        engine::Log::Warning("Garden: the look '" + std::string(what) + "' is malformed (" + error +
                             "); a plain shape stands in");
        return plain;
    }
    return *look;
}

// Relies on none coming after every real kind in the enum; a kind placed behind it would be
// refused here and its saved spots would read as empty.
bool IsPlantKind(GardeningPlantType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(GardeningPlantType::none);
}

bool PlantData::ReadJson(const nlohmann::json& json, int index) {
    const std::string where = "plant entry " + std::to_string(index);
    if (!json.is_object()) {
        engine::Log::Error("Garden: the " + where + " is not an object");
        return false;
    }
    auto kind = json.find("type");
    std::optional<GardeningPlantType> parsed;
    if (kind != json.end() && kind->is_string()) parsed = ParseEnum<GardeningPlantType>(kind->get<std::string>());
    // The cast accepts any integer, so the range check below is what stops a number such as -1.
    if (kind != json.end() && kind->is_number_integer()) parsed = static_cast<GardeningPlantType>(kind->get<int>());
    if (!parsed || !IsPlantKind(*parsed)) {
        engine::Log::Error("Garden: the " + where + " names no plant kind");
        return false;
    }
    type = *parsed;
    BuyableScriptableObject::ReadJson(json, EnumName(type));
    // The defaults cover absent keys only.
    tier = json.value("tier", 0);
    growTime = json.value("growTime", 60);
    holeScale = json.value("holeScale", 1.0f);
    const std::string name(EnumName(type));
    seedSprite = LookOrPlain(json, "seedSprite", name + " seed");
    fruitSprite = LookOrPlain(json, "fruitSprite", name + " fruit");
    plantSprite = LookOrPlain(json, "plantSprite", name + " plant");
    return true;
}

const std::vector<PlantData>& PlantsDataset::PlantDataList() const {
    if (plantDataList.empty()) plantDataList = plantDataArray;
    return plantDataList;
}

// The first entry wins when a kind is listed twice. The pointer leads into plantDataArray, so
// changing that list can invalidate it; null means the kind is not in the catalogue.
const PlantData* PlantsDataset::Find(GardeningPlantType type) const {
    for (const PlantData& plant : plantDataArray) {
        if (plant.type == type) return &plant;
    }
    return nullptr;
}

PlantsDataset PlantsDataset::FromJson(const nlohmann::json& json) {
    PlantsDataset dataset;
    auto it = json.is_object() ? json.find("plantDataArray") : json.end();
    if (it == json.end() || !it->is_array()) {
        engine::Log::Error("Garden: the plant catalogue has no 'plantDataArray' list");
        return dataset;
    }
    int index = 0;
    for (const auto& entry : *it) {
        PlantData plant;
        // The index also advances past refused entries, so a logged number is the entry's position
        // in the list, counted from 0.
        if (plant.ReadJson(entry, index++)) dataset.plantDataArray.push_back(plant);
    }
    return dataset;
}

// Built once and kept, even when loading fails: an empty object then goes to FromJson, which logs
// a second error and gives an empty dataset.
const PlantsDataset& PlantsDataset::Default() {
    static const PlantsDataset dataset = [] {
        auto json = engine::Resources::LoadJson(RESOURCE_PATH);
        if (!json) engine::Log::Error(std::string("Garden: the plant catalogue '") + RESOURCE_PATH + "' is missing");
        return FromJson(json.value_or(nlohmann::json::object()));
    }();
    return dataset;
}

}  // namespace Gardening::Plants
