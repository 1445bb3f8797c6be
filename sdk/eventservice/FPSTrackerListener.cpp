/*
 * Keeps a list of moments and the index of the next one due, and sends an fps event when a report
 * reaches that moment. The list comes from the service's rule, so it is loaded once the client is
 * initialised; until then CanSendEvent is false and reports are dropped.
 */
#include "sdk/eventservice/FPSTrackerListener.h"

#include <string_view>

#include "engine/text/Invariant.h"
#include "sdk/eventservice/DefaultEvents.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

FPSTrackerListener::FPSTrackerListener() {
    if (PellixWrapper::IsInitialized()) {
        LoadTrackedOn();
        return;
    }
    subscription = PellixWrapper::OnInitialized += [this] {
        PellixWrapper::OnInitialized -= subscription;
        // Zero tells the destructor that nothing is left to unsubscribe.
        subscription = 0;
        LoadTrackedOn();
    };
}

FPSTrackerListener::~FPSTrackerListener() {
    if (subscription != 0) PellixWrapper::OnInitialized -= subscription;
}

void FPSTrackerListener::LoadTrackedOn() {
    const EventConfig* rule = PellixWrapper::GetConfigForEvent("fps");
    if (rule == nullptr) return;
    const std::string text = rule->GetString("tracked_on");
    if (text.empty()) return;
    std::vector<std::int32_t> moments;
    std::string_view rest = text;
    while (true) {
        const std::size_t cut = rest.find(';');
        int value = 0;
        // Pieces that are no integer are skipped: "60;x;300" gives 60 and 300.
        if (engine::text::TryParseInt(rest.substr(0, cut), value)) moments.push_back(value);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    trackedOn = std::move(moments);
}

bool FPSTrackerListener::CanSendEvent() const {
    return trackedOn && currently_tracked_index < trackedOn->size();
}

void FPSTrackerListener::Track(int seconds, int totalFps, int lastMinuteFps) {
    // A report uses up at most one moment: with 60 and 120 listed, a first report at 180 sends for
    // 60 and the next sends for 120.
    if (!CanSendEvent() || seconds < (*trackedOn)[currently_tracked_index]) return;
    ++currently_tracked_index;
    DefaultEvents::TrackFPS(seconds, totalFps, lastMinuteFps);
}

}  // namespace Wrenfield::EventService
