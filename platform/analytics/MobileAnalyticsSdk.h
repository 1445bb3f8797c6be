// MobileAnalyticsSdk: a recording stand-in for the mobile analytics SDK of the phone
// build. It offers the few calls the SDK's wrapper makes (dependency check, default app,
// collection switch, events with text or number parameters) and keeps every event it
// was handed, which tests and the developer read back.
//
//   MobileAnalyticsSdk::CheckAndFixDependenciesAsync([](DependencyStatus s) { ... });  // answer next frame
//   MobileAnalyticsSdk::LogEvent("ad_finished", {{"ad_network", "test"}, {"revenue", 0.01}});
//   MobileAnalyticsSdk::Events();
//
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::analytics {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool collectionEnabled = false;  // the switch at the moment the event came

    // The parameter's text or number; "" / 0 when absent.
    std::string Text(std::string_view parameter) const;
    double Number(std::string_view parameter) const;
    bool Has(std::string_view parameter) const;
};

struct FirebaseApp {
    std::string name = "[DEFAULT]";
};

class MobileAnalyticsSdk {
public:
    // The answer comes on the main thread in a later frame.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer);
    static const FirebaseApp& DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

    static const std::vector<LoggedEvent>& Events();
    static std::vector<LoggedEvent> EventsNamed(std::string_view name);
    // Tests: what the next dependency check answers, and a clean slate.
    static void SetDependencyStatus(DependencyStatus status);
    static void Reset();
};

}  // namespace platform::analytics
