// PellixAdTracker: the analytics service's receiver of the SDK's ad impressions and ad
// revenue. It turns each report into an "ad_impression" or "ad_revenue" event.
//
//   PellixAdTracker::Init();     // at load time: one tracker joins the SDK's ad listeners
//
// Its tracker bit in the SDK's analytics tracker flags is 4.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AnalyticsHelper.h"

namespace Wrenfield::EventService {

class PellixAdTracker : public IOnTrackAdImpressionEvent, public IOnTrackAdRevenueEvent {
public:
    // Creates the one tracker and adds it to the SDK's impression and revenue listeners.
    static void Init();
    static std::shared_ptr<PellixAdTracker> Instance();

    int GetTracker() override { return Trackers::pellix; }
    void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                const std::string& impressionCount, const std::string& location,
                                const std::optional<ImpressionData>& data) override;
    // Nothing without impression data.
    void TrackAdRevenueEvent(const std::string& adNetwork, const std::string& adType,
                             const std::optional<std::string>& impressionCount, const std::string& location,
                             const std::optional<ImpressionData>& data) override;

    static void ResetForTests();
};

}  // namespace Wrenfield::EventService
