/*
 * Holds back analytics events until the SDK is ready, then sends or drops them. LogEvent starts a
 * Send coroutine on the live wrapper or, with none running, puts the event in Held(), which Start
 * empties. Each Send waits for firebase_initialized, which SetUp raises once the dependency check
 * has passed and the configuration is loaded, and then looks at analytics_enabled. Those flags and
 * the queue are static, so they outlive any one wrapper. The listener at the end feeds ad
 * impressions into this path and also logs one event directly to the SDK.
 */
#include "sdk/analytics/FirebaseWrapper.h"

#include <algorithm>
#include <array>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Invariant.h"
#include "sdk/analytics/AdImpressionMilestones.h"
#include "sdk/analytics/GoogleAnalytics.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

using platform::analytics::AnalyticsParameter;
using platform::analytics::DependencyStatus;
using platform::analytics::MobileAnalyticsSdk;
using Logging::WrenLogger;

// 1000 ms / 1000.0 = 1.0 second, the unit the waits take. The floating divisor matters: with an
// integer one, a delay of 500 would become 0.
constexpr double CHECK_SECONDS = FirebaseWrapper::TASK_DELAY_TIME / 1000.0;

// Does not own the wrapper: Start sets it and OnDestroy clears it. Null sends new events to the
// held queue.
FirebaseWrapper* liveWrapper = nullptr;

// Sends asked for while no wrapper runs; the wrapper takes them when it starts.
struct HeldEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};
std::deque<HeldEvent>& Held() {
    static std::deque<HeldEvent> held;
    return held;
}

// Goes through FirebaseWrapper::LogEvent rather than calling the SDK, so these events also wait
// for set-up and obey the collection switch.
class SdkSink : public IMobileAnalyticsSink {
public:
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        std::vector<AnalyticsParameter> converted;
        for (const auto& [key, value] : parameters) converted.push_back({key, value});
        FirebaseWrapper::LogEvent(name, std::move(converted));
    }
};

// Entries must be upper case, because GetFirebaseCurrency raises its input to upper case before
// the search. Keep the size in step with the list: too many entries do not compile, and too few
// leave empty ones at the end.
constexpr std::array<std::string_view, 98> SUPPORTED_CURRENCIES = {
    "IDR", "BOB", "MXN", "DKK", "MMK", "MYR", "XAF", "ILS", "SAR", "SRD", "DOP", "ZAR", "MVR", "JOD",
    "HUF", "MDL", "QAR", "TTD", "MAD", "CAD", "CHF", "TND", "COP", "SLL", "TWD", "SEK", "SCR", "CLP",
    "NIO", "MKD", "NPR", "MUR", "JMD", "JPY", "DZD", "XOF", "NZD", "SGD", "MRO", "RON", "HKD", "AUD",
    "CNY", "UGX", "RSD", "CZK", "UYU", "HNL", "ANG", "HRK", "UZS", "LBP", "NGN", "YER", "BBD", "AZN",
    "USD", "BAM", "PHP", "RUB", "AED", "NAD", "BDT", "ARS", "BWP", "NOK", "PKR", "PGK", "VEF", "EGP",
    "KRW", "UAH", "KES", "BND", "LTL", "LKR", "EUR", "PYG", "GTQ", "GHS", "KWD", "GBP", "INR", "ZMW",
    "BGN", "KZT", "KYD", "ISK", "TRY", "VND", "FJD", "PEN", "TZS", "THB", "PLN", "BHD", "OMR", "BRL"};

}  // namespace

FirebaseWrapper* FirebaseWrapper::instance() { return liveWrapper; }

// Clears the static state that would otherwise carry over between tests. The sink set by
// ConnectMobileAnalyticsSink stays in place.
void FirebaseWrapper::ResetForTests() {
    analytics_enabled = false;
    firebase_initialized = false;
    liveWrapper = nullptr;
    Held().clear();
}

void FirebaseWrapper::ConnectMobileAnalyticsSink() { MobileAnalyticsSink::Set(std::make_shared<SdkSink>()); }

void FirebaseWrapper::Start() {
    // Set before the queue is emptied, so an event logged from here on gets its own coroutine
    // instead of joining the queue.
    liveWrapper = this;
    GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    WrenLogger::Log("Initializing Firebase Analytics");
    // The answer may come after this object is destroyed, so the callback holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<FirebaseWrapper> self(this);
    MobileAnalyticsSdk::CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (auto* wrapper = self.Get()) wrapper->OnDependencies(status);
    });
    while (!Held().empty()) {
        // The strings and parameters are moved into Send's own arguments before pop_front destroys
        // the entry. Held events are started in the order they were asked for.
        StartCoroutine(Send(std::move(Held().front().name), std::move(Held().front().parameters)));
        Held().pop_front();
    }
}

void FirebaseWrapper::OnDestroy() {
    // If another wrapper has started since, it has taken over the pointer and must stay
    // registered.
    if (liveWrapper == this) liveWrapper = nullptr;
}

void FirebaseWrapper::OnDependencies(DependencyStatus status) {
    dependency_status = status;
    // SetUp is not started on failure, so unless an earlier wrapper completed it, waiting events
    // stay unsent.
    if (status != DependencyStatus::Available) {
        WrenLogger::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                             platform::analytics::ToString(status));
        return;
    }
    app = &MobileAnalyticsSdk::DefaultInstance();
    StartCoroutine(SetUp());
}

