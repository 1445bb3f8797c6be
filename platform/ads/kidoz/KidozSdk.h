// KidozSdk: a desktop stand-in for the first kids' ad SDK: initialised with a developer
// id and a token, it loads one interstitial and one rewarded video at a time on the
// stand-ins' thread and shows them as the placeholder full-screen ad. Its impression
// events come from that thread, as the real SDK's do; the other events on the main thread.
//
//   KidozSdk::OnInterstitialLoaded = [](const std::string& text) { ... };
//   KidozSdk::Init("dev id", "token");
//   KidozSdk::LoadInterstitial(false);
//   if (KidozSdk::IsInterstitialLoaded()) KidozSdk::ShowInterstitial();
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/StandInCall.h"

namespace platform::ads {

class KidozSdk {
public:
    static constexpr const char* FULL_NAME = "platform.ads.KidozSdk";
    static constexpr const char* NETWORK_NAME = "Kidoz";
    using Handler = std::function<void(const std::string& text)>;

    static void Init(const std::string& developerId, const std::string& token);
    static void LoadInterstitial(bool autoShow);
    static void LoadRewarded(bool autoShow);
    static bool IsInterstitialLoaded();
    static bool IsRewardedLoaded();
    static void ShowInterstitial();
    static void ShowRewarded();

    static inline Handler OnInterstitialLoaded, OnInterstitialFailedToLoad, OnInterstitialFailedToShow,
        OnInterstitialImpression, OnInterstitialShown, OnInterstitialClosed;
    static inline Handler OnRewardedLoaded, OnRewardedFailedToLoad, OnRewardedShown, OnRewardedFailedToShow,
        OnRewardedImpression, OnRewardReceived, OnRewardedClosed;

    // --- tests ---
    static void Reset();
    static void FailLoads(bool fail);
    static void SetDelay(std::chrono::milliseconds delay);
    static std::vector<StandInCall> Calls();
};

}  // namespace platform::ads
