// PlantData: one plant kind of the garden, read from the plant catalogue
// (assets/data/gardening/PlantsDataset.json): its kind, the recipe tier it is available
// from, its growth time, the hole's scale while it grows, how its seed bag is bought (the
// buyable base) and its looks. PlantsDataset is the catalogue in shelf order.
//
//   const PlantsDataset& plants = PlantsDataset::Default();
//   const PlantData* carrot = plants.Find(GardeningPlantType::carrot);
//   spot.Data() = carrot->GenerateSaveData();        // planted now, growTime seconds to go
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/gardening/GardenRecords.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Plants {

class PlantData : public Draggable::Buyable::BuyableScriptableObject {
public:
    GardeningPlantType type = GardeningPlantType::none;
    int tier = 0;
    engine::PlaceholderLook seedSprite;
    engine::PlaceholderLook fruitSprite;
    engine::PlaceholderLook plantSprite;
    int growTime = 60;
    float holeScale = 1.0f;

    // A new record: planted now (local time), growTime seconds required, neither sped up
    // nor watered.
    PlantSpotSaveData GenerateSaveData() const;

    // An entry of the catalogue; false (logged with the entry's index) for one whose type
    // is no plant kind. Missing looks are logged by name and drawn as plain shapes.
    bool ReadJson(const nlohmann::json& json, int index);
};

class PlantsDataset {
public:
    std::vector<PlantData> plantDataArray;

    // The list handed to the garden's pieces (filled from the array on first use).
    const std::vector<PlantData>& PlantDataList() const;
    const PlantData* Find(GardeningPlantType type) const;

    static PlantsDataset FromJson(const nlohmann::json& json);
    // The catalogue of the game's assets, loaded once.
    static const PlantsDataset& Default();
    static constexpr const char* RESOURCE_PATH = "data/gardening/PlantsDataset";

private:
    mutable std::vector<PlantData> plantDataList;
};

// A look from json[key]; a missing or malformed one logs `what` and gives a plain grey
// rectangle, so a garden with a broken asset still draws something.
engine::PlaceholderLook LookOrPlain(const nlohmann::json& json, const char* key, std::string_view what);

// banana to watermelon; false for none and for numbers that are no kind.
bool IsPlantKind(GardeningPlantType type);

}  // namespace Gardening::Plants
