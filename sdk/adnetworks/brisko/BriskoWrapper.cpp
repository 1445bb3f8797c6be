/*
 * Adapts the Brisko client to the ad-service layer: load and show requests go out through the
 * client, and its events come back as state changes, tracking and log lines. A table maps each ad
 * type to its client methods, so the types share one path in LoadAd and ShowAd. Init starts the
 * bridge, passes on the app settings and subscribes the ad handlers, so it has to run before ads
 * are requested. Rewarded and interstitial videos count as one supply. The completed flag links
 * the opened, completed and closed events of one showing.
 */
#include "sdk/adnetworks/brisko/BriskoWrapper.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "sdk/adnetworks/RatedImpression.h"
#include "sdk/ads/AdServices.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/console/core/Console.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SDKDebug.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Ads {
namespace {

using EventId = BriskoEvent::EventId;
using ::Wrenfield::Logging::WrenLogger;

// The pointers are to client methods without arguments, so a row can be used on whichever instance
// Client returns.
struct Kind {
    const char* type;
    const char* word;  // in log lines
    void (Brisko::*load)();
    void (Brisko::*show)();
    void (Brisko::*showCached)();  // nullptr: the panel has none
};

// The panel's show is null because ShowPanel takes an argument and does not fit the pointer type;
// ShowAd handles the panel before it would use that pointer. A new ad type needs a row here, or
// LoadAd and ShowAd turn it down.
const Kind KINDS[] = {
    {AdData::TYPE_INTERSTITIAL, "interstitial", &Brisko::LoadInterstitial, &Brisko::ShowInterstitial,
     &Brisko::ShowCachedInterstitial},
    {AdData::TYPE_INTERSTITIAL_VIDEO, "interstitial video", &Brisko::LoadInterstitialVideo,
     &Brisko::ShowInterstitialVideo, &Brisko::ShowCachedInterstitialVideo},
    {AdData::TYPE_VIDEO, "video", &Brisko::LoadRewardedVideo, &Brisko::ShowRewardedVideo,
     &Brisko::ShowCachedRewardedVideo},
    {AdData::TYPE_PLAYABLE, "playable", &Brisko::LoadPlayable, &Brisko::ShowPlayable, &Brisko::ShowCachedPlayable},
    {AdData::TYPE_PANEL, "panel", &Brisko::LoadPanel, nullptr, nullptr},
};

// Returns a pointer into the static table, which stays valid, or nullptr for an unknown type,
// which callers must test for.
const Kind* KindOf(const std::string& type) {
    for (const Kind& kind : KINDS) {
        if (type == kind.type) return &kind;
    }
    return nullptr;
}

// An unknown type falls back to its own text, so the log line still names it.
std::string WordOf(const std::string& type) {
    const Kind* kind = KindOf(type);
    return kind ? kind->word : type;
}

// A loaded event for either video type marks both as loaded, and showing a loaded one empties
// both.
bool IsVideoSupply(const std::string& type) { return type == AdData::TYPE_VIDEO || type == AdData::TYPE_INTERSTITIAL_VIDEO; }

// Throws when there is no client. LoadAd and ShowAd turn that into false, while Init lets it pass
// to its caller. HidePanelAd and OnConversionModelUpdated ask Brisko::instance() themselves,
// because for them a missing client just means there is nothing to do.
Brisko& Client() {
    Brisko* client = Brisko::instance();
    if (!client) throw std::runtime_error("no Brisko object in the scene");
    return *client;
}

}  // namespace

// AddDebugConsoleTab calls weak_from_this, which needs the wrapper to be owned by a shared_ptr, as
// it is here.
void BriskoWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<BriskoWrapper>()); }

BriskoWrapper::BriskoWrapper() {
    service_id = SERVICE_BRISKO;
    // Subscribed here and not in Init, so native log messages sent during Init are heard too. The
    // handler holds this as a raw pointer, so it first locks a weak_ptr to alive_ and does nothing
    // once the wrapper is gone.
    Brisko::OnLoggedNativeMessage.Subscribe([this, alive = std::weak_ptr<bool>(alive_)](const BriskoEvent& event) {
        if (alive.lock()) OnLoggedNativeMessage(event.data);
    });
}

void BriskoWrapper::Log(const std::string& line) const { SDKDebug::Log(SDKDebug::ServiceName::Brisko, line); }

