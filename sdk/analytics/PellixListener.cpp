/*
 * Passes each report straight to the registered receiver, within the same call and with its
 * arguments unchanged. All methods share the one static listener pointer and test it first, so
 * calls made before SetListener or after its removal do nothing. A new kind of report needs a
 * method both here and in IPellixBaseListener.
 */
#include "sdk/analytics/PellixListener.h"

#include <utility>

namespace Wrenfield {

void PellixListener::SetListener(std::shared_ptr<IPellixBaseListener> newListener) {
    // Lets go of the previous receiver, which is destroyed here if nothing else owns it. A raw
    // pointer obtained earlier from Listener() does not keep it alive.
    listener = std::move(newListener);
}

void PellixListener::TrackConfigLoaded(const std::string& source, int loadTime) {
    if (listener) listener->TrackConfigLoaded(source, loadTime);
}

void PellixListener::TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) {
    if (listener) listener->TrackFPS(seconds, fpsTotal, fpsLastMinute);
}

void PellixListener::TrackLocationFPS(const std::string& source, int fps) {
    if (listener) listener->TrackLocationFPS(source, fps);
}

void PellixListener::TrackCustomEvent(const std::string& eventName, const std::string& category,
                                      const std::string& action, const std::string& label,
                                      std::optional<double> value, SentCallback sentCallback) {
    // The callback arrives by value and is moved on, which avoids a second copy of what it
    // captured.
    if (listener) listener->TrackCustomEvent(eventName, category, action, label, value, std::move(sentCallback));
}

void PellixListener::TrackPageView(const std::string& label, std::optional<int> secondsSpent) {
    if (listener) listener->TrackPageView(label, secondsSpent);
}

void PellixListener::TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int loadAttempt,
                                   const std::string& adNetworkName, const std::string& adFormat) {
    if (listener) listener->TrackAdLoaded(loadTimeMs, success, failReason, loadAttempt, adNetworkName, adFormat);
}

void PellixListener::TrackInstall(const InstallTrackerData& installData) {
    // Passed by reference, so a receiver that needs the data after the call must copy it.
    if (listener) listener->TrackInstall(installData);
}

void PellixListener::TrackAdFinished(const std::string& network, const std::string& source,
                                     const std::string& format, const std::string& location) {
    if (listener) listener->TrackAdFinished(network, source, format, location);
}

void PellixListener::TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                                  const std::string& location) {
    if (listener) listener->TrackAdClick(network, source, format, location);
}

void PellixListener::TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads) {
    if (listener) listener->TrackAdMisconfiguration(location, ads);
}

}  // namespace Wrenfield
