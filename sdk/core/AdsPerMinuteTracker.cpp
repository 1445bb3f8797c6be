/*
 * Reports ad counts at fixed marks of total play time and carries the counts from run to run in
 * one saved text. Init loads that text once; Update then compares the play time with the marks and
 * reports the first one that is due. The totals in data stay as loaded during a run, and the
 * Current methods add this run's shows whenever a count is sent or saved.
 */
#include "sdk/core/AdsPerMinuteTracker.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "sdk/ads/AdServices.h"
#include "sdk/core/MobileAnalyticsSink.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {
namespace {

using Logging::WrenLogger;

constexpr int FIELD_COUNT = 5;

// The whole field must be a number that fits an int: "12x", " 12", "+12" and an empty field all
// give nullopt, while "-12" is accepted.
std::optional<int> ParseField(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

// "1|30|4|2|0" gives enabled, last mark 30, 4 interstitials, 2 rewarded and 0 playables. A first
// field other than 1 reads as disabled, not as an error.
std::optional<AdsPerMinuteTrackerData> AdsPerMinuteTrackerData::Parse(std::string_view text) {
    int fields[FIELD_COUNT] = {};
    int count = 0;
    while (true) {
        const auto bar = text.find('|');
        const std::string_view field = text.substr(0, bar);
        // A sixth field, or a bar after the fifth, is refused here before it could be written past
        // the end of the array.
        if (count == FIELD_COUNT) return std::nullopt;
        const auto value = ParseField(field);
        if (!value) return std::nullopt;
        fields[count++] = *value;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    if (count != FIELD_COUNT) return std::nullopt;
    return AdsPerMinuteTrackerData{fields[0] == 1, fields[1], fields[2], fields[3], fields[4]};
}

void AdsPerMinuteTracker::Init() {
    // Until the saved data is ready isInitialized stays false, so Update tries again on the next
    // frame.
    if (!SavedData::initialized() || isInitialized) return;
    if (SavedData::first_run()) {
        WrenLogger::Log("User first run, AdsPerMinuteTracker will be enabled.");
        data = AdsPerMinuteTrackerData{.enabled = true};
    } else if (const std::string text = SavedData::GetJSON(SAVE_KEY); !text.empty()) {
        data = AdsPerMinuteTrackerData::Parse(text);
        if (!data) WrenLogger::LogError("AdsPerMinuteTracker: unreadable saved counters, tracking stays off");
    }
    // Update takes the first mark that is due, so the marks must be in ascending order.
    std::sort(minutesToTrack.begin(), minutesToTrack.end());
    isInitialized = true;
}

void AdsPerMinuteTracker::Update() {
    if (!isInitialized) {
        Init();
        return;
    }
    if (!IsEnabled()) return;
    const double playedMinutes = SavedData::total_play_time() / 60.0;
    for (const int mark : minutesToTrack) {
        // One mark per call: with 3900 s played and last mark 0, this frame reports 30, the next
        // one 60, and 120 has to wait.
        if (mark > data->lastMinuteTracked && mark <= playedMinutes) {
            TrySendAdsWatchedEventUnique(mark);
            return;
        }
    }
}

int AdsPerMinuteTracker::CurrentIntersitials() {
    const int earlier = data ? data->totalInterstitials : 0;
    return earlier + AdServices::interstitials_shown + AdServices::interstitial_videos_shown;
}

int AdsPerMinuteTracker::CurrentRewarded() {
    return (data ? data->totalRewarded : 0) + AdServices::rewarded_videos_shown;
}

int AdsPerMinuteTracker::CurrentPlayables() {
    return (data ? data->totalPlayable : 0) + AdServices::playables_shown;
}

// With 10 shows loaded and 3 in this run, every save writes 13; data keeps its 10, so repeated
// saves do not count a show twice.
std::string AdsPerMinuteTracker::SavedText() {
    const bool enabled = data && data->enabled;
    const int lastMark = data ? data->lastMinuteTracked : 0;
    return std::string(enabled ? "1" : "0") + "|" + std::to_string(lastMark) + "|" +
           std::to_string(CurrentIntersitials()) + "|" + std::to_string(CurrentRewarded()) + "|" +
           std::to_string(CurrentPlayables());
}

// The caller must have checked IsEnabled, because data is dereferenced below.
void AdsPerMinuteTracker::TrySendAdsWatchedEventUnique(int minutes) {
    if (!SavedData::initialized()) return;
    try {
        MobileAnalyticsSink::LogEvent(WrenLogger::Compose(EVENT_NAME_FORMAT, {std::to_string(minutes)}),
                                      {{"rewardedWatched", std::to_string(CurrentRewarded())},
                                       {"interstitialWatched", std::to_string(CurrentIntersitials())},
                                       {"playableWatched", std::to_string(CurrentPlayables())}});
    } catch (const std::exception& failure) {
        WrenLogger::LogError(std::string("Could not send event:\n") + failure.what());
    } catch (...) {
        WrenLogger::LogError("Could not send event:\nunknown error");
    }
    // A rejected event is not retried: the mark counts as reported.
    data->lastMinuteTracked = minutes;
    SaveData();
}

void AdsPerMinuteTracker::SaveData() {
    // An untracked player gets no counters written, so a later run does not start tracking them.
    if (!data) return;
    SavedData::SetJSON(SAVE_KEY, SavedText());
}

void AdsPerMinuteTracker::ResetForTests() {
    minutesToTrack = {30, 60, 120, 300};
    isInitialized = false;
    data.reset();
}

}  // namespace Wrenfield
