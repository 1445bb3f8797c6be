/*
 * Runs the analytics client from the rule download to the posting of events. Awake starts the
 * download, and OnConfigLoaded accepts its answer, fixes the clock, user id and sampling share,
 * and starts FinishInitialisation, which sets initialized once the answers requested in Start are
 * in. Until then TryTrackEvent puts pooled records into cachedEvents; later it hands them to
 * SendEvent, which checks, fills and posts them. CheckEventResult ends a record's trip, either in
 * the pool or back in cachedEvents. Since the state is static, it outlasts the component that
 * started it.
 */
#include "sdk/console/core/DebugConsole.h"
#include "sdk/eventservice/PellixWrapper.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/net/Url.h"
#include "engine/resources/Resources.h"
#include "engine/text/Invariant.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PlatformUtils.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/eventservice/DefaultEvents.h"
#include "sdk/eventservice/DeviceInfo.h"
#include "sdk/eventservice/EventCache.h"
#include "sdk/eventservice/NumberText.h"
#include "sdk/eventservice/PellixHooks.h"
#include "sdk/eventservice/PellixLog.h"
#include "sdk/eventservice/PellixPackageVersions.h"

namespace Wrenfield::EventService {

namespace {

// Salts of the streams of their own that a seeded run repeats.
constexpr std::int64_t PSEUDO_ID_SEED_SALT = 0x9e5d01d;
constexpr std::int64_t EVENTS_PERCENTAGE_SEED_SALT = 0xe7e475;

constexpr const char* FIRST_OPEN = "first_open";

}  // namespace

// --- lifecycle -------------------------------------------------------------------------

void PellixWrapper::Awake() {
    // A second component removes itself before touching any state, so the first one stays
    // registered and keeps running the start-up coroutine.
    if (instance != nullptr && instance != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    // The client lives for the run, whatever scene holds it.
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    InitializeInstallTime();
    // configRequested outlives the component, so a client created after the first was destroyed
    // does not download again. With a wrong bundle id the flag stays false, no request goes out
    // and initialized is not set by this path.
    if (configRequested) return;
    if (SystemUtils::IsBundleIdValid()) {
        configRequested = true;
        LoadConfig(ConfigUrl());
    } else {
        PellixLog::Error(Logging::WrenLogger::Compose(
            "Bundle id is wrong\n{0}\n{1}", {SystemUtils::GetBundleID(), SystemUtils::GetBundleID(SystemUtils::BuildBundleId())}));
    }
}

void PellixWrapper::Start() {
    // A duplicate that Awake turned away must not repeat the two requests or add the console tab
    // again.
    if (instance != this) return;
    SDKDebug::InitDebugService(SDKDebug::ServiceName::Pellix);
    // An answer without a source counts as no referrer, but installSourceLoaded is set in either
    // case: FinishInitialisation waits for an answer, not for a referrer, and would poll forever
    // without the flag.
    PellixHooks::RequestInstallReferrer()([](std::optional<InstallRefererData> referrer) {
        if (referrer && referrer->source && !referrer->source->empty()) {
            installSource = std::move(referrer);
        } else {
            installSource.reset();
        }
        installSourceLoaded = true;
    });
    PellixHooks::RequestDeviceId()([](const std::string& id) {
        deviceId = id;
        deviceIdLoaded = true;
    });
    if (engine::Resources::Exists(CONSOLE_TAB_RESOURCE) && Utils::Debug::Console::DebugConsole::instance()) {
        Utils::Debug::Console::DebugConsole::AddTab(CONSOLE_TAB_NAME, CONSOLE_TAB_RESOURCE);
    }
}

// Only the registered component clears the pointer. Without the comparison, a duplicate destroyed
// by Awake would unregister the working client.
void PellixWrapper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Chooses where GetInstallTimestamp will take the install time from. The saved "1" carries a first
// run over to later runs: if the player quits before a configuration arrives, the next run is no
// longer a first run, yet it still waits for the configuration's time. GetInstallTimestamp deletes
// the mark once the time is saved, and from then on the state is Cached.
void PellixWrapper::InitializeInstallTime() {
    if (SavedData::first_run() || SavedData::GetString(KEY_INSTALL_TIMESTAMP_INIT) == "1") {
        installState = InstallTimestampState::WaitingForConfig;
        SavedData::SetString(KEY_INSTALL_TIMESTAMP_INIT, "1");
    } else {
        installState = SavedData::HasKey(KEY_INSTALL_TIMESTAMP) ? InstallTimestampState::Cached
                                                                 : InstallTimestampState::Device;
    }
}

// --- the configuration -----------------------------------------------------------------

std::string PellixWrapper::ConfigUrl() {
    using engine::Url;
    std::string host = engine::BuildSettings::Get(CONFIG_HOST_SETTING, CONFIG_HOST_DEFAULT);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Every value is percent-encoded: letters, digits, '.', '-' and '_' stay as they are.
    return host + CONFIG_PATH + "?bundle_id=" + Url::EscapeDataString(SystemUtils::GetBundleID()) +
           "&app_id=" + Url::EscapeDataString(AppConfig::app_id()) +
           "&platform=" + Url::EscapeDataString(PlatformUtils::GetCurrentPlatformName()) +
           "&cl=" + Url::EscapeDataString(SystemUtils::GetSystemLanguageBCPCode());
}

void PellixWrapper::LoadConfig(std::string url) {
    PellixLog::Info(PellixLog::Format("{0}::{1}(string) - Config Link\n{2}", "LoadConfig", url));
    PellixHooks::Get()(url, [url](bool success, const std::string& text) {
        if (!success) {
            PellixLog::Error(PellixLog::Format("{0}::{1}(string) - Could not download config\n{2}", "LoadConfig", text));
            config.reset();
            return;
        }
        // The try covers both the parsing and the start-up work, so a std::exception from either
        // ends in the log and does not escape into the download's callback.
        try {
            OnConfigLoaded(PellixConfig::FromJson(text));
            // Comes after OnConfigLoaded because that call sets realtimeOffset. A configuration
            // accepted 2.5 seconds after the engine started is reported as 2500 milliseconds.
            DefaultEvents::TrackPellixConfig(url, static_cast<int>(realtimeOffset * 1000.0));
        } catch (const std::exception& failure) {
            PellixLog::Error(PellixLog::Format("{0}::{1}(string) - {2}", "LoadConfig", failure.what()));
        }
    });
}

// Takes over a downloaded configuration, at most once while a valid one is held. All the refusals
// stand before the first assignment, so a refused record leaves the client's state as it was.
// After them the values that need no waiting are set directly, and the rest is left to the
// coroutine.
void PellixWrapper::OnConfigLoaded(std::optional<PellixConfig> record) {
    if (!record || !record->IsValid()) {
        PellixLog::Error(PellixLog::Format("{0}::{1}(PellixConfig) - Config is null", "OnConfigLoaded"));
        return;
    }
    if (config && config->IsValid()) {
        PellixLog::Error(PellixLog::Format(
            "{0}::{1}(PellixConfig) - Config is not null, package is already initialized!", "OnConfigLoaded"));
        return;
    }
    // The endpoint comes from the network: only web addresses are posted to, never
    // another of the HTTP library's schemes (file:, ftp: ...).
    const auto endpoint = engine::Url::Parse(record->trackingEndpoint);
    if (!endpoint || (endpoint->Scheme() != "https" && endpoint->Scheme() != "http")) {
        PellixLog::Error(PellixLog::Format("{0}::{1}(PellixConfig) - Tracking endpoint is not a web address\n{2}",
                                           "OnConfigLoaded", record->trackingEndpoint));
        return;
    }
    if (instance == nullptr) {
        PellixLog::Error(PellixLog::Format("{0}::{1}(PellixConfig) - No client component to finish on", "OnConfigLoaded"));
        return;
    }
    stringBuilder.clear();
    config = std::move(record);
    // The client's clock starts over here. If the engine has run for 4 seconds, the offset becomes
    // 4, so RealtimeSinceStartup reads 0 now and 1.5 when the engine reaches 5.5. CanSendEvent
    // compares the session limit with this clock.
    realtimeOffset = engine::Time::RealtimeSinceStartup();
    config->UpdateEventThrottling();
    userID = GetUserPseudoId();
    userEventsPercentage = GetUserEventsPercentage();
    endpointUri = endpoint->ToString();
    instance->StartCoroutine(FinishInitialisation());
}

engine::Routine PellixWrapper::WaitForABTesting() {
    while (ABTesting::state() == ABTesting::STATE_INITIALIZING) co_await engine::WaitForSecondsRealtime(POLL_SECONDS);
    if (ABTesting::state() == ABTesting::STATE_ENABLED && ABTesting::test_id() != 0) {
        abTestId = ABTesting::test_id();
        abTestVariantId = ABTesting::variant_id();
    } else {
        // Both ids become empty rather than 0, so a record can tell "no test" from a number.
        abTestId.reset();
        abTestVariantId.reset();
    }
}

// Collects what the records need and then opens the client for sending. It runs after
// OnConfigLoaded has stored the configuration, because GetInstallTimestamp may take its time from
// there. The two flags are polled last, since their answers can come at any moment after Start,
// even before the configuration.
engine::Routine PellixWrapper::FinishInitialisation() {
    co_await WaitForABTesting();
    majorVersion = PellixPackageVersions::GetMajorVersion();
    minorVersion = PellixPackageVersions::GetMinorVersion();
    appVersion = SystemUtils::ApplicationVersionCode();
    installTimestamp = GetInstallTimestamp();
    while (!installSourceLoaded || !deviceIdLoaded) co_await engine::WaitForSecondsRealtime(POLL_SECONDS);

    PellixLog::Info(PellixLog::Format("{0}::{1}(PellixConfig) - Package initialized", "OnConfigLoaded"));
    // Set before the listeners run, so that they already see IsInitialized as true and get a
    // record from GetEmptyEvent.
    initialized = true;
    // A listener's std::exception is only logged. If it left the coroutine, TrySendCachedEvents
    // below would not run for the waiting events.
    try {
        OnInitialized();
    } catch (const std::exception& failure) {
        PellixLog::Error(
            PellixLog::Format("{0}::{1}(PellixConfig) - OnLoad Exception\n{2}", "OnConfigLoaded", failure.what()));
    }
    TrySendCachedEvents();
}

// --- identity --------------------------------------------------------------------------

std::int64_t PellixWrapper::GetUserPseudoId() {
    std::int64_t saved = 0;
    if (SavedData::HasKey(KEY_PSEUDO_ID) && engine::text::TryParseInt64(SavedData::GetString(KEY_PSEUDO_ID), saved)) {
        return saved;
    }
    std::uint64_t value = 0;
    if (engine::Random::ChosenSeed()) {
        // A seeded run (a replay) makes the same id every time.
        engine::Rng rng = engine::Random::OwnStream(PSEUDO_ID_SEED_SALT);
        value = static_cast<std::uint64_t>(rng.NextUInt()) << 32 | rng.NextUInt();
    } else {
        std::uint8_t bytes[8] = {};
        std::string error;
        if (!engine::SecureRandom::Fill(bytes, &error)) {
            PellixLog::Error(PellixLog::Format("{0}::{1}() - {2}", "LongRandom", error));
            std::random_device device;
            for (auto& b : bytes) b = static_cast<std::uint8_t>(device());
        }
        // Byte 0 ends up lowest, whatever the machine's byte order: bytes 1, 2 and six zeros give
        // 2 * 256 + 1 = 513.
        for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    }
    // The same 64 bits are read as a signed number, so about half of the ids are negative: eight
    // bytes of 0xFF are saved as "-1".
    const auto id = static_cast<std::int64_t>(value);
    SavedData::SetString(KEY_PSEUDO_ID, std::to_string(id));
    return id;
}

// The share is drawn once and then read from the saved data, so a player stays on the same side of
// a rule's sampling limit between runs. A draw of 2147483648, for instance, gives 0.5.
double PellixWrapper::GetUserEventsPercentage() {
    if (SavedData::HasKey(KEY_PERCENTAGE)) return SavedData::GetDouble(KEY_PERCENTAGE);
    // A stream of its own, so that a seeded run (a replay) draws the same share.
    engine::Rng generator = engine::Random::OwnStream(EVENTS_PERCENTAGE_SEED_SALT);
    const double value = generator.NextUInt() / 4294967296.0;  // 0 <= value < 1
    SavedData::SetDouble(KEY_PERCENTAGE, value);
    return value;
}

// Gives the install time in milliseconds as text. While waiting for the configuration it takes the
// configuration's time, saves it and removes the mark, in that order, so that an end between the
// two steps repeats the work instead of losing the time. A cached time that cannot be parsed falls
// through to the first launch time.
std::string PellixWrapper::GetInstallTimestamp() {
    if (installState == InstallTimestampState::WaitingForConfig) {
        const std::string text = std::to_string(config ? config->timestamp : 0);
        SavedData::SetString(KEY_INSTALL_TIMESTAMP, text);
        SavedData::DeleteKey(KEY_INSTALL_TIMESTAMP_INIT);
        return text;
    }
    if (installState == InstallTimestampState::Cached) {
        std::int64_t saved = 0;
        if (engine::text::TryParseInt64(SavedData::GetString(KEY_INSTALL_TIMESTAMP), saved)) return std::to_string(saved);
    }
    const double seconds = SavedData::first_launch_timestamp();
    // Converting an infinite or NaN value to an integer is undefined, so such a time becomes "0".
    // Otherwise the fraction is dropped before scaling: 1700000000.9 seconds give "1700000000000".
    if (!std::isfinite(seconds)) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(seconds)) * 1000);
}

