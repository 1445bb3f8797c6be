// AdViewer: the game's entry point for rewarded ads and interstitials.
//
//   Utility::AdViewer::PlayAdRewarded(AdLocation::KEYWORD_MOVIE_THEATER,
//       [](bool completed) { if (completed) GiveCoins(); }, "KitchenFood", "Not defined");
//   Utility::AdViewer::PlayAdInterstitial([] { LoadRoom(); }, "Jumper", "MainRoom", true);
//
// Rewarded: the callback runs once, with true after a completed ad and false otherwise
// (at once when no ad starts, with "Ad not available" on the global message); a newer
// rewarded request made while one waits replaces its callback. Interstitial: onComplete
// runs on the first frame the ad-service layer is no longer showing an ad, at once when
// no ad is shown, and also after a failure during the request, so a caller waiting to
// change scenes is never left behind a covered screen. A newer interstitial cancels the
// wait of an earlier one. The instance exists for the wait and survives scene loads.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/framework/singletons/MonoSingleton.h"
#include "sdk/ads/AdLocationKeyword.h"

namespace Utility {

class AdViewer : public MonoSingleton<AdViewer> {
public:
    using RewardedCallback = std::function<void(bool completed)>;

    // The pending rewarded callback; a rewarded request replaces whatever it holds.
    static inline engine::Event<bool> OnAdCompleted;
    static inline std::string cachedAction;
    static inline std::string cachedLabel;

    static void PlayAdRewarded(const Wrenfield::AdLocationKeyword& location, RewardedCallback callback,
                               const std::string& action, const std::string& label);
    static void PlayAdInterstitial(std::function<void()> onComplete, const std::string& fromScene,
                                   const std::string& toScene, bool track);

    void ShowInterstitial(std::function<void()> onComplete);
    bool IsWaitingForInterstitial() const { return waiting_; }

protected:
    void ValidAwake() override;

private:
    static void HandleAdFinished(bool success);
    engine::Routine CallbackAfterInterstitial(std::function<void()> onComplete);

    engine::RoutineHandle cachedRoutine;
    bool waiting_ = false;
    static inline unsigned rewardedRequests = 0;  // tells a request made inside a callback
};

}  // namespace Utility