engine::Routine FirebaseWrapper::SetUp() {
    // The flag is static: a later wrapper finds set-up done and keeps the collection choice
    // already made.
    if (firebase_initialized) co_return;
    while (AppConfig::state() != AppConfig::STATE_LOADED) co_await engine::WaitForSecondsRealtime(CHECK_SECONDS);
    // The choice is stored and given to the SDK before firebase_initialized is raised, because
    // that flag releases the waiting Sends, which read analytics_enabled at once.
    analytics_enabled = GoogleAnalytics::CanSendEvent();
    MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(analytics_enabled);
    WrenLogger::Log("Firebase Analytics initialized");
    firebase_initialized = true;
}

// Takes its arguments by value because the coroutine outlives the call that started it; references
// could dangle during the wait. The collection switch is read after the wait, not when the event
// was asked for.
engine::Routine FirebaseWrapper::Send(std::string name, std::vector<AnalyticsParameter> parameters) {
    while (!firebase_initialized) co_await engine::WaitForSecondsRealtime(CHECK_SECONDS);
    if (analytics_enabled) MobileAnalyticsSdk::LogEvent(name, std::move(parameters));
}

void FirebaseWrapper::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (liveWrapper) {
        liveWrapper->StartCoroutine(Send(name, std::move(parameters)));
    } else {
        Held().push_back({name, std::move(parameters)});
    }
}

void FirebaseWrapper::TrackEvent(const std::string& category, const std::string& action, const std::string& label,
                                 double value) {
    LogEvent(CUSTOM_EVENT_NAME, {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

void FirebaseWrapper::TrackGenericEvent(const std::string& name) {
    // Unlike the other Track calls, this one drops the event before set-up instead of letting it
    // wait.
    if (firebase_initialized) LogEvent(name);
}

void FirebaseWrapper::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                             const std::string& count, const std::optional<ImpressionData>& data) {
    std::vector<AnalyticsParameter> parameters{{"ad_network", adNetwork}, {"ad_type", adType}, {"finished_count", count}};
    // Without impression data the event carries only the network, type and count.
    if (data) {
        parameters.push_back({"ad_platform", data->ad_platform});
        parameters.push_back({"ad_source", data->ad_source});
        parameters.push_back({"ad_unit_name", data->ad_unit_name});
        parameters.push_back({"ad_format", data->ad_format});
        parameters.push_back({"currency", std::string("USD")});
        parameters.push_back({"revenue", data->value});
    }
    LogEvent("ad_finished", std::move(parameters));
    TrackAdImpressionMilestoneEvents(count);
}

void FirebaseWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
    // The count must match exactly: "10" sends "ad_finished_10", while "11" or text that is not a
    // whole number sends nothing.
    if (AdImpressionMilestones::IsTotalMilestone(count)) LogEvent("ad_finished_" + count);
}

void FirebaseWrapper::TrackAdImpressionDay(const std::string& day) { LogEvent("ad_impression_day", {{"day", day}}); }

void FirebaseWrapper::TrackAdFirst24hImpressions(int daysSinceInstall, const std::string& count) {
    // Only day 0 goes on. There a count of "4" sends "ad_finished_24h_4" and "5" sends nothing;
    // from day 1 on, nothing is sent.
    if (daysSinceInstall > 0) return;
    if (AdImpressionMilestones::IsFirstDayMilestone(count)) LogEvent("ad_finished_24h_" + count);
}

void FirebaseAdTrackingListener::Init() {
    // Both lists share one listener. Call this once: a second call registers another listener, and
    // events would be sent twice.
    auto listener = std::make_shared<FirebaseAdTrackingListener>();
    AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(listener);
    AnalyticsHelper::onTrackAdImpressionEvents.push_back(listener);
}

// Ignores letter case: "eur" gives "EUR", and a code not in the list, such as "xyz", gives "USD".
std::string FirebaseAdTrackingListener::GetFirebaseCurrency(const std::string& currency) {
    const std::string code = engine::text::ToUpperInvariant(currency);
    const bool supported = std::find(SUPPORTED_CURRENCIES.begin(), SUPPORTED_CURRENCIES.end(), code) !=
                           SUPPORTED_CURRENCIES.end();
    return supported ? code : DEFAULT_CURRENCY;
}

void FirebaseAdTrackingListener::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                                        const std::string& impressionCount, const std::string&,
                                                        const std::optional<ImpressionData>& data) {
    FirebaseWrapper::TrackAdImpressionEvent(adNetwork, adType, impressionCount, data);
    if (!data) return;
    // Straight to the SDK: neither held for set-up nor subject to the collection switch here.
    MobileAnalyticsSdk::LogEvent("ad_impression", {{"ad_platform", data->ad_platform},
                                                   {"ad_source", data->ad_source},
                                                   {"ad_unit_name", data->ad_unit_name},
                                                   {"ad_format", data->ad_format},
                                                   {"currency", GetFirebaseCurrency(data->currency)},
                                                   {"value", data->value}});
}

void FirebaseAdTrackingListener::TrackAdDayImpressionEvents(int daysSinceInstall, const std::string&,
                                                            const std::string&, const std::string& impressionCount) {
    FirebaseWrapper::TrackAdImpressionDay(std::to_string(daysSinceInstall));
    FirebaseWrapper::TrackAdFirst24hImpressions(daysSinceInstall, impressionCount);
}

}  // namespace Wrenfield