float PellixWrapper::RealtimeSinceStartup() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup() - realtimeOffset);
}

// Reads the saved id directly, so it also works before the configuration arrives; the first call
// may then create the id that OnConfigLoaded finds later.
std::int64_t PellixWrapper::UserID() { return GetUserPseudoId(); }

std::string PellixWrapper::UserPercentageString() { return FormatUpToTenDecimals(userEventsPercentage); }

// Limits the share to 0 through 1 and saves it for later runs too: 1.5 becomes 1 and -0.2 becomes
// 0. The value passes through float, so 0.1 is kept as roughly 0.1000000015.
void PellixWrapper::SetUserEventsPercentage(double percentage) {
    const float clamped = std::clamp(static_cast<float>(percentage), 0.0f, 1.0f);
    userEventsPercentage = clamped;
    SavedData::SetDouble(KEY_PERCENTAGE, userEventsPercentage);
}

// The record is newly made, not taken from the pool, and belongs to the caller.
PellixWrapper::EventPtr PellixWrapper::GetEmptyEvent() {
    if (!initialized) return nullptr;
    auto event = std::make_unique<PellixEvent>();
    PopulateEvent(*event);
    return event;
}

// --- records ---------------------------------------------------------------------------

PellixWrapper::EventPtr PellixWrapper::TakeFromPool() { return eventObjectsPool.Get(); }

