// DefaultEvents: the catalogue of the events the analytics client sends by itself or
// for the SDK: one operation per event, each building the event's parameters (all
// texts, in a fixed order) and handing them to PellixWrapper::TryTrackEvent.
//
//   DefaultEvents::TrackAppOpen();
//   DefaultEvents::TrackPing(totalPlayTime, sessionTime);
//   DefaultEvents::TrackCustomEvent("coins", "economy", "earn", "runner", 25.0, callback);
//
// A parameter whose value is none is left out of the record but still counts toward
// the rule's parameter limit. Custom texts longer than 80 characters are cut, custom
// values longer than 12 characters too, and the event is then marked trimmed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ImpressionData.h"
#include "sdk/core/AppConfigAd.h"
#include "sdk/core/InstallTrackerData.h"
#include "sdk/eventservice/PellixEvent.h"

namespace Wrenfield::EventService {

class DefaultEvents {
public:
    using Dictionary = PellixEvent::Dictionary;
    using ResultCallback = std::function<void(SendResult)>;

    static constexpr std::size_t MAX_PARAMETER_LENGTH = 80;
    static constexpr std::size_t MAX_VALUE_LENGTH = 12;

    static void TrackFirstOpen(ResultCallback callback);
    static void TrackAppOpen();
    static void TrackSessionStart();
    static void TrackGameplayTime(double totalPlayTime, double sessionTime);
    static void TrackPing(double totalPlayTime, double sessionTime);
    static void TrackFPS(int seconds, int fpsTotal, int fpsLastMinute);
    static void TrackLocationFPS(const std::string& location, int fps);
    static void TrackPageView(const std::string& label, std::optional<int> secondsSpent);
    static void TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int attempt,
                              const std::string& network, const std::string& adFormat);
    static void TrackAdImpression(const std::string& network, const std::string& adType,
                                  const std::string& finishedAds, const std::string& location,
                                  const std::optional<ImpressionData>& impression);
    static void TrackAdRevenue(const std::string& network, const std::string& adType, const std::string& finishedAds,
                               const std::string& location, const ImpressionData& impression);
    static void TrackAdFinished(const std::string& network, const std::string& source, const std::string& format,
                                const std::string& location);
    static void TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                             const std::string& location);
    // "acd" lists the present ads' campaign ids, each followed by ';', with "hasNullCampaign;" once
    // for the empty entries; "ta" counts every entry.
    static void TrackAdMisconfigurationEvent(const std::string& location,
                                             const std::vector<std::optional<AppConfigAd>>& ads);
    static void TrackInstall(const InstallTrackerData& install);
    static void TrackConfigLoaded(const std::string& source, int loadTime);
    static void TrackPellixConfig(const std::string& url, int loadTimeMs);
    static void TrackCustomEvent(const std::string& eventName, const std::string& category, const std::string& action,
                                 const std::string& label, std::optional<double> value, ResultCallback callback);

    // --- utilities -------------------------------------------------------------------
    // The one parameter list, cleared, for the next event.
    static Dictionary& ReusedDictionary();
    // The saved-data store's total play time in whole seconds.
    static std::string TotalPlayTime();
    static std::string EscapeStringForJson(std::string_view text);
    static std::string DoubleToString(double value);
    // Adds a non-empty value under a non-empty key, cut to 80 characters; true when cut.
    static bool AddEventParameter(std::string_view eventName, Dictionary& parameters, std::string_view key,
                                  std::string_view value);

    static float lastPageViewEventTime;
    static void ResetForTests();
};

}  // namespace Wrenfield::EventService
