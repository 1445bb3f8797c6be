/*
 * Holds one shared tracker in a function-local static slot, puts it on the SDK's impression and
 * revenue listener lists, and passes what it hears on to DefaultEvents. The slot is empty until
 * Init has run, so Instance returns null before that.
 */
#include "sdk/eventservice/PellixAdTracker.h"

#include "sdk/eventservice/DefaultEvents.h"

namespace Wrenfield::EventService {

namespace {

std::shared_ptr<PellixAdTracker>& Slot() {
    static std::shared_ptr<PellixAdTracker> tracker;
    return tracker;
}

}  // namespace

void PellixAdTracker::Init() {
    // A filled slot means the tracker has already joined both lists; joining again would make each
    // ad report produce its event twice.
    if (Slot()) return;
    Slot() = std::make_shared<PellixAdTracker>();
    AnalyticsHelper::onTrackAdImpressionEvents.push_back(Slot());
    AnalyticsHelper::onTrackAdRevenueEvents.push_back(Slot());
}

std::shared_ptr<PellixAdTracker> PellixAdTracker::Instance() { return Slot(); }

void PellixAdTracker::ResetForTests() { Slot().reset(); }

void PellixAdTracker::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                             const std::string& impressionCount, const std::string& location,
                                             const std::optional<ImpressionData>& data) {
    DefaultEvents::TrackAdImpression(adNetwork, adType, impressionCount, location, data);
}

void PellixAdTracker::TrackAdRevenueEvent(const std::string& adNetwork, const std::string& adType,
                                          const std::optional<std::string>& impressionCount,
                                          const std::string& location, const std::optional<ImpressionData>& data) {
    // The check must come before *data, since reading an empty optional is undefined. A missing
    // impression count is passed on as empty text.
    if (data) DefaultEvents::TrackAdRevenue(adNetwork, adType, impressionCount.value_or(""), location, *data);
}

}  // namespace Wrenfield::EventService
