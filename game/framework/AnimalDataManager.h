// AnimalDataManager: one saved record per creature kind (AnimalData, under kind name +
// "Data"), the creatures' saved floor positions (kind + "x" / "z", two decimals) and the
// room each was last saved in (kind + "RoomID"). One instance per run, read on first
// access; each change is written at once.
//
// Installations from before the records kept one key per field ("strawberry" = life
// stage, "strawberryNumber" = spawn id, "EggStart1", "babyType1", ...). The first
// construction after an update turns them into records and sets "IsAnimalDataConverted";
// the old keys stay in the store.
//
// An operation on a kind without a record is logged as a warning and does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/time/DateTime.h"
#include "game/framework/AnimalData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/OrderedMap.h"

class AnimalDataManager {
public:
    enum class SavedDataKeys : int {
        Data = 0, IsAnimalDataConverted = 1, Number = 2, EggHatching = 3, EggStart = 4,
        EggSkipMinutes = 5, Egg = 6, tapToHatchCounter = 7, feedToGrowCounter = 8, babyType = 9,
        babyState = 10, babyStatus = 11, RoomID = 12,
    };

    static AnimalDataManager& Instance();
    static void ResetForTests();

    // nullptr, logged as an error, when the kind has no record.
    AnimalData* GetAnimalData(BabyTypes kind);
    void AddNewAnimalData(BabyTypes kind, AnimalData record);
    static void SetNewAnimalData(BabyTypes kind, AnimalData record);
    void SaveAnimalData(BabyTypes kind);
    void RemoveAnimal(BabyTypes kind);

    void SetAnimalLifeType(BabyTypes kind, BabyLifeTypes stage);
    void SetAnimalBabyState(BabyTypes kind, AnimalBabyState state);
    void SetTapToHatchCounter(BabyTypes kind, int count);
    void SetIfAdultHasAppeared(BabyTypes kind, bool appeared);
    void SetEggSkipMinutes(BabyTypes kind, int minutes);
    void SetEggEndHatchTime(BabyTypes kind, const engine::DateTime& date);
    // Every egg timer becomes due.
    void SkipAllHatching();

    // Adult kinds in the order their records were added.
    std::vector<BabyTypes> GetUnlockedAnimals() const;
    int GetAnimalsCount(BabyLifeTypes stage) const;
    int GetAnimalsCountTotal() const;
    int GetAdultAnimalsCount() const;
    BabyLifeTypes GetAnimalLifeType(BabyTypes kind) const;
    bool AnimalExistsWithLifeType(BabyTypes kind, BabyLifeTypes stage) const;
    static bool AnimalExists(BabyTypes kind);
    // A record that is not stored: spawn id -1, adult.
    static AnimalData GetFakeAnimalData(BabyTypes kind);
    // True, with the record's dates, when both are empty or round-trip text; otherwise
    // start and end stay at the minimum and maximum date.
    bool TryGetAnimalStartAndEndEggTimes(BabyTypes kind, engine::DateTime& start, engine::DateTime& end,
                                         int& skipMinutes);

    void SaveAnimalPosition(BabyTypes kind, const engine::Vector3& position);
    bool TryGetSavedAnimalPosition(BabyTypes kind, engine::Vector3& position) const;
    void RemoveAnimalPosition(BabyTypes kind);
    // Some saved position less than 1 away in x whose kind's stage is in the list.
    bool IsAnimalPositionOccupied(float x, const std::vector<BabyLifeTypes>& stages) const;
    void SetAnimalRoomID(BabyTypes kind, RoomID room);
    RoomID GetAnimalRoomID(BabyTypes kind) const;

    // Readers and writers of the per-field keys of older installations.
    int GetAnimalSpawnNumber(BabyTypes kind) const;
    engine::DateTime GetEggStartHatchTime(int id) const;
    engine::DateTime GetEggEndHatchTime(int id) const;
    int GetEggSkipTime(int id) const;
    static std::string GetAnimalFirstAppearKey(int id);
    void SetEggStartHatchTime(int id, const engine::DateTime& date);
    void SetEggEndHatchTime(int id, const engine::DateTime& date);
    void TryFixEggDate(int id, int maxSeconds);
    AnimalData GetConvertedData(BabyTypes kind, BabyLifeTypes stage);

    static std::string KeyName(SavedDataKeys key);

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    // Reached through Instance(); the key keeps others from making a second one.
    explicit AnimalDataManager(ConstructionKey);

private:

    void AddRecord(BabyTypes kind, AnimalData record);
    void WriteRecord(BabyTypes kind, const AnimalData& record) const;
    // The record, or nullptr after a warning naming the operation.
    AnimalData* RecordFor(BabyTypes kind, const char* operation);
    std::string OldKey(SavedDataKeys key, int id) const;

    static std::unique_ptr<AnimalDataManager> instance;

    bool isDataConverted = false;
    OrderedMap<BabyTypes, AnimalData> animalsData;
    OrderedMap<BabyTypes, engine::Vector3> animalsPositions;
};

template <>
struct EnumNames<AnimalDataManager::SavedDataKeys> {
    using K = AnimalDataManager::SavedDataKeys;
    static constexpr std::array<std::pair<K, std::string_view>, 13> entries{{
        {K::Data, "Data"}, {K::IsAnimalDataConverted, "IsAnimalDataConverted"}, {K::Number, "Number"},
        {K::EggHatching, "EggHatching"}, {K::EggStart, "EggStart"}, {K::EggSkipMinutes, "EggSkipMinutes"},
        {K::Egg, "Egg"}, {K::tapToHatchCounter, "tapToHatchCounter"}, {K::feedToGrowCounter, "feedToGrowCounter"},
        {K::babyType, "babyType"}, {K::babyState, "babyState"}, {K::babyStatus, "babyStatus"},
        {K::RoomID, "RoomID"},
    }};
};
