// BasePackageConnector: plugs the analytics client into the SDK's analytics front end.
// Every report of the front end (PellixListener) becomes the matching built-in event,
// and the game's custom events become custom events of the service.
//
//   BasePackageConnector::Init();    // at load time, before the first scene
#pragma once

#include "sdk/analytics/IPellixBaseListener.h"

namespace Wrenfield::EventService {

class BasePackageConnector : public IPellixBaseListener {
public:
    // Sets a connector as the front end's receiver and offers a frame-rate listener to
    // the SDK's frame-rate tracker.
    static void Init();

    void TrackConfigLoaded(const std::string& source, int loadTime) override;
    void TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) override;
    void TrackLocationFPS(const std::string& source, int fps) override;
    void TrackCustomEvent(const std::string& eventName, const std::string& category, const std::string& action,
                          const std::string& label, std::optional<double> value, SentCallback sentCallback) override;
    void TrackPageView(const std::string& label, std::optional<int> secondsSpent) override;
    void TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int loadAttempt,
                       const std::string& adNetworkName, const std::string& adFormat) override;
    void TrackInstall(const InstallTrackerData& installData) override;
    void TrackAdFinished(const std::string& network, const std::string& source, const std::string& format,
                         const std::string& location) override;
    void TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                      const std::string& location) override;
    void TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads) override;
};

}  // namespace Wrenfield::EventService