void PellixWrapper::Release(EventPtr event) {
    if (event) eventObjectsPool.Release(std::move(event));
}

void PellixWrapper::AddWaiting(EventPtr event) {
    cachedEvents.push_back(std::move(event));
    if (initialized || cachedEvents.size() <= MAX_WAITING_EVENTS) return;
    // Only the newest events could ever be sent: keep the queue at that size.
    const auto excess = static_cast<std::ptrdiff_t>(cachedEvents.size() - MAX_WAITING_EVENTS);
    // The oldest records stand at the front. With 101 waiting, excess is 1 and the first goes to
    // the pool; it must be moved out before the erase, which would otherwise destroy it.
    for (auto it = cachedEvents.begin(); it != cachedEvents.begin() + excess; ++it) Release(std::move(*it));
    cachedEvents.erase(cachedEvents.begin(), cachedEvents.begin() + excess);
}

// Fills in the values shared by all records. It runs just before sending, because most of them are
// unknown while an event waits for the start-up to finish.
void PellixWrapper::PopulateEvent(PellixEvent& event) {
    event.SetInstallSourceData(installSource ? &*installSource : nullptr);
    event.installTimeStamp = installTimestamp;
    event.appID = AppConfig::app_id();
    event.appVersionCode = appVersion;
    event.sessionNumber = SavedData::session_num();
    event.country = config ? config->country : std::string();
    event.platform = config ? config->platformId : 0;
    event.majorVersion = majorVersion;
    event.minorVersion = minorVersion;
    event.userID = userID;
    event.abTestId = abTestId;
    event.abTestVariantId = abTestVariantId;
    event.deviceID = deviceId;
    const std::int64_t base = config ? config->timestamp : 0;
    // The configuration's time plus the event's own clock reading in milliseconds: 1700000000000
    // and 2.5 seconds give 1700000002500. The reading was taken in TryTrackEvent, so time spent in
    // the queue does not move the stamp.
    event.timeStamp = base + static_cast<std::int64_t>(event.realtimeSinceStartup * 1000.0f);
    event.deviceType = DeviceInfo::Instance().GetDeviceType();
    // Must follow the assignment from SavedData above, which would otherwise replace the fixed 1.
    if (event.eventName == FIRST_OPEN) event.sessionNumber = 1;
}

