/*
 * Keeps one process-wide state of dependency status, collection switch and logged events behind
 * static calls. LogEvent appends to it, Events and EventsNamed read it back, and a LoggedEvent
 * answers questions about its parameters through Find. The dependency answer travels through the
 * main thread queue, so it arrives after the asking call has returned. No lock guards the state.
 */
#include "platform/analytics/MobileAnalyticsSdk.h"

#include <algorithm>

#include "engine/threads/MainThreadQueue.h"

namespace platform::analytics {
namespace {

struct SdkState {
    DependencyStatus status = DependencyStatus::Available;
    bool collectionEnabled = true;
    std::vector<LoggedEvent> events;
};

// Built on first use, so a call made during static initialisation also finds it ready.
SdkState& State() {
    static SdkState state;
    return state;
}

// Gives the first parameter of that name when there are duplicates. The pointer leads into the
// event and lasts only while its parameters stay unchanged.
const AnalyticsParameter* Find(const LoggedEvent& event, std::string_view name) {
    auto it = std::find_if(event.parameters.begin(), event.parameters.end(),
                           [name](const AnalyticsParameter& p) { return p.name == name; });
    return it == event.parameters.end() ? nullptr : &*it;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UnavailableOther";
}

std::string LoggedEvent::Text(std::string_view parameter) const {
    const auto* found = Find(*this, parameter);
    // A parameter holding a number gives null here, so for {"revenue", 0.01} Text answers ""
    // although Has answers true.
    const auto* text = found ? std::get_if<std::string>(&found->value) : nullptr;
    return text ? *text : std::string();
}

double LoggedEvent::Number(std::string_view parameter) const {
    const auto* found = Find(*this, parameter);
    const auto* number = found ? std::get_if<double>(&found->value) : nullptr;
    return number ? *number : 0.0;
}

bool LoggedEvent::Has(std::string_view parameter) const { return Find(*this, parameter) != nullptr; }

void MobileAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    // Read now rather than when the answer runs: a SetDependencyStatus or Reset in between does
    // not alter an answer already posted.
    const DependencyStatus status = State().status;
    engine::MainThreadQueue::Post([answer = std::move(answer), status] {
        if (answer) answer(status);
    });
}

const FirebaseApp& MobileAnalyticsSdk::DefaultInstance() {
    static const FirebaseApp app;
    return app;
}

void MobileAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) { State().collectionEnabled = enabled; }
bool MobileAnalyticsSdk::AnalyticsCollectionEnabled() { return State().collectionEnabled; }

void MobileAnalyticsSdk::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // An event is kept even while collection is off; its flag tells the two cases apart.
    State().events.push_back({name, std::move(parameters), State().collectionEnabled});
}

// This is the live list: a later LogEvent may move its elements and Reset empties it. EventsNamed
// hands out copies instead.
const std::vector<LoggedEvent>& MobileAnalyticsSdk::Events() { return State().events; }

std::vector<LoggedEvent> MobileAnalyticsSdk::EventsNamed(std::string_view name) {
    std::vector<LoggedEvent> named;
    for (const auto& event : State().events) {
        if (event.name == name) named.push_back(event);
    }
    return named;
}

void MobileAnalyticsSdk::SetDependencyStatus(DependencyStatus status) { State().status = status; }

void MobileAnalyticsSdk::Reset() { State() = SdkState{}; }

}  // namespace platform::analytics