// The order counts: the debug service is set up before its test mode is asked for, the bridge
// starts before the other client calls, and the state becomes enabled last. If Client throws, the
// state is left as it was.
void BriskoWrapper::Init() {
    SDKDebug::InitDebugService(SDKDebug::ServiceName::Brisko);
    Brisko& client = Client();
    client.InitNativeBridge();
    if (!shared_data_name.empty()) client.InitSharedData(shared_data_name);
    client.Init();

    // Read when Init runs; this method does not pass on later changes to the settings.
    const AppConfigSettings& s = AppConfig::settings;
    client.SetDebugMode(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::Brisko) || s.brisko_debug_enabled);
    client.SetCacheIdleTimeout(s.brisko_cache_idle_timeout);
    client.SetCacheFailedTimeout(s.brisko_cache_failed_timeout);
    client.SetCacheHandleTimeout(s.brisko_cache_handle_timeout);
    client.SetConnectionTimeout(s.brisko_connection_timeout);
    client.SetVastUrl(s.brisko_get_vast_url);
    client.SetCacheStaticLimit(s.brisko_cache_static_limit);
    client.SetCacheVideoLimit(s.brisko_cache_video_limit);
    client.SetCachePanelLimit(s.brisko_cache_panel_limit);
    client.SetCachedAdsQueueLimit(s.brisko_queue_limit);
    client.SetAutoCacheStaticState(s.brisko_auto_cache_static_enabled);
    client.SetAutoCacheVideoState(s.brisko_auto_cache_video_enabled);
    client.SetAutoCachePanelState(s.brisko_auto_cache_panel_enabled);
    client.SetCachedAdsQueueState(s.brisko_queue_enabled);
    client.SetInstallTrackingUrl(s.brisko_install_tracking_url);
    client.SetCloseableVideo(s.brisko_closable_video_enabled);
    client.InterstitialVideoDuration(s.brisko_video_interstitial_duration);
    client.SetSingularEnabled(s.brisko_singular_enabled);
    client.SetCampaignCappingState(s.brisko_capping_campaign_capping_enabled);
    client.SetCreativeCappingState(s.brisko_capping_creative_capping_enabled);
    client.SetGameCappingState(s.brisko_capping_game_capping_enabled);
    client.SetCampaignInRowCappingState(s.brisko_campaigns_in_a_row_capping_enabled);
    client.SetCreativeInRowCappingState(s.brisko_capping_creative_in_a_row_capping_enabled);
    client.SetGameInRowCappingState(s.brisko_capping_game_in_a_row_capping_enabled);
    client.SetCampaignMaxLoadsCappingState(s.brisko_capping_max_campaigns_per_session_capping_enabled);
    client.SetCreativeMaxLoadsCappingState(s.brisko_capping_max_creatives_per_session_capping_enabled);
    client.SetGameMaxLoadsCappingState(s.brisko_capping_max_game_per_session_capping_enabled);
    client.SetCampaignsCappedByAdType(s.brisko_capping_campaigns_capped_by_ad_type);
    client.SetCreativeCappedByAdType(s.brisko_capping_creatives_capped_by_ad_type);
    client.SetGamesCappedByAdType(s.brisko_capping_games_by_ad_type);
    client.SetCampaignsInRowLimit(s.brisko_capping_limit_campaigns_in_a_row);
    client.SetCreativeInRowLimit(s.brisko_capping_limit_creatives_in_a_row);
    client.SetGameInRowLimit(s.brisko_capping_limit_games_in_row);
    client.SetCappingPerCampaign(s.brisko_capping_by_campaign_limit);
    client.SetCappingPerCreative(s.brisko_capping_by_creative_limit);
    client.SetCappingPerGame(s.brisko_capping_by_game_limit);
    client.SetInstalledAppTracking(s.brisko_installed_apps_tracking_enabled);

    // Done before TrackInstall, so an event raised from that call on finds its handlers in place.
    SubscribeEvents();
    if (SavedData::first_run()) client.TrackInstall();
    Log("Brisko: Initialization sucessful");
    AddDebugConsoleTab(5);
    state = STATE_ENABLED;
}

