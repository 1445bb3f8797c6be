// PellixRecorder: a stand-in for the maker's analytics client. It receives the front
// end's reports like the client will and keeps them in order, so that tests and
// headless runs can see what the SDK reported. It never sends anything and never
// calls a sent callback (the real client calls it once the event was sent).
//
//   auto recorder = PellixRecorder::Register();    // becomes PellixListener's receiver
//   ... recorder->Calls("TrackConfigLoaded")[0].arguments == {"cached", "420"}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/IPellixBaseListener.h"

namespace Wrenfield {

class PellixRecorder : public IPellixBaseListener {
public:
    struct Call {
        std::string operation;               // "TrackConfigLoaded", ...
        std::vector<std::string> arguments;  // each argument as text; an absent optional is ""
    };

    // Makes a recorder and sets it as PellixListener's receiver.
    static std::shared_ptr<PellixRecorder> Register();

    const std::vector<Call>& AllCalls() const { return calls_; }
    std::vector<Call> Calls(const std::string& operation) const;
    void Clear() { calls_.clear(); }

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

private:
    void Record(std::string operation, std::vector<std::string> arguments);

    std::vector<Call> calls_;
};

}  // namespace Wrenfield
