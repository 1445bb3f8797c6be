#include "sdk/eventservice/PellixAdTracker.h"

#include "sdk/eventservice/PellixHooks.h"

namespace Wrenfield::EventService {

namespace {

std::shared_ptr<PellixAdTracker>& Slot() {
    static std::shared_ptr<PellixAdTracker> tracker;
    return tracker;
}

}  // namespace

void PellixAdTracker::Init() {
    if (Slot()) return;
    Slot() = std::make_shared<PellixAdTracker>();
    if (const auto& add = PellixHooks::AddAdTracker()) add(Slot());
}

std::shared_ptr<PellixAdTracker> PellixAdTracker::Instance() { return Slot(); }

void PellixAdTracker::TrackAdImpressionEvent(const std::string& network, const std::string& adType,
                                             const std::string& finishedAds, const std::string& location,
                                             const std::optional<AdImpressionDetails>& impression) {
    DefaultEvents::TrackAdImpression(network, adType, finishedAds, location, impression);
}

void PellixAdTracker::TrackAdRevenueEvent(const std::string& network, const std::string& adType,
                                          const std::string& finishedAds, const std::string& location,
                                          const std::optional<AdImpressionDetails>& impression) {
    if (impression) DefaultEvents::TrackAdRevenue(network, adType, finishedAds, location, *impression);
}

}  // namespace Wrenfield::EventService
