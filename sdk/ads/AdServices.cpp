/*
 * Runs the ad layer as a state machine that Update advances: it waits for the configuration,
 * starts the registered plug-ins, preloads ads and follows a show to its end. ReadAppConfig turns
 * configuration entries into locations and shared AdData objects and ties these to plug-ins.
 * PreloadAds then keeps them loaded, and ShowAd tries the candidates from SelectLocations until
 * one plug-in accepts. The end of a show is found by polling the plug-in's state, after which
 * FinishShow answers the caller and reopens the layer. The state is static and used without locks,
 * so calls belong on one thread.
 */
#include "sdk/ads/AdServices.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>

#include "engine/render/Camera.h"
#include "sdk/console/ui/DebugErrorText.h"
#include "sdk/ads/InGameAdUnit.h"
#include "sdk/ads/TestAdsWrapper.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/TimeUtils.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield {

using Logging::WrenLogger;

namespace {

// A cached ad counts as showable even when its state is not LOADED.
bool IsShowable(const AdData& ad) { return ad.state == AdData::STATE_LOADED || ad.is_ad_cached; }

// Static ads fall under the interstitial switch of the settings, see CanShowAd.
bool IsInterstitialType(std::string_view type) {
    return type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_STATIC;
}

// Country codes are ASCII, so an ASCII fold is enough.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The exception's message followed by those of its nested exceptions, one per call.
void ForEachInnerMessage(const std::exception& failure, const std::function<void(const std::string&)>& fn) {
    // Only nested exceptions reach fn; the message of `failure` itself is left to the caller.
    // rethrow_if_nested returns quietly when nothing is nested, and that ends the recursion.
    try {
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        fn(inner.what());
        ForEachInnerMessage(inner, fn);
    } catch (...) {
        fn("unknown exception");
    }
}

// Joins the whole chain into one line: an outer "load failed" around an inner "no network" gives
// "load failed ---> no network".
std::string FullText(const std::exception& failure) {
    std::string text = failure.what();
    ForEachInnerMessage(failure, [&text](const std::string& message) { text += " ---> " + message; });
    return text;
}

// The plug-in hears of in-game ad units for as long as it lives.
void SubscribeToUnitEvents(const std::shared_ptr<AdService>& service) {
    // The events outlive a plug-in, so they hold it weakly: a shared pointer here would keep it
    // alive for as long as the subscription exists. Once the plug-in is gone, the handlers do
    // nothing.
    std::weak_ptr<AdService> weak = service;
    AdServices::OnAddInGameAdUnit += [weak](InGameAdUnit* unit) {
        if (auto plugIn = weak.lock()) plugIn->OnAddInGameAdUnit(unit);
    };
    AdServices::OnRemoveInGameAdUnit += [weak](InGameAdUnit* unit) {
        if (auto plugIn = weak.lock()) plugIn->OnRemoveInGameAdUnit(unit);
    };
}

}  // namespace

// --- state ---

void AdServices::set_state(int value) {
    // Listeners hear changes only. The value is stored before the event fires, so a listener that
    // reads the state sees the new one.
    if (internalState == value) return;
    internalState = value;
    OnStateChange(value);
}

void AdServices::Init() {
    forced_ads_timeout = 0.0;
    next_ad_delay = DEFAULT_NEXT_AD_DELAY;
    // A layer that waits for privacy settings stays in that state; its own branch in Update reads
    // the configuration once they are collected.
    if (internalState != STATE_WAITING_FOR_PRIVACY_SETTINGS) set_state(STATE_LOADING_CONFIG);
}

// The plug-in is only put on the waiting list here. Its Init runs in ReadAppConfig, and only if an
// enabled configuration entry carries its service_id, so that must be set by then.
void AdServices::RegisterAdService(const std::shared_ptr<AdService>& service) {
    if (!service) return;
    service->LogSDKVersions();
    SubscribeToUnitEvents(service);
    unintialized_ad_services.push_back(service);
}

void AdServices::AddInitBlocker(const std::shared_ptr<IAdServiceInitBlocker>& blocker) {
    initBlockers.push_back(blocker);
}

bool AdServices::IsInitBlocked() {
    for (const auto& weak : initBlockers) {
        // Blockers are held weakly: the caller has to keep its blocker alive, and one that has
        // been destroyed no longer blocks.
        if (const auto blocker = weak.lock(); blocker && blocker->ShouldBlock()) return true;
    }
    return false;
}

