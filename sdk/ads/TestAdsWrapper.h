// TestAdsWrapper: the built-in test ad network. It "loads" any interstitial,
// interstitial video, rewarded video or panel half a second after it is asked and
// "shows" an ad by putting up the TestAdsController's screen. AdServices::SetupTestAds
// installs it in place of the configured networks.
//
//   AdServices::SetupTestAds();     // a TestAdsController must exist already
//
// The half-second wait runs on a worker that then posts the result to the main
// thread. Tests replace the wait with SetLoadScheduler to fire loads when they choose.
#pragma once

#include <functional>
#include <memory>

#include "sdk/ads/AdService.h"
#include "sdk/core/AppConfigAd.h"

namespace Wrenfield {

class TestAdsWrapper : public AdService {
public:
    static constexpr int TRIES_LIMIT = 5;
    static constexpr float RandomLoadTime = 0.5f;  // seconds

    // Runs `completion` on the main thread after `delayMs` milliseconds.
    using LoadScheduler = std::function<void(int delayMs, std::function<void()> completion)>;

    TestAdsWrapper();

    void Init() override;
    bool LoadAd(const std::shared_ptr<AdData>& ad, const AdPreferences& preferences) override;
    bool ShowAd(const std::shared_ptr<AdData>& ad) override;
    void HidePanelAd(bool show_animation) override;
    void Update() override;
    void EventAdClosed(bool completed) { AdCompleted(completed); }

    // The configuration entry of the test network (for tools).
    static AppConfigAdNetwork GetAdnetworkParameters();

    // nullptr restores the worker.
    static void SetLoadScheduler(LoadScheduler scheduler);

    int tries_counter = 0;
    bool try_show_ad = false;

private:
    void TryShowAd();
    void CompleteLoad(const std::shared_ptr<AdData>& ad);
};

}  // namespace Wrenfield
