/*
 * Connects the app's configuration and its ad impressions to the attribution SDK. At start-up the
 * initializer hooks the wrapper to the configuration event, whose handler passes the keys to Init;
 * only a complete Init sets the static initialized flag. Named events leave through Send, which
 * drops them until that flag is set. SingularAdTracking gets its calls through the lists of
 * AnalyticsHelper and adds revenue records, while Update counts down to the first-open event frame
 * by frame.
 */
#include "sdk/analytics/SingularWrapper.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Initializers.h"
#include "engine/core/Time.h"
#include "platform/analytics/AttributionSdk.h"
#include "sdk/analytics/AdImpressionMilestones.h"
#include "sdk/analytics/FirebaseWrapper.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

using platform::analytics::AttributionSdk;
using Logging::WrenLogger;

// Device memory in whole gigabytes, halves to the even number, at least 1.
std::string RamProperty() {
    // 1536 MB is 1.5 and gives 2, 2560 MB is 2.5 and also gives 2, and 400 MB would round to 0,
    // which the lower bound turns into 1.
    const double gigabytes = engine::Application::DeviceMemoryMB() / 1024.0;
    const int rounded = static_cast<int>(std::nearbyint(gigabytes));  // default rounding: to nearest even
    return std::to_string(std::max(1, rounded));
}

void Send(const std::string& name, std::map<std::string, std::string> attributes = {}) {
    if (!SingularWrapper::initialized) return;
    if (auto* sdk = AttributionSdk::Instance()) sdk->Event(name, std::move(attributes));
}

}  // namespace

void SingularWrapper::AddInitEvent() {
    initSubscription = AppConfig::OnConfigInitialized.Subscribe([] {
        // Unsubscribes before Init, so a configuration applied again later does not start a second
        // set-up.
        AppConfig::OnConfigInitialized.Unsubscribe(initSubscription);
        Init(AppConfig::settings.singular_api_key, AppConfig::settings.singular_api_secret);
    });
}

void SingularWrapper::Init(const std::string& apiKey, const std::string& apiSecret) {
    if (initialized) return;
    AttributionSdk* sdk = AttributionSdk::Instance();
    if (sdk == nullptr) {
        WrenLogger::LogError("SingularWrapper:Init: Singular SDK instance is null");
        return;
    }
    // Returns with initialized still false, so a later call that has both keys can finish the
    // set-up.
    if (apiKey.empty() || apiSecret.empty()) {
        sdk->StopAllTracking();
        return;
    }
    sdk->SetSessionTimeout(SESSION_TIMEOUT);
    // Undoes the stop that a call without keys makes above.
    if (sdk->IsAllTrackingStopped()) sdk->ResumeAllTracking();
    sdk->SetApiKey(apiKey);
    sdk->SetApiSecret(apiSecret);
    sdk->SetGlobalProperty("ram", RamProperty(), true);
    sdk->LimitDataSharing(true);
    sdk->TrackingUnder13();
    sdk->Initialize();
    // Has to be set before AppOpenEvent, since Send would drop the event otherwise.
    initialized = true;
    WrenLogger::Log("Singular initialized");
    AppOpenEvent();
}

void SingularWrapper::AppOpenEvent() { Send("app_open"); }
void SingularWrapper::FirstAppOpenEvent() { Send("first_open"); }
void SingularWrapper::TrackEvent(const std::string& name) { Send(name); }

void SingularWrapper::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                             const std::string& count) {
    if (!initialized) return;
    Send("ad_finished", {{"ad_network", adNetwork}, {"ad_type", adType}, {"finished_count", count}});
    TrackAdImpressionMilestoneEvents(count);
}

// The count is compared and appended as text, so if "10" is a milestone the event is
// "ad_finished_10".
void SingularWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
    if (AdImpressionMilestones::IsTotalMilestone(count)) Send("ad_finished_" + count);
}

// Covers only day 0 after the install: a value of 1 or more sends nothing.
void SingularWrapper::TrackAdFirst24hImpressions(int daysSinceInstall, const std::string& count) {
    if (!initialized || daysSinceInstall >= 1) return;
    if (AdImpressionMilestones::IsFirstDayMilestone(count)) Send("ad_finished_24h_" + count);
}

void SingularWrapper::OnConversionValueUpdated(int value) {
    WrenLogger::Log("Singular updated conversion value to " + std::to_string(value));
}

void SingularWrapper::Update() {
    if (!initialized) return;
    // The timer belongs to the component and runs only once the SDK is set up, so time spent
    // waiting for the configuration does not count. The static flag keeps Update from sending the
    // event twice, even from another instance of the component.
    if (!first_open_tracked && SavedData::first_run() && first_open_timeout < 0.0) {
        FirstAppOpenEvent();
        first_open_tracked = true;
    } else {
        first_open_timeout -= engine::Time::DeltaTime();
    }
}

// Drops a subscription that has not fired yet, so that it cannot start the SDK in a later test.
void SingularWrapper::ResetForTests() {
    initialized = false;
    first_open_tracked = false;
    AppConfig::OnConfigInitialized.Unsubscribe(initSubscription);
    initSubscription = 0;
}

void SingularAdTracking::Init() {
    // One object goes into both lists and receives both kinds of impression call.
    auto listener = std::make_shared<SingularAdTracking>();
    AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(listener);
    AnalyticsHelper::onTrackAdImpressionEvents.push_back(listener);
}

void SingularAdTracking::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                                const std::string& impressionCount, const std::string&,
                                                const std::optional<ImpressionData>& data) {
    SingularWrapper::TrackAdImpressionEvent(adNetwork, adType, impressionCount);
    if (!data) return;
    AttributionSdk* sdk = AttributionSdk::Instance();
    if (sdk == nullptr) return;
    platform::analytics::AdRevenueRecord record;
    record.adPlatform = data->ad_platform;
    record.currency = data->currency;
    record.revenue = data->value;
    // Turns empty text into an absent field, so the record does not carry blank ids or names.
    const auto optional = [](const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    };
    record.adUnitId = optional(data->ad_unit_id);
    record.adUnitName = optional(data->ad_unit_name);
    record.impressionId = optional(data->impression_id);
    record.networkName = optional(data->ad_source);
    record.placementName = optional(data->ad_placement);
    record.adType = optional(data->ad_format);
    sdk->AdRevenue(record);
}

void SingularAdTracking::TrackAdDayImpressionEvents(int daysSinceInstall, const std::string&, const std::string&,
                                                    const std::string& impressionCount) {
    SingularWrapper::TrackAdFirst24hImpressions(daysSinceInstall, impressionCount);
}

void RegisterAnalyticsWrapperInitializers() {
    engine::Initializers::Add(engine::InitPhase::BeforeSceneLoad, "analytics wrappers", [] {
        FirebaseAdTrackingListener::Init();
        SingularAdTracking::Init();
        SingularWrapper::AddInitEvent();
        FirebaseWrapper::ConnectMobileAnalyticsSink();
    });
}

}  // namespace Wrenfield