// --- per frame ---

void AdServices::Update() {
    const double dt = TimeUtils::capped_unscaled_delta_time();
    // Runs down in every state, also during a show, and goes below zero; CanShowAd waits for a
    // negative value.
    forced_ads_timeout -= dt;

    // Sound is muted for as long as the active plug-in says that it is showing, and the volume is
    // set again on every Update.
    const bool adPlaying = active_service && active_service->state == AdService::STATE_SHOWING_AD;
    SetGlobalVolume(adPlaying ? 0.0f : 1.0f);

    // Plug-ins are updated before the state switch below, so a show that ends inside this loop,
    // for example by the plug-in's time-out, is finished in the same call.
    if (internalState != STATE_DISABLED && internalState != STATE_LOADING_CONFIG) {
        // A copy: a plug-in's Update may end in a report that reaches the layer.
        const auto services = ad_services;
        for (const auto& service : services) service->Update();
    }

    if (internalState == STATE_SHOWING_AD) {
        // Zero means that the timer is not armed yet: the first Update of a show arms it, and the
        // following ones count it down.
        if (adShowingStateTimer <= 0.0f) {
            adShowingStateTimer = AD_SHOWING_STATE_TIMEOUT;
        } else {
            adShowingStateTimer -= static_cast<float>(dt);
            if (adShowingStateTimer <= 0.0f) {
                WrenLogger::Log("AdServices: the ad show did not end within 60 seconds");
                // Whoever waits for this show gets its answer, not completed, while the
                // state is still SHOWING_AD, as when a show ends normally.
                ad_completed = false;
                InvokeCallback(false);
                set_state(STATE_ENABLED);
            }
        }
    } else {
        // Disarmed outside a show, so that the next show gets the full time.
        adShowingStateTimer = 0.0f;
    }

    switch (internalState) {
        case STATE_DISABLED:
            // A caller still waiting when the layer was disabled gets its answer here, with the
            // last stored result.
            if (onAdFinishedCallback) InvokeCallback(ad_completed);
            break;
        case STATE_LOADING_CONFIG:
            // Polled until the configuration has arrived and no blocker objects; ReadAppConfig
            // then normally moves the layer to ENABLED or DISABLED.
            if (AppConfig::state() == AppConfig::STATE_LOADED && !IsInitBlocked()) ReadAppConfig();
            break;
        case STATE_WAITING_FOR_PRIVACY_SETTINGS:
            if (PrivacySettings::is_privacy_init_locked()) break;
            if (AppConfig::state() == AppConfig::STATE_LOADED && PrivacySettings::is_privacy_settings_collected() &&
                !IsInitBlocked()) {
                ReadAppConfig();
            }
            break;
        case STATE_ENABLED:
            // Loads start only in this state, so none are begun while the layer is showing an ad.
            PreloadAds(dt);
            break;
        case STATE_SHOWING_AD:
            // A missing plug-in also counts as the end of the show; otherwise the layer would wait
            // for a state that nobody reports.
            if (!active_service || active_service->state != AdService::STATE_SHOWING_AD) FinishShow();
            break;
        default:
            break;
    }
}

void AdServices::OnApllicationPause(bool paused) {
    // Reaches plug-ins whose Init has succeeded, not those still on the waiting list.
    for (const auto& service : ad_services) service->OnApplicationPause(paused);
}

void AdServices::SetGlobalVolume(float volume) {
    globalVolume = volume;
    if (volumeHook) volumeHook(volume);
}

void AdServices::PreloadAds(double dt) {
    const AdPreferences preferences = ad_load_preferences.value_or(AdPreferences::DefaultSettings());
    // A copy: a plug-in may report synchronously from LoadAd.
    const auto ads = unique_ads;
    for (const auto& ad : ads) {
        if (ad->state == AdData::STATE_LOADED) continue;
        // One timer with two uses: while an ad is LOADING it limits the load, and otherwise it is
        // the wait before the next attempt. With 0.1 left and a step of 0.25 it drops to -0.15 and
        // the ad is handled now.
        ad->preload_timeout -= dt;
        if (ad->preload_timeout > 0.0) continue;
        if (ad->state == AdData::STATE_LOADING) {
            ad->SetEmpty();  // the load timed out: a failure, with its back-off
            // SetEmpty may have set a new wait; if so, the retry is left to a later frame.
            if (ad->preload_timeout > 0.0) continue;
        }
        if (!ad->CanLoadAd()) continue;
        const auto service = ad->ad_service();
        if (!service) continue;
        // A failing plug-in is logged and passed over, so that the other ads still get their turn.
        try {
            service->LoadAd(ad, preferences);
        } catch (const std::exception& failure) {
            WrenLogger::Log("Failed to load ad from ad service ID: " + service->title + " with error: " +
                            FullText(failure));
        } catch (...) {
            WrenLogger::Log("Failed to load ad from ad service ID: " + service->title + " with error: unknown exception");
        }
    }
}

