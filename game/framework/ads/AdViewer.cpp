/*
 * Asks the ad-service layer for ads and passes control back to the caller afterwards. A rewarded
 * request parks its callback, action and label in static members, where HandleAdFinished finds
 * them when the outcome arrives; it needs no instance. An interstitial needs one: its onComplete
 * goes to a routine on the singleton that checks the service layer each frame. Paths on which no
 * ad appears call back directly.
 */
#include "game/framework/ads/AdViewer.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/ui/GlobalMessage.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace Utility {

using Wrenfield::AdServices;

void AdViewer::ValidAwake() {
    // Detached before it is marked persistent, so that its lifetime is not tied to a parent's.
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void AdViewer::PlayAdRewarded(const Wrenfield::AdLocationKeyword& location, RewardedCallback callback,
                              const std::string& action, const std::string& label) {
    // The shared state changes only once ShowAd has accepted, so a refused request leaves an
    // earlier one's callback, action and label in place.
    if (AdServices::ShowAd(location, &AdViewer::HandleAdFinished)) {
        ++rewardedRequests;
        OnAdCompleted.Clear();
        if (callback) OnAdCompleted += std::move(callback);
        cachedAction = action;
        cachedLabel = label;
        return;
    }
    if (GlobalMessage* overlay = GlobalMessage::Instance()) overlay->Show(GlobalMessage::AD_NOT_AVAILABLE_MESSAGE);
    if (callback) callback(false);
}

void AdViewer::HandleAdFinished(bool success) {
    if (success) {
        // Tracked before the callback runs, because a callback that starts another request
        // overwrites cachedAction and cachedLabel.
        AnalyticsTrackerPersistentData::AddWatchedRewardedAd(cachedAction);
        AnalyticsTracker::TrackAdRewarded(cachedAction, cachedLabel);
        AnalyticsTracker::TrackAdRewardedFirstTime(cachedAction, cachedLabel);
    }
    // A callback may start the next rewarded request; that one's callback must stay.
    const unsigned request = rewardedRequests;
    // With the count at 3, a callback that starts another ad raises it to 4; the numbers then
    // differ and the new callback is kept.
    OnAdCompleted.Invoke(success);
    if (request == rewardedRequests) OnAdCompleted.Clear();
}

void AdViewer::PlayAdInterstitial(std::function<void()> onComplete, const std::string& fromScene,
                                  const std::string& toScene, bool track) {
    // The rewarded-ads switch governs interstitials too.
    if (!AdServices::RewardedAdsEnabled()) {
        if (onComplete) onComplete();
        return;
    }
    bool handedOn = false;  // onComplete has run or waits in the routine
    // The flag is set before the call, so an exception thrown by onComplete itself reaches the
    // handler below without running it a second time.
    auto finish = [&] {
        handedOn = true;
        if (onComplete) onComplete();
    };
    try {
        engine::Log::Info("Trying to show interstitial...");
        if (AdServices::ShowAd(Wrenfield::AdLocation::KEYWORD_BRANCH_START_END)) {
            const std::string direction = "From " + fromScene + " to " + toScene;
            engine::Log::Info("Interstitial should be appearing now. " + direction);
            if (track) {
                AnalyticsTrackerPersistentData::AddWatchedInterstitialAd(direction);
                AnalyticsTracker::TrackAdInterstitial(direction);
            }
            AdViewer* viewer = Instance();
            if (viewer == nullptr) {
                engine::Log::Warning("AdViewer: no instance to wait for the interstitial; going on at once");
                finish();
                return;
            }
            // Set before std::move gives onComplete away, since the handler below could no longer
            // run it.
            handedOn = true;
            viewer->ShowInterstitial(std::move(onComplete));
        } else {
            engine::Log::Info("Interstitial was NOT shown because of AD SERVICES");
            finish();
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Problem in AdViewer method PlayAdInterstitial : ") + failure.what());
        if (!handedOn) finish();
    }
}

void AdViewer::ShowInterstitial(std::function<void()> onComplete) {
    if (waiting_) StopCoroutine(cachedRoutine);  // the earlier onComplete never runs
    waiting_ = true;
    cachedRoutine = StartCoroutine(CallbackAfterInterstitial(std::move(onComplete)));
}

// Taken by value so that the routine owns onComplete for all the frames it waits.
engine::Routine AdViewer::CallbackAfterInterstitial(std::function<void()> onComplete) {
    while (AdServices::state() == AdServices::STATE_SHOWING_AD) co_await engine::NextFrame();
    // Cleared first: onComplete may ask for the next interstitial.
    waiting_ = false;
    cachedRoutine = {};
    if (onComplete) onComplete();
}

}  // namespace Utility
