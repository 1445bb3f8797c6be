// AnalyticsTrackerPersistentData: the analytics counters of one run (coins earned per
// location, rewarded ads per action, interstitials per direction, ads per creature egg),
// kept as one AnalyticsSaveData record under "AnalyticsTrackerPersistentData" and saved at
// each change. At the start of the next run it reports them, labelled with that earlier
// run's number, together with the balance passes of the per-scene counters. While the
// component lives it sends the play-time event at every 300 s of total play (one mark per
// frame), keeping the next mark's number under "DropByTimeRateIndex".
//
//   AnalyticsTrackerPersistentData::Instance();                  // with the scene services
//   AnalyticsTrackerPersistentData::AddWatchedRewardedAd("KitchenFood");
//
// A single instance, kept across scene loads; the static operations reach it through
// Instance() (making it if needed) and work on the one record of the process.
#pragma once

#include <string>

#include "game/framework/BabyTypes.h"
#include "game/framework/analytics/AnalyticsSaveData.h"
#include "game/framework/singletons/MonoSingleton.h"

class AnalyticsTrackerPersistentData : public MonoSingleton<AnalyticsTrackerPersistentData> {
public:
    static constexpr const char* SAVE_KEY = "AnalyticsTrackerPersistentData";
    static constexpr const char* TIME_TRACK_INDEX_KEY = "DropByTimeRateIndex";
    static constexpr double TIME_TRACK_SECONDS = 300.0;
    static constexpr int TIME_TRACK_MINUTES = 5;
    static constexpr const char* NO_PREVIOUS_SESSION_LOG = "Unable to track! Previous Session Data does not exist...";

    static AnalyticsSaveData& LoadedData();
    static int PreviousSessionNumber();

    static void AddEarnedCoins(const std::string& location, int count);
    static void AddWatchedRewardedAd(const std::string& action);
    static void AddWatchedInterstitialAd(const std::string& direction);
    static void AddWatchedAdForEggHatching(BabyTypes kind);
    static int GetWatchedAdsCountForEggHatching(BabyTypes kind);
    static void ResetAdsWatchCountForEgg(BabyTypes kind);

    // The count under `member` ("CoinsEarned", ...) for `entry`, 0 when absent.
    static int Count(const std::string& member, const std::string& entry);

    // Loads the record, reports the previous run once per process, and takes the next
    // play-time mark's number; runs when the component wakes with the saved data ready.
    void Initialize();
    int TimeTrackIndex() const { return timeTrackIndex; }

    void Update() override;

    // A new run: the component destroyed, the record and the initialisation forgotten;
    // the next use reads the store again.
    static void ResetForTests();

protected:
    void ValidAwake() override;

private:
    static void LoadRecord();
    static void TrackPreviousSessionData();
    static void TrackBalanceAnalytics();
    static void Save();

    static inline bool isInitialized = false;
    static inline AnalyticsSaveData loadedData;
    // The stored record was the JSON null: the previous run cannot be reported.
    static inline bool recordWasNull = false;

    int timeTrackIndex = 0;
    bool instanceStarted = false;
};
