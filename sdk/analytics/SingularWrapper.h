// SingularWrapper: drives the attribution SDK. It sets the SDK up once the app
// configuration has been applied (with the settings' API key and secret), sends
// "app_open", and "first_open" about five seconds later on a first run.
// SingularAdTracking turns ad impressions into its events and revenue records.
//
// A component placed in the intro scene. Without a key or secret tracking stays stopped
// and every event of the wrapper is skipped.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield {

class SingularWrapper : public engine::Behaviour {
public:
    static constexpr int SESSION_TIMEOUT = 43200;  // seconds

    static inline bool initialized = false;
    static inline bool first_open_tracked = false;
    static bool is_initialized() { return initialized; }

    // Load time: set up when the app configuration has been applied.
    static void AddInitEvent();
    static void Init(const std::string& apiKey, const std::string& apiSecret);

    static void AppOpenEvent();
    static void FirstAppOpenEvent();
    static void TrackEvent(const std::string& name);
    static void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                       const std::string& count);
    static void TrackAdImpressionMilestoneEvents(const std::string& count);
    static void TrackAdFirst24hImpressions(int daysSinceInstall, const std::string& count);
    // The attribution SDK's conversion-value callback.
    static void OnConversionValueUpdated(int value);

    void Update() override;

    static void ResetForTests();

private:
    double first_open_timeout = 5.0;
    static inline engine::SubscriptionId initSubscription = 0;
};

class SingularAdTracking : public IOnTrackAdImpressionEvent, public IOnTrackAdDayImpressionEvents {
public:
    static void Init();

    int GetTracker() override { return Trackers::singular; }
    void TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                const std::string& impressionCount, const std::string& location,
                                const std::optional<ImpressionData>& data) override;
    void TrackAdDayImpressionEvents(int daysSinceInstall, const std::string& adNetwork, const std::string& adType,
                                    const std::string& impressionCount) override;
};

// Registers the two wrappers' trackers and the attribution set-up hook as start-up work,
// before the first scene loads.
void RegisterAnalyticsWrapperInitializers();

}  // namespace Wrenfield
