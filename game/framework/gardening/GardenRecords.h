// The garden's saved records: a plant spot, a pest, and the container of the pests.
//
//   PlantSpotSaveData spot;                       // an empty hole of scale 1
//   spot.type = GardeningPlantType::carrot; spot.startTime = Clock::Now(); spot.secondsRequired = 600;
//   bool ready = spot.IsReadyToHarvest();
//
// A spot is {"type":3,"startTime":"2026-12-20T13:35:24.0000000+01:00","secondsRequired":600,
// "isSpedUp":false,"isDouble":false,"holeScale":1,"IsReadyToHarvest":false}; the last member
// is written with its value at the moment of saving and ignored when read. A pest is
// {"Type":2,"GS":1,"GP":0,"Pos":{"x":..,"y":..,"z":..}}; its ID pairs it with the manager's
// map during one run and is never saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/framework/JsonForm.h"
#include "game/framework/SerializableVectors.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Plants {

struct PlantSpotSaveData {
    GardeningPlantType type = GardeningPlantType::none;
    engine::DateTime startTime = engine::DateTime::MinValue();
    int secondsRequired = 0;
    bool isSpedUp = false;
    bool isDouble = false;
    float holeScale = 1.0f;

    // Seconds from startTime to the local now.
    double ElapsedSeconds() const;
    // At least secondsRequired seconds have passed since startTime. Callers treat type
    // none as an empty spot that is never ready.
    bool IsReadyToHarvest() const;
    // "<type><start>|<elapsed> / <required> = <ratio>|<isSpedUp><isDouble>", for debugging.
    std::string ToString() const;

    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

}  // namespace Gardening::Plants

namespace Gardening::Pests {

struct PestSaveData {
    PestTypes Type = PestTypes::Fly;
    int GS = 1;      // growth stage
    float GP = 0.0f; // growth progress within the stage
    std::optional<SerializableVector3> Pos;
    int ID = -1;     // not saved

    // A record read from the store; the manager gives it its ID.
    PestSaveData() = default;
    // A new pest: its ID is the next value of the manager's pest counter.
    explicit PestSaveData(PestTypes type);

    int GrowthStage() const { return GS; }
    void SetGrowthStage(int stage) { GS = stage; }
    float GrowProgress() const { return GP; }
    void SetGrowProgress(float progress) { GP = progress; }

    void WriteJson(json_form::Json& out) const {
        json_form::Field(out, "Type", Type);
        json_form::Field(out, "GS", GS);
        json_form::Field(out, "GP", GP);
        json_form::Field(out, "Pos", Pos);
    }
    void ReadJson(const json_form::Json& in) {
        json_form::ReadField(in, "Type", Type);
        json_form::ReadField(in, "GS", GS);
        json_form::ReadField(in, "GP", GP);
        json_form::ReadField(in, "Pos", Pos);
    }
};

struct PestSaveDataContainer {
    std::vector<Gardening::Pests::PestSaveData> PestSaveData;

    void WriteJson(json_form::Json& out) const { json_form::Field(out, "PestSaveData", PestSaveData); }
    void ReadJson(const json_form::Json& in) { json_form::ReadField(in, "PestSaveData", PestSaveData); }
};

}  // namespace Gardening::Pests
