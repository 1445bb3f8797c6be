// EggHatchTimes: how long an egg takes to hatch, from the hatch-time tables: a time per
// special kind, else the entry at the egg's spawn id, else 48 hours. One pair of tables is
// for players who can watch rewarded ads, the other for those who cannot.
#pragma once

#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/OrderedMap.h"

struct EggHatchTimes {
    static constexpr float DEFAULT_HATCH_SECONDS = 172800.0f;

    std::vector<float> eggHatchTimes;       // seconds, by spawn id
    std::vector<float> eggHatchTimesNoAds;
    OrderedMap<BabyTypes, float> specialEggTimes;       // seconds, by kind
    OrderedMap<BabyTypes, float> noAdsSpecialEggTimes;  // holds every kind of the list above

    float GetHatchTime(BabyTypes kind, int spawnId, bool rewardedAdsEnabled) const;
};
