/*
 * Turns the creature dataset's JSON into one record per kind and answers lookups by kind. FromJson
 * checks each entry as it goes and asks Find about the records already kept, so a repeat is caught
 * while the list is still growing. Game holds the parsed result in a function static that later
 * calls share.
 */
#include "game/world/hub/AnimalSpawnData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"

// A linear scan; the dataset keeps ownership of the record returned. In a dataset built by
// FromJson, None finds nothing, because records of that kind are not stored.
const AnimalSpawnData* AnimalsSpawnDataset::Find(BabyTypes kind) const {
    for (const auto& record : spawnData) {
        if (record->animalType == kind) return record.get();
    }
    return nullptr;
}

AnimalsSpawnDataset AnimalsSpawnDataset::FromJson(const nlohmann::json& json, std::string_view asset) {
    AnimalsSpawnDataset dataset;
    auto it = json.is_object() ? json.find("spawnData") : json.end();
    // The iterator is dereferenced only after the first two tests pass. Without a list the dataset
    // comes back empty.
    if (!json.is_object() || it == json.end() || !it->is_array()) {
        engine::Log::Error(std::string(asset) + ": no spawnData list");
        return dataset;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            engine::Log::Error(std::string(asset) + ": a record that is not an object is left out");
            continue;
        }
        auto record = std::make_shared<AnimalSpawnData>();
        record->animalType = asset_json::Enum(entry, "animalType", BabyTypes::None, asset);
        if (record->animalType == BabyTypes::None) {
            engine::Log::Error(std::string(asset) + ": a record without a kind is left out");
            continue;
        }
        // List order decides which record stays: with the same kind listed at price 40 and then
        // 60, 40 holds.
        if (dataset.Find(record->animalType) != nullptr) {
            engine::Log::Error(std::string(asset) + ": " + EnumName(record->animalType) + " is listed twice; the first holds");
            continue;
        }
        record->price = asset_json::Int(entry, "price", 0, asset);
        record->purchaseType = asset_json::Enum(entry, "purchaseType", PurchaseTypes::NonPurchasable, asset);
        record->owned = asset_json::Bool(entry, "owned", false, asset);
        record->displayName = asset_json::Text(entry, "displayName", asset);
        record->egg = PrefabLayout::Look(entry, "egg");
        record->grownUp = PrefabLayout::Look(entry, "grownUp");
        record->lockKeySprite = PrefabLayout::Look(entry, "lockKeySprite");
        dataset.spawnData.push_back(record);
    }
    return dataset;
}

const AnimalsSpawnDataset& AnimalsSpawnDataset::Game() {
    // Read once; a missing asset is not kept, so a later call (after the resource root was
    // set) reads it then. The error is logged once.
    static AnimalsSpawnDataset dataset;
    static bool loaded = false;
    static bool reported = false;
    if (loaded) return dataset;
    if (auto json = engine::Resources::LoadJson(ASSET)) {
        dataset = FromJson(*json, ASSET);
        // Set even when the asset parsed to an empty dataset, so only a failed LoadJson is tried
        // again.
        loaded = true;
    } else if (!reported) {
        reported = true;
        engine::Log::Error(std::string("AnimalsSpawnDataset: no asset at '") + ASSET + "'");
    }
    return dataset;
}
