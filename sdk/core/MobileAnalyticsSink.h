// MobileAnalyticsSink: where the SDK core hands events meant for the mobile analytics
// SDK (for instance "saved_data_recovered" when the saved data had to come back from
// the preferences). Until the SDK wrapper plugs itself in with Set, a recording stand-in
// keeps every event, which tests read back.
//
//   MobileAnalyticsSink::LogEvent("saved_data_recovered", {{"error_cause", "file_does_not_exist"}});
//   MobileAnalyticsSink::Set(std::make_shared<MyWrapperSink>());      // the real SDK
//   auto events = MobileAnalyticsSink::StandIn().Events();             // tests
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Wrenfield {

using AnalyticsParameters = std::map<std::string, std::string, std::less<>>;

class IMobileAnalyticsSink {
public:
    virtual ~IMobileAnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

struct RecordedAnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
};

class RecordingMobileAnalyticsSink final : public IMobileAnalyticsSink {
public:
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    const std::vector<RecordedAnalyticsEvent>& Events() const { return events_; }
    // Events of that name, in the order they came.
    std::vector<RecordedAnalyticsEvent> EventsNamed(std::string_view name) const;
    void Clear() { events_.clear(); }

private:
    std::vector<RecordedAnalyticsEvent> events_;
};

class MobileAnalyticsSink {
public:
    static void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {});
    // nullptr: back to the stand-in.
    static void Set(std::shared_ptr<IMobileAnalyticsSink> sink);
    static RecordingMobileAnalyticsSink& StandIn();
};

}  // namespace Wrenfield
