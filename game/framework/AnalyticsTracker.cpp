/*
 * Builds Pellix events and page views out of the game's tracking calls and keeps running totals in
 * the saved data. The ad calls fix the keyword and category, add the session number as the value
 * and end in Track; the first-time call passes through TrackEventOnce, which puts a saved flag in
 * front of it. The two Register calls send nothing: they add to a saved counter.
 */
#include "game/framework/AnalyticsTracker.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "sdk/analytics/Pellix.h"
#include "sdk/core/SavedData.h"

namespace {

// A number without an enumerator, such as 1, falls out of the switch and is sent as the text "1".
// A new enumerator needs its own case, or its events arrive under a number.
std::string KeywordName(AnalyticsTracker::EventKeywords keyword) {
    switch (keyword) {
        case AnalyticsTracker::EventKeywords::Gameplay: return "Gameplay";
        case AnalyticsTracker::EventKeywords::Ads: return "Ads";
        case AnalyticsTracker::EventKeywords::Minigames: return "Minigames";
        case AnalyticsTracker::EventKeywords::Balance: return "Balance";
    }
    return std::to_string(static_cast<int>(keyword));
}

std::string SessionLabel() { return "Session " + std::to_string(Wrenfield::SavedData::session_num()); }
double Session() { return Wrenfield::SavedData::session_num(); }

// A missing key counts as 0, so the first call creates the counter: adding 5 and then 7 leaves 12.
void AddToCounter(const std::string& key, int amount) {
    Wrenfield::SavedData::SetInt(key, Wrenfield::SavedData::GetInt(key, 0) + amount);
}

}  // namespace

void AnalyticsTracker::Track(EventKeywords keyword, const std::string& category, const std::string& action,
                             const std::string& label, std::optional<double> value) {
    Wrenfield::Pellix::TrackEvent(KeywordName(keyword), category, action, label, value);
}

void AnalyticsTracker::TrackEventOnce(const std::string& onceKey, EventKeywords keyword, const std::string& category,
                                      const std::string& action, const std::string& label,
                                      std::optional<double> value) {
    const std::string flag = ONCE_FLAG_PREFIX + onceKey;
    if (Wrenfield::SavedData::GetInt(flag, 0) == 1) return;
    // Marked before the send, so an event lost in sending is not tried again, in exchange for not
    // going out twice.
    Wrenfield::SavedData::SetInt(flag, 1);
    Track(keyword, category, action, label, value);
}

void AnalyticsTracker::TrackSceneVisit(const std::string& label, std::optional<int> seconds) {
    std::string page = label;
    if (page.empty()) {
        // With no active scene the page name stays empty, and the view is still sent.
        if (engine::Scene* active = engine::SceneManager::GetActiveScene()) page = active->Name();
    }
    Wrenfield::Pellix::TrackPageView(page, seconds);
}

void AnalyticsTracker::RegisterCpm(Scenes scene, int coins) {
    AddToCounter(COINS_COUNT_PREFIX + EnumName(scene), coins);
}

void AnalyticsTracker::RegisterTimeSpentInScene(Scenes scene, int seconds) {
    AddToCounter(SECONDS_PLAYED_PREFIX + EnumName(scene), seconds);
}

void AnalyticsTracker::TrackAdInterstitial(const std::string& direction) {
    // The session number goes out twice, as label text ("Session 7") and as the numeric value 7.
    Track(EventKeywords::Ads, "Interstitial Ads", direction, SessionLabel(), Session());
}

void AnalyticsTracker::TrackAdRewarded(const std::string& action, const std::string& label) {
    Track(EventKeywords::Ads, "Rewarded Ads", action, label, Session());
}

void AnalyticsTracker::TrackAdRewardedFirstTime(const std::string& action, const std::string& label) {
    TrackEventOnce("FirstRewardedAd", EventKeywords::Ads, "First Rewarded Ad", action, label, Session());
}