// --- sending ---------------------------------------------------------------------------

void PellixWrapper::TryTrackEvent(std::string_view eventName, const Dictionary* parameters, EventType type,
                                  ResultCallback callback, bool trimmed, bool mandatory) {
    EventPtr event = TakeFromPool();
    event->eventName = std::string(eventName);
    event->eventType = type;
    event->realtimeSinceStartup = RealtimeSinceStartup();
    event->isTrimmed = trimmed;
    event->mandatoryEvent = mandatory;
    event->SetEventParameters(parameters);
    if (callback) event->AddResultAction(std::move(callback));
    if (initialized) {
        SendEvent(std::move(event));
    } else {
        AddWaiting(std::move(event));
    }
}

// Default rules are searched first, so they win when a name stands in both lists. The pointer
// leads into config and becomes invalid when config is reset; it should not be kept.
EventConfig* PellixWrapper::GetConfigForEvent(std::string_view eventName) {
    if (!config) return nullptr;
    for (auto* rules : {&config->defaultEvents, &config->customEvents}) {
        if (!*rules) continue;
        for (EventConfig& rule : **rules) {
            if (rule.ev == eventName) return &rule;
        }
    }
    return nullptr;
}

// More than a question: a refusal calls the event's result action, and a pass is counted in the
// rule's statistics, so call it once for each event to be sent. Before initialisation it returns
// false without calling the action. The broad limits come first, then the event's rule, its
// sampling share and its parameter count.
bool PellixWrapper::CanSendEvent(PellixEvent& event) {
    if (!initialized) return false;
    const std::string name = event.eventName.value_or("");
    auto refuse = [&event, &name](const char* pattern, SendResult reason, bool answerFirst = false) {
        if (answerFirst) event.InvokeResultAction(reason);
        PellixLog::Error(PellixLog::Format(pattern, "CanSendEvent", name, SendResultName(reason)));
        if (!answerFirst) event.InvokeResultAction(reason);
        return false;
    };
    // A limit of 0 or less allows no session at all, even in the frame the
    // configuration arrived (when the client's clock still reads 0).
    if (config->maxSessionLength < RealtimeSinceStartup() || config->maxSessionLength <= 0.0) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Session is too long!", SendResult::FailedSessionTooLong);
    }
    if (event.eventType == EventType::defaultEvent && !config->defaultEventsEnabled) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Default events disabled!", SendResult::FailedEventTypeDisabled);
    }
    if (event.eventType == EventType::customEvent && !config->customEventsEnabled) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Custom events disabled!", SendResult::FailedEventTypeDisabled, true);
    }
    EventConfig* rule = GetConfigForEvent(name);
    if (rule == nullptr) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Cannot send event!\nEvent config is null",
                      SendResult::FailedEventConfigDoesNotExist);
    }
    SendResult reason = SendResult::Success;
    if (!rule->CanSend(userEventsPercentage, reason)) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Cannot send event!\n{3}", reason);
    }
    // A negative mp means no limit. With mp at 3, three parameters pass and four are refused; with
    // 0, a single one is already too many.
    if (rule->mp >= 0 && rule->mp < event.eventParametersCount) {
        return refuse("{0}::{1}(PellixEvent) - {2}, Cannot send event! Optional parameters count is higher than allowed!",
                      SendResult::FailedParameterCountExceeded);
    }
    rule->UpdateStats(event);
    return true;
}

