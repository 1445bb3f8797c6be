// PellixListener: forwards the SDK's analytics reports to the one registered receiver
// of the maker's analytics client. With no receiver a report is dropped; nothing is
// queued or stored. Main thread only; the receiver's exceptions reach the caller.
//
//   PellixListener::SetListener(std::make_shared<MyClient>());   // at load time
//   PellixListener::TrackConfigLoaded("cached", 420);
#pragma once

#include <memory>

#include "sdk/analytics/IPellixBaseListener.h"

namespace Wrenfield {

class PellixListener {
public:
    using SentCallback = IPellixBaseListener::SentCallback;

    // Replaces the receiver; nullptr removes it.
    static void SetListener(std::shared_ptr<IPellixBaseListener> listener);
    static IPellixBaseListener* Listener() { return listener.get(); }

    static void TrackConfigLoaded(const std::string& source, int loadTime);
    static void TrackFPS(int seconds, int fpsTotal, int fpsLastMinute);
    static void TrackLocationFPS(const std::string& source, int fps);
    static void TrackCustomEvent(const std::string& eventName, const std::string& category, const std::string& action,
                                 const std::string& label, std::optional<double> value = std::nullopt,
                                 SentCallback sentCallback = {});
    static void TrackPageView(const std::string& label, std::optional<int> secondsSpent = std::nullopt);
    static void TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int loadAttempt,
                              const std::string& adNetworkName, const std::string& adFormat);
    static void TrackInstall(const InstallTrackerData& installData);
    static void TrackAdFinished(const std::string& network, const std::string& source, const std::string& format,
                                const std::string& location);
    static void TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                             const std::string& location);
    static void TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads);

private:
    static inline std::shared_ptr<IPellixBaseListener> listener;
};

}  // namespace Wrenfield
