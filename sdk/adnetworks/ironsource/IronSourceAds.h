// The mediation adapter's per-format ad objects: one interstitial, one rewarded video and
// one banner object, each bound to its SDK ad object and reporting to its adapter. The
// "show" event of an interstitial or rewarded show goes out once, with the impression
// record when the SDK's impression data comes first, or without one when the 1000 ms
// wait after the displayed event ends first.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/mediation/MediationSdk.h"
#include "sdk/ads/AdData.h"
#include "sdk/ads/AdPreferences.h"
#include "sdk/ads/ImpressionData.h"

namespace Wrenfield {
class IronSourceWrapper;
}

namespace Wrenfield::IronSourceMediation {

class AdImplementation {
public:
    static constexpr int IMPRESSION_WAIT_TIME_MS = 1000;

    AdImplementation(std::string adUnitId, std::string adType, IronSourceWrapper* adService);
    virtual ~AdImplementation() = default;

    virtual bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) = 0;
    virtual bool ShowAd(const std::shared_ptr<AdData>& ad) = 0;

    // Main thread: the SDK's impression record of any format.
    void OnImpressionDataReady(const platform::ads::MediationImpression& record);
    // Reading the permission clears it: one "show" event per show.
    bool canTrackImpressionEvent() { return std::exchange(canTrack_, false); }
    void AllowImpressionEvent() { canTrack_ = true; }

    std::string adUnitId;
    std::string adType;
    IronSourceWrapper* adService;
    std::optional<ImpressionData> impressionData;

protected:
    void StartImpressionWait();
    void TryTrackImpressionEvent();
    void Log(const std::string& line) const;
    void TrackPellixAdLoadEvent(const std::optional<std::string>& reason) const;

    std::shared_ptr<AdData> lastLoadData;
    // Held weakly by waits and SDK handlers, which may outlive this object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    bool canTrack_ = false;
};

// The interstitial and the rewarded video share their flow.
class FullScreenAd : public AdImplementation {
public:
    FullScreenAd(std::string adUnitId, std::string adType, IronSourceWrapper* adService);
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;

    std::shared_ptr<platform::ads::MediationFullScreenAd> adUnit;

protected:
    bool rewarded() const { return adType == AdData::TYPE_VIDEO; }
    // "IronSource Mediation: Interstitial ad event OnLoaded\n<info>" and its rewarded form.
    std::string EventLine(const std::string& event, const std::string& info) const;
    virtual void OnClosed();
    bool completed_ = false;
};

class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(std::string adUnitId, IronSourceWrapper* adService)
        : FullScreenAd(std::move(adUnitId), AdData::TYPE_INTERSTITIAL, adService) {}
};

class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(std::string adUnitId, IronSourceWrapper* adService)
        : FullScreenAd(std::move(adUnitId), AdData::TYPE_VIDEO, adService) {}
    bool completed() const { return completed_; }
};

class BannerAd final : public AdImplementation {
public:
    BannerAd(std::string adUnitId, IronSourceWrapper* adService)
        : AdImplementation(std::move(adUnitId), AdData::TYPE_BANNER, adService) {}
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;
    void HideAd();

    std::shared_ptr<platform::ads::MediationBannerAd> adUnit;
};

}  // namespace Wrenfield::IronSourceMediation
