// BriskoWrapper: the maker's own ad network behind the ad-service layer (service 17).
// Init configures the Brisko client from the configuration's "brisko_" settings; loads
// and shows become client requests; the client's events become slot states, the end of
// the show, tracking events, "USD" impression records and ad-load reports. The rewarded
// "video" and the "interstitial_video" are one supply: a loaded or cached report of
// either marks both, a show of either without the cache empties both. Init also puts
// the console's "Brisko" tab up once the console exists.
//
//   BriskoWrapper::RegisterAdService();      // at load time, before the first scene
//
// Log lines go to the SDK debugging log of the Brisko service; the two exception lines
// to the SDK's log.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/adnetworks/brisko/Brisko.h"
#include "sdk/adnetworks/brisko/ConversionModel.h"
#include "sdk/ads/AdService.h"

namespace Wrenfield::Ads {

class BriskoWrapper : public AdService {
public:
    static constexpr const char* TAB_NAME = "Brisko";
    static constexpr const char* TAB_TEMPLATE = "DebugConsole_ContentBrisko";
    static constexpr const char* TIMEOUT_ERROR = "TIMEOUT_ERROR";

    static inline engine::Event<const ConversionModel&> ConversionModelUpdatedEvent;
    static inline std::string shared_data_name;

    static void RegisterAdService();

    BriskoWrapper();

    void Init() override;
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;
    void HidePanelAd(bool show_animation) override;
    void Update() override { AdService::Update(); }

    std::optional<ImpressionData> GetImpressionData(const std::string& adType) const;
    void TrackPellixAdLoadEvent(const std::string& adType, const std::optional<std::string>& failReason);
    // Waits for the console up to `attempts` seconds, then installs the tab.
    void AddDebugConsoleTab(int attempts);

    bool completed = false;
    std::map<std::string, std::shared_ptr<AdData>> lastAdData;

    // The client's events, by ad type (the handlers of every kind share these).
    void OnAdLoaded(const std::string& adType);
    void OnAdOpened(const std::string& adType);
    void OnAdClicked(const std::string& adType);
    void OnAdClosed(const std::string& adType);
    void OnAdCompleted(const std::string& adType);
    void OnAdNoFill(const std::string& adType);
    void OnAdError(const std::string& adType, const std::string& message);
    void OnAdCached(const std::string& adType);
    void OnConversionModelUpdated();
    void OnLoggedNativeMessage(const std::string& text);

private:
    void SubscribeEvents();
    void Log(const std::string& line) const;

    // The handlers hold this weakly: the client's events outlive any adapter.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Wrenfield::Ads
