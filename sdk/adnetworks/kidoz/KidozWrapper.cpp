/*
 * Connects the SDK's static load, show and event interface to the ad-service layer. LoadAd
 * remembers the ad it started, because the SDK's events carry only text, and the load handlers
 * report on that remembered ad. A show runs from ShowAd through the impression event, which starts
 * it and resets `completed`, to the closed event, which hands `completed` to the layer. That flag
 * is shared by both formats. SetData must run before Init, which needs both keys and subscribes
 * the handlers.
 */
#include "sdk/adnetworks/kidoz/KidozWrapper.h"

#include <exception>

#include "engine/core/Log.h"
#include "platform/ads/kidoz/KidozSdk.h"
#include "sdk/adnetworks/RatedImpression.h"
#include "sdk/ads/AdServices.h"
#include "sdk/analytics/PellixListener.h"
#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/PrivacySettings.h"
#include "sdk/core/SDKDebug.h"

namespace Wrenfield {

using platform::ads::KidozSdk;

void KidozWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<KidozWrapper>()); }

KidozWrapper::KidozWrapper() { service_id = SERVICE_KIDOZ; }

void KidozWrapper::Log(const std::string& line) const { SDKDebug::Log(SDKDebug::ServiceName::Kidoz, line); }

void KidozWrapper::SetData(const AppConfigAdNetwork& entry) {
    AdService::SetData(entry);
    const AppConfigAdNetworkSettings keys = entry.settings.value_or(AppConfigAdNetworkSettings{});
    // Read once, so the developer id and the token come from the same key set.
    const bool overLimit = PrivacySettings::age_over_kids_protection_limit();
    dev_id = overLimit ? keys.key1_no_comp : keys.key1;
    token = overLimit ? keys.key2_no_comp : keys.key2;
}

void KidozWrapper::Init() {
    SDKDebug::InitDebugService(SDKDebug::ServiceName::Kidoz);
    // Returning before SubscribeEvents means that an adapter without keys also receives no SDK
    // events.
    if (dev_id.empty() || token.empty()) return;
    KidozSdk::Init(dev_id, token);
    SubscribeEvents();
    Log("Kidoz: Init");
    state = STATE_ENABLED;
}

// Binds each SDK event to a member handler through one helper. A new event needs a static SDK slot
// and a member taking a const std::string&. Assigning to a slot replaces the handler it held
// before.
void KidozWrapper::SubscribeEvents() {
    std::weak_ptr<bool> alive = alive_;
    // Each SDK event calls its handler while this adapter lives.
    auto on = [this, alive](KidozSdk::Handler& event, void (KidozWrapper::*handler)(const std::string&)) {
        // The slot is static and may outlive this adapter, so the raw `this` is used only after
        // the weak token locks.
        event = [this, alive, handler](const std::string& text) {
            if (alive.lock()) (this->*handler)(text);
        };
    };
    on(KidozSdk::OnInterstitialLoaded, &KidozWrapper::OnInterstitialLoaded);
    on(KidozSdk::OnInterstitialFailedToLoad, &KidozWrapper::OnInterstitialFailedToLoad);
    on(KidozSdk::OnInterstitialFailedToShow, &KidozWrapper::OnInterstitialFailedToShow);
    on(KidozSdk::OnInterstitialImpression, &KidozWrapper::OnInterstitialImpression);
    on(KidozSdk::OnInterstitialShown, &KidozWrapper::OnInterstitialShown);
    on(KidozSdk::OnInterstitialClosed, &KidozWrapper::InterstitialClosed);
    on(KidozSdk::OnRewardedLoaded, &KidozWrapper::OnRewardedVideoLoaded);
    on(KidozSdk::OnRewardedFailedToLoad, &KidozWrapper::OnRewardedVideoFailedToLoad);
    on(KidozSdk::OnRewardedShown, &KidozWrapper::OnRewardedVideoShown);
    on(KidozSdk::OnRewardedFailedToShow, &KidozWrapper::OnRewardedVideoFailedToShow);
    on(KidozSdk::OnRewardedImpression, &KidozWrapper::OnRewardedVideoImpression);
    on(KidozSdk::OnRewardReceived, &KidozWrapper::OnRewardedReceived);
    on(KidozSdk::OnRewardedClosed, &KidozWrapper::OnRewardedVideoClosed);
}