// Takes ownership of the event: it ends in the pool when refused, in the request's callback when
// posted alone, or in the queue when others are waiting. The check precedes PopulateEvent, so a
// refused record is not filled in vain.
void PellixWrapper::SendEvent(EventPtr event) {
    if (!event) return;
    if (!CanSendEvent(*event)) {
        Release(std::move(event));
        return;
    }
    PopulateEvent(*event);
    const std::string name = event->eventName.value_or("");
    if (cachedEvents.empty()) {
        std::string body = BuildBody({event.get()});
        PellixLog::Info(PellixLog::Format("{0}::{1}(PellixEvent) - {2}, event sent.", "SendEvent", name));
        // std::function needs a callable that can be copied, which a lambda holding a unique_ptr
        // is not. The shared holder solves this and keeps the record alive until the answer comes.
        auto owned = std::make_shared<EventPtr>(std::move(event));
        RequestAsync(std::move(body), [owned](bool success) { CheckEventResult(std::move(*owned), success); });
        return;
    }
    PellixLog::Info(
        PellixLog::Format("{0}::{1}(PellixEvent) - {2}, sending event with cached events.", "SendEvent", name));
    cachedEvents.push_back(std::move(event));
    SendMultipleEvents();
}

// Posts the whole queue as one request. The records leave cachedEvents before the post, so result
// actions and failed records can add to the queue while the callback walks through the batch.
void PellixWrapper::SendMultipleEvents() {
    auto batch = std::make_shared<std::vector<EventPtr>>(std::move(cachedEvents));
    cachedEvents.clear();
    if (batch->empty()) return;
    if (batch->size() > MAX_BATCH_EVENTS) {
        // The newest records are kept: with 130 in the batch, the first 30 go back to the pool.
        // This also bounds the queue of failed records, which CheckEventResult extends without a
        // limit.
        const auto excess = static_cast<std::ptrdiff_t>(batch->size() - MAX_BATCH_EVENTS);
        for (auto it = batch->begin(); it != batch->begin() + excess; ++it) Release(std::move(*it));
        batch->erase(batch->begin(), batch->begin() + excess);
    }
    std::vector<PellixEvent*> records;
    records.reserve(batch->size());
    for (const EventPtr& event : *batch) records.push_back(event.get());
    // The plain pointers in records are needed only while BuildBody runs. The callback holds the
    // batch itself, and the single answer decides for every record in it.
    RequestAsync(BuildBody(records), [batch](bool success) {
        for (EventPtr& event : *batch) CheckEventResult(std::move(event), success);
    });
}

