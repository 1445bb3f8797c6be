// AnimalData: the saved record of one creature kind, written under kind name + "Data":
// {"SpawnId":3,"Type":1,"LifeType":3,"BabyLifeType":-1,"HatchCounter":0,
//  "FeedToGrowCounter":0,"BabyState":1,"BabyStatus":1,"IsEggPlaced":true,
//  "HasAdultAppeared":true,"EggStartTime":null,"EggHatchTime":null,"SkipMinutes":0}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/framework/BabyTypes.h"
#include "game/framework/JsonForm.h"

struct AnimalData {
    int SpawnId = 0;                 // -1 for records shown only for display
    BabyTypes Type = BabyTypes::None;
    BabyLifeTypes LifeType = BabyLifeTypes::None;      // None: the kind has no creature
    BabyLifeTypes BabyLifeType = BabyLifeTypes::None;  // Egg or Newborn, as last shown
    int HatchCounter = 0;
    int FeedToGrowCounter = 0;
    AnimalBabyState BabyState = AnimalBabyState::CanInteract;
    AnimalBabyStatus BabyStatus = AnimalBabyStatus::Idle;
    bool IsEggPlaced = false;
    bool HasAdultAppeared = false;
    std::optional<std::string> EggStartTime;  // round-trip date text
    std::optional<std::string> EggHatchTime;
    int SkipMinutes = 0;

    AnimalData() = default;
    AnimalData(int spawnId, BabyTypes type, BabyLifeTypes lifeType);
    AnimalData(int spawnId, BabyTypes type, BabyLifeTypes lifeType, std::string_view babyLifeTypeText,
               bool isEggPlaced, bool hasAdultAppeared, int hatchCounter, int feedToGrowCounter,
               AnimalBabyState babyState, AnimalBabyStatus babyStatus);

    // The stage, and the baby stage when the text names one (by name or number).
    void SetAnimalLifeType(BabyLifeTypes lifeType, std::string_view babyLifeTypeText);
    void SetSavedTime(std::optional<std::string> startTime, std::optional<std::string> hatchTime, int skipMinutes);

    void WriteJson(json_form::Json& out) const;
    void ReadJson(const json_form::Json& in);
    friend bool operator==(const AnimalData&, const AnimalData&) = default;
};
