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

#include "sdk/eventservice/DefaultEvents.h"

namespace Wrenfield::EventService {

class PellixAdTracker {
public:
    static constexpr int TRACKER = 4;

    // Creates the one tracker and hands it to the SDK's ad-impression and ad-revenue lists.
    static void Init();
    static std::shared_ptr<PellixAdTracker> Instance();

    int GetTracker() const { return TRACKER; }
    void TrackAdImpressionEvent(const std::string& network, const std::string& adType, const std::string& finishedAds,
                                const std::string& location, const std::optional<AdImpressionDetails>& impression);
    // Nothing without impression data.
    void TrackAdRevenueEvent(const std::string& network, const std::string& adType, const std::string& finishedAds,
                             const std::string& location, const std::optional<AdImpressionDetails>& impression);
};

}  // namespace Wrenfield::EventService