// --- interstitial -----------------------------------------------------------------------

void KidozWrapper::OnInterstitialLoaded(const std::string& text) {
    Log("Kidoz: Interstitial ad loaded " + text);
    SetAdLoaded(std::nullopt, AdData::TYPE_INTERSTITIAL);
    // Sent after SetAdLoaded because the report takes its success flag from the ad's state. The
    // missing reason goes out as an empty string.
    TrackPellixAdLoadEvent(lastInterstitialLoad, std::nullopt);
    TrackEvent(EVENT_LOADED, location_showing, AdData::TYPE_INTERSTITIAL, std::nullopt, true);
}

void KidozWrapper::OnInterstitialFailedToLoad(const std::string&) {
    Log("Kidoz: Interstitial ad failed to load");
    // Reported before the slot is marked: the report carries the attempt before the increment.
    TrackPellixAdLoadEvent(lastInterstitialLoad, "failedToLoad");
    SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::OnInterstitialFailedToShow(const std::string& text) {
    Log("Kidoz: Interstitial ad failed to show " + text);
    // ShowAd has already emptied the ad by now; a failed show marks the slot as failed to load.
    SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
    // A literal false, since `completed` is reset only by an impression and may still hold the
    // result of an earlier show.
    AdCompleted(false);
}

void KidozWrapper::OnInterstitialImpression(const std::string& text) {
    PostImpression(AdData::TYPE_INTERSTITIAL, text);
}

void KidozWrapper::OnInterstitialShown(const std::string& text) { Log("Kidoz: Interstitial ad shown " + text); }

void KidozWrapper::InterstitialClosed(const std::string&) {
    Log("Kidoz: Interstitial ad closed");
    // The impression has set `completed` to true for an interstitial, so closing it after an
    // impression counts as a completed show.
    AdCompleted(completed);
    TrackEvent(EVENT_FINISHED, location_showing, AdData::TYPE_INTERSTITIAL, std::nullopt, true);
}

// --- rewarded video ---------------------------------------------------------------------

void KidozWrapper::OnRewardedVideoLoaded(const std::string& text) {
    Log("Kidoz: Rewarded video loaded " + text);
    SetAdLoaded(std::nullopt, AdData::TYPE_VIDEO);
    TrackPellixAdLoadEvent(lastRewardedLoad, std::nullopt);
    TrackEvent(EVENT_LOADED, location_showing, AdData::TYPE_VIDEO, std::nullopt, true);
}

void KidozWrapper::OnRewardedVideoFailedToLoad(const std::string& text) {
    Log("Kidoz: Rewarded video failed to load " + text);
    TrackPellixAdLoadEvent(lastRewardedLoad, "failedToLoad");
    SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
}

void KidozWrapper::OnRewardedVideoShown(const std::string& text) { Log("Kidoz: Rewarded video ad shown " + text); }

void KidozWrapper::OnRewardedVideoFailedToShow(const std::string& text) {
    Log("Kidoz: Rewarded video ad failed to show " + text);
    SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
    AdCompleted(false);
}

void KidozWrapper::OnRewardedVideoImpression(const std::string& text) { PostImpression(AdData::TYPE_VIDEO, text); }

void KidozWrapper::OnRewardedReceived(const std::string& text) {
    Log("Kidoz: Rewarded video ad reward received " + text);
    // Only records the reward. The layer learns of it when OnRewardedVideoClosed passes the flag
    // on, so the usual order is impression (false), reward (true), close (true).
    completed = true;
}

void KidozWrapper::OnRewardedVideoClosed(const std::string& text) {
    Log("Kidoz: Rewarded video ad closed " + text);
    // Without a reward event since the impression the flag is still false, and the show ends as
    // not completed.
    AdCompleted(completed);
    TrackEvent(EVENT_FINISHED, location_showing, AdData::TYPE_VIDEO, std::nullopt, true);
}

// The impression events may come off the main thread: their work is queued onto it.
void KidozWrapper::PostImpression(const std::string& adType, const std::string& text) {
    std::weak_ptr<bool> alive = alive_;
    // The strings are captured by value because the SDK's references may be gone when the task
    // runs. The token is checked inside the task, as the adapter can be destroyed while it waits
    // in the queue.
    MainThreadExecutor::ExecuteOrPost([this, alive, adType, text] {
        if (alive.lock()) OnImpression(adType, text);
    });
}

void KidozWrapper::OnImpression(const std::string& adType, const std::string& text) {
    const bool interstitial = adType == AdData::TYPE_INTERSTITIAL;
    Log((interstitial ? "Kidoz: Interstitial ad impression " : "Kidoz: Rewarded video impression ") + text);
    const auto impression = GetImpressionData(adType);
    // The impression event, not ShowAd or the shown event, is what tells the layer that the ad has
    // started.
    AdStarted();
    // An interstitial has no reward to earn and counts as completed from its impression on. A
    // rewarded video starts at false, which also clears the result of the show before it.
    completed = interstitial;
    TrackEvent(EVENT_SHOW, location_showing, adType, impression, true);
}

bool KidozWrapper::LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& /*preferences*/) {
    try {
        // An ad that is loading, loaded or failed is refused here and left unchanged.
        if (!ad || ad->state != AdData::STATE_EMPTY) return false;
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            Log("Kidoz: Load interstitial ad");
            // The ad is marked and remembered before the SDK call, so a load event raised during
            // that call already finds both in place.
            ad->SetStartedLoading();
            lastInterstitialLoad = ad;
            KidozSdk::LoadInterstitial(false);
            return true;
        }
        if (ad->type == AdData::TYPE_VIDEO) {
            Log("Kidoz: Load video ad");
            ad->SetStartedLoading();
            // Kept apart from the interstitial's, so loads of the two formats can overlap without
            // mixing up their reports.
            lastRewardedLoad = ad;
            KidozSdk::LoadRewarded(false);
            return true;
        }
        // Other types, banners included, are refused without changing the ad.
        return false;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Kidoz LoadAd exception: ") + error.what());
        return false;
    }
}

