/*
 * Keeps one record and one position per creature kind in memory and copies changes to the saved
 * data. The constructor fills both maps, either from the JSON records or, on an older
 * installation, by converting that version's separate keys, which are numbered by spawn id. After
 * that the setters look a record up with RecordFor, change one field and write the whole record
 * back. Positions and rooms live under keys of their own, outside the JSON record.
 */
#include "game/framework/AnimalDataManager.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Invariant.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "sdk/core/CultureInfo.h"
#include "sdk/core/MathUtils.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

using engine::DateTime;
using Wrenfield::SavedData;
using Key = AnimalDataManager::SavedDataKeys;

std::unique_ptr<AnimalDataManager> AnimalDataManager::instance;

namespace {

// Kind and key names are part of the saved keys, so renaming an enumerator loses the data stored
// under it.
std::string DataKey(BabyTypes kind) { return EnumName(kind) + AnimalDataManager::KeyName(Key::Data); }
std::string XKey(BabyTypes kind) { return EnumName(kind) + "x"; }
std::string ZKey(BabyTypes kind) { return EnumName(kind) + "z"; }
std::string RoomKey(BabyTypes kind) { return EnumName(kind) + AnimalDataManager::KeyName(Key::RoomID); }

// Two decimals with the device's decimal mark, as positions have always been written.
std::string PositionText(float value) {
    // The value is rounded for storage: 1.237 becomes "1.24", or "1,24" where the decimal mark is
    // a comma.
    std::string text = engine::text::FormatFixed(value, 2);
    const char mark = Wrenfield::CultureInfo::Current().decimalMark;
    std::replace(text.begin(), text.end(), '.', mark);
    return text;
}

}  // namespace

AnimalDataManager& AnimalDataManager::Instance() {
    // The pointer is set after the constructor has returned, so nothing that runs during
    // construction may call Instance: it would find null and start building a second manager.
    if (!instance) instance = std::make_unique<AnimalDataManager>(ConstructionKey{});
    return *instance;
}

void AnimalDataManager::ResetForTests() { instance.reset(); }

std::string AnimalDataManager::KeyName(SavedDataKeys key) { return EnumName(key); }

// Older installations kept one key per field and spawn id: Egg with id 3 gives "Egg3".
std::string AnimalDataManager::OldKey(SavedDataKeys key, int id) const { return KeyName(key) + std::to_string(id); }

AnimalDataManager::AnimalDataManager(ConstructionKey) {
    const std::string convertedKey = KeyName(Key::IsAnimalDataConverted);
    isDataConverted = SavedDataHelper::GetBool(convertedKey, false);
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        // A first run has nothing old to convert, so it takes the same path as converted data.
        if (isDataConverted || SavedData::first_run()) {
            AnimalData record = SavedDataHelper::GetFromJson<AnimalData>(DataKey(kind));
            // A negative stage means there is no creature; the kind then gets no entry at all, and
            // lookups for it return null.
            if (static_cast<int>(record.LifeType) >= 0) AddRecord(kind, std::move(record));
        } else {
            // Older installations kept the stage as a number under the bare kind name. The default
            // -1 marks a kind without one, which is skipped.
            const int stage = SavedData::GetInt(EnumName(kind), -1);
            if (stage < 0) continue;
            AnimalData record = GetConvertedData(kind, static_cast<BabyLifeTypes>(stage));
            AddRecord(kind, record);
            // Saved in the new form at once, since later starts read only the JSON record.
            WriteRecord(kind, record);
        }
    }
    if (!isDataConverted) {
        // Set after the loop, so that a start cut short halfway converts again next time; the
        // conversion does not delete the old keys.
        SavedDataHelper::SetBool(convertedKey, true);
        isDataConverted = true;
    }
}

// Fills memory only, so a converted record still needs WriteRecord. The x key decides whether a
// position exists, and the height, which is not saved, becomes 0.
void AnimalDataManager::AddRecord(BabyTypes kind, AnimalData record) {
    animalsData.insert_or_assign(kind, std::move(record));
    if (SavedData::HasKey(XKey(kind))) {
        const float x = Wrenfield::MathUtils::ParseFloat(SavedData::GetString(XKey(kind)), 0.0f);
        const float z = Wrenfield::MathUtils::ParseFloat(SavedData::GetString(ZKey(kind)), 0.0f);
        animalsPositions.insert_or_assign(kind, engine::Vector3{x, 0.0f, z});
    }
}

void AnimalDataManager::WriteRecord(BabyTypes kind, const AnimalData& record) const {
    SavedDataHelper::SetAsJson(DataKey(kind), record);
}

