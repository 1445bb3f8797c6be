// SDKDebug: how the SDK's services take part in developer debugging. A service
// registers itself (the developer console's SDK Debugging tab then shows a test-mode
// toggle for it), asks whether it is in test mode, and leaves short debug messages for
// the SDK Debugging Logs tab. Registrations and messages are kept until a tab exists.
//
//   SDKDebug::InitDebugService(SDKDebug::ServiceName::WrenTools);
//   if (SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::WrenTools)) UseTestBackend();
//   SDKDebug::Log(SDKDebug::ServiceName::WrenTools, "device id requested");
//
// The test-mode switch of a service is the saved int "SDKDebugging_<name>_enabled" (1 on).
// Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace Wrenfield {

class SDKDebug {
public:
    // The names are part of saved keys; 8 and 10 are not used.
    enum class ServiceName {
        Brisko = 0,
        Chartboost = 1,
        SuperAwesome = 2,
        Kidoz = 3,
        IronSourceMediation = 4,
        AdMobMediation = 5,
        StatsTracker = 6,
        HuaweiAds = 7,
        WrenTools = 9,
        CorvexMediation = 11,
        IronSourceAnalytics = 12,
        DeepLinking = 13,
        GraviteMediation = 14,
        CorvexAnalytics = 15,
        Mintegral = 16,
        OdeeoPlayOn = 17,
        Playwire = 18,
        Pellix = 19,
        Adverty = 20,
        Gadsme = 21,
        MetaMediation = 22,
    };

    // One debug message of a service.
    struct SDKLog {
        ServiceName service_name;
        std::string message;
        engine::DateTime date;  // local time when logged

        const std::string& Message() const { return message; }
    };

    // Messages kept until the SDK Debugging Logs tab takes them; the oldest go first.
    static constexpr std::size_t MAX_PENDING_LOGS = 500;

    static void InitDebugService(ServiceName service);
    static void Log(ServiceName service, std::string_view message);
    static bool IsServiceInTestMode(ServiceName service);
    // "SDKDebugging_" + name + "_enabled".
    static std::string TestModeKey(ServiceName service);

    // What the SDK Debugging tabs show: services in registration order (twice when
    // registered twice) and the messages not shown yet, newest first. The tab takes
    // messages out with TakeLogs and creates a toggle row for each registration, at
    // once for those made while it exists (OnServiceRegistered).
    static const std::vector<ServiceName>& activated_debug_services();
    static const std::vector<SDKLog>& logQueue();
    static std::vector<SDKLog> TakeLogs();
    static inline engine::Event<ServiceName> OnServiceRegistered;

    static void ResetForTests();
};

// "WrenTools", "DeepLinking", ...; "" for a value that names no service.
const char* ServiceNameToString(SDKDebug::ServiceName service);

}  // namespace Wrenfield
