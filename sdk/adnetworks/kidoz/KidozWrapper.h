// KidozWrapper: the first kids' ad network behind the ad-service layer (service 4) for
// interstitials and rewarded videos. "key1" and "key2" ("_no_comp" over the age limit)
// are the developer id and the token; without both the adapter stays disabled. The
// SDK's impression events may come off the main thread and are queued onto it.
//
//   KidozWrapper::RegisterAdService();      // at load time, before the first scene
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AdService.h"

namespace Wrenfield {

class KidozWrapper : public AdService {
public:
    static constexpr const char* FULL_NAME = "Wrenfield.KidozWrapper";

    static void RegisterAdService();

    KidozWrapper();

    void SetData(const AppConfigAdNetwork& entry) override;
    void Init() override;
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;

    std::optional<ImpressionData> GetImpressionData(const std::string& adType) const;
    void TrackPellixAdLoadEvent(const std::shared_ptr<AdData>& ad, const std::optional<std::string>& failReason) const;

    // The SDK's events (each with the SDK's text). The two impressions are handled on the
    // main thread, queued there when they come from another.
    void OnInterstitialLoaded(const std::string& text);
    void OnInterstitialFailedToLoad(const std::string& text);
    void OnInterstitialFailedToShow(const std::string& text);
    void OnInterstitialImpression(const std::string& text);
    void OnInterstitialShown(const std::string& text);
    void InterstitialClosed(const std::string& text);
    void OnRewardedVideoLoaded(const std::string& text);
    void OnRewardedVideoFailedToLoad(const std::string& text);
    void OnRewardedVideoShown(const std::string& text);
    void OnRewardedVideoFailedToShow(const std::string& text);
    void OnRewardedVideoImpression(const std::string& text);
    void OnRewardedReceived(const std::string& text);
    void OnRewardedVideoClosed(const std::string& text);

    bool completed = false;
    std::string dev_id;
    std::string token;
    std::shared_ptr<AdData> lastInterstitialLoad;
    std::shared_ptr<AdData> lastRewardedLoad;

private:
    void SubscribeEvents();
    void Log(const std::string& line) const;
    void PostImpression(const std::string& adType, const std::string& text);
    void OnImpression(const std::string& adType, const std::string& text);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Wrenfield
