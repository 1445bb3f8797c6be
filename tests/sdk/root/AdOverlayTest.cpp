#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/TestAdsController.h"
#include "sdk/ads/TestAdsWrapper.h"
#include "sdk/core/AppConfig.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/sdk/root/RootFixture.h"

using Wrenfield::AdLocation;
using Wrenfield::AdServices;
using Wrenfield::TestAdsEvents;

namespace {

// The root drives the layer with the built-in test network, as a build with test ads does.
class AdOverlayTest : public testing_support::RootTestBase<testing_support::AdsTest> {
protected:
    void SetUp() override {
        RootTestBase::SetUp();
        Wrenfield::TestAdsWrapper::SetLoadScheduler(
            [this](int, std::function<void()> completion) { pending.push_back(std::move(completion)); });
        // Downloads fail at once, so the configuration comes from this cache.
        const auto document = DocumentOf(Config().Network(7).Location("between_scenes", {Ad(7, "i", "interstitial")}));
        ASSERT_TRUE(engine::Files::WriteText(DataPath() / Wrenfield::AppConfig::CONFIG_FILE_NAME_JSON, document));
    }

    // The intro, then frames until the layer has read the configuration.
    void StartLayer() {
        LoadIntro();
        for (int i = 0; i < 20 && AdServices::state() != AdServices::STATE_ENABLED; ++i) Frame();
        ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    }

    // The test network in place of the configured one.
    void StartWithTestAds() {
        Register(7)->loadsAtOnce = false;
        StartLayer();
        engine::GameObject::Create("TestAds")->AddComponent<Wrenfield::TestAdsController>();
        AdServices::SetupTestAds();
        Frame();
        auto loads = std::move(pending);
        for (auto& load : loads) load();
        Frame();
    }

    std::vector<std::function<void()>> pending;
};

TEST_F(AdOverlayTest, TheCoverShowsExactlyInTheFramesOfAShow) {
    StartWithTestAds();
    EXPECT_FALSE(OverlayShown());

    std::vector<bool> answers;
    ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_BETWEEN_SCENES, [&](bool done) { answers.push_back(done); }));
    ASSERT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);
    EXPECT_FALSE(OverlayShown());  // until the root's next step

    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD) << i;
        EXPECT_TRUE(OverlayShown()) << i;
        EXPECT_EQ(AdServices::GlobalVolume(), 0.0f) << i;
    }

    TestAdsEvents::CloseCompleted();
    Frame();  // the layer ends the show in its step, and the cover goes in the same frame
    EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(answers, std::vector<bool>{true});
    Frames(5);
    EXPECT_FALSE(OverlayShown());
}

// A network that notes each pause it hears and whether the counters were stored by then.
class PauseNotingNetwork : public testing_support::FakeNetwork {
public:
    std::vector<bool> pauses;
    std::vector<bool> countersStored;
    void OnApplicationPause(bool paused) override {
        pauses.push_back(paused);
        countersStored.push_back(Wrenfield::SavedData::HasKey("AdsPerMinute"));
    }
};

TEST_F(AdOverlayTest, PauseAndResumeReachTheNetworksAfterTheCountersAreStored) {
    auto network = std::make_shared<PauseNotingNetwork>();
    network->service_id = 7;
    AdServices::RegisterAdService(network);
    StartLayer();

    engine::Engine::Instance().SetPaused(true);
    engine::Engine::Instance().SetPaused(false);
    EXPECT_EQ(network->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(network->countersStored, (std::vector<bool>{true, true}));
}

}  // namespace
