// FirebaseWrapper: drives the mobile analytics SDK. Once the SDK's dependencies are
// available and the app configuration has loaded, it switches collection on or off
// (GoogleAnalytics::CanSendEvent) and sends what was asked before and after.
//
//   FirebaseWrapper::TrackEvent("shop", "buy", "hat", 1.0);     // "custom_event"
//   FirebaseWrapper::TrackAdImpressionEvent("test", "video", "10", impression);
//
// A component placed in the intro scene that survives scene changes. Events asked for
// before the wrapper is set up wait for it; while collection is off they are dropped.
// FirebaseAdTrackingListener turns ad impressions into its events.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/analytics/MobileAnalyticsSdk.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield {

class FirebaseWrapper : public engine::Behaviour {
public:
    static constexpr const char* CUSTOM_EVENT_NAME = "custom_event";
    static constexpr int TASK_DELAY_TIME = 1000;  // milliseconds between checks while waiting

    static inline bool analytics_enabled = false;
    static inline bool firebase_initialized = false;
    static bool is_initialized() { return firebase_initialized; }
    static FirebaseWrapper* instance();

    void Start() override;
    void OnDestroy() override;

    static void TrackEvent(const std::string& category, const std::string& action, const std::string& label,
                           double value);
    static void TrackGenericEvent(const std::string& name);
    static void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                       const std::string& count, const std::optional<ImpressionData>& data);
    static void TrackAdImpressionMilestoneEvents(const std::string& count);
    static void TrackAdImpressionDay(const std::string& day);
    static void TrackAdFirst24hImpressions(int daysSinceInstall, const std::string& count);
    static void LogEvent(const std::string& name, std::vector<platform::analytics::AnalyticsParameter> parameters = {});

    // Makes the SDK's direct events (for instance "saved_data_recovered") go to the SDK.
    static void ConnectMobileAnalyticsSink();
    static void ResetForTests();

private:
    engine::Routine SetUp();
    static engine::Routine Send(std::string name, std::vector<platform::analytics::AnalyticsParameter> parameters);
    void OnDependencies(platform::analytics::DependencyStatus status);

    platform::analytics::DependencyStatus dependency_status = platform::analytics::DependencyStatus::UnavailableOther;
    const platform::analytics::FirebaseApp* app = nullptr;
};

class FirebaseAdTrackingListener : public IOnTrackAdImpressionEvent, public IOnTrackAdDayImpressionEvents {
public:
    static constexpr const char* DEFAULT_CURRENCY = "USD";

    // Load time: one listener for impressions and days since install.
    static void Init();
    static std::string GetFirebaseCurrency(const std::string& currency);

    int GetTracker() override { return Trackers::firebase; }
    void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                const std::string& impressionCount, const std::string& location,
                                const std::optional<ImpressionData>& data) override;
    void TrackAdDayImpressionEvents(int daysSinceInstall, const std::string& adNetwork, const std::string& adType,
                                    const std::string& impressionCount) override;
};

}  // namespace Wrenfield
