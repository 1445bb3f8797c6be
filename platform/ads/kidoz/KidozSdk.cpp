/*
 * Answers load and show calls from two placements, one per ad format, and reports through the
 * static handlers. A load copies the current script, waits on the scheduler and ends in the loaded
 * or the failed handler. A show that gets an ad raises shown and impression, then closed on the
 * tap, with a reward before it for rewarded videos; without an ad it raises failed-to-show
 * instead. Handlers travel as pointers to the static members, so the one set when the event fires
 * is the one called.
 */
#include "platform/ads/kidoz/KidozSdk.h"

#include <mutex>

#include "engine/threads/MainThreadQueue.h"
#include "platform/ads/StandInPlacement.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/android/CallRecorder.h"

namespace platform::ads {
namespace {

struct Sdk {
    // Held wherever script is read or written. It is not recursive, so code holding it must not
    // call Script().
    std::mutex mutex;
    android::CallRecorder<StandInCall> calls;
    StandInPlacement interstitial{KidozSdk::NETWORK_NAME, "interstitial"};
    StandInPlacement rewarded{KidozSdk::NETWORK_NAME, "rewarded video"};
    StandInPlacement::Script script;
};

Sdk& State() {
    static Sdk* sdk = new Sdk();
    return *sdk;
}

// Returns a copy, so the lock is released before the load starts, and a later FailLoads or
// SetDelay leaves a pending load as it was.
StandInPlacement::Script Script() {
    std::lock_guard lock(State().mutex);
    return State().script;
}

void Raise(const KidozSdk::Handler& handler, const std::string& text) {
    // An unset handler is skipped, since calling an empty std::function throws
    // std::bad_function_call.
    if (handler) handler(text);
}

void Load(StandInPlacement& placement, const KidozSdk::Handler* loaded,
          const KidozSdk::Handler* failed) {
    placement.Load(Script(), [loaded, failed](bool filled) { Raise(filled ? *loaded : *failed, filled ? "" : "no fill"); });
}

void Show(StandInPlacement& placement, const KidozSdk::Handler* shown, const KidozSdk::Handler* failedToShow,
          const KidozSdk::Handler* impression, const KidozSdk::Handler* reward, const KidozSdk::Handler* closed) {
    const bool showing = placement.Show([reward, closed] {
        // Interstitials pass a null reward pointer; for rewarded videos the reward event comes
        // before the closed one.
        if (reward) Raise(*reward, "1");
        Raise(*closed, "");
    });
    if (!showing) {
        engine::MainThreadQueue::Post([failedToShow] { Raise(*failedToShow, "no ad loaded"); });
        return;
    }
    engine::MainThreadQueue::Post([shown] { Raise(*shown, ""); });
    // The impression is reported from the SDK's own thread.
    StandInScheduler::After(std::chrono::milliseconds(0), [impression] { Raise(*impression, "impression"); });
}

}  // namespace

void KidozSdk::Init(const std::string& developerId, const std::string& token) {
    State().calls.Add({"Init", {developerId, token}});
}

void KidozSdk::LoadInterstitial(bool autoShow) {
    // The flag is only recorded: the load itself does not open the ad when it ends.
    State().calls.Add({"LoadInterstitial", {autoShow ? "true" : "false"}});
    Load(State().interstitial, &OnInterstitialLoaded, &OnInterstitialFailedToLoad);
}

void KidozSdk::LoadRewarded(bool autoShow) {
    State().calls.Add({"LoadRewarded", {autoShow ? "true" : "false"}});
    Load(State().rewarded, &OnRewardedLoaded, &OnRewardedFailedToLoad);
}

bool KidozSdk::IsInterstitialLoaded() { return State().interstitial.Ready(); }

bool KidozSdk::IsRewardedLoaded() { return State().rewarded.Ready(); }

void KidozSdk::ShowInterstitial() {
    State().calls.Add({"ShowInterstitial", {}});
    Show(State().interstitial, &OnInterstitialShown, &OnInterstitialFailedToShow, &OnInterstitialImpression, nullptr,
         &OnInterstitialClosed);
}

void KidozSdk::ShowRewarded() {
    State().calls.Add({"ShowRewarded", {}});
    Show(State().rewarded, &OnRewardedShown, &OnRewardedFailedToShow, &OnRewardedImpression, &OnRewardReceived,
         &OnRewardedClosed);
}

void KidozSdk::Reset() {
    Sdk& sdk = State();
    sdk.calls.Clear();
    std::lock_guard lock(sdk.mutex);
    sdk.script = {};
    // A new placement starts with no ready ads. Loads still pending for the old one cannot raise
    // the new count, as they hold a weak pointer to the old state.
    sdk.interstitial = StandInPlacement(NETWORK_NAME, "interstitial");
    sdk.rewarded = StandInPlacement(NETWORK_NAME, "rewarded video");
    for (Handler* handler : {&OnInterstitialLoaded, &OnInterstitialFailedToLoad, &OnInterstitialFailedToShow,
                             &OnInterstitialImpression, &OnInterstitialShown, &OnInterstitialClosed, &OnRewardedLoaded,
                             &OnRewardedFailedToLoad, &OnRewardedShown, &OnRewardedFailedToShow, &OnRewardedImpression,
                             &OnRewardReceived, &OnRewardedClosed}) {
        *handler = nullptr;
    }
}

void KidozSdk::FailLoads(bool fail) {
    std::lock_guard lock(State().mutex);
    // Only the fill flag changes, so a delay set earlier stays in force.
    State().script.fill = !fail;
}

void KidozSdk::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(State().mutex);
    State().script.delay = delay;
}

std::vector<StandInCall> KidozSdk::Calls() { return State().calls.All(); }

}  // namespace platform::ads
