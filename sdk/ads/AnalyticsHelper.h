// AnalyticsHelper: fans ad impressions, ad revenue and impressions per day since
// install out to the registered trackers, filtered by tracker flags, and keeps the
// persistent count of ad impressions ("total_ads_finished").
//
//   class MyTracker : public IOnTrackAdImpressionEvent { ... GetTracker() { return Trackers::firebase; } };
//   AnalyticsHelper::onTrackAdImpressionEvents.push_back(std::make_shared<MyTracker>());  // load time
//
// A tracker is called when all of its flags lie in the mask of the report. Exceptions
// thrown by a tracker reach the caller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdLocation.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield {

namespace Trackers {
constexpr int firebase = 1;  // the mobile analytics SDK wrapper
constexpr int singular = 2;  // the attribution SDK wrapper
constexpr int pellix = 4;    // the maker's analytics client
}  // namespace Trackers

class IAdTracker {
public:
    virtual ~IAdTracker() = default;
    // The tracker's flags (Trackers).
    virtual int GetTracker() = 0;
};

class IOnTrackAdImpressionEvent : public virtual IAdTracker {
public:
    virtual void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                        const std::string& impressionCount, const std::string& location,
                                        const std::optional<ImpressionData>& data) = 0;
};

class IOnTrackAdRevenueEvent : public virtual IAdTracker {
public:
    virtual void TrackAdRevenueEvent(const std::string& adNetwork, const std::string& adType,
                                     const std::optional<std::string>& impressionCount, const std::string& location,
                                     const std::optional<ImpressionData>& data) = 0;
};

class IOnTrackAdDayImpressionEvents : public virtual IAdTracker {
public:
    virtual void TrackAdDayImpressionEvents(int daysSinceInstall, const std::string& adNetwork,
                                            const std::string& adType, const std::string& impressionCount) = 0;
};

class AnalyticsHelper {
public:
    static constexpr const char* TOTAL_ADS_SHOWED_SAVE_KEY = "total_ads_finished";
    static constexpr int ALL_TRACKERS = 7;

    static inline std::vector<std::shared_ptr<IOnTrackAdImpressionEvent>> onTrackAdImpressionEvents;
    static inline std::vector<std::shared_ptr<IOnTrackAdRevenueEvent>> onTrackAdRevenueEvents;
    static inline std::vector<std::shared_ptr<IOnTrackAdDayImpressionEvents>> onTrackAdDayImpressionEvents;

    // "show" events of every ad type but "panel": the impression and the day reports.
    static void TrackAdImpressions(const std::string& adNetwork, const std::string& eventType,
                                   const std::shared_ptr<AdLocation>& location, const std::string& adType,
                                   const std::optional<ImpressionData>& data, int trackers);
    static void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                       const std::string& impressionCount, const std::string& location,
                                       int trackers, const std::optional<ImpressionData>& data);
    static void TrackAdDayImpressionEvents(const std::string& adNetwork, const std::string& adType,
                                           const std::string& impressionCount, int trackers);
    // "revenue" events with impression data.
    static void TrackAdRevenueEvents(const std::string& adNetwork, const std::string& eventType,
                                     const std::shared_ptr<AdLocation>& location, const std::string& adType,
                                     const std::optional<ImpressionData>& data, int trackers);
    static void IncreaseAdImpressionCounter();
    // True for "interstitial", "interstitial_video", "video" and "playable".
    static bool CheckAdType(const std::string& adType);

    // Whether a tracker with these flags takes a report with this mask.
    static bool IsSelected(int trackerFlags, int mask) { return (trackerFlags & ~mask) == 0; }

    static void ResetForTests();
};

}  // namespace Wrenfield
