// PellixWrapper: the client of the maker's analytics service. One component in the
// intro scene; all of its state is static and lasts for the run.
//
//   PellixWrapper::TryTrackEvent("app_open", nullptr, EventType::defaultEvent,
//                                [](SendResult r) { ... }, false, false);
//   PellixWrapper::OnInitialized += [] { ... };        // once, when it may send
//   if (PellixWrapper::IsInitialized()) rule = PellixWrapper::GetConfigForEvent("ping");
//
// When the component is created it downloads the event rules once (GET
// <host>/api/v1/config?bundle_id=..&app_id=..&platform=..&cl=.., the host from the build
// setting "pellix_config_host"), then waits, polling every 100 ms, for the A/B test, the
// install referrer and the device id. Until then events wait in a queue (its newest 100
// kept); afterwards every event passes the rule checks and is posted, alone or together
// with the events still waiting, as one JSON batch to the configuration's endpoint.
// Failed posts re-enter the queue when the configuration allows it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/core/ObjectPool.h"
#include "sdk/eventservice/PellixConfig.h"
#include "sdk/eventservice/PellixEvent.h"

namespace Wrenfield::EventService {

enum class InstallTimestampState { Device = 0, WaitingForConfig = 1, Cached = 2 };

class PellixWrapper : public engine::Behaviour {
public:
    using Dictionary = PellixEvent::Dictionary;
    using ResultCallback = std::function<void(SendResult)>;
    using EventPtr = std::unique_ptr<PellixEvent>;

    static constexpr const char* CONFIG_HOST_SETTING = "pellix_config_host";
    static constexpr const char* CONFIG_HOST_DEFAULT = "https://pellix.wrenfield.invalid";
    static constexpr const char* CONFIG_PATH = "/api/v1/config";
    static constexpr const char* KEY_PSEUDO_ID = "pellix_pseudo_id_long";
    static constexpr const char* KEY_PERCENTAGE = "pellix_percentage";
    static constexpr const char* KEY_INSTALL_TIMESTAMP = "pellix_install_timestamp";
    static constexpr const char* KEY_INSTALL_TIMESTAMP_INIT = "pellix_install_timestamp_init";
    static constexpr const char* CONSOLE_TAB_RESOURCE = "DebugConsole_ContentPellix";
    static constexpr const char* CONSOLE_TAB_NAME = "Pellix";
    static constexpr std::size_t POOL_LIMIT = 100;
    static constexpr std::size_t MAX_BATCH_EVENTS = 100;
    static constexpr std::size_t MAX_WAITING_EVENTS = 100;
    static constexpr double POLL_SECONDS = 0.1;

    // Raised once, when the client becomes ready to send. Never destroyed: listeners held
    // by other statics unsubscribe from it while static destructors run at exit.
    static inline engine::Event<>& OnInitialized = *new engine::Event<>();
    static engine::Event<>& onInitialized() { return OnInitialized; }

    // --- lifecycle -------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- sending ---------------------------------------------------------------------
    static void TryTrackEvent(std::string_view eventName, const Dictionary* parameters, EventType type,
                              ResultCallback callback = {}, bool trimmed = false, bool mandatory = false);
    static void SendEvent(EventPtr event);
    static bool CanSendEvent(PellixEvent& event);
    static EventConfig* GetConfigForEvent(std::string_view eventName);

    // --- identity and state ----------------------------------------------------------
    // The client's clock: engine real time minus the moment the configuration arrived.
    static float RealtimeSinceStartup();
    static std::int64_t UserID();
    static double UserPercentage() { return userEventsPercentage; }
    static std::string UserPercentageString();
    static void SetUserEventsPercentage(double percentage);
    static bool IsInitialized() { return initialized; }
    static const std::optional<PellixConfig>& Config() { return config; }
    static PellixWrapper* Instance() { return instance; }
    // A populated record for other packages; nullptr before initialisation.
    static EventPtr GetEmptyEvent();

    // --- pieces, open for the tests and the console ----------------------------------
    static std::string ConfigUrl();
    static void OnConfigLoaded(std::optional<PellixConfig> record);
    static std::string BuildBody(const std::vector<PellixEvent*>& batch);
    static std::size_t CachedEventCount() { return cachedEvents.size(); }
    static InstallTimestampState installTimestampState() { return installState; }
    static const std::string& InstallTimestamp() { return installTimestamp; }
    static std::size_t PooledEventCount() { return static_cast<std::size_t>(eventObjectsPool.Count()); }

    // Everything back to the start of a run (tests).
    static void ResetForTests();

private:
    static void InitializeInstallTime();
    static void LoadConfig(std::string url);
    // Polls every 100 ms while the A/B test is still being assigned, then takes its test
    // and variant (none unless enabled with a test id other than 0).
    static engine::Routine WaitForABTesting();
    static engine::Routine FinishInitialisation();
    static void TrySendCachedEvents();
    static void SendMultipleEvents();
    static void RequestAsync(std::string body, std::function<void(bool)> onComplete);
    static void CheckEventResult(EventPtr event, bool success);
    static void PopulateEvent(PellixEvent& event);
    static void AppendRecord(std::string& body, PellixEvent& event);
    static EventPtr TakeFromPool();
    static void Release(EventPtr event);
    static void AddWaiting(EventPtr event);

    static std::int64_t GetUserPseudoId();
    static double GetUserEventsPercentage();
    static std::string GetInstallTimestamp();

    static inline std::optional<PellixConfig> config;
    static inline PellixWrapper* instance = nullptr;
    // New records on demand; a released one is cleared and kept while fewer than 100 are.
    static inline Utils::ObjectPool<EventPtr> eventObjectsPool{[] { return std::make_unique<PellixEvent>(); }, nullptr,
                                                               [](EventPtr& event) { event->Dispose(); }, 0,
                                                               static_cast<int>(POOL_LIMIT)};
    static inline bool installSourceLoaded = false;
    static inline bool deviceIdLoaded = false;
    static inline std::int64_t userID = 0;
    static inline std::int32_t appVersion = 0;
    static inline std::optional<std::int32_t> abTestId;
    static inline std::optional<std::int32_t> abTestVariantId;
    static inline std::optional<InstallRefererData> installSource;
    static inline std::string stringBuilder;
    static inline std::vector<EventPtr> cachedEvents;
    static inline std::int32_t majorVersion = 0;
    static inline std::int32_t minorVersion = 0;
    static inline double userEventsPercentage = 0.0;
    static inline double realtimeOffset = 0.0;
    static inline bool initialized = false;
    static inline std::string installTimestamp;
    static inline std::string deviceId;
    static inline InstallTimestampState installState = InstallTimestampState::Device;
    static inline std::string endpointUri;
    static inline bool configRequested = false;
};

}  // namespace Wrenfield::EventService
