// A headless SDK with a started saved-data store, a set game clock, a recording
// analytics receiver and a clean ad-service layer, plus a scriptable fake network.
//
//   class ShowTest : public AdsTest {};
//   TEST_F(ShowTest, X) {
//       auto network = Register(7);
//       Apply(Config().Network(7).Location("between_scenes", {Ad(7, "k", "video")}));
//       Seconds(1);   // frames with AdServices::Update after each
//   }
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "sdk/ads/AdServices.h"
#include "sdk/ads/AnalyticsHelper.h"
#include "sdk/ads/TestAdsWrapper.h"
#include "sdk/analytics/PellixRecorder.h"
#include "tests/sdk/core_config/SdkCoreFixture.h"

namespace testing_support {

// A network whose answers a test decides.
class FakeNetwork : public Wrenfield::AdService {
public:
    bool throwOnInit = false;
    bool readyOnInit = true;
    bool loadsAtOnce = true;      // reports LOADED inside LoadAd
    bool failsLoads = false;      // reports a failure inside LoadAd
    bool acceptsShows = true;
    bool keepsShowing = true;     // stays SHOWING_AD until the test ends the show
    bool baseTimeout = true;      // Update runs the base failed-show time-out
    int inits = 0;
    int loads = 0;
    int panelHides = 0;
    int unitsAdded = 0;
    int inGameShows = 0;
    std::vector<bool> pauses;
    std::vector<std::shared_ptr<Wrenfield::AdData>> shown;  // every ad offered to ShowAd, in order
    std::vector<int>* tried = nullptr;                       // service ids of every ShowAd, across networks

    void Init() override {
        ++inits;
        if (throwOnInit) {
            try {
                throw std::runtime_error("no network library");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("start failed"));
            }
        }
        if (readyOnInit) state = STATE_ENABLED;
    }

    bool LoadAd(const std::shared_ptr<Wrenfield::AdData>& ad, const Wrenfield::AdPreferences&) override {
        ++loads;
        ad->SetStartedLoading();
        if (failsLoads) SetAdFailedToLoad(ad->key, ad->type);
        else if (loadsAtOnce) SetAdLoaded(ad->key, ad->type);
        return true;
    }

    void HidePanelAd(bool) override { ++panelHides; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnAddInGameAdUnit(Wrenfield::InGameAdUnit*) override { ++unitsAdded; }
    bool ShowInGameAd(const std::shared_ptr<Wrenfield::AdData>& ad, const Wrenfield::AdShowParameters&) override {
        ++inGameShows;
        AdService::ShowAd(ad);
        return true;
    }

    void Update() override {
        if (baseTimeout) AdService::Update();
    }

    bool ShowAd(const std::shared_ptr<Wrenfield::AdData>& ad) override {
        AdService::ShowAd(ad);
        shown.push_back(ad);
        if (tried) tried->push_back(service_id);
        if (!acceptsShows) return false;
        if (keepsShowing) state = STATE_SHOWING_AD;
        ad->SetEmpty();
        return true;
    }
};

class AdsTest : public SdkCoreTest {
protected:
    void SetUp() override {
        SdkCoreTest::SetUp();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 10, 0, 0, engine::DateTimeKind::Utc));
        Wrenfield::AdServices::ResetForTests();
        Wrenfield::AnalyticsHelper::ResetForTests();
        Wrenfield::AdServices::SetGlobalVolumeHook([this](float volume) { volumes.push_back(volume); });
        recorder = Wrenfield::PellixRecorder::Register();
        StartStore();
    }

    void TearDown() override {
        Wrenfield::AdServices::ResetForTests();
        Wrenfield::AnalyticsHelper::ResetForTests();
        Wrenfield::TestAdsWrapper::SetLoadScheduler(nullptr);
        SdkCoreTest::TearDown();
    }

    // A configuration document under construction.
    struct ConfigBuilder {
        nlohmann::json settings = {{"ads_enabled", true},
                                   {"interstitial_ads_enabled", true},
                                   {"rewarded_ads_enabled", true},
                                   {"first_ad_delay", 0},
                                   {"next_ad_delay", 0}};
        nlohmann::json networks = nlohmann::json::array();
        nlohmann::json locations = nlohmann::json::array();

        ConfigBuilder& Set(const std::string& key, nlohmann::json value) {
            settings[key] = std::move(value);
            return *this;
        }
        ConfigBuilder& Network(int id, nlohmann::json networkSettings = {{"enabled", true}}) {
            nlohmann::json entry = {{"ad_network_id", id}, {"title", "network " + std::to_string(id)}};
            if (!networkSettings.is_null()) entry["settings"] = std::move(networkSettings);
            networks.push_back(std::move(entry));
            return *this;
        }
        ConfigBuilder& Location(const std::string& keyword, std::vector<nlohmann::json> ads, int id = 1) {
            locations.push_back({{"keyword", keyword}, {"location_id", id}, {"ad", std::move(ads)}});
            return *this;
        }
    };

    static ConfigBuilder Config() { return {}; }

    static nlohmann::json Ad(int network, const std::string& key, const std::string& type, int priority = 0,
                             bool enabled = true) {
        return {{"ad_network_id", network}, {"key", key}, {"type", type}, {"priority", priority}, {"enabled", enabled}};
    }

    static std::string DocumentOf(const ConfigBuilder& config) {
        nlohmann::json document;
        document["info"] = {{"bundle_id", BUNDLE_ID}, {"production_app_id", "1629"}, {"country", "GB"}};
        document["settings"] = config.settings;
        document["ad_networks"] = config.networks;
        document["ads"] = config.locations;
        return document.dump();
    }

    std::shared_ptr<FakeNetwork> Register(int serviceId) {
        auto network = std::make_shared<FakeNetwork>();
        network->service_id = serviceId;
        network->tried = &tried;
        Wrenfield::AdServices::RegisterAdService(network);
        return network;
    }

    // Applies the document and lets the layer read it on its next frame.
    void Apply(const ConfigBuilder& config) {
        ASSERT_TRUE(Wrenfield::AppConfig::InitData(DocumentOf(config)));
        Wrenfield::AdServices::Init();
        Step();
    }

    // One engine frame followed by the layer's step, as the SDK root runs them.
    void Step() {
        Frame();
        Wrenfield::AdServices::Update();
    }
    void Seconds(double seconds) {
        for (long long i = 0, n = std::llround(seconds / FRAME); i < n; ++i) Step();
    }

    std::vector<float> volumes;
    std::vector<int> tried;
    std::shared_ptr<Wrenfield::PellixRecorder> recorder;
};

}  // namespace testing_support
