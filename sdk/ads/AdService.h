// AdService: the base of every ad-network plug-in. The ad-service layer (AdServices)
// knows networks only through this class: it hands a plug-in its configuration entry
// (SetData), starts it (Init), asks it to load (LoadAd) and show (ShowAd), and reads
// its `state` to learn when a show has ended.
//
//   class MyNetwork : public AdService {
//       void Init() override { state = STATE_ENABLED; }
//       bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences&) override {
//           ad->SetStartedLoading(); network.Load(ad->key); return true; }
//       bool ShowAd(const std::shared_ptr<AdData>& ad) override {
//           AdService::ShowAd(ad); state = STATE_SHOWING_AD; network.Show(); return true; }
//   };
//   // network callbacks, on the main thread:
//   SetAdLoaded(key, type);  AdStarted();  TrackEvent(EVENT_SHOW, location, type, data, true);
//   AdCompleted(watchedToTheEnd);
//
//   auto network = std::make_shared<MyNetwork>();
//   network->service_id = AdService::SERVICE_BRISKO;
//   AdServices::RegisterAdService(network);       // at load time, before the first scene
//
// Registration also subscribes the plug-in's OnAddInGameAdUnit and OnRemoveInGameAdUnit
// to the layer's events of the same names.
//
// A show counts as running while `state` is STATE_SHOWING_AD. The base Update ends a
// show that is still running after 5 seconds of frame time (the failed-show time-out).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdPreferences.h"
#include "sdk/ads/AdShowParameters.h"
#include "sdk/ads/ImpressionData.h"
#include "sdk/core/AppConfigAd.h"

namespace Wrenfield {

class InGameAdUnit;

class AdService : public std::enable_shared_from_this<AdService> {
public:
    static constexpr int STATE_DISABLED = 0;
    static constexpr int STATE_ENABLED = 1;
    static constexpr int STATE_SHOWING_AD = 2;

    static constexpr float AD_FAILED_TIMEOUT_ANDROID = 5.0f;

    static constexpr const char* EVENT_INITIALIZED = "initialized";
    static constexpr const char* EVENT_REQUEST = "request";
    static constexpr const char* EVENT_LOADED = "load";
    static constexpr const char* EVENT_SHOW = "show";
    static constexpr const char* EVENT_REVENUE = "revenue";
    static constexpr const char* EVENT_CLICK = "click";
    static constexpr const char* EVENT_FINISHED = "finished";

    // Network ids; the configuration's ad_network_id values use these numbers.
    static constexpr int SERVICE_CHARTBOOST = 1;
    static constexpr int SERVICE_INMOBI = 2;
    static constexpr int SERVICE_SUPER_AWESOME = 3;
    static constexpr int SERVICE_KIDOZ = 4;
    static constexpr int SERVICE_AD_MOB = 5;
    static constexpr int SERVICE_APP_LOVIN = 6;
    static constexpr int SERVICE_IRONSOURCE = 7;
    static constexpr int SERVICE_FYBER = 8;
    static constexpr int SERVICE_AERSERV = 9;
    static constexpr int SERVICE_AD_COLONY = 10;
    static constexpr int SERVICE_HEYZAP = 11;
    static constexpr int SERVICE_OGURY = 12;
    static constexpr int SERVICE_FLYMOB = 13;
    static constexpr int SERVICE_REVMOB = 14;
    static constexpr int SERVICE_VUNGLE = 15;
    static constexpr int SERVICE_CORVEX = 16;
    static constexpr int SERVICE_BRISKO = 17;  // the maker's own network
    static constexpr int SERVICE_POPJAM = 18;
    static constexpr int SERVICE_PLAYABLE = 19;
    static constexpr int SERVICE_STARTAPP = 20;
    static constexpr int SERVICE_HUAWEI = 21;
    static constexpr int SERVICE_GRAVITE = 22;
    static constexpr int SERVICE_MINTEGRAL = 23;
    static constexpr int SERVICE_ODEEO_PLAYON = 24;
    static constexpr int SERVICE_PLAYWIRE = 25;
    static constexpr int SERVICE_FACEBOOK = 26;
    static constexpr int SERVICE_PANGLE = 27;
    static constexpr int SERVICE_NO_FILL = 28;
    static constexpr int SERVICE_ORGANIC = 29;
    static constexpr int SERVICE_AD_WORDS = 30;
    static constexpr int SERVICE_SANPCHAT = 31;
    static constexpr int SERVICE_LIFTOFF = 32;
    static constexpr int SERVICE_BRISKO_CUSTOM = 33;
    static constexpr int SERVICE_APPLE_SEARCH_ADS = 34;
    static constexpr int SERVICE_GOOGLE_ADS = 35;
    static constexpr int SERVICE_APP_BRODA = 36;
    static constexpr int SERVICE_IRONSOURCE_CROSS_PROMO = 37;
    static constexpr int SERVICE_IRONSOURCE_DIRECT_DEALS = 38;
    static constexpr int SERVICE_REKLAMUP = 39;
    static constexpr int SERVICE_A4G = 40;
    static constexpr int SERVICE_AD_ACTION = 41;
    static constexpr int SERVICE_ADVERTY = 42;
    static constexpr int SERVICE_GADSME = 52;
    static constexpr int SERVICE_META_MEDIATION = 53;
    static constexpr int SERVICE_TEST_ADS = 100;

