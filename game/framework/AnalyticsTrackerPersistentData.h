// AnalyticsTrackerPersistentData: the analytics counters of one run (coins earned per
// location, rewarded ads per action, interstitials per direction, ads per creature egg),
// kept as one JSON record under "AnalyticsTrackerPersistentData" and saved at each change.
//
//   AnalyticsTrackerPersistentData::AddWatchedRewardedAd("KitchenFood");
//
// The record's members, in this order: CoinsEarned, EggAdsWatchedCount, RewardedAdsWatched,
// InterstitialAdsWatched; a member never touched is null. This holds the counting side;
// the report of the previous run at start-up comes with the rest of the analytics.
#pragma once

#include <string>

class AnalyticsTrackerPersistentData {
public:
    static constexpr const char* SAVE_KEY = "AnalyticsTrackerPersistentData";

    static void AddEarnedCoins(const std::string& location, int coins);
    static void AddWatchedRewardedAd(const std::string& action);
    static void AddWatchedInterstitialAd(const std::string& direction);

    // The count under `member` for `entry`, 0 when absent (tests and reports).
    static int Count(const std::string& member, const std::string& entry);
    // Forgets the record in memory; the next use reads it again from the store.
    static void ResetForTests();
};