// Returns null after a warning that names the calling operation. The setters then do nothing: they
// change existing records and do not create them.
AnimalData* AnimalDataManager::RecordFor(BabyTypes kind, const char* operation) {
    AnimalData* record = animalsData.get(kind);
    if (record == nullptr) {
        Wrenfield::Logging::WrenLogger::LogWarning(std::string(operation) + ": no creature record for " + EnumName(kind));
    }
    return record;
}

// The pointer leads into the map itself, so edits made through it show at once but are saved only
// by a later SaveAnimalData or another write of that record. Do not hold it across RemoveAnimal
// for the same kind.
AnimalData* AnimalDataManager::GetAnimalData(BabyTypes kind) {
    AnimalData* record = animalsData.get(kind);
    if (record == nullptr) Wrenfield::Logging::WrenLogger::LogError("Animal data was not found! AnimalType: " + EnumName(kind));
    return record;
}

void AnimalDataManager::AddNewAnimalData(BabyTypes kind, AnimalData record) {
    // The map gets a copy, which leaves `record` intact for the write below. An existing record is
    // replaced; its position and room stay as they are.
    animalsData.insert_or_assign(kind, record);
    WriteRecord(kind, record);
}

void AnimalDataManager::SetNewAnimalData(BabyTypes kind, AnimalData record) {
    Instance().AddNewAnimalData(kind, std::move(record));
}

void AnimalDataManager::SaveAnimalData(BabyTypes kind) {
    if (const AnimalData* record = RecordFor(kind, "SaveAnimalData")) WriteRecord(kind, *record);
}

// Clears the record, position and room from memory and store. Keys of the older form remain, but
// with the conversion flag set the constructor no longer reads them.
void AnimalDataManager::RemoveAnimal(BabyTypes kind) {
    animalsData.erase(kind);
    SavedData::DeleteKey(DataKey(kind));
    RemoveAnimalPosition(kind);
}

// Setting None keeps the record in the map: the kind then counts as not existing in AnimalExists,
// while the other setters still work on it. BabyLifeType is left alone.
void AnimalDataManager::SetAnimalLifeType(BabyTypes kind, BabyLifeTypes stage) {
    if (AnimalData* record = RecordFor(kind, "SetAnimalLifeType")) {
        record->LifeType = stage;
        WriteRecord(kind, *record);
    }
}

void AnimalDataManager::SetAnimalBabyState(BabyTypes kind, AnimalBabyState state) {
    if (AnimalData* record = RecordFor(kind, "SetAnimalBabyState")) {
        record->BabyState = state;
        WriteRecord(kind, *record);
    }
}

void AnimalDataManager::SetTapToHatchCounter(BabyTypes kind, int count) {
    if (AnimalData* record = RecordFor(kind, "SetTapToHatchCounter")) {
        record->HatchCounter = count;
        WriteRecord(kind, *record);
    }
}

void AnimalDataManager::SetIfAdultHasAppeared(BabyTypes kind, bool appeared) {
    if (AnimalData* record = RecordFor(kind, "SetIfAdultHasAppeared")) {
        record->HasAdultAppeared = appeared;
        WriteRecord(kind, *record);
    }
}

void AnimalDataManager::SetEggSkipMinutes(BabyTypes kind, int minutes) {
    if (AnimalData* record = RecordFor(kind, "SetEggSkipMinutes")) {
        record->SkipMinutes = minutes;
        WriteRecord(kind, *record);
    }
}

void AnimalDataManager::SetEggEndHatchTime(BabyTypes kind, const DateTime& date) {
    if (AnimalData* record = RecordFor(kind, "SetEggEndHatchTime")) {
        record->EggHatchTime = SavedDataHelper::DateToString(date);
        WriteRecord(kind, *record);
    }
}

// Moves the hatch end of every record to the earliest date, whatever its stage, and leaves start
// times and skip minutes untouched. The kinds are gathered first, so the setter does not run while
// the map is being walked.
void AnimalDataManager::SkipAllHatching() {
    std::vector<BabyTypes> kinds;
    for (const auto& [kind, record] : animalsData) kinds.push_back(kind);
    for (BabyTypes kind : kinds) SetEggEndHatchTime(kind, DateTime::MinValue());
}

std::vector<BabyTypes> AnimalDataManager::GetUnlockedAnimals() const {
    std::vector<BabyTypes> kinds;
    for (const auto& [kind, record] : animalsData) {
        if (record.LifeType == BabyLifeTypes::Adult) kinds.push_back(kind);
    }
    return kinds;
}

