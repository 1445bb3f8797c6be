// The ad-service layer's per-frame and per-request costs with a configuration the size
// of a real one: every location keyword with three ads of three networks.
//
// BM_LayerUpdateEnabled is AdServices::Update in its enabled state, as the SDK root runs
// it every frame: the show bookkeeping and the preload pass over every loaded ad.
// BM_CanShowAdLastLocation asks for the location read last, so the walk over the
// locations is as long as it gets; BM_CanShowAdForcedGate is the early refusal while
// forced ads are spaced.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/AppConfig.h"

namespace {

using Wrenfield::AdServices;

class LoadingNetwork : public Wrenfield::AdService {
public:
    void Init() override { state = STATE_ENABLED; }
    bool LoadAd(const std::shared_ptr<Wrenfield::AdData>& ad, const Wrenfield::AdPreferences&) override {
        ad->SetStartedLoading();
        ad->SetLoaded();
        return true;
    }
};

std::string Document() {
    nlohmann::json locations = nlohmann::json::array();
    int id = 1;
    for (const auto& keyword : Wrenfield::AdLocation::all_locations) {
        nlohmann::json ads = nlohmann::json::array();
        for (int network : {3, 7, 17}) {
            ads.push_back({{"ad_network_id", network},
                           {"key", keyword.getKeyword() + "_" + std::to_string(network)},
                           {"type", network == 17 ? "video" : "interstitial"},
                           {"priority", network},
                           {"enabled", true}});
        }
        locations.push_back({{"keyword", keyword.getKeyword()}, {"location_id", id++}, {"ad", ads}});
    }
    nlohmann::json networks = nlohmann::json::array();
    for (int network : {3, 7, 17}) {
        networks.push_back({{"ad_network_id", network}, {"title", "n" + std::to_string(network)}, {"settings", {{"enabled", true}}}});
    }
    nlohmann::json document;
    document["info"] = {{"bundle_id", "com.wrenfield.bench"}, {"country", "GB"}};
    document["settings"] = {{"ads_enabled", true},
                            {"interstitial_ads_enabled", true},
                            {"rewarded_ads_enabled", true},
                            {"first_ad_delay", 0},
                            {"next_ad_delay", 0}};
    document["ad_networks"] = networks;
    document["ads"] = locations;
    return document.dump();
}

// An enabled layer with every ad loaded; the forced-ad count-down as given.
void SetUpLayer(double forcedTimeout) {
    engine::Log::SetStderrEnabled(false);
    AdServices::ResetForTests();
    for (int id : {3, 7, 17}) {
        auto network = std::make_shared<LoadingNetwork>();
        network->service_id = id;
        AdServices::RegisterAdService(network);
    }
    Wrenfield::AppConfig::InitData(Document());
    AdServices::Init();
    AdServices::Update();  // reads the configuration
    AdServices::Update();  // loads everything
    AdServices::forced_ads_timeout = forcedTimeout;
}

void BM_LayerUpdateEnabled(benchmark::State& state) {
    SetUpLayer(-1.0);
    for (auto _ : state) AdServices::Update();
    state.counters["ads"] = static_cast<double>(AdServices::unique_ads.size());
    AdServices::ResetForTests();
}
BENCHMARK(BM_LayerUpdateEnabled);

void BM_CanShowAdLastLocation(benchmark::State& state) {
    SetUpLayer(-1.0);
    const auto& keyword = Wrenfield::AdLocation::all_locations.back();
    for (auto _ : state) benchmark::DoNotOptimize(AdServices::CanShowAd(keyword));
    state.counters["locations"] = static_cast<double>(AdServices::ad_locations.size());
    AdServices::ResetForTests();
}
BENCHMARK(BM_CanShowAdLastLocation);

void BM_CanShowAdForcedGate(benchmark::State& state) {
    SetUpLayer(1e9);
    for (auto _ : state) benchmark::DoNotOptimize(AdServices::CanShowAd(Wrenfield::AdLocation::KEYWORD_BETWEEN_SCENES));
    AdServices::ResetForTests();
}
BENCHMARK(BM_CanShowAdForcedGate);

}  // namespace
