/*
 * Works out a plant spot's ripeness from the clock, turns the spot into JSON and back, and gives a
 * new pest its ID. No timer is kept: ElapsedSeconds is computed afresh on each call, and the
 * harvest check, the debug text and the saved IsReadyToHarvest member rest on it.
 */
#include "game/framework/gardening/GardenRecords.h"

#include "engine/core/Clock.h"
#include "engine/text/Invariant.h"
#include "game/framework/gardening/GardeningDataManager.h"

namespace Gardening::Plants {

double PlantSpotSaveData::ElapsedSeconds() const { return (engine::Clock::Now() - startTime).TotalSeconds(); }

// With 600 seconds required, 599.5 elapsed gives false and 600 gives true. A startTime ahead of
// the clock gives a negative elapsed time, so the spot is not ready.
bool PlantSpotSaveData::IsReadyToHarvest() const { return ElapsedSeconds() >= secondsRequired; }

std::string PlantSpotSaveData::ToString() const {
    const double elapsed = ElapsedSeconds();
    return EnumName(type) + engine::text::FormatGeneral(startTime) + "|" + engine::text::ToString(elapsed) + " / " +
           std::to_string(secondsRequired) + " = " + engine::text::ToString(elapsed / secondsRequired) + "|" +
           engine::text::ToString(isSpedUp) + engine::text::ToString(isDouble);
}

void PlantSpotSaveData::WriteJson(json_form::Json& out) const {
    json_form::Field(out, "type", type);
    json_form::Field(out, "startTime", engine::text::FormatRoundTrip(startTime));
    json_form::Field(out, "secondsRequired", secondsRequired);
    json_form::Field(out, "isSpedUp", isSpedUp);
    json_form::Field(out, "isDouble", isDouble);
    json_form::Field(out, "holeScale", holeScale);
    json_form::Field(out, "IsReadyToHarvest", IsReadyToHarvest());
}

void PlantSpotSaveData::ReadJson(const json_form::Json& in) {
    json_form::ReadField(in, "type", type);
    std::string start;
    json_form::ReadField(in, "startTime", start);
    if (!start.empty()) {
        const auto parsed = engine::text::ParseRoundTrip(start);
        // The type has already been read when this throws, so the record is left half filled.
        if (!parsed) throw json_form::Error("startTime: \"" + start + "\" is not a date");
        startTime = *parsed;
    }
    json_form::ReadField(in, "secondsRequired", secondsRequired);
    json_form::ReadField(in, "isSpedUp", isSpedUp);
    json_form::ReadField(in, "isDouble", isDouble);
    json_form::ReadField(in, "holeScale", holeScale);
}

}  // namespace Gardening::Plants

namespace Gardening::Pests {

// Taking an ID may first load the stored pests; the new record joins the manager's list only
// through UpdatePestSaveData.
PestSaveData::PestSaveData(PestTypes type) : Type(type), ID(GardeningDataManager::GetNextID()) {}

}  // namespace Gardening::Pests
