/*
 * Shows the ad layer's counters as text and refreshes them every frame while the layer is ready.
 * Start fills the lines with a placeholder, which stays until Update first finds the configuration
 * loaded and the layer enabled. The timer button writes straight into the layer's static values,
 * so its effect shows up through the same refresh.
 */
#include "sdk/console/tabs/ContentStats.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdServices.h"
#include "sdk/console/tabs/ConsoleFormat.h"
#include "sdk/core/AppConfig.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

// Widgets that aren't assigned are passed over, so a layout may leave lines out.
void Set(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ContentStats::Setup() {
    if (setUp) return;
    setUp = true;
    if (shortened_timers_button) shortened_timers_button->onClick += [this] { SetInterstitialTimer(); };
}

void ContentStats::Start() {
    const std::string none = "AdServices Not Initialized";
    Set(text_forced_ads_timeout, "Forced Ads Timeout: " + none);
    Set(text_interstitial_show_counter, "Interstitials Shown: " + none);
    Set(text_interstitial_video_show_counter, "Interstitial Videos Shown: " + none);
    Set(text_rewarded_show_counter, "Rewarded Videos Shown: " + none);
    Set(text_total_ads_shown_counter, "Total Ads Shown: " + none);
}

void ContentStats::OnEnable() {
    if (scroll_rect) scroll_rect->SetHorizontalNormalizedPosition(0.0f);
}

void ContentStats::Update() {
    // Both states are needed. If either is lost later, the last numbers stay on screen and the
    // placeholder doesn't come back.
    if (AppConfig::state() == AppConfig::STATE_LOADED && AdServices::state() == AdServices::STATE_ENABLED) {
        UpdateAdStats();
    }
}

std::string ContentStats::ForcedAdsTimeoutText(double seconds) {
    // Zero and negative values both mean that the wait is over: 0 and -0.5 give "Ready To Show".
    return "Forced Ads Timeout: " + (seconds > 0.0 ? FormatNoLeadingZero(seconds) : std::string("Ready To Show"));
}

void ContentStats::UpdateAdStats() {
    Set(text_forced_ads_timeout, ForcedAdsTimeoutText(AdServices::forced_ads_timeout));
    Set(text_interstitial_show_counter, "Interstitials Shown: " + std::to_string(AdServices::interstitials_shown));
    Set(text_interstitial_video_show_counter,
        "Interstitial Videos Shown: " + std::to_string(AdServices::interstitial_videos_shown));
    Set(text_rewarded_show_counter, "Rewarded Videos Shown: " + std::to_string(AdServices::rewarded_videos_shown));
    Set(text_total_ads_shown_counter, "Total Ads Shown: " + std::to_string(AdServices::total_shown));
}

void ContentStats::SetInterstitialTimer() {
    // The flag flips first, so the branches below see the new state; it starts false, and the
    // first click shortens.
    shortened_timers = !shortened_timers;
    if (shortened_timers) {
        Set(shortened_timers_text, "Restore Timers");
        AdServices::next_ad_delay = 1;
        AdServices::forced_ads_timeout = 5;
        AdServices::SetupTestAds();
    } else {
        Set(shortened_timers_text, "Shorten Timers");
        // No earlier timer values are kept here. Restoring sets the layer's state back to loading
        // the configuration, and the texts stand still until the state reads enabled again.
        AdServices::set_state(AdServices::STATE_LOADING_CONFIG);
    }
}

}  // namespace Wrenfield::Utils::Debug::Console