void PellixWrapper::TrySendCachedEvents() {
    // Going backwards, erasing entry i shifts only entries already visited. The index is signed
    // because the loop ends at -1, which an unsigned type cannot hold. The statistics thus count
    // the newest event first, while the batch keeps the order of arrival.
    for (auto i = static_cast<std::ptrdiff_t>(cachedEvents.size()) - 1; i >= 0; --i) {
        EventPtr& event = cachedEvents[static_cast<std::size_t>(i)];
        if (CanSendEvent(*event)) {
            PopulateEvent(*event);
        } else {
            Release(std::move(event));
            cachedEvents.erase(cachedEvents.begin() + i);
        }
    }
    PellixLog::Info(
        PellixLog::Format("{0}::{1}() - sending {2} events", "TrySendCachedEvents", std::to_string(cachedEvents.size())));
    SendMultipleEvents();
}

void PellixWrapper::AppendRecord(std::string& body, PellixEvent& event) {
    body.append("{\"value\":");
    body.append(event.mandatoryEvent ? EventCache::TryGetCachedEvent(event) : event.ToJson());
    body.push_back('}');
}

// Two events A and B under the schema s give {"value_schema": "s","records":
// [{"value":A},{"value":B}]}; an empty schema leaves its field out. The buffer is shared and
// cleared on each call, so the caller gets a copy that later calls do not change.
std::string PellixWrapper::BuildBody(const std::vector<PellixEvent*>& batch) {
    stringBuilder.clear();
    stringBuilder.push_back('{');
    if (config && !config->value_schema.empty()) {
        stringBuilder.append("\"value_schema\": \"");
        stringBuilder.append(StaticJsonBuilder::EscapeText(config->value_schema));
        stringBuilder.append("\",");
    }
    stringBuilder.append("\"records\": [");
    bool first = true;
    for (PellixEvent* event : batch) {
        if (!first) stringBuilder.push_back(',');
        first = false;
        AppendRecord(stringBuilder, *event);
    }
    stringBuilder.append("]}");
    return stringBuilder;
}