int AnimalDataManager::GetAnimalsCount(BabyLifeTypes stage) const {
    return static_cast<int>(std::count_if(animalsData.begin(), animalsData.end(),
                                          [stage](const auto& entry) { return entry.second.LifeType == stage; }));
}

// Records at stage None sit in the map without being creatures, so they are taken off: five
// records, two of them None, count as 3.
int AnimalDataManager::GetAnimalsCountTotal() const {
    return static_cast<int>(animalsData.size()) - GetAnimalsCount(BabyLifeTypes::None);
}

int AnimalDataManager::GetAdultAnimalsCount() const { return GetAnimalsCount(BabyLifeTypes::Adult); }

BabyLifeTypes AnimalDataManager::GetAnimalLifeType(BabyTypes kind) const {
    const AnimalData* record = animalsData.get(kind);
    return record ? record->LifeType : BabyLifeTypes::None;
}

// Asking for None is true only for a kind that has a record at that stage. A kind without a record
// gives false here, although GetAnimalLifeType answers None for it.
bool AnimalDataManager::AnimalExistsWithLifeType(BabyTypes kind, BabyLifeTypes stage) const {
    const AnimalData* record = animalsData.get(kind);
    return record != nullptr && record->LifeType == stage;
}

bool AnimalDataManager::AnimalExists(BabyTypes kind) {
    const AnimalData* record = Instance().animalsData.get(kind);
    return record != nullptr && record->LifeType != BabyLifeTypes::None;
}

// For display: the record carries spawn id -1 and is neither put into the map nor saved.
AnimalData AnimalDataManager::GetFakeAnimalData(BabyTypes kind) { return AnimalData(-1, kind, BabyLifeTypes::Adult); }

bool AnimalDataManager::TryGetAnimalStartAndEndEggTimes(BabyTypes kind, DateTime& start, DateTime& end,
                                                        int& skipMinutes) {
    // Defaults come first, so a failed call leaves the widest possible span. skipMinutes is the
    // exception: it is filled as soon as a record exists, even when the call then returns false.
    start = DateTime::MinValue();
    end = DateTime::MaxValue();
    skipMinutes = 0;
    const AnimalData* record = RecordFor(kind, "TryGetAnimalStartAndEndEggTimes");
    if (record == nullptr) return false;
    skipMinutes = record->SkipMinutes;
    DateTime hatch;
    DateTime started;
    // Both times are read into locals, so one readable time alone does not reach the caller: start
    // and end change together or not at all.
    const bool hatchIsCurrent = SavedDataHelper::TryGetUnfixedDateTime(record->EggHatchTime.value_or(""), hatch);
    const bool startIsCurrent = SavedDataHelper::TryGetUnfixedDateTime(record->EggStartTime.value_or(""), started);
    if (!hatchIsCurrent || !startIsCurrent) return false;
    start = started;
    end = hatch;
    return true;
}

// Memory keeps the full position, while the store gets x and z at two decimals. After a restart
// the height is therefore 0 and the rest is rounded. The creature's room is saved along with it,
// taken from the current room or else the main one.
void AnimalDataManager::SaveAnimalPosition(BabyTypes kind, const engine::Vector3& position) {
    animalsPositions.insert_or_assign(kind, position);
    SavedData::SetString(XKey(kind), PositionText(position.x));
    SavedData::SetString(ZKey(kind), PositionText(position.z));
    SetAnimalRoomID(kind, CurrentRoom::RoomIDOrMain());
}

// `position` is left as it was when nothing is saved, so the caller may preset a fallback.
bool AnimalDataManager::TryGetSavedAnimalPosition(BabyTypes kind, engine::Vector3& position) const {
    const engine::Vector3* saved = animalsPositions.get(kind);
    if (saved == nullptr) return false;
    position = *saved;
    return true;
}

void AnimalDataManager::RemoveAnimalPosition(BabyTypes kind) {
    animalsPositions.erase(kind);
    SavedData::DeleteKey(XKey(kind));
    SavedData::DeleteKey(ZKey(kind));
    SavedData::DeleteKey(RoomKey(kind));
}

// Compares x alone, ignoring z and the room. Against a saved x of 2.0, 2.9 is occupied and 3.0 is
// free, as the distance must be below 1. Positions whose kind has no record or another stage do
// not count, but a creature's own saved place does.
bool AnimalDataManager::IsAnimalPositionOccupied(float x, const std::vector<BabyLifeTypes>& stages) const {
    for (const auto& [kind, position] : animalsPositions) {
        if (std::fabs(position.x - x) >= 1.0f) continue;
        const AnimalData* record = animalsData.get(kind);
        if (record && std::find(stages.begin(), stages.end(), record->LifeType) != stages.end()) return true;
    }
    return false;
}