void BriskoWrapper::SubscribeEvents() {
    // Wraps each handler with the alive_ test, since the handlers below capture this as a raw
    // pointer.
    auto on = [alive = std::weak_ptr<bool>(alive_)](BriskoEventHandlers& event,
                                                    std::function<void(const BriskoEvent&)> handler) {
        event.Subscribe([alive, handler = std::move(handler)](const BriskoEvent& e) {
            if (alive.lock()) handler(e);
        });
    };
    // A null pointer means the type has no such event. Only closed, completed and cached may be
    // null, as the loop dereferences the others without a test.
    struct Group {
        const char* type;
        BriskoEventHandlers *loaded, *opened, *clicked, *closed, *completed, *noFill, *error, *cached;
    };
    const Group groups[] = {
        {AdData::TYPE_INTERSTITIAL, &Brisko::OnInterstitialLoaded, &Brisko::OnInterstitialOpened,
         &Brisko::OnInterstitialClicked, &Brisko::OnInterstitialClosed, nullptr, &Brisko::OnInterstitialNoFill,
         &Brisko::OnInterstitialError, &Brisko::OnInterstitialCached},
        {AdData::TYPE_INTERSTITIAL_VIDEO, &Brisko::OnInterstitialVideoLoaded, &Brisko::OnInterstitialVideoOpened,
         &Brisko::OnInterstitialVideoClicked, &Brisko::OnInterstitialVideoClosed, &Brisko::OnInterstitialVideoCompleted,
         &Brisko::OnInterstitialVideoNoFill, &Brisko::OnInterstitialVideoError, &Brisko::OnInterstitialVideoCached},
        {AdData::TYPE_VIDEO, &Brisko::OnRewardedVideoLoaded, &Brisko::OnRewardedVideoOpened,
         &Brisko::OnRewardedVideoClicked, &Brisko::OnRewardedVideoClosed, &Brisko::OnRewardedVideoCompleted,
         &Brisko::OnRewardedVideoNoFill, &Brisko::OnRewardedVideoError, &Brisko::OnRewardedVideoCached},
        {AdData::TYPE_PLAYABLE, &Brisko::OnPlayableLoaded, &Brisko::OnPlayableOpened, &Brisko::OnPlayableClicked,
         &Brisko::OnPlayableClosed, &Brisko::OnPlayableCompleted, &Brisko::OnPlayableNoFill, &Brisko::OnPlayableError,
         &Brisko::OnPlayableCached},
        {AdData::TYPE_PANEL, &Brisko::OnPanelLoaded, &Brisko::OnPanelShow, &Brisko::OnPanelClick, nullptr, nullptr,
         &Brisko::OnPanelNoFill, &Brisko::OnPanelError, nullptr},
    };
    for (const Group& group : groups) {
        // Captured by value in each handler, because this local is gone when the events fire.
        const std::string type = group.type;
        on(*group.loaded, [this, type](const BriskoEvent&) { OnAdLoaded(type); });
        on(*group.opened, [this, type](const BriskoEvent&) { OnAdOpened(type); });
        on(*group.clicked, [this, type](const BriskoEvent&) { OnAdClicked(type); });
        if (group.closed) on(*group.closed, [this, type](const BriskoEvent&) { OnAdClosed(type); });
        if (group.completed) on(*group.completed, [this, type](const BriskoEvent&) { OnAdCompleted(type); });
        on(*group.noFill, [this, type](const BriskoEvent&) { OnAdNoFill(type); });
        on(*group.error, [this, type](const BriskoEvent& event) { OnAdError(type, event.data); });
        if (group.cached) on(*group.cached, [this, type](const BriskoEvent&) { OnAdCached(type); });
    }
    on(Brisko::OnConversionModelUpdate, [this](const BriskoEvent&) { OnConversionModelUpdated(); });
}

// An ad in any state but empty gets false without a client call. True means only that the request
// was sent; the result comes through the loaded, no-fill or error event.
bool BriskoWrapper::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& /*preferences*/) {
    try {
        if (!ad || ad->state != AdData::STATE_EMPTY) return false;
        // Kept per type so that TrackPellixAdLoadEvent can report load time and attempt; a newer
        // ad of the same type replaces the older one.
        lastAdData[ad->type] = ad;
        const Kind* kind = KindOf(ad->type);
        if (!kind) return false;
        Log(std::string("Brisko: Load ") + kind->word + " ad");
        // Comes before the native call, so an event raised during that call finds the loading
        // already started.
        ad->SetStartedLoading();
        (Client().*kind->load)();
        return true;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("Brisko LoadAd exception: ") + error.what());
        return false;
    }
}

