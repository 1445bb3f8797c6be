// AdsPerMinuteTracker: tells the mobile analytics SDK, once per install, how many ads
// of each kind the player had seen when their total play time reached 30, 60, 120
// and 300 minutes ("ads_in_30_mins" ...). Only players whose first run happened with
// the tracker present are tracked; a player with older saved data and no counters is
// never tracked.
//
//   AdsPerMinuteTracker::Init();              // by the SDK root, after the saved data
//   AdsPerMinuteTracker::Update();            // by the SDK root, every frame, after AdServices
//   AdsPerMinuteTracker::OnApplicationQuit(); // by the SDK root on quit, pause and resume
//
// The counters live under the saved key "AdsPerMinute" as
// "<enabled 1|0>|<last mark>|<interstitials>|<rewarded>|<playables>", where the counts
// already include this run's shows. A text that is not five such integers keeps the
// tracker off. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Wrenfield {

struct AdsPerMinuteTrackerData {
    bool enabled = false;
    int lastMinuteTracked = 0;
    int totalInterstitials = 0;  // interstitials and interstitial videos of earlier runs
    int totalRewarded = 0;
    int totalPlayable = 0;

    // nullopt unless the text is exactly five "|"-separated decimal integers.
    static std::optional<AdsPerMinuteTrackerData> Parse(std::string_view text);
};

class AdsPerMinuteTracker {
public:
    static constexpr const char* SAVE_KEY = "AdsPerMinute";
    static constexpr const char* EVENT_NAME_FORMAT = "ads_in_{0}_mins";

    static void Init();
    static void Update();
    // Stores the counters (also on pause and resume).
    static void OnApplicationQuit() { SaveData(); }

    static bool IsEnabled() { return data && data->enabled; }
    static bool initialized() { return isInitialized; }
    static const std::optional<AdsPerMinuteTrackerData>& Data() { return data; }
    static const std::vector<int>& MinutesToTrack() { return minutesToTrack; }

    // Earlier runs' totals plus this run's shows.
    static int CurrentIntersitials();
    static int CurrentRewarded();
    static int CurrentPlayables();

    // The saved form of the current counters.
    static std::string SavedText();

    static void ResetForTests();

private:
    AdsPerMinuteTracker() = delete;

    static void TrySendAdsWatchedEventUnique(int minutes);
    static void SaveData();

    static inline std::vector<int> minutesToTrack{30, 60, 120, 300};
    static inline bool isInitialized = false;
    static inline std::optional<AdsPerMinuteTrackerData> data;
};

}  // namespace Wrenfield
