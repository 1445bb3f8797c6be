// AnalyticsTracker: the game's analytics events. Every event has five parts (keyword,
// category, action, label, optional value) and goes to Pellix; page views go to Pellix's
// page-view report. It also keeps per-scene counters in the saved data: coins earned
// ("CoinsCount_" + scene name) and seconds played ("SecondsPlayed_" + scene name).
//
//   AnalyticsTracker::TrackAdRewarded("KitchenFood", "Not defined");
//   AnalyticsTracker::TrackSceneVisit("Room", 42);
//
// This holds the members the scene flow, the ad viewer and the data managers use; the
// rest of the catalogue comes with the features that send those events.
#pragma once

#include <optional>
#include <string>

#include "game/framework/Scenes.h"

class AnalyticsTracker {
public:
    enum class EventKeywords : int { Gameplay = 0, Ads = 2, Minigames = 3, Balance = 4 };

    static constexpr const char* COINS_COUNT_PREFIX = "CoinsCount_";
    static constexpr const char* SECONDS_PLAYED_PREFIX = "SecondsPlayed_";
    static constexpr const char* ONCE_FLAG_PREFIX = "tracked_";

    static void Track(EventKeywords keyword, const std::string& category, const std::string& action,
                      const std::string& label, std::optional<double> value = std::nullopt);
    // Sends only while the saved flag "tracked_" + onceKey is not 1; sets it first.
    static void TrackEventOnce(const std::string& onceKey, EventKeywords keyword, const std::string& category,
                               const std::string& action, const std::string& label,
                               std::optional<double> value = std::nullopt);

    // A page view; an empty label stands for the active scene's name.
    static void TrackSceneVisit(const std::string& label, std::optional<int> seconds = std::nullopt);

    // Adds the coins to the saved int under "CoinsCount_" + the scene's name.
    static void RegisterCpm(Scenes scene, int coins);
    // Adds the seconds to the saved int under "SecondsPlayed_" + the scene's name.
    static void RegisterTimeSpentInScene(Scenes scene, int seconds);

    // direction: "From <scene> to <scene>".
    static void TrackAdInterstitial(const std::string& direction);
    static void TrackAdRewarded(const std::string& action, const std::string& label);
    // Once per install (flag "FirstRewardedAd").
    static void TrackAdRewardedFirstTime(const std::string& action, const std::string& label);
};