bool BriskoWrapper::ShowAd(const std::shared_ptr<AdData>& ad) {
    try {
        if (!ad) return false;
        // Taken before AdService::ShowAd gets the ad, so the choice rests on the state at entry. A
        // loaded ad goes the normal way even if it is cached too; an empty ad with is_ad_cached
        // set is shown from the cache.
        const bool fromCache = ad->state != AdData::STATE_LOADED && ad->is_ad_cached;
        AdService::ShowAd(ad);
        const Kind* kind = KindOf(ad->type);
        if (!kind) return false;
        Brisko& client = Client();
        if (ad->type == AdData::TYPE_PANEL) {
            Log("Brisko: Show panel ad");
            client.ShowPanel(true);
            return false;  // the panel stays up; the layer does not enter its showing state
        }
        Log(std::string("Brisko: Show ") + kind->word + " ad");
        state = STATE_SHOWING_AD;
        if (fromCache) {
            (client.*kind->showCached)();
            return true;
        }
        // Emptying comes before the native show, so a loaded event raised by that call is not
        // wiped out. The last branch can only be a playable: the panel has already returned and
        // unknown types were turned down.
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            ad->SetEmpty();
        } else if (IsVideoSupply(ad->type)) {
            SetAdEmpty(std::nullopt, AdData::TYPE_VIDEO);
            SetAdEmpty(std::nullopt, AdData::TYPE_INTERSTITIAL_VIDEO);
        } else {
            SetAdEmpty(std::nullopt, AdData::TYPE_PLAYABLE);
        }
        (client.*kind->show)();
        return true;
    } catch (const std::exception& error) {
        WrenLogger::LogError(std::string("Brisko ShowAd exception: ") + error.what());
        return false;
    }
}

void BriskoWrapper::HidePanelAd(bool show_animation) {
    Log("Brisko: Hide panel ad");
    if (Brisko* client = Brisko::instance()) client->HidePanel(show_animation);
}

std::optional<ImpressionData> BriskoWrapper::GetImpressionData(const std::string& adType) const {
    return RatedImpression(*this, adType, "Brisko");
}

// Success is read from the ad's state and not from failReason, so callers update the state first:
// OnAdLoaded calls SetAdLoaded before this, OnAdNoFill calls SetAdEmpty. If LoadAd never recorded
// an ad of this type, nothing is tracked.
void BriskoWrapper::TrackPellixAdLoadEvent(const std::string& adType, const std::optional<std::string>& failReason) {
    auto it = lastAdData.find(adType);
    if (it == lastAdData.end() || !it->second) return;
    const AdData& ad = *it->second;
    PellixListener::TrackAdLoaded(ad.LoadTimeInMS(), ad.state == AdData::STATE_LOADED, failReason.value_or(""),
                                  ad.attempt, title, ad.type);
}

// --- the client's events ---

void BriskoWrapper::OnAdLoaded(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + " ad loaded");
    if (IsVideoSupply(adType)) {
        SetAdLoaded(std::nullopt, AdData::TYPE_VIDEO);
        SetAdLoaded(std::nullopt, AdData::TYPE_INTERSTITIAL_VIDEO);
    } else {
        SetAdLoaded(std::nullopt, adType);
    }
    TrackEvent(EVENT_LOADED, location_showing, adType, std::nullopt, true);
    TrackPellixAdLoadEvent(adType, std::nullopt);
}

void BriskoWrapper::OnAdOpened(const std::string& adType) {
    const auto impression = GetImpressionData(adType);
    // A panel never enters the showing state, so it skips AdStarted and leaves the completed flag
    // alone.
    if (adType == AdData::TYPE_PANEL) {
        Log("Brisko: Event panel ad show");
        TrackEvent(EVENT_SHOW, location_showing, adType, impression, true);
        return;
    }
    Log("Brisko: Event " + WordOf(adType) + " ad opened");
    AdStarted();
    // A static interstitial has no completed event, so it counts as completed once opened. The
    // others start at false: opened, completed, closed ends in AdCompleted(true), while opened,
    // closed ends in AdCompleted(false).
    completed = adType == AdData::TYPE_INTERSTITIAL;
    TrackEvent(EVENT_SHOW, location_showing, adType, impression, true);
}

