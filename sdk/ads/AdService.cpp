/*
 * Gives an ad-network plug-in its common behaviour: taking in configuration, timing a show,
 * passing load results to the right ads and sending out tracking events. A show starts in ShowAd,
 * which stamps the start time and arms the time-out, and it runs while `state` is
 * STATE_SHOWING_AD, a value the base code here does not set itself. It ends in AdCompleted or in
 * the time-out in Update; both store `ad_completed` and put `state` back to STATE_ENABLED.
 */
#include "sdk/console/core/DebugConsole.h"
#include "sdk/ads/AdService.h"

#include <string_view>

#include "engine/core/Clock.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/TimeUtils.h"

namespace Wrenfield {

AdService::AdService() = default;
AdService::~AdService() = default;

// An entry without settings still sets the title; the limits and test_mode then keep what they
// had, which is -1 and false on a fresh object.
void AdService::SetData(const AppConfigAdNetwork& entry) {
    title = entry.title;
    if (!entry.settings) return;
    const AppConfigAdNetworkSettings& settings = *entry.settings;
    max_interstitial_attempts = settings.max_interstitial_attempts;
    max_interstitial_video_attempts = settings.max_interstitial_video_attempts;
    max_rewarded_video_attempts = settings.max_rewarded_video_attempts;
    max_panel_attempts = settings.max_panel_attempts;
    max_banner_attempts = settings.max_banner_attempts;
    max_in_game_attempts = settings.max_in_game_attempts;
    test_mode = settings.test_mode > 0;
}

bool AdService::LoadAd(const std::shared_ptr<AdData>& /*ad*/, const AdPreferences& /*preferences*/) { return true; }

bool AdService::ShowAd(const std::shared_ptr<AdData>& ad) {
    ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
    ad_showing = ad;
    ad_show_start = engine::Clock::Now();
    location_showing = ad ? ad->ad_location() : nullptr;
    // Each show has to report its own opening.
    ad_started = false;
    return true;
}

bool AdService::ShowInGameAd(const std::shared_ptr<AdData>& ad, const AdShowParameters& /*parameters*/) {
    // A virtual call, so a plug-in that overrides only ShowAd has its own version run for in-game
    // ads too.
    ShowAd(ad);
    return true;
}

void AdService::Update() {
    if (state != STATE_SHOWING_AD) return;
    // ShowAd arms this with 5 seconds; with steps of 0.5 the tenth brings it to 0 and ends the
    // show.
    ad_failed_timeout -= TimeUtils::capped_unscaled_delta_time();
    if (ad_failed_timeout > 0.0f) return;
    if (ad_started) {
        AdCompleted(true);
    } else {
        // The network never reported that the ad opened: the show ends without a reward.
        ad_completed = false;
        state = STATE_ENABLED;
    }
}

template <typename Fn>
void AdService::ForMatchingAds(const std::optional<std::string>& key, const std::string& type, Fn&& fn) {
    // Calls fn on every match, not just the first, and skips null entries. The loop runs over
    // `ads` itself, so fn must not add or remove ads.
    for (const auto& ad : ads) {
        if (ad && ad->type == type && (!key || ad->key == *key)) fn(*ad);
    }
}

void AdService::SetAdLoaded(const std::optional<std::string>& key, const std::string& type) {
    ForMatchingAds(key, type, [](AdData& ad) { ad.SetLoaded(); });
}

void AdService::SetAdCached(const std::optional<std::string>& key, const std::string& type) {
    ForMatchingAds(key, type, [](AdData& ad) { ad.SetCached(); });
}

void AdService::SetAdEmpty(const std::optional<std::string>& key, const std::string& type) {
    ForMatchingAds(key, type, [](AdData& ad) { ad.SetEmpty(); });
}

void AdService::SetAdFailedToLoad(const std::optional<std::string>& key, const std::string& type) {
    ForMatchingAds(key, type, [](AdData& ad) { ad.SetFailedToLoad(); });
}

int AdService::GetAdState(const std::optional<std::string>& key, const std::string& type) const {
    for (const auto& ad : ads) {
        if (ad && ad->type == type && (!key || ad->key == *key)) return ad->state;
    }
    return -1;
}

void AdService::AdCompleted(bool completed) {
    const double seconds = (engine::Clock::Now() - ad_show_start).TotalSeconds();
    // Either condition is enough. With ad_reward_time at 20, a report of false after 25 seconds
    // still counts as completed, while false after 8 seconds, or after exactly 20, does not.
    ad_completed = seconds > AppConfig::settings.ad_reward_time || completed;
    // The layer polls for this change and then reads ad_completed.
    state = STATE_ENABLED;
    if (!title.empty() && ad_showing && !ad_showing->type.empty()) {
        Utils::Debug::Console::DebugConsole::UpdateLastAdInfo(title, ad_showing->type, ad_completed);
    }
}

bool AdService::TryGetImpressionRate(const std::string& adType, double& rate) const {
    // Zeroed first, so a false return leaves a defined value. A true return with 0 means that the
    // record itself holds 0.
    rate = 0.0;
    if (!ad_impression_rate) return false;
    const AppConfigAdImpressionRate& record = *ad_impression_rate;
    const std::string_view t = adType;
    if (t == AdData::TYPE_INTERSTITIAL) rate = record.interstitial;
    else if (t == AdData::TYPE_INTERSTITIAL_VIDEO) rate = record.interstitial_video;
    else if (t == AdData::TYPE_STATIC) rate = record.static_;
    else if (t == AdData::TYPE_VIDEO) rate = record.video;
    else if (t == AdData::TYPE_BANNER) rate = record.banner;
    else if (t == AdData::TYPE_MORE_APPS) rate = record.more_apps;
    else if (t == AdData::TYPE_PANEL) rate = record.panel;
    else if (t == AdData::TYPE_PLAYABLE) rate = record.playable;
    else return false;
    return true;
}

void AdService::TrackEvent(const std::string& eventType, const std::shared_ptr<AdLocation>& location,
                           const std::string& adType, const std::optional<ImpressionData>& data,
                           bool track_to_third_parties) {
    if (eventType.empty() || adType.empty() || title.empty()) return;
    // Request events can be turned off in the configuration; the other event types have no such
    // switch here.
    if (eventType == EVENT_REQUEST && !AppConfig::settings.ad_requests_tracker_enabled) return;

    const bool isShow = eventType == EVENT_SHOW;
    if (isShow) {
        AdServices::CountShow(adType);
        AnalyticsHelper::IncreaseAdImpressionCounter();
    }
    if (track_to_third_parties) {
        AnalyticsHelper::TrackAdImpressions(title, eventType, location, adType, data, AnalyticsHelper::ALL_TRACKERS);
    }
    // Revenue goes out whatever track_to_third_parties says; when that is true, the event has also
    // passed through TrackAdImpressions above.
    if (eventType == EVENT_REVENUE) {
        AnalyticsHelper::TrackAdRevenueEvents(title, eventType, location, adType, data, AnalyticsHelper::ALL_TRACKERS);
    }
    // Missing data or a missing location becomes an empty string, so clicks and finishes are still
    // reported.
    const std::string source = data ? data->ad_source : std::string();
    const std::string keyword = location ? location->keyword.getKeyword() : std::string();
    if (eventType == EVENT_CLICK) {
        PellixListener::TrackAdClick(title, source, adType, keyword);
    } else if (eventType == EVENT_FINISHED) {
        PellixListener::TrackAdFinished(title, source, adType, keyword);
    }
}

}  // namespace Wrenfield