// --- showing ---

bool AdServices::IsOffered(const AdLocation& location) {
    if (!location.ad || !IsShowable(*location.ad)) return false;
    const auto service = location.ad->ad_service();
    // The plug-in must be idle as well: one in STATE_SHOWING_AD or STATE_DISABLED offers nothing,
    // even with a loaded ad.
    return service && service->state == AdService::STATE_ENABLED;
}

bool AdServices::CanShowAd(const AdLocationKeyword& location, bool /*skipNoFill*/) {
    if (internalState != STATE_ENABLED) return false;
    const std::string& keyword = location.getKeyword();
    // The delay has to be strictly below zero, so a timer at exactly 0 still refuses. Locations
    // that are not forced ignore it.
    if (AdLocation::IsLocationForced(keyword) && !(forced_ads_timeout < 0.0)) return false;
    // In the full edition only soft locations may show ads.
    if (AppConfig::bundle_id_postfix() == AppConfig::BUNDLE_ID_POSTFIX_FULL && !AdLocation::IsLocationSoft(keyword)) {
        return false;
    }
    const AppConfigSettings& settings = AppConfig::settings;
    for (const auto& entry : ad_locations) {
        if (!entry->ad) continue;
        const std::string& type = entry->ad->type;
        // These switches pass over single entries instead of refusing at once, because one keyword
        // can have ads of several types.
        if (IsInterstitialType(type) && !settings.interstitial_ads_enabled) continue;
        if (type == AdData::TYPE_VIDEO && !settings.rewarded_ads_enabled) continue;
        if (entry->keyword.getKeyword() == keyword && IsOffered(*entry)) return true;
    }
    // Reached only when nothing can be offered. It separates a keyword that has no enabled ads at
    // all from one whose ads are merely not ready.
    CheckIfLocationIsCorrect(keyword);
    return false;
}

void AdServices::CheckIfLocationIsCorrect(const std::string& keyword) {
    const auto location = std::find_if(AppConfig::ads.begin(), AppConfig::ads.end(),
                                       [&](const AppConfigLocation& l) { return l.keyword == keyword; });
    // A keyword that the configuration does not list is not reported. A listed one with an empty
    // ad list is, since any_of over nothing is false.
    if (location == AppConfig::ads.end()) return;
    const bool anyEnabled =
        std::any_of(location->ad.begin(), location->ad.end(), [](const auto& ad) { return ad && ad->enabled; });
    if (anyEnabled) return;
    WrenLogger::LogError("App config does not contain any enabled ads for '" + keyword + "' keyword");
    Utils::Debug::DebugErrorText::Show("Ad Services Error. Check Console!");
    PellixListener::TrackAdMisconfiguration(keyword, location->ad);
}