void PellixWrapper::RequestAsync(std::string body, std::function<void(bool)> onComplete) {
    PellixLog::Request(PellixLog::Format("{0}::{1}(String)\n{2}", "RequestAsync", body));
    PellixHooks::Post()(endpointUri, body, [onComplete](bool success, const std::string& text) {
        PellixLog::Info(PellixLog::Format("{0}::{1}(String) Response:\n{2}", "RequestAsync", text));
        if (onComplete) onComplete(success);
    });
}

// Reports the server's answer and decides where the record goes. A failed one that is queued again
// starts no request by itself: it waits until SendEvent passes another event. It is already
// checked and filled, so it then goes out without a second CanSendEvent and is not counted twice.
void PellixWrapper::CheckEventResult(EventPtr event, bool success) {
    if (!event) return;
    if (success) {
        event->InvokeResultAction(SendResult::Success);
        Release(std::move(event));
        return;
    }
    event->InvokeResultAction(SendResult::FailedServerError);
    if (config && config->sessionEventCachingEnabled) {
        event->RemoveEvents();
        cachedEvents.push_back(std::move(event));
    } else {
        Release(std::move(event));
    }
}

// --- tests -----------------------------------------------------------------------------

void PellixWrapper::ResetForTests() {
    config.reset();
    instance = nullptr;
    eventObjectsPool.Clear();
    installSourceLoaded = false;
    deviceIdLoaded = false;
    userID = 0;
    appVersion = 0;
    abTestId.reset();
    abTestVariantId.reset();
    installSource.reset();
    stringBuilder.clear();
    cachedEvents.clear();
    majorVersion = 0;
    minorVersion = 0;
    userEventsPercentage = 0.0;
    realtimeOffset = 0.0;
    initialized = false;
    installTimestamp.clear();
    deviceId.clear();
    installState = InstallTimestampState::Device;
    endpointUri.clear();
    configRequested = false;
    OnInitialized.Clear();
}

}  // namespace Wrenfield::EventService
