// AdServices: the single ad manager between the game and the ad-network plug-ins.
// It reads the app configuration into plug-ins, ads and locations, preloads the ads,
// answers whether an ad can be shown at a location, shows the best loaded one and
// hands the game the result. Main thread only; the SDK root calls Init once and
// Update every frame.
//
//   if (AdServices::CanShowAd(AdLocation::KEYWORD_BETWEEN_SCENES))
//       AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES,
//                          [](bool completed) { if (completed) giveReward(); });
//
// States: DISABLED 0, LOADING_CONFIG 1, WAITING_FOR_PRIVACY_SETTINGS 2, ENABLED 3 and
// SHOWING_AD 4. While a show runs the global audio volume is held at 0 (see
// SetGlobalVolumeHook) and the root shows its ad overlay.
//
// The game's callback is invoked exactly once per accepted full-screen show: with the
// plug-in's result when it ends its show, or with false when the 60-second watchdog
// cuts a show off.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdLocationKeyword.h"
#include "sdk/ads/AdOffset.h"
#include "sdk/ads/AdPreferences.h"
#include "sdk/ads/AdService.h"
#include "sdk/ads/AdShowParameters.h"
#include "sdk/ads/IAdServiceInitBlocker.h"
#include "sdk/core/AppConfigAd.h"

namespace engine {
class Camera;
}

namespace Wrenfield {

class InGameAdUnit;

class AdServices {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_LOADING_CONFIG = 1;
    static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
    static constexpr int STATE_ENABLED = 3;
    static constexpr int STATE_SHOWING_AD = 4;

    static constexpr float AD_SHOWING_STATE_TIMEOUT = 60.0f;  // seconds, the show watchdog
    static constexpr int DEFAULT_NEXT_AD_DELAY = 90;

    using OnAdFinished = std::function<void(bool completed)>;
    // Sets the engine's global audio volume (0 while an ad shows, else 1).
    using VolumeHook = std::function<void(float volume)>;

    // --- game-facing ---
    // `skipNoFill` has no effect; kept for callers that pass it.
    static bool CanShowAd(const AdLocationKeyword& location, bool skipNoFill = false);
    static bool ShowAd(const AdLocationKeyword& location, OnAdFinished callback = {},
                       const std::optional<AdShowParameters>& parameters = std::nullopt);
    static bool RewardedAdsEnabled();
    static void HidePanelAd(bool show_animation);
    static void HideBannerAd();
    static void SetAdLoadPreferences(const AdPreferences& preferences) { ad_load_preferences = preferences; }
    static void SetPanelAdOffset(const AdOffset& offset) { panel_offset = offset; }
    static AdOffset GetPanelAdOffset() { return panel_offset; }
    static engine::Camera* MainCamera();
    static void SetMainCamera(engine::Camera* camera);
    static const std::vector<std::shared_ptr<AdLocation>>& AdLocations() { return ad_locations; }
    static const std::set<InGameAdUnit*>& GetInGameAdUnits() { return in_game_ad_units; }
    static void AddInGameAdUnit(InGameAdUnit* unit);
    static void RemoveInGameAdUnit(InGameAdUnit* unit);
    // The layer keeps a weak reference; a blocker that has gone away blocks nothing.
    static void AddInitBlocker(const std::shared_ptr<IAdServiceInitBlocker>& blocker);

    static int state() { return internalState; }
    // A different value is stored and raises OnStateChange; the same value does nothing.
    static void set_state(int value);

    // --- SDK root ---
    static void Init();
    static void Update();
    static void OnApllicationPause(bool paused);

    // --- privacy settings ---
    static void WaitForPrivacySettings() { set_state(STATE_WAITING_FOR_PRIVACY_SETTINGS); }

    // --- plug-ins ---
    // Appends a plug-in (service_id set) to the plug-ins still to be initialised.
    static void RegisterAdService(const std::shared_ptr<AdService>& service);
    // Replaces every configured network by the built-in test network.
    static void SetupTestAds();
    // Raises OnAdImpression (AnalyticsHelper calls it for every tracked impression).
    static void InvokeImpressionEvent() { OnAdImpression(); }
    // Revenue rates of a network for a country, from the configuration's settings.
    static std::optional<AppConfigAdImpressionRate> GetAdImpressionRate(const std::string& country, int networkId);
    // Raises forced_ads_timeout to next_ad_delay when it is lower.
    static void ResetForcedAdTimeout();
    // Adds one "show" of this ad type to the show counters.
    static void CountShow(const std::string& adType);

    // The engine's global audio volume. Until engine audio exists the root (or a test)
    // sets the hook; without one the volume is only remembered in GlobalVolume().
    static void SetGlobalVolumeHook(VolumeHook hook) { volumeHook = std::move(hook); }
    static float GlobalVolume() { return globalVolume; }

    // Everything back to the start of a run, registered plug-ins included (tests).
    static void ResetForTests();

    // --- events ---
    static inline engine::Event<int> OnStateChange;
    static inline engine::Event<> OnAdImpression;
    static inline engine::Event<engine::Camera*> OnCameraChange;
    static inline engine::Event<InGameAdUnit*> OnAddInGameAdUnit;
    static inline engine::Event<InGameAdUnit*> OnRemoveInGameAdUnit;

    // --- state (shared with plug-ins and the developer console) ---
    static inline std::vector<std::shared_ptr<AdData>> unique_ads;
    static inline std::vector<std::shared_ptr<AdService>> unintialized_ad_services;
    static inline std::vector<std::shared_ptr<AdService>> ad_services;
    static inline std::vector<std::shared_ptr<AdLocation>> ad_locations;
    static inline std::map<std::string, std::vector<int>> ad_priorities;
    static inline std::optional<AdPreferences> ad_load_preferences;
    static inline std::shared_ptr<AdService> active_service;
    static inline double forced_ads_timeout = 0.0;
    static inline int next_ad_delay = DEFAULT_NEXT_AD_DELAY;
    static inline bool ad_completed = false;
    static inline int interstitials_shown = 0;
    static inline int interstitial_videos_shown = 0;
    static inline int rewarded_videos_shown = 0;
    static inline int playables_shown = 0;
    static inline int total_shown = 0;  // "video", "interstitial_video" and "interstitial" shows
    static inline float adShowingStateTimer = 0.0f;
    static inline AdOffset panel_offset;
    static inline bool ad_services_initialized = false;

private:
    static void ReadAppConfig();
    static bool IsInitBlocked();
    static void PreloadAds(double dt);
    static void FinishShow();
    static void InvokeCallback(bool completed);
    static void CheckIfLocationIsCorrect(const std::string& keyword);
    static std::vector<std::shared_ptr<AdLocation>> SelectLocations(const std::string& keyword);
    static bool IsOffered(const AdLocation& location);
    static void SetGlobalVolume(float volume);

    static inline int internalState = STATE_DISABLED;
    static inline std::set<InGameAdUnit*> in_game_ad_units;
    static inline engine::Camera* mainCamera = nullptr;
    static inline std::vector<std::weak_ptr<IAdServiceInitBlocker>> initBlockers;
    static inline OnAdFinished onAdFinishedCallback;
    static inline VolumeHook volumeHook;
    static inline float globalVolume = 1.0f;
};

}  // namespace Wrenfield