void AnimalDataManager::SetAnimalRoomID(BabyTypes kind, RoomID room) {
    SavedData::SetInt(RoomKey(kind), static_cast<int>(room));
}

RoomID AnimalDataManager::GetAnimalRoomID(BabyTypes kind) const {
    // A kind with no saved room gets the room numbered 0.
    return static_cast<RoomID>(SavedData::GetInt(RoomKey(kind), 0));
}

// --- per-field keys of older installations --------------------------------------------------------

int AnimalDataManager::GetAnimalSpawnNumber(BabyTypes kind) const {
    // This number selects the old per-id keys during conversion; it is 0 when none was saved.
    return SavedData::GetInt(EnumName(kind) + KeyName(Key::Number), 0);
}

DateTime AnimalDataManager::GetEggStartHatchTime(int id) const {
    DateTime date;
    SavedDataHelper::TryGetUnfixedDateTimeByKey(OldKey(Key::EggStart, id), date);
    return date;
}

DateTime AnimalDataManager::GetEggEndHatchTime(int id) const {
    DateTime date;
    SavedDataHelper::TryGetUnfixedDateTimeByKey(OldKey(Key::Egg, id), date);
    return date;
}

int AnimalDataManager::GetEggSkipTime(int id) const { return SavedData::GetInt(OldKey(Key::EggSkipMinutes, id), 0); }

std::string AnimalDataManager::GetAnimalFirstAppearKey(int id) {
    // For id 3 this is "animalId 3_first_time_appear"; the space and underscores must stay, or the
    // saved flag is no longer found.
    return "animalId " + std::to_string(id) + "_first_time_appear";
}

void AnimalDataManager::SetEggStartHatchTime(int id, const DateTime& date) {
    SavedDataHelper::SetDateTime(OldKey(Key::EggStart, id), date);
}

void AnimalDataManager::SetEggEndHatchTime(int id, const DateTime& date) {
    SavedDataHelper::SetDateTime(OldKey(Key::Egg, id), date);
}

void AnimalDataManager::TryFixEggDate(int id, int maxSeconds) {
    DateTime start;
    DateTime end;
    // Start and end are written back as a pair, and only when the call reports true; otherwise the
    // stored dates stay as they are.
    if (PlayerDataManager::Instance().LoadAndFixDate(OldKey(Key::EggStart, id), OldKey(Key::Egg, id), maxSeconds,
                                                      start, end)) {
        SetEggStartHatchTime(id, start);
        SetEggEndHatchTime(id, end);
    }
}

AnimalData AnimalDataManager::GetConvertedData(BabyTypes kind, BabyLifeTypes stage) {
    const int id = GetAnimalSpawnNumber(kind);
    // With no room yet (the first screen after an update), the hatch-time tables answer.
    const int maxSeconds = static_cast<int>(CurrentRoom::HatchTimeOrTable(kind, id));
    // Must run before the times are read at the end of this method, because it corrects them in
    // the saved keys and not in a variable.
    TryFixEggDate(id, maxSeconds);

    // Passed on as text because the record accepts a name or a number here; if it is neither, the
    // baby stage stays None.
    const std::string babyType = SavedData::GetString(OldKey(Key::babyType, id));
    const bool eggPlaced = SavedDataHelper::GetBool(OldKey(Key::EggHatching, id), false);
    const bool appeared = SavedDataHelper::GetBool(GetAnimalFirstAppearKey(id), false);
    const int hatchCounter = SavedData::GetInt(OldKey(Key::tapToHatchCounter, id), 0);
    const int feedCounter = SavedData::GetInt(OldKey(Key::feedToGrowCounter, id), 0);
    // State and status fall back to number 1 when their key is missing, unlike the counters above,
    // which fall back to 0.
    const auto state = static_cast<AnimalBabyState>(SavedData::GetInt(OldKey(Key::babyState, id), 1));
    const auto status = static_cast<AnimalBabyStatus>(SavedData::GetInt(OldKey(Key::babyStatus, id), 1));

    AnimalData record(id, kind, stage, babyType, eggPlaced, appeared, hatchCounter, feedCounter, state, status);
    // The dates are read from the old keys again, now corrected, and turned into the text form the
    // record stores.
    record.SetSavedTime(SavedDataHelper::DateToString(GetEggStartHatchTime(id)),
                        SavedDataHelper::DateToString(GetEggEndHatchTime(id)), GetEggSkipTime(id));
    return record;
}