void BriskoWrapper::OnAdClicked(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + (adType == AdData::TYPE_PANEL ? " ad click" : " ad clicked"));
    TrackEvent(EVENT_CLICK, location_showing, adType, std::nullopt, true);
}

void BriskoWrapper::OnAdClosed(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + " ad closed");
    AdCompleted(completed);
    TrackEvent(EVENT_FINISHED, location_showing, adType, std::nullopt, true);
}

void BriskoWrapper::OnAdCompleted(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + " ad completed");
    // Only noted here; OnAdClosed reports it to the layer.
    completed = true;
}

void BriskoWrapper::OnAdNoFill(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + " ad no fill");
    SetAdEmpty(std::nullopt, adType);
    TrackPellixAdLoadEvent(adType, "nofill");
}

void BriskoWrapper::OnAdError(const std::string& adType, const std::string& message) {
    // There is no showing to end for a panel, so only the load result is tracked, with a fixed
    // reason in place of the message.
    if (adType == AdData::TYPE_PANEL) {
        Log("Brisko: Event panel ad error");
        TrackPellixAdLoadEvent(adType, "error");
        return;
    }
    Log("Brisko: Event " + WordOf(adType) + " ad error with message: " + message);
    // A time-out never ends the showing ad: its close event or the failed-show time-out does.
    if (message.find(TIMEOUT_ERROR) == std::string::npos) AdCompleted(false);
    // Time-outs are tracked as well, since the test above guards only AdCompleted.
    TrackPellixAdLoadEvent(adType, message);
}

void BriskoWrapper::OnAdCached(const std::string& adType) {
    Log("Brisko: Event " + WordOf(adType) + " ad cached");
    if (IsVideoSupply(adType)) {
        SetAdCached(std::nullopt, AdData::TYPE_VIDEO);
        SetAdCached(std::nullopt, AdData::TYPE_INTERSTITIAL_VIDEO);
    } else {
        SetAdCached(std::nullopt, adType);
    }
}

// The model is read from the client, not from the event's text. Without listeners the client is
// not asked, and without a model nothing is raised.
void BriskoWrapper::OnConversionModelUpdated() {
    Log("Brisko: Conversion model updated");
    if (ConversionModelUpdatedEvent.Empty()) return;
    Brisko* client = Brisko::instance();
    if (!client) return;
    if (auto model = client->GetConversionModel()) ConversionModelUpdatedEvent(*model);
}

void BriskoWrapper::OnLoggedNativeMessage(const std::string& text) { Log("Brisko (native): " + text); }

// --- the console tab ---

namespace {

// Parameters are taken by value because the coroutine outlives the call that creates it, and the
// weak_ptr does not keep the service alive. With 5 attempts it looks for the console after about
// 0, 1, 2, 3 and 4 seconds; the fifth wait brings attempts to 0 and the routine ends.
engine::Routine InstallTab(std::weak_ptr<AdService> self, int attempts) {
    namespace console = ::Wrenfield::Utils::Debug::Console;
    while (attempts >= 1 && !console::DebugConsole::instance()) {
        co_await engine::WaitForSecondsRealtime(1.0);
        --attempts;
    }
    if (attempts < 1 || self.expired()) co_return;
    // A template that is not there leaves the console as it is (an old tab stays).
    if (!engine::Prefabs::Has(BriskoWrapper::TAB_TEMPLATE)) co_return;
    console::DebugConsole* debugConsole = console::DebugConsole::instance();
    if (!debugConsole || !debugConsole->console) co_return;
    // Removing first means a repeated Init replaces the tab instead of adding a second one.
    console::DebugConsole::RemoveTab(BriskoWrapper::TAB_NAME);
    console::DebugConsole::AddTab(BriskoWrapper::TAB_NAME, BriskoWrapper::TAB_TEMPLATE);
}

}  // namespace

// The routine runs on the Brisko object, so without one no tab is added.
void BriskoWrapper::AddDebugConsoleTab(int attempts) {
    if (attempts < 1) return;
    Brisko* client = Brisko::instance();
    if (!client) return;
    client->StartCoroutine(InstallTab(weak_from_this(), attempts));
}

}  // namespace Wrenfield::Ads
