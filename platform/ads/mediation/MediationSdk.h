// MediationSdk: a desktop stand-in for the ad-mediation SDK. It starts with an
// application key (success or failure reported on the main thread), keeps the privacy
// meta-data, consent flag and user segment it is handed, and makes interstitial and
// rewarded ad objects per ad-unit id and banner objects that load on the stand-ins'
// thread and show the placeholder full-screen ad. As the real SDK does, it raises its
// impression-data event on a thread of its own; the ad objects' events come on the
// main thread.
//
//   MediationSdk::OnInitSucceeded = [] { ... };
//   MediationSdk::Init("app-key");
//   auto ad = MediationFullScreenAd::Create("unit", false);
//   ad->OnAdLoaded = [](const std::string& info) { ... };
//   ad->LoadAd();
//
// Tests: Reset(), FailStart("..."), FailLoads(code), ThrowOnShow("..."), SetDelay(ms),
// Calls(), MetaData(), the impression delay.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/StandInCall.h"
#include "platform/ads/StandInPlacement.h"

namespace platform::ads {

struct MediationImpression {
    std::string auction_id;
    std::string placement;
    std::string ad_network;
    std::string instance_id;
    std::string instance_name;
    std::string ad_format;
    std::optional<double> revenue;
};

struct MediationSegment {
    long long creation_date = 0;  // whole seconds since 1970
    std::vector<std::pair<std::string, std::string>> custom;
};

class MediationSdk {
public:
    static constexpr const char* NETWORK_NAME = "IronSource";

    static void Init(const std::string& appKey);
    static void SetMetaData(const std::string& key, const std::string& value);
    static void SetConsent(bool consent);
    static void SetSegment(const MediationSegment& segment);
    static void ValidateIntegration();
    static void LaunchTestSuite();

    // Main thread. The success event carries a configuration text, the failure an error text.
    static inline std::function<void(const std::string&)> OnInitSucceeded;
    static inline std::function<void(const std::string&)> OnInitFailed;
    // On the SDK's own thread, for every impression of any format.
    static inline std::function<void(const MediationImpression&)> OnImpressionDataReady;

    // --- tests ---
    static void Reset();
    static void FailStart(std::optional<std::string> error);
    // Later loads fail with that code; nullopt: they fill.
    static void FailLoads(std::optional<int> code);
    // Later shows throw this message (as a broken SDK would); nullopt: they show.
    static void ThrowOnShow(std::optional<std::string> message);
    static void SetDelay(std::chrono::milliseconds delay);
    // How long after an ad is displayed its impression data comes (default 300 ms).
    static void SetImpressionDelay(std::chrono::milliseconds delay);
    static std::vector<StandInCall> Calls();
    static std::vector<std::pair<std::string, std::string>> MetaData();

    // What the ad objects read.
    static StandInPlacement::Script LoadScript();
    static std::optional<int> LoadFailure();
    static std::optional<std::string> ShowFailure();
    static std::chrono::milliseconds ImpressionDelay();
    static void Record(std::string method, std::vector<std::string> args);
};

// An interstitial or rewarded ad object of one ad unit.
class MediationFullScreenAd : public std::enable_shared_from_this<MediationFullScreenAd> {
public:
    static std::shared_ptr<MediationFullScreenAd> Create(std::string adUnitId, bool rewarded);

    bool IsAdReady() const { return placement_.Ready(); }
    void LoadAd();
    void ShowAd(const std::string& placementName);

    // Main thread; the texts are the SDK's ad info or error texts.
    std::function<void(const std::string&)> OnAdLoaded, OnAdDisplayed, OnAdClicked, OnAdClosed, OnAdInfoChanged,
        OnAdRewarded, OnAdDisplayFailed;
    std::function<void(int code)> OnAdLoadFailed;

    const std::string& AdUnitId() const { return adUnitId_; }

private:
    MediationFullScreenAd(std::string adUnitId, bool rewarded);
    std::string adUnitId_;
    bool rewarded_;
    StandInPlacement placement_;
};

struct MediationBannerConfig {
    std::string placement_name;
    bool display_on_load = false;
    bool respect_safe_area = true;
    std::string position;  // "bottom_center" or "top_center"
    std::string size;      // "banner", "large", "adaptive"
    int width = 0;         // -1: the adaptive width
};

class MediationBannerAd : public std::enable_shared_from_this<MediationBannerAd> {
public:
    static std::shared_ptr<MediationBannerAd> Create(std::string adUnitId, MediationBannerConfig config);

    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void Dispose();

    std::function<void(const std::string&)> OnAdLoadedEvent, OnAdDisplayedEvent, OnAdDisplayFailedEvent,
        OnAdClickedEvent, OnAdCollapsedEvent, OnAdLeftApplicationEvent, OnAdExpandedEvent;
    std::function<void(int code)> OnAdLoadFailedEvent;

    const MediationBannerConfig& Config() const { return config_; }
    bool Shown() const { return shown_; }

private:
    MediationBannerAd(std::string adUnitId, MediationBannerConfig config);
    std::string adUnitId_;
    MediationBannerConfig config_;
    bool shown_ = false;
};

}  // namespace platform::ads