// Returns what can be shown for the keyword, in the order in which ShowAd should try it. The call
// can use up an entry of the preferred-network queue, so it is not a plain query.
std::vector<std::shared_ptr<AdLocation>> AdServices::SelectLocations(const std::string& keyword) {
    std::vector<std::shared_ptr<AdLocation>> candidates;
    for (const auto& entry : ad_locations) {
        if (entry->keyword.getKeyword() == keyword && IsOffered(*entry)) candidates.push_back(entry);
    }
    // With fewer than two candidates there is nothing to reorder, and the queue is left unused.
    if (candidates.size() < 2) return candidates;

    // Lower numbers go first, and equal priorities keep the order of ad_locations because the sort
    // is stable.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });

    // The per-type queue of preferred networks: the first entry that names a candidate's
    // network is consumed and that candidate goes first.
    const auto queue = ad_priorities.find(candidates.front()->ad->type);
    if (queue == ad_priorities.end()) return candidates;
    std::vector<int>& networks = queue->second;
    for (auto network = networks.begin(); network != networks.end(); ++network) {
        const auto match = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const auto& c) { return c->ad->ad_network_id == *network; });
        // An entry without a candidate stays queued for a later show: with the queue 7, 5, 7 and
        // candidates from networks 5 and 6, the 5 is used up and 7, 7 remains.
        if (match == candidates.end()) continue;
        // Erasing makes `network` invalid, so the loop has to be left by the break below without
        // another step.
        networks.erase(network);
        // The former first candidate takes the place of the match: A, B, C with C preferred
        // becomes C, B, A.
        std::iter_swap(candidates.begin(), match);
        // The queue is the configuration's own: a later read of the same document goes on
        // from here instead of starting the queue again.
        auto& configured = AppConfig::settings.ad_priorities;
        // Searched from the back because ReadAppConfig lets a later entry of the same type
        // overwrite an earlier one, so the last one is where this queue came from.
        for (auto entry = configured.rbegin(); entry != configured.rend(); ++entry) {
            if (entry->type == queue->first) {
                entry->ad_networks = networks;
                break;
            }
        }
        break;
    }
    return candidates;
}

// Returns true once a plug-in has accepted the show. On false the callback has not been stored and
// this call never runs it.
bool AdServices::ShowAd(const AdLocationKeyword& location, OnAdFinished callback,
                        const std::optional<AdShowParameters>& parameters) {
    if (internalState != STATE_ENABLED || !CanShowAd(location)) return false;
    const bool inGame = parameters && parameters->in_game_ad_unit;
    for (const auto& candidate : SelectLocations(location.getKeyword())) {
        const auto& ad = candidate->ad;
        const auto service = ad->ad_service();
        if (!service) continue;
        // Several locations can share one AdData, so it is told which of them this show is for
        // before the plug-in gets it.
        ad->UpdateAdLocation(candidate);
        try {
            if (inGame) {
                // An in-game ad does not occupy the layer: this path leaves active_service, the
                // stored callback and the layer's state as they are.
                if (service->ShowInGameAd(ad, *parameters)) return true;
                continue;
            }
            if (!service->ShowAd(ad)) continue;
        } catch (const std::exception& failure) {
            WrenLogger::Log("Failed to show ad from ad service ID: " + service->title + " with error: " +
                            failure.what());
            // A plug-in that refuses or throws does not end the attempt; the next candidate is
            // tried.
            continue;
        } catch (...) {
            WrenLogger::Log("Failed to show ad from ad service ID: " + service->title + " with error: unknown exception");
            continue;
        }
        WrenLogger::LogFormat(engine::LogType::Log, "AdServices.ShowAd, service: {0}, no_comp: {1}, data: {2}",
                              service->service_id, PrivacySettings::age_over_kids_protection_limit(),
                              PrivacySettings::consent_to_collect_data());
        // Set only after a plug-in has accepted, and before the state changes, because listeners
        // of the change and the next Update may rely on both. Moving the callback earlier would
        // lose it for the remaining candidates.
        active_service = service;
        onAdFinishedCallback = std::move(callback);
        set_state(STATE_SHOWING_AD);
        return true;
    }
    return false;
}

void AdServices::FinishShow() {
    // Copied while active_service is still set; without a plug-in the show counts as not
    // completed.
    ad_completed = active_service && active_service->ad_completed;
    ResetForcedAdTimeout();
    // The waiting caller is answered before active_service is cleared and before listeners hear of
    // the new state.
    InvokeCallback(ad_completed);
    active_service.reset();
    set_state(STATE_ENABLED);
}

void AdServices::InvokeCallback(bool completed) {
    // Taken first, so a callback that shows the next ad keeps that ad's callback.
    OnAdFinished callback = std::move(onAdFinishedCallback);
    onAdFinishedCallback = nullptr;
    if (!callback) return;
    try {
        callback(completed);
    } catch (const std::exception& failure) {
        WrenLogger::Log(std::string("AdServices: the ad-finished callback failed: ") + failure.what());
    } catch (...) {
        WrenLogger::Log("AdServices: the ad-finished callback failed");
    }
}

void AdServices::ResetForcedAdTimeout() {
    // Only ever raises the delay: with next_ad_delay at 30, a remaining 12 becomes 30 and a
    // remaining 45 stays.
    if (forced_ads_timeout < next_ad_delay) forced_ads_timeout = next_ad_delay;
}