bool KidozWrapper::ShowAd(const std::shared_ptr<AdData>& ad) {
    try {
        if (!ad) return false;
        // Runs before the readiness check, so the base class also sees shows that then return
        // false.
        AdService::ShowAd(ad);
        if (ad->type == AdData::TYPE_INTERSTITIAL) {
            // Readiness is asked of the SDK, not read from the ad's state. When it is not ready,
            // the ad and the adapter's state keep their values.
            if (!KidozSdk::IsInterstitialLoaded()) return false;
            Log("Kidoz: Show interstitial ad");
            ad->SetEmpty();  // the next one loads while this one plays
            KidozSdk::ShowInterstitial();
        } else if (ad->type == AdData::TYPE_VIDEO) {
            if (!KidozSdk::IsRewardedLoaded()) return false;
            Log("Kidoz: Show video ad");
            ad->SetEmpty();
            KidozSdk::ShowRewarded();
        } else {
            return false;
        }
        // Reached only when the SDK's show call returned without throwing; each refused show has
        // left by then.
        state = STATE_SHOWING_AD;
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Kidoz ShowAd exception: ") + error.what());
        return false;
    }
}

std::optional<ImpressionData> KidozWrapper::GetImpressionData(const std::string& adType) const {
    return RatedImpression(*this, adType, "Kidoz");
}

void KidozWrapper::TrackPellixAdLoadEvent(const std::shared_ptr<AdData>& ad,
                                          const std::optional<std::string>& failReason) const {
    // A load event can arrive before LoadAd has remembered an ad of that format; there is then
    // nothing to report.
    if (!ad) return;
    // Success comes from the ad's state, not from the reason: a failed load sends false with
    // "failedToLoad", a loaded one sends true with an empty reason.
    PellixListener::TrackAdLoaded(ad->LoadTimeInMS(), ad->state == AdData::STATE_LOADED, failReason.value_or(""),
                                  ad->attempt, title, ad->type);
}

}  // namespace Wrenfield
