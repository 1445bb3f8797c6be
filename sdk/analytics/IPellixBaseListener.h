// IPellixBaseListener: what the maker's analytics client receives from the SDK and
// the game. The client implements it and registers one instance with
// PellixListener::SetListener at load time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/AppConfigAd.h"
#include "sdk/core/InstallTrackerData.h"

namespace Wrenfield {

// Sets out the reports a receiver must handle. PellixListener calls these methods directly, so
// each one runs inside the reporting caller and a slow one holds that caller up. Apart from the
// destructor they are all pure virtual: adding one means changing every implementation.
class IPellixBaseListener {
public:
    using SentCallback = std::function<void(int result)>;

    // Allows an implementation to be deleted through a pointer to this interface.
    virtual ~IPellixBaseListener() = default;

    virtual void TrackConfigLoaded(const std::string& source, int loadTime) = 0;
    virtual void TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) = 0;
    virtual void TrackLocationFPS(const std::string& source, int fps) = 0;
    // An empty value means no number was given, which is not the same as 0. sentCallback can be
    // empty too, so test it before calling.
    virtual void TrackCustomEvent(const std::string& eventName, const std::string& category,
                                  const std::string& action, const std::string& label,
                                  std::optional<double> value, SentCallback sentCallback) = 0;
    virtual void TrackPageView(const std::string& label, std::optional<int> secondsSpent) = 0;
    virtual void TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int loadAttempt,
                               const std::string& adNetworkName, const std::string& adFormat) = 0;
    virtual void TrackInstall(const InstallTrackerData& installData) = 0;
    virtual void TrackAdFinished(const std::string& network, const std::string& source,
                                 const std::string& format, const std::string& location) = 0;
    virtual void TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                              const std::string& location) = 0;
    // Entries of ads may be empty optionals; check each before reading it.
    virtual void TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads) = 0;
};

}  // namespace Wrenfield
