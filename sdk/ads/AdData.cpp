/*
 * Keeps the load state, failure count and timing of one ad. A load runs from SetStartedLoading to
 * SetLoaded or SetEmpty, and both endings measure their duration from the start time recorded by
 * the first. The failure count decides the wait after an empty result. These methods set
 * preload_timeout but do not count it down.
 */
#include "sdk/ads/AdData.h"

#include <cmath>
#include <string_view>

#include "engine/core/Time.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdService.h"

namespace Wrenfield {

AdData::AdData(int adNetworkId, std::string adKey, std::string adKeyNoComp, std::string adType,
               std::shared_ptr<AdLocation> location)
    : ad_network_id(adNetworkId),
      key(std::move(adKey)),
      key_no_comp(std::move(adKeyNoComp)),
      type(std::move(adType)),
      location_(location) {}

// The limit is copied at binding; a later change in the plug-in arrives when SetMaxAttempts runs
// again.
void AdData::SetAdService(const std::shared_ptr<AdService>& service) {
    service_ = service;
    SetMaxAttempts();
}

void AdData::SetMaxAttempts() {
    const auto service = ad_service();
    // An unbound or destroyed plug-in leaves the current limit in place.
    if (!service) return;
    const std::string_view t = type;
    if (t == TYPE_INTERSTITIAL) max_attempts = service->max_interstitial_attempts;
    else if (t == TYPE_INTERSTITIAL_VIDEO) max_attempts = service->max_interstitial_video_attempts;
    else if (t == TYPE_VIDEO) max_attempts = service->max_rewarded_video_attempts;
    else if (t == TYPE_PANEL) max_attempts = service->max_panel_attempts;
    else if (t == TYPE_BANNER) max_attempts = service->max_banner_attempts;
    else if (t == TYPE_IN_GAME) max_attempts = service->max_in_game_attempts;
}

void AdData::SetStartedLoading() {
    state = STATE_LOADING;
    preload_timeout = LOAD_TIMEOUT;
    load_start = engine::Time::RealtimeSinceStartup();
}

void AdData::SetLoaded() {
    state = STATE_LOADED;
    attempt = -1;
    load_time = MillisecondsSinceLoadStart();
}

// A new ad starts at attempt 0, so its first failure makes 1 and waits 3 seconds. After a success
// the count is -1, so the next empty makes 0 and waits none.
void AdData::SetEmpty() {
    state = STATE_EMPTY;
    attempt += 1;
    preload_timeout = GetTimeoutLenght(attempt);
    load_time = MillisecondsSinceLoadStart();
}

int AdData::GetTimeoutLenght(int iteration) {
    if (iteration < 1) return 0;
    // 3 * 2^30 no longer fits an int; the wait stops growing long before anyone notices.
    const int exponent = iteration - 1 < 29 ? iteration - 1 : 29;
    // Iteration 4 gives 3 * 2^3 = 24. From 30 on the exponent stays 29, giving 1610612736, which
    // fits a 32-bit int.
    return DEFAULT_TIMEOUT_LENGHT * (1 << exponent);
}

int AdData::MillisecondsSinceLoadStart() const {
    return static_cast<int>(std::floor((engine::Time::RealtimeSinceStartup() - load_start) * 1000.0));
}

}  // namespace Wrenfield
