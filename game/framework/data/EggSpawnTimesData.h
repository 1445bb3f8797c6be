// The two hatch-time assets. EggSpawnTimesData gives an egg's waiting time by its spawn id
// (the order in which the player got it); SpecialEggSpawnTimesData gives special kinds a
// fixed time whatever their id. Each holds a second set used while rewarded ads are
// unavailable (the NoAds members).
//
//   {"eggHatchTimes": [10, 600], "eggHatchTimesNoAds": [10, 300]}            EggSpawnTimesData
//   {"specialEggsTime": [{"animalType": "dream", "hatchTime": 60}],
//    "noAdsSpecialEggsTime": [{"animalType": "dream", "hatchTime": 30}]}      SpecialEggSpawnTimesData
//
//   float seconds = EggHatchTime(spawnTimes, specialTimes, BabyTypes::fox, 3, rewardedAds);
//
// A kind listed twice in one special list keeps its first entry (the second is logged); a
// special kind missing from the NoAds list takes its ordinary time.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"

inline constexpr float DEFAULT_EGG_HATCH_SECONDS = 172800.0f;  // 48 hours

struct EggSpawnTimesData {
    static constexpr const char* ASSET = "data/creatures/EggSpawnTimesData";

    std::vector<float> eggHatchTimes;
    std::vector<float> eggHatchTimesNoAds;

    const std::vector<float>& hatchTimes() const { return eggHatchTimes; }
    const std::vector<float>& hatchTimesNoAds() const { return eggHatchTimesNoAds; }

    static EggSpawnTimesData FromJson(const nlohmann::json& json, std::string_view asset);
};

struct SpecialEggSpawnTimesData {
    static constexpr const char* ASSET = "data/creatures/SpecialEggSpawnTimesData";

    struct SpecialEggTime {
        BabyTypes animalType = BabyTypes::None;
        float hatchTime = 0.0f;
        BabyTypes Type() const { return animalType; }
        float HatchTime() const { return hatchTime; }
    };

    std::vector<SpecialEggTime> specialEggsTime;
    std::vector<SpecialEggTime> noAdsSpecialEggsTime;

    // Built from the lists on first read, then kept.
    const OrderedMap<BabyTypes, SpecialEggTime>& SpecialEggTimes() const;
    const OrderedMap<BabyTypes, SpecialEggTime>& NoAdsSpecialEggTimes() const;

    static SpecialEggSpawnTimesData FromJson(const nlohmann::json& json, std::string_view asset);

private:
    mutable bool built_ = false;
    mutable OrderedMap<BabyTypes, SpecialEggTime> specialEggTimeDictionary;
    mutable OrderedMap<BabyTypes, SpecialEggTime> noAdsSpecialEggTimeDictionary;
    void Build() const;
};

// The hatch time of a new egg of `kind` with spawn id `spawnId`: the special time of a
// special kind (from the NoAds list while rewarded ads are unavailable), else the entry at
// the spawn id, else 48 hours.
float EggHatchTime(const EggSpawnTimesData& spawnTimes, const SpecialEggSpawnTimesData& specialTimes, BabyTypes kind,
                   int spawnId, bool rewardedAdsEnabled);