    AdService();
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // --- overridable operations ---
    // title, the six attempt limits and test_mode from the entry. Overrides call it first.
    virtual void SetData(const AppConfigAdNetwork& entry);
    virtual void LogSDKVersions() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual std::vector<std::string> GetVersions() { return {}; }
    virtual void Init() {}
    // Must move the ad to LOADING (SetStartedLoading) before asking the network.
    virtual bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences);
    virtual void HidePanelAd(bool /*show_animation*/) {}
    virtual void HideBannerAd() {}
    // Arms the failed-show time-out and remembers the ad and its location; overrides
    // call it first and return false when their network cannot show.
    virtual bool ShowAd(const std::shared_ptr<AdData>& ad);
    virtual bool ShowInGameAd(const std::shared_ptr<AdData>& ad, const AdShowParameters& parameters);
    virtual void OnAddInGameAdUnit(InGameAdUnit* /*unit*/) {}
    virtual void OnRemoveInGameAdUnit(InGameAdUnit* /*unit*/) {}
    // The failed-show time-out; overrides call it or keep a time-out of their own.
    virtual void Update();

    // --- reports of the plug-in (main thread) ---
    // A key of nullopt matches every ad of the type.
    void SetAdLoaded(const std::optional<std::string>& key, const std::string& type);
    void SetAdCached(const std::optional<std::string>& key, const std::string& type);
    void SetAdEmpty(const std::optional<std::string>& key, const std::string& type);
    void SetAdFailedToLoad(const std::optional<std::string>& key, const std::string& type);
    void SetAdShown(const std::optional<std::string>& /*key*/, const std::string& /*type*/) {}
    // State of the first matching ad, -1 when none matches.
    int GetAdState(const std::optional<std::string>& key, const std::string& type) const;
    // The network reports that the ad really opened.
    void AdStarted() { ad_started = true; }
    // Ends the show; see AdService.cpp for how `ad_completed` is decided.
    void AdCompleted(bool completed);
    bool CanShowAd(const std::shared_ptr<AdData>& /*ad*/) const { return state == STATE_ENABLED; }
    void SetAdImpressionRate(std::optional<AppConfigAdImpressionRate> rate) { ad_impression_rate = std::move(rate); }
    // The record's rate for an ad type; false without a record or for a type it has no field for.
    bool TryGetImpressionRate(const std::string& adType, double& rate) const;
    void TrackEvent(const std::string& eventType, const std::shared_ptr<AdLocation>& location,
                    const std::string& adType, const std::optional<ImpressionData>& data,
                    bool track_to_third_parties);

    int state = STATE_DISABLED;
    std::string title;
    int service_id = 0;
    std::vector<std::shared_ptr<AdData>> ads;
    std::shared_ptr<AdLocation> location_showing;
    std::shared_ptr<AdData> ad_showing;
    bool ad_started = false;
    bool ad_completed = false;
    float ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
    int max_interstitial_attempts = -1;
    int max_interstitial_video_attempts = -1;
    int max_rewarded_video_attempts = -1;
    int max_panel_attempts = -1;
    int max_banner_attempts = -1;
    int max_in_game_attempts = -1;
    bool test_mode = false;
    engine::DateTime ad_show_start;
    std::optional<AppConfigAdImpressionRate> ad_impression_rate;

private:
    template <typename Fn>
    void ForMatchingAds(const std::optional<std::string>& key, const std::string& type, Fn&& fn);
};

}  // namespace Wrenfield
