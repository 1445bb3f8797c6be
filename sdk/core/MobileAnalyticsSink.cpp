#include "sdk/core/MobileAnalyticsSink.h"

#include <utility>

namespace Wrenfield {
namespace {

std::shared_ptr<IMobileAnalyticsSink>& Installed() {
    static std::shared_ptr<IMobileAnalyticsSink> sink;
    return sink;
}

}  // namespace

void RecordingMobileAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    events_.push_back({name, parameters});
}

std::vector<RecordedAnalyticsEvent> RecordingMobileAnalyticsSink::EventsNamed(std::string_view name) const {
    std::vector<RecordedAnalyticsEvent> found;
    for (const auto& event : events_) {
        if (event.name == name) found.push_back(event);
    }
    return found;
}

void MobileAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // The local shared_ptr copy keeps the sink alive through the call, even if LogEvent leads to a
    // Set that replaces it.
    if (auto sink = Installed()) {
        sink->LogEvent(name, parameters);
    } else {
        StandIn().LogEvent(name, parameters);
    }
}

void MobileAnalyticsSink::Set(std::shared_ptr<IMobileAnalyticsSink> sink) { Installed() = std::move(sink); }

RecordingMobileAnalyticsSink& MobileAnalyticsSink::StandIn() {
    static RecordingMobileAnalyticsSink standIn;
    return standIn;
}

}  // namespace Wrenfield
