// IronSourceWrapper: the ad-mediation SDK behind the ad-service layer (service 7) for
// interstitials, rewarded videos and banners. Before the SDK starts it hands over the
// player's privacy meta-data and a user segment; once the start succeeds it makes one
// ad object per format (sdk/adnetworks/ironsource/IronSourceAds.h) and is enabled.
//
//   IronSourceWrapper::RegisterAdService();     // at load time, before the first scene
//
// Log lines go to the SDK debugging log of the mediation service, the two exception
// lines to the SDK's log. Keys: "key1".."key3" ("_no_comp" over the age limit) are the
// application key and the interstitial and rewarded ad units; the banner's ad unit is
// the build setting "ironsource_banner_ad_unit".
#pragma once

#include <memory>
#include <string>

#include "sdk/adnetworks/ironsource/IronSourceAds.h"
#include "sdk/ads/AdService.h"

namespace Wrenfield {

class IronSourceWrapper : public AdService {
public:
    static constexpr const char* FULL_NAME = "Wrenfield.IronSourceWrapper";
    static constexpr const char* BANNER_AD_UNIT_SETTING = "ironsource_banner_ad_unit";
    static constexpr const char* DEFAULT_BANNER_AD_UNIT = "bibblesbanner016";

    static void RegisterAdService();

    IronSourceWrapper();
    ~IronSourceWrapper() override;

    void SetData(const AppConfigAdNetwork& entry) override;
    void Init() override;
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    void HideBannerAd() override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;

    void Log(const std::string& line) const;

    std::string appKey;
    std::string interstitalAdUnitKey;
    std::string rewardedAdUnitKey;
    std::string bannerAdUnitKey;
    std::unique_ptr<IronSourceMediation::InterstitialAd> interstitialAd;
    std::unique_ptr<IronSourceMediation::RewardedAd> rewardedVideoAd;
    std::unique_ptr<IronSourceMediation::BannerAd> bannerAd;

private:
    void OnInitSucceeded();
    void OnInitFailed(const std::string& error);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Wrenfield
