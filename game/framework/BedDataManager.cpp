/*
 * Loads the records of the timed beds once, keeps them in memory and writes a bed back whole when
 * it is saved. The constructor makes an entry for each listed bed, and later calls look up or walk
 * those entries and change seats in place. The manager's own changes are saved at once, while a
 * change made through the pointer from GetBedData stays in memory until SaveBedData.
 */
#include "game/framework/BedDataManager.h"

#include "game/framework/SavedDataHelper.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using Wrenfield::Logging::WrenLogger;

namespace {

// As a function-local static the slot is built at the first call, so Instance also works from the
// initialiser of another global.
std::unique_ptr<BedDataManager>& Slot() {
    static std::unique_ptr<BedDataManager> slot;
    return slot;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// --- records -----------------------------------------------------------------------------

std::string BedSeatSaveData::ToString() const {
    return "animal:" + std::string(EnumName(AnimalType)) + " active:" + TrueFalse(IsActive) +
           " selfEquiped:" + TrueFalse(IsSelfEquiped) + " start:" + SleepStartTime.value_or("") +
           " end:" + SleepEndTime.value_or("");
}

void BedSeatSaveData::WriteJson(json_form::Json& out) const {
    using json_form::Field;
    Field(out, "AnimalType", AnimalType);
    Field(out, "IsActive", IsActive);
    Field(out, "IsSelfEquiped", IsSelfEquiped);
    Field(out, "SleepStartTime", SleepStartTime);
    Field(out, "SleepEndTime", SleepEndTime);
}

void BedSeatSaveData::ReadJson(const json_form::Json& in) {
    using json_form::ReadField;
    ReadField(in, "AnimalType", AnimalType);
    ReadField(in, "IsActive", IsActive);
    ReadField(in, "IsSelfEquiped", IsSelfEquiped);
    ReadField(in, "SleepStartTime", SleepStartTime);
    ReadField(in, "SleepEndTime", SleepEndTime);
}

std::string BedData::ToString() const {
    std::string text;
    for (const BedSeatSaveData& seat : Seats) text += seat.ToString() + "\n";
    return text;
}

void BedData::WriteJson(json_form::Json& out) const { json_form::Field(out, "Seats", Seats); }

// An empty array counts as present, so the constructor does not refill such a bed. A missing field
// or one of another type leaves the flag false and Seats as it was.
void BedData::ReadJson(const json_form::Json& in) {
    auto it = in.find("Seats");
    hasSeatArray = it != in.end() && it->is_array();
    if (hasSeatArray) json_form::ReadField(in, "Seats", Seats);
}

// --- the manager -------------------------------------------------------------------------

BedDataManager& BedDataManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<BedDataManager>(ConstructionKey{});
    return *slot;
}

// References from Instance and pointers from GetBedData dangle after this; the next Instance call
// reads the store again.
void BedDataManager::ResetForTests() { Slot().reset(); }

BedDataManager::BedDataManager(ConstructionKey) {
    for (const auto& [type, seatCount] : bedTypesWithTimers) {
        // A damaged record is logged by the reader and read as a new one; its stored text
        // stays until the bed is saved.
        BedData bed = SavedDataHelper::GetFromJson<BedData>(GetBedDataKey(type));
        // Without a stored array the bed gets blank seats by the table, five for PlayPen and one
        // for each other bed. A stored array's length is not compared with the table, so seat
        // indexes are checked against Seats.size() instead.
        if (!bed.hasSeatArray) {
            bed.Seats.assign(static_cast<std::size_t>(seatCount), BedSeatSaveData{});
            bed.hasSeatArray = true;
        }
        beds_[type] = std::move(bed);
    }
}

std::string BedDataManager::GetBedDataKey(BedType bed) { return std::string(EnumName(bed)) + "Data"; }

BedData* BedDataManager::GetBedData(BedType bed) {
    if (BedData* record = beds_.get(bed)) return record;
    WrenLogger::LogError("Bed data was not found! AnimalType: " + std::string(EnumName(bed)));
    return nullptr;
}

void BedDataManager::SaveBedData(BedType bed) {
    if (const BedData* record = GetBedData(bed)) SavedDataHelper::SetAsJson(GetBedDataKey(bed), *record);
}

void BedDataManager::SetIfBedSeatIsActive(BedType bed, int seat, bool active) {
    BedData* record = GetBedData(bed);
    if (record == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= record->Seats.size()) return;
    record->Seats[static_cast<std::size_t>(seat)].IsActive = active;
    SaveBedData(bed);
}

// The defaults go in first so that each early return leaves them in place. The dates are read into
// locals because both must be readable: with a good start and a bad end, the caller still gets the
// minimum and maximum.
bool BedDataManager::TryGetBedStartAndEndTimes(BedType bed, int seat, engine::DateTime& start, engine::DateTime& end) {
    start = engine::DateTime::MinValue();
    end = engine::DateTime::MaxValue();
    BedData* record = GetBedData(bed);
    if (record == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= record->Seats.size()) return false;
    const BedSeatSaveData& data = record->Seats[static_cast<std::size_t>(seat)];
    engine::DateTime readEnd;
    engine::DateTime readStart;
    const bool endFixed = SavedDataHelper::TryGetUnfixedDateTime(data.SleepEndTime.value_or(""), readEnd);
    const bool startFixed = SavedDataHelper::TryGetUnfixedDateTime(data.SleepStartTime.value_or(""), readStart);
    if (!endFixed || !startFixed) return false;
    start = readStart;
    end = readEnd;
    return true;
}

bool BedDataManager::IsAnimalSleepingAnywhere(BabyTypes kind, BedData** bedData, BedType* bedType) {
    for (auto& [type, bed] : beds_) {
        for (const BedSeatSaveData& seat : bed.Seats) {
            // A seat keeps its kind after SetIfBedSeatIsActive has switched it off, so a matching
            // kind alone does not mean asleep.
            if (!seat.IsActive || seat.AnimalType != kind) continue;
            if (bedData != nullptr) *bedData = &bed;
            if (bedType != nullptr) *bedType = type;
            return true;
        }
    }
    if (bedData != nullptr) *bedData = nullptr;
    if (bedType != nullptr) *bedType = BedType::CrownBed;
    return false;
}

// The sleep times stay on the seat. Passing None matches empty seats too, so a PlayPen with five
// empty ones would be written five times.
void BedDataManager::TryRemoveAnimalFromBed(BabyTypes kind) {
    for (auto& [type, bed] : beds_) {
        for (BedSeatSaveData& seat : bed.Seats) {
            if (seat.AnimalType != kind) continue;
            seat.IsActive = false;
            seat.IsSelfEquiped = false;
            seat.AnimalType = BabyTypes::None;
            SaveBedData(type);
        }
    }
}

void BedDataManager::ResetAllBedsEndTimes() {
    const std::string minimum = SavedDataHelper::DateToString(engine::DateTime::MinValue());
    for (auto& [type, bed] : beds_) {
        for (BedSeatSaveData& seat : bed.Seats) {
            seat.SleepEndTime = minimum;
            // The kind stays on the seat, so IsAnimalSleepingAnywhere no longer finds it but
            // TryRemoveAnimalFromBed still does.
            seat.IsActive = false;
        }
        SaveBedData(type);
    }
}
