/*
 * Turns one ad report into calls on the registered trackers. A "show" report is split into an
 * impression report and a days-since-install report, which carry the same counter text, while a
 * "revenue" report goes out alone. None of the reporting methods raises the stored counter, so a
 * caller that wants the current show included must call IncreaseAdImpressionCounter first.
 */
#include "sdk/ads/AnalyticsHelper.h"

#include <cmath>
#include <string_view>

#include "engine/core/Clock.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace Wrenfield {

namespace {

std::string KeywordText(const std::shared_ptr<AdLocation>& location) {
    // A report without a location goes out with an empty keyword.
    return location ? location->keyword.getKeyword() : std::string();
}

}  // namespace

void AnalyticsHelper::TrackAdImpressions(const std::string& adNetwork, const std::string& eventType,
                                         const std::shared_ptr<AdLocation>& location, const std::string& adType,
                                         const std::optional<ImpressionData>& data, int trackers) {
    if (eventType != "show" || adType == AdData::TYPE_PANEL) return;
    // Read once, so both reports carry the same number; a missing counter is sent as "0".
    const std::string count = std::to_string(SavedData::GetInt(TOTAL_ADS_SHOWED_SAVE_KEY, 0));
    TrackAdImpressionEvent(adNetwork, adType, count, KeywordText(location), trackers, data);
    TrackAdDayImpressionEvents(adNetwork, adType, count, trackers);
}

void AnalyticsHelper::TrackAdImpressionEvent(const std::string& adNetwork, const std::string& adType,
                                             const std::string& impressionCount, const std::string& location,
                                             int trackers, const std::optional<ImpressionData>& data) {
    // A tracker must not add to or clear this list from its callback, because the loop holds
    // iterators into the vector.
    for (const auto& tracker : onTrackAdImpressionEvents) {
        if (!tracker) continue;
        // Kept for the equality test below: a tracker with combined flags such as 5 raises no
        // layer event, and two trackers with exactly the tested flag raise it twice per report.
        const int flags = tracker->GetTracker();
        if (IsSelected(flags, trackers)) {
            tracker->TrackAdImpressionEvent(adNetwork, adType, impressionCount, location, data);
        }
        // The layer's impression event follows the maker's client whether or not it was
        // selected for this report.
        if (flags == Trackers::pellix && CheckAdType(adType)) AdServices::InvokeImpressionEvent();
    }
}

void AnalyticsHelper::TrackAdDayImpressionEvents(const std::string& adNetwork, const std::string& adType,
                                                 const std::string& impressionCount, int trackers) {
    const double firstLaunch = SavedData::first_launch_timestamp();
    // The negated comparison refuses NaN as well as zero and negative timestamps.
    if (!(firstLaunch > 0.0)) return;
    const double now = static_cast<double>(engine::Clock::UtcNow().ToUnixTimeSeconds());
    // Whole days only: 200000 seconds are 2.31 days and give 2. A first launch up to a day in the
    // future truncates to zero and still reports day 0; one further ahead turns negative and is
    // dropped below.
    const double days = std::trunc((now - firstLaunch) / 86400.0);
    if (!std::isfinite(days) || days < 0.0) return;
    for (const auto& tracker : onTrackAdDayImpressionEvents) {
        if (tracker && IsSelected(tracker->GetTracker(), trackers)) {
            tracker->TrackAdDayImpressionEvents(static_cast<int>(days), adNetwork, adType, impressionCount);
        }
    }
}

void AnalyticsHelper::TrackAdRevenueEvents(const std::string& adNetwork, const std::string& eventType,
                                           const std::shared_ptr<AdLocation>& location, const std::string& adType,
                                           const std::optional<ImpressionData>& data, int trackers) {
    if (eventType != "revenue" || !data) return;
    const std::optional<std::string> count = SavedData::TryGetString(TOTAL_ADS_SHOWED_SAVE_KEY);
    const std::string keyword = KeywordText(location);
    for (const auto& tracker : onTrackAdRevenueEvents) {
        if (tracker && IsSelected(tracker->GetTracker(), trackers)) {
            tracker->TrackAdRevenueEvent(adNetwork, adType, count, keyword, data);
        }
    }
}

void AnalyticsHelper::IncreaseAdImpressionCounter() {
    SavedData::SetInt(TOTAL_ADS_SHOWED_SAVE_KEY, SavedData::GetInt(TOTAL_ADS_SHOWED_SAVE_KEY, 0) + 1);
}

// Gates the layer's impression event; a type not listed here still reaches the impression
// trackers.
bool AnalyticsHelper::CheckAdType(const std::string& adType) {
    const std::string_view t = adType;
    return t == AdData::TYPE_INTERSTITIAL || t == AdData::TYPE_INTERSTITIAL_VIDEO || t == AdData::TYPE_VIDEO ||
           t == AdData::TYPE_PLAYABLE;
}

void AnalyticsHelper::ResetForTests() {
    onTrackAdImpressionEvents.clear();
    onTrackAdRevenueEvents.clear();
    onTrackAdDayImpressionEvents.clear();
}

}  // namespace Wrenfield
