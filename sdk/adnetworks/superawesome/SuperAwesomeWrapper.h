// SuperAwesomeWrapper: the second kids' ad network behind the ad-service layer
// (service 3) for interstitials and rewarded videos. The SDK is addressed by numeric
// placement ids taken from a slot's key text, "11;22;33": a load picks one of them at
// random, a show takes the first, in key order, that has an ad. A non-empty "key1"
// ("key1_no_comp" over the age limit) enables the adapter.
//
//   SuperAwesomeWrapper::RegisterAdService();      // at load time, before the first scene
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdService.h"

namespace Wrenfield {

class SuperAwesomeWrapper : public AdService {
public:
    static constexpr const char* FULL_NAME = "Wrenfield.SuperAwesomeWrapper";

    static void RegisterAdService();

    SuperAwesomeWrapper();

    void SetData(const AppConfigAdNetwork& entry) override;
    void Init() override;
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;
    void Update() override { AdService::Update(); }

    int SelectKeyForLoad(const AdData& ad) const;
    int SelectKeyForShow(const AdData& ad) const;
    // Each text as a 32-bit integer; one that does not parse counts as 0.
    static std::vector<int> ParseStringArrToIntArr(const std::vector<std::string>& texts);
    std::optional<ImpressionData> GetAdImpression(const std::string& adType) const;
    void TrackPellixAdLoadEvent(int placementId, const std::optional<std::string>& failReason) const;

    // The SDK's callbacks (main thread).
    void InterstitialEvent(int placementId, int event);
    void RewardedVideoEvent(int placementId, int event);

    bool completed = false;
    std::string app_key;

private:
    std::vector<int> PlacementIds(const AdData& ad) const;
    void OnEvent(const std::string& type, int placementId, int event);
    void Log(const std::string& line) const;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Wrenfield
