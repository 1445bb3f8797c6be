// BedDataManager: the seats of every bed that has a sleep timer: who sleeps on each seat,
// whether the seat is in use, and when that sleep started and ends (real time, so a sleep
// goes on while the game is closed). One bed is one record under its type name + "Data":
//   {"Seats":[{"AnimalType":0,"IsActive":false,"IsSelfEquiped":false,
//              "SleepStartTime":null,"SleepEndTime":null}]}
// One instance per run, read on first access. The beds change a record they got from
// GetBedData and write it back with SaveBedData; nothing is written before that.
//
//   BedData* bed = BedDataManager::Instance().GetBedData(BedType::Shell);
//   bed->Seats[0].AnimalType = BabyTypes::star;
//   BedDataManager::Instance().SaveBedData(BedType::Shell);
//   BedType where; bool asleep = BedDataManager::Instance().IsAnimalSleepingAnywhere(kind, nullptr, &where);
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/JsonForm.h"
#include "game/framework/OrderedMap.h"

enum class BedType : int { JungleBed = 1, Hammock = 2, Shell = 3, Pineapple = 4, CrownBed = 7, ElephantBed = 8, PlayPen = 9 };

template <>
struct EnumNames<BedType> {
    static constexpr std::array<std::pair<BedType, std::string_view>, 7> entries{{
        {BedType::JungleBed, "JungleBed"}, {BedType::Hammock, "Hammock"}, {BedType::Shell, "Shell"},
        {BedType::Pineapple, "Pineapple"}, {BedType::CrownBed, "CrownBed"}, {BedType::ElephantBed, "ElephantBed"},
        {BedType::PlayPen, "PlayPen"},
    }};
};

struct BedSeatSaveData {
    BabyTypes AnimalType = BabyTypes::None;
    bool IsActive = false;
    bool IsSelfEquiped = false;  // went to bed by itself, not put there by the player
    std::optional<std::string> SleepStartTime;  // round-trip date text
    std::optional<std::string> SleepEndTime;

    // "animal:strawberry active:True selfEquiped:False start:... end:..."
    std::string ToString() const;
    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

struct BedData {
    std::vector<BedSeatSaveData> Seats;
    // Whether the stored record carried a seat array (not stored).
    bool hasSeatArray = false;

    // Each seat's text followed by a line break.
    std::string ToString() const;
    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
};

class BedDataManager {
public:
    // The beds with sleep timers and their seat counts, in the order they are searched.
    static constexpr std::array<std::pair<BedType, int>, 7> bedTypesWithTimers{{
        {BedType::JungleBed, 1}, {BedType::Hammock, 1}, {BedType::Shell, 1}, {BedType::Pineapple, 1},
        {BedType::CrownBed, 1}, {BedType::ElephantBed, 1}, {BedType::PlayPen, 5},
    }};

    static BedDataManager& Instance();
    static void ResetForTests();

    // nullptr, logged as an error, for a bed without a record.
    BedData* GetBedData(BedType bed);
    static std::string GetBedDataKey(BedType bed);
    void SaveBedData(BedType bed);
    // Ignored for an index at or past the seat count.
    void SetIfBedSeatIsActive(BedType bed, int seat, bool active);
    // True with the seat's dates when both are empty or round-trip text (an empty one is
    // the minimum date); otherwise false with start and end at the minimum and maximum date.
    bool TryGetBedStartAndEndTimes(BedType bed, int seat, engine::DateTime& start, engine::DateTime& end);
    // The first active seat holding the kind, beds in the fixed order; without one, false,
    // no record and CrownBed.
    bool IsAnimalSleepingAnywhere(BabyTypes kind, BedData** bedData, BedType* bedType);
    bool IsAnimalSleepingAnywhere(BabyTypes kind) { return IsAnimalSleepingAnywhere(kind, nullptr, nullptr); }
    // Clears every seat holding the kind, active or not, writing the bed after each.
    void TryRemoveAnimalFromBed(BabyTypes kind);
    // Every seat ends now at the minimum date and is no longer in use; every bed is written.
    void ResetAllBedsEndTimes();

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    explicit BedDataManager(ConstructionKey);

private:
    OrderedMap<BedType, BedData> beds_;
};
