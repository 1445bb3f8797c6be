/*
 * Reads the water gradients from JSON and finds them by paint type. Load fetches the asset and
 * hands it to FromJson, which starts from a default database and replaces only what it can parse,
 * so bad data costs single gradients and not the whole set.
 */
#include "game/activities/bath/BathtubColorDatabase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/GradientJson.h"
#include "game/framework/data/ToyData.h"

// The pointer leads into bathtubColorEntries, so it is valid only while this database lives and
// the list isn't changed.
const BathtubColorEntry* BathtubColorDatabase::FindColorEntry(WaterPaintType type, bool quiet) const {
    for (const BathtubColorEntry& entry : bathtubColorEntries) {
        if (entry.waterPaint == type) return &entry;
    }
    if (!quiet) engine::Log::Warning("Gradient of type " + std::string(EnumName(type)) + " was not found...");
    return nullptr;
}

BathtubColorDatabase BathtubColorDatabase::FromJson(const nlohmann::json& json, std::string_view asset) {
    BathtubColorDatabase database;
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not an object; the water keeps white gradients");
        return database;
    }
    if (auto it = json.find("defaultWaterColor"); it != json.end()) {
        if (auto gradient = GradientFromJson(*it, asset)) database.defaultWaterColor = *gradient;
    }
    if (auto it = json.find("emptyGradient"); it != json.end()) {
        if (auto gradient = GradientFromJson(*it, asset)) database.emptyGradient = *gradient;
    }
    if (auto list = json.find("bathtubColorEntries"); list != json.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            // A missing gradient is passed on as JSON null. If no gradient comes back the entry is
            // dropped, and FindColorEntry then returns null for that paint unless another entry
            // has it.
            auto gradient = GradientFromJson(entry.value("gradient", nlohmann::json()), asset);
            if (!gradient) continue;
            database.bathtubColorEntries.push_back(
                {asset_json::Enum(entry, "waterPaint", WaterPaintType::None, asset), *gradient,
                 asset_json::Bool(entry, "isHorizontal", false, asset)});
        }
    }
    return database;
}

BathtubColorDatabase BathtubColorDatabase::Load(std::string_view asset) {
    auto json = engine::Resources::LoadJson(asset);
    if (!json) {
        engine::Log::Error("BathtubColorDatabase: no asset at '" + std::string(asset) + "'");
        // A missing asset gives a database with no entries, not a failure the caller must catch.
        return {};
    }
    return FromJson(*json, asset);
}