void AdServices::CountShow(const std::string& adType) {
    const std::string_view t = adType;
    if (t == AdData::TYPE_INTERSTITIAL) ++interstitials_shown;
    else if (t == AdData::TYPE_INTERSTITIAL_VIDEO) ++interstitial_videos_shown;
    else if (t == AdData::TYPE_VIDEO) ++rewarded_videos_shown;
    else if (t == AdData::TYPE_PLAYABLE) ++playables_shown;
    // The total covers these three types only; playables have a counter of their own but are not
    // added, and static, banner and panel ads are not counted here.
    if (t == AdData::TYPE_VIDEO || t == AdData::TYPE_INTERSTITIAL_VIDEO || t == AdData::TYPE_INTERSTITIAL) {
        ++total_shown;
    }
}

bool AdServices::RewardedAdsEnabled() {
    // The switch is consulted only once settings exist, so before that the answer depends on the
    // layer's state alone.
    if (AppConfig::HasSettings() && !AppConfig::settings.rewarded_ads_enabled) return false;
    return internalState != STATE_DISABLED;
}

void AdServices::HidePanelAd(bool show_animation) {
    for (const auto& service : ad_services) service->HidePanelAd(show_animation);
}

void AdServices::HideBannerAd() {
    for (const auto& service : ad_services) service->HideBannerAd();
}

namespace {
// The set camera, read through a reference that turns empty when the camera is destroyed.
engine::Ref<engine::Camera> setMainCamera;
}  // namespace

// The camera set on the layer, or else the engine's main camera (the room camera in a room).
engine::Camera* AdServices::MainCamera() {
    if (engine::Camera* camera = setMainCamera.Get()) return camera;
    return engine::Camera::Main();
}

void AdServices::SetMainCamera(engine::Camera* camera) {
    mainCamera = camera;
    // Stored before the event fires, so a listener that calls MainCamera gets the new camera. A
    // null camera hands the choice back to the engine's main camera.
    setMainCamera = engine::Ref<engine::Camera>(camera);
    OnCameraChange(camera);
}

void AdServices::AddInGameAdUnit(InGameAdUnit* unit) {
    // Adding the same unit twice fires the event once. The set holds a plain pointer and does not
    // own the unit, so a unit has to be removed before it is destroyed.
    if (unit && in_game_ad_units.insert(unit).second) OnAddInGameAdUnit(unit);
}

void AdServices::RemoveInGameAdUnit(InGameAdUnit* unit) {
    // A unit that was never added, or was already removed, causes no event.
    if (in_game_ad_units.erase(unit) > 0) OnRemoveInGameAdUnit(unit);
}

// --- configuration ---

