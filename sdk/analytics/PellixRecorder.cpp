/*
 * Turns each analytics report into a Call made of the method's name and its arguments as text, and
 * appends it to one list. The Track methods only convert their arguments and hand them to Record,
 * the single place that adds to calls_; Calls later filters that list by name. The name strings
 * are therefore the keys that callers search by, and the position of an argument is what they
 * index.
 */
#include "sdk/analytics/PellixRecorder.h"

#include <sstream>

#include "sdk/analytics/PellixListener.h"

namespace Wrenfield {

namespace {

// An absent value becomes an empty string, so the argument keeps its place in the list. A present
// one goes through a stream with its default six significant digits: 0.5 gives "0.5", but
// 1234567.0 gives "1.23457e+06".
template <typename T>
std::string Text(const std::optional<T>& value) {
    if (!value) return {};
    std::ostringstream out;
    out << *value;
    return out.str();
}

}  // namespace

std::shared_ptr<PellixRecorder> PellixRecorder::Register() {
    auto recorder = std::make_shared<PellixRecorder>();
    PellixListener::SetListener(recorder);
    return recorder;
}

// Returns copies in the order they were recorded, so the result stays valid after Clear; a name
// that was not recorded gives an empty vector.
std::vector<PellixRecorder::Call> PellixRecorder::Calls(const std::string& operation) const {
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        if (call.operation == operation) matching.push_back(call);
    }
    return matching;
}

void PellixRecorder::Record(std::string operation, std::vector<std::string> arguments) {
    calls_.push_back(Call{std::move(operation), std::move(arguments)});
}

void PellixRecorder::TrackConfigLoaded(const std::string& source, int loadTime) {
    Record("TrackConfigLoaded", {source, std::to_string(loadTime)});
}

void PellixRecorder::TrackFPS(int seconds, int fpsTotal, int fpsLastMinute) {
    Record("TrackFPS", {std::to_string(seconds), std::to_string(fpsTotal), std::to_string(fpsLastMinute)});
}

void PellixRecorder::TrackLocationFPS(const std::string& source, int fps) {
    Record("TrackLocationFPS", {source, std::to_string(fps)});
}

void PellixRecorder::TrackCustomEvent(const std::string& eventName, const std::string& category,
                                      const std::string& action, const std::string& label,
                                      std::optional<double> value, SentCallback) {
    Record("TrackCustomEvent", {eventName, category, action, label, Text(value)});
}

void PellixRecorder::TrackPageView(const std::string& label, std::optional<int> secondsSpent) {
    Record("TrackPageView", {label, Text(secondsSpent)});
}

void PellixRecorder::TrackAdLoaded(int loadTimeMs, bool success, const std::string& failReason, int loadAttempt,
                                   const std::string& adNetworkName, const std::string& adFormat) {
    Record("TrackAdLoaded", {std::to_string(loadTimeMs), success ? "true" : "false", failReason,
                             std::to_string(loadAttempt), adNetworkName, adFormat});
}

void PellixRecorder::TrackInstall(const InstallTrackerData& installData) {
    Record("TrackInstall", {installData.ToJson()});
}

void PellixRecorder::TrackAdFinished(const std::string& network, const std::string& source,
                                     const std::string& format, const std::string& location) {
    Record("TrackAdFinished", {network, source, format, location});
}

void PellixRecorder::TrackAdClick(const std::string& network, const std::string& source, const std::string& format,
                                  const std::string& location) {
    Record("TrackAdClick", {network, source, format, location});
}

// Keeps only how many ads there were, with absent entries counted: three entries, one of them
// empty, are recorded as "3".
void PellixRecorder::TrackAdMisconfiguration(const std::string& location, const std::vector<std::optional<AppConfigAd>>& ads) {
    Record("TrackAdMisconfiguration", {location, std::to_string(ads.size())});
}

}  // namespace Wrenfield
