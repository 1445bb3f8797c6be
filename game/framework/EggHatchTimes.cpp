/*
 * Looks a hatch time up by creature kind first and by spawn id second, the ads flag choosing which
 * of the paired tables answers.
 */
#include "game/framework/EggHatchTimes.h"

float EggHatchTimes::GetHatchTime(BabyTypes kind, int spawnId, bool rewardedAdsEnabled) const {
    // Membership is tested in the with-ads list for both groups, so a kind found only in the
    // no-ads list goes by spawn id.
    if (specialEggTimes.contains(kind)) {
        const auto& special = rewardedAdsEnabled ? specialEggTimes : noAdsSpecialEggTimes;
        if (const float* seconds = special.get(kind)) return *seconds;
        return *specialEggTimes.get(kind);  // a kind missing from the other list: no better answer
    }
    const auto& byId = rewardedAdsEnabled ? eggHatchTimes : eggHatchTimesNoAds;
    if (spawnId >= 0 && static_cast<std::size_t>(spawnId) < byId.size()) return byId[static_cast<std::size_t>(spawnId)];
    return DEFAULT_HATCH_SECONDS;
}