std::optional<AppConfigAdImpressionRate> AdServices::GetAdImpressionRate(const std::string& country, int networkId) {
    const auto& byNetwork = AppConfig::settings.ad_rates_by_ad_network;
    if (byNetwork.empty()) return std::nullopt;
    std::vector<const AppConfigAdImpressionRate*> records;
    for (const auto& entry : byNetwork) {
        if (entry.ad_service_id != networkId) continue;
        for (const auto& record : entry.rates_by_country) {
            if (!record.country.empty()) records.push_back(&record);
        }
    }
    for (const auto* record : records) {
        std::string_view rest = record->country;
        while (true) {
            const auto cut = rest.find(';');
            // A record can list several countries separated by semicolons: for "US;CA;GB" and
            // "ca", the first round compares "US" and the second finds "CA". Spaces are not
            // trimmed, so "US; CA" would not match.
            if (EqualsIgnoreCase(rest.substr(0, cut), country)) return *record;
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    }
    for (const auto* record : records) {
        // Here the whole field has to be "all"; as one item of a longer list it is not taken as
        // the fallback.
        if (EqualsIgnoreCase(record->country, "all")) return *record;
    }
    return std::nullopt;
}

namespace {

// Appends one location per enabled configured ad and finds or creates its AdData.
void ReadLocations() {
    for (const AppConfigLocation& configured : AppConfig::ads) {
        for (const std::optional<AppConfigAd>& listed : configured.ad) {
            if (!listed || !listed->enabled) continue;
            const AppConfigAd& entry = *listed;
            auto location = std::make_shared<AdLocation>();
            location->keyword = AdLocationKeyword(configured.keyword);
            location->location_id = configured.location_id;
            location->campaign_id = entry.campaign_id;
            location->ad_id = entry.ad_id;
            location->fill_rate = static_cast<double>(entry.fill_rate);
            location->priority = entry.priority;
            AdServices::ad_locations.push_back(location);

            auto& unique = AdServices::unique_ads;
            // Network, key and type together identify an ad. Two locations that name the same
            // three share one AdData, which is then loaded once for both. key_no_comp is not
            // compared, so the first entry's value is the one used.
            auto found = std::find_if(unique.begin(), unique.end(), [&](const auto& ad) {
                return ad->ad_network_id == entry.ad_network_id && ad->key == entry.key && ad->type == entry.type;
            });
            std::shared_ptr<AdData> ad;
            if (found != unique.end()) {
                ad = *found;
                ad->UpdateAdLocation(location);
            } else {
                ad = std::make_shared<AdData>(entry.ad_network_id, entry.key, entry.key_no_comp, entry.type, location);
                unique.push_back(ad);
            }
            // The link in the other direction: IsOffered and SelectLocations get from a location
            // to its ad through it.
            location->ad = ad;
        }
    }
}

void Bind(const std::shared_ptr<AdData>& ad, const std::shared_ptr<AdService>& service) {
    ad->SetAdService(service);
    // A second read finds the same ads again; listing one twice would count its reports twice.
    if (std::find(service->ads.begin(), service->ads.end(), ad) == service->ads.end()) service->ads.push_back(ad);
}

}  // namespace

// Builds the layer from the loaded configuration in a fixed order: plug-ins first, then locations
// and ads, then removal of whatever has no running plug-in, and last the timers and the state. It
// can run again; plug-ins that are already started get fresh data but no second Init.
void AdServices::ReadAppConfig() {
    ad_services_initialized = true;
    WrenLogger::LogFormat(engine::LogType::Log, "Initializing AdServices with age over {0}, age {1}, data {2}",
                          PrivacySettings::age_over_kids_protection_limit(), PrivacySettings::user_age(),
                          PrivacySettings::consent_to_collect_data());
    const AppConfigSettings& settings = AppConfig::settings;
    if (!settings.ads_enabled) {
        set_state(STATE_DISABLED);
        return;
    }

    // A later entry of the same type replaces an earlier one. SelectLocations writes used-up
    // queues back to these settings, which is why assigning them again does not restart a queue.
    for (const AppConfigAdPriorities& entry : settings.ad_priorities) ad_priorities[entry.type] = entry.ad_networks;

    for (const AppConfigAdNetwork& entry : AppConfig::ad_networks) {
        // Missing settings are logged as an error, while a network that is merely switched off is
        // passed over in silence.
        if (!entry.settings) {
            WrenLogger::LogError("AdServices: ad network " + std::to_string(entry.ad_network_id) + " (" + entry.title +
                                 ") has no settings and is skipped");
            continue;
        }
        if (!entry.settings->enabled) continue;

        std::shared_ptr<AdService> service;
        for (const auto& candidate : ad_services) {
            if (candidate->service_id == entry.ad_network_id) service = candidate;
        }
        // Searched second, so a plug-in on the waiting list takes precedence over a started one
        // with the same id.
        for (const auto& candidate : unintialized_ad_services) {
            if (candidate->service_id == entry.ad_network_id) {
                service = candidate;
                break;
            }
        }
        if (!service) continue;
        // Plug-ins stay on the waiting list after their Init, so membership in ad_services is what
        // tells a started one apart.
        const bool initialized = std::find(ad_services.begin(), ad_services.end(), service) != ad_services.end();

        if (PrivacySettings::age_over_kids_protection_limit() && !entry.settings->allow_no_comp) continue;

        // Title, limits, test mode and rate are in place before Init, which may therefore use
        // them.
        service->SetData(entry);
        service->SetAdImpressionRate(GetAdImpressionRate(AppConfig::info.country, entry.ad_network_id));
        if (initialized) continue;
        try {
            service->Init();
            // Added only after Init has returned. A plug-in that throws stays out, so its ads are
            // removed below, and a later read tries it again.
            ad_services.push_back(service);
        } catch (const std::exception& failure) {
            WrenLogger::Log("Failed to add ad service ID: " + entry.title + " with error: " + failure.what());
            ForEachInnerMessage(failure,
                                [](const std::string& message) { WrenLogger::Log("Inner Exception: " + message); });
        } catch (...) {
            WrenLogger::Log("Failed to add ad service ID: " + entry.title + " with error: unknown exception");
        }
    }

    // Has to come after the plug-ins and before the clean-up: the loops below compare the new ads
    // with the plug-ins that really started.
    ReadLocations();

    for (auto it = unique_ads.begin(); it != unique_ads.end();) {
        const auto& ad = *it;
        const auto service = std::find_if(ad_services.begin(), ad_services.end(),
                                          [&](const auto& s) { return s->service_id == ad->ad_network_id; });
        if (service == ad_services.end()) {
            it = unique_ads.erase(it);
            continue;
        }
        Bind(ad, *service);
        ++it;
    }
    // Runs from the back so that an erase does not shift the entries still to be checked. Ads
    // removed above are still held by their locations, and the missing plug-in gives them away.
    for (auto i = ad_locations.size(); i-- > 0;) {
        const auto& ad = ad_locations[i]->ad;
        if (!ad || !ad->ad_service()) ad_locations.erase(ad_locations.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // The first forced ad waits for first_ad_delay; after each finished show ResetForcedAdTimeout
    // applies next_ad_delay.
    forced_ads_timeout = settings.first_ad_delay;
    next_ad_delay = settings.next_ad_delay;

    if (ad_services.empty() || unique_ads.empty()) {
        set_state(STATE_DISABLED);
        return;
    }
    // A layer that is already disabled at this point is not switched back on by a successful read.
    if (internalState == STATE_DISABLED) return;
    // Preferences that were set earlier are kept.
    if (!ad_load_preferences) ad_load_preferences = AdPreferences::DefaultSettings();
    WrenLogger::Log("AdServices.ReadAppConfig 3");
    set_state(STATE_ENABLED);
}

// Puts a test plug-in in place without registration or network ids: it is started directly, the
// configured ads are cut down to one per type, and each of those is bound without comparing
// ad_network_id.
void AdServices::SetupTestAds() {
    unique_ads.clear();
    auto testAds = std::make_shared<TestAdsWrapper>();
    testAds->title = "Test ads";
    testAds->LogSDKVersions();
    SubscribeToUnitEvents(testAds);
    testAds->Init();
    ad_services.push_back(testAds);

    ReadLocations();

    // Keeps the first ad of each type: video, banner, video becomes video, banner. The size is
    // read again in every round because the vector shrinks.
    for (std::size_t i = 0; i < unique_ads.size(); ++i) {
        const std::string type = unique_ads[i]->type;
        unique_ads.erase(std::remove_if(unique_ads.begin() + static_cast<std::ptrdiff_t>(i) + 1, unique_ads.end(),
                                        [&](const auto& ad) { return ad->type == type; }),
                         unique_ads.end());
    }
    for (const auto& ad : unique_ads) {
        // The test plug-in was added last, so each ad is bound to it last.
        for (const auto& service : ad_services) Bind(ad, service);
    }
}

void AdServices::ResetForTests() {
    unique_ads.clear();
    unintialized_ad_services.clear();
    ad_services.clear();
    ad_locations.clear();
    in_game_ad_units.clear();
    ad_priorities.clear();
    ad_load_preferences.reset();
    mainCamera = nullptr;
    setMainCamera = nullptr;
    active_service.reset();
    forced_ads_timeout = 0.0;
    next_ad_delay = DEFAULT_NEXT_AD_DELAY;
    ad_completed = false;
    interstitials_shown = interstitial_videos_shown = rewarded_videos_shown = playables_shown = total_shown = 0;
    adShowingStateTimer = 0.0f;
    panel_offset = AdOffset::GetDefault();
    initBlockers.clear();
    onAdFinishedCallback = nullptr;
    ad_services_initialized = false;
    // Written directly instead of through set_state, so no listener hears of the reset.
    internalState = STATE_DISABLED;
    volumeHook = nullptr;
    globalVolume = 1.0f;
    OnStateChange.Clear();
    OnAdImpression.Clear();
    OnCameraChange.Clear();
    // This also drops the subscriptions made during registration, so plug-ins have to be
    // registered again after a reset.
    OnAddInGameAdUnit.Clear();
    OnRemoveInGameAdUnit.Clear();
}

}  // namespace Wrenfield
