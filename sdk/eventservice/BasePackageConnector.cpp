/*
 * Forwards the analytics front end's reports to DefaultEvents, which builds and sends the events.
 * Init registers the two listeners; after that each report arrives through the overridden methods
 * and goes straight on. The connector has no fields of its own, so what lasts between reports,
 * such as the time of the last page view, is kept in DefaultEvents.
 */
#include "sdk/eventservice/BasePackageConnector.h"

#include <memory>

#include "sdk/analytics/PellixListener.h"
#include "sdk/eventservice/DefaultEvents.h"
#include "sdk/eventservice/FPSTrackerListener.h"
#include "sdk/core/FPSTrackerController.h"

namespace Wrenfield::EventService {

// The connector and the frame-rate listener are separate objects, each handed over as a shared
// pointer.
void BasePackageConnector::Init() {
    PellixListener::SetListener(std::make_shared<BasePackageConnector>());
    FPSTrackerController::SetFpsTracker(std::make_shared<FPSTrackerListener>());
}

void BasePackageConnector::TrackConfigLoaded(const std::string& source, int loadTime) {
    DefaultEvents::TrackConfigLoaded(source, loadTime);
}

void BasePackageConnector::TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) {
    DefaultEvents::TrackFPS(seconds, fpsTotal, fpsLastMinute);
}

void BasePackageConnector::TrackLocationFPS(const std::string& source, int fps) {
    DefaultEvents::TrackLocationFPS(source, fps);
}

void BasePackageConnector::TrackCustomEvent(const std::string& eventName, const std::string& category,
                                            const std::string& action, const std::string& label,
                                            std::optional<double> value, SentCallback sentCallback) {
    DefaultEvents::ResultCallback callback;
    // The front end's callback takes an int, so the result is cast on its way back. With no
    // callback given, `callback` stays empty: a wrapper around an empty function would look
    // callable and throw bad_function_call when run.
    if (sentCallback) {
        callback = [sentCallback](SendResult result) { sentCallback(static_cast<int>(result)); };
    }
    DefaultEvents::TrackCustomEvent(eventName, category, action, label, value, std::move(callback));
}

// An absent `secondsSpent` is passed on as absent, which makes DefaultEvents measure the time
// since its last measured page view.
void BasePackageConnector::TrackPageView(const std::string& label, std::optional<int> secondsSpent) {
    DefaultEvents::TrackPageView(label, secondsSpent);
}

void BasePackageConnector::TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason,
                                         int loadAttempt, const std::string& adNetworkName,
                                         const std::string& adFormat) {
    DefaultEvents::TrackAdLoaded(loadTimeMs, success, failReason, loadAttempt, adNetworkName, adFormat);
}

void BasePackageConnector::TrackInstall(const InstallTrackerData& installData) {
    DefaultEvents::TrackInstall(installData);
}

void BasePackageConnector::TrackAdFinished(const std::string& network, const std::string& source,
                                           const std::string& format, const std::string& location) {
    DefaultEvents::TrackAdFinished(network, source, format, location);
}

void BasePackageConnector::TrackAdClick(const std::string& network, const std::string& source,
                                        const std::string& format, const std::string& location) {
    DefaultEvents::TrackAdClick(network, source, format, location);
}

// Empty entries in `ads` are kept, because DefaultEvents counts and marks them.
void BasePackageConnector::TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads) {
    DefaultEvents::TrackAdMisconfigurationEvent(location, ads);
}

}  // namespace Wrenfield::EventService
