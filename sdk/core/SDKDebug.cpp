/*
 * Holds two file-level lists, registered services and pending messages, that the debugging tabs
 * read or drain. Test mode is not held here: each query builds the service's key and reads the
 * saved int.
 */
#include "sdk/core/SDKDebug.h"

#include <utility>

#include "sdk/core/SavedData.h"

namespace Wrenfield {
namespace {

std::vector<SDKDebug::ServiceName> activatedServices;
std::vector<SDKDebug::SDKLog> pendingLogs;

}  // namespace

const char* ServiceNameToString(SDKDebug::ServiceName service) {
    using S = SDKDebug::ServiceName;
    switch (service) {
        case S::Brisko: return "Brisko";
        case S::Chartboost: return "Chartboost";
        case S::SuperAwesome: return "SuperAwesome";
        case S::Kidoz: return "Kidoz";
        case S::IronSourceMediation: return "IronSourceMediation";
        case S::AdMobMediation: return "AdMobMediation";
        case S::StatsTracker: return "StatsTracker";
        case S::HuaweiAds: return "HuaweiAds";
        case S::WrenTools: return "WrenTools";
        case S::CorvexMediation: return "CorvexMediation";
        case S::IronSourceAnalytics: return "IronSourceAnalytics";
        case S::DeepLinking: return "DeepLinking";
        case S::GraviteMediation: return "GraviteMediation";
        case S::CorvexAnalytics: return "CorvexAnalytics";
        case S::Mintegral: return "Mintegral";
        case S::OdeeoPlayOn: return "OdeeoPlayOn";
        case S::Playwire: return "Playwire";
        case S::Pellix: return "Pellix";
        case S::Adverty: return "Adverty";
        case S::Gadsme: return "Gadsme";
        case S::MetaMediation: return "MetaMediation";
    }
    // Reached only by a value outside the enum, such as a cast 8.
    return "";
}

void SDKDebug::InitDebugService(ServiceName service) {
    // Stored before the event, so a listener that reads the list finds the new service in it.
    activatedServices.push_back(service);
    OnServiceRegistered(service);
}

void SDKDebug::Log(ServiceName service, std::string_view message) {
    // Inserting at the front keeps the newest first but shifts every held message; the cap bounds
    // that cost. The 501st message pushes out the oldest, at the back.
    pendingLogs.insert(pendingLogs.begin(), SDKLog{service, std::string(message), engine::DateTime::Now()});
    if (pendingLogs.size() > MAX_PENDING_LOGS) pendingLogs.pop_back();
}

std::string SDKDebug::TestModeKey(ServiceName service) {
    // WrenTools gives "SDKDebugging_WrenTools_enabled"; changing a name string would cut that
    // service off from its saved switch.
    return std::string("SDKDebugging_") + ServiceNameToString(service) + "_enabled";
}

// Only exactly 1 means on; a missing key reads as 0, so off.
bool SDKDebug::IsServiceInTestMode(ServiceName service) { return SavedData::GetInt(TestModeKey(service), 0) == 1; }

const std::vector<SDKDebug::ServiceName>& SDKDebug::activated_debug_services() { return activatedServices; }

const std::vector<SDKDebug::SDKLog>& SDKDebug::logQueue() { return pendingLogs; }

// Leaves the queue empty, so a second call with no Log between returns nothing.
std::vector<SDKDebug::SDKLog> SDKDebug::TakeLogs() { return std::exchange(pendingLogs, {}); }

void SDKDebug::ResetForTests() {
    activatedServices.clear();
    pendingLogs.clear();
    // Drops the listeners too; saved test-mode switches are not touched.
    OnServiceRegistered.Clear();
}

}  // namespace Wrenfield
