/*
 * Checks the way back from a minigame: a request covers the screen, may ask for an interstitial,
 * then loads the target scene and releases the skins. The tests use the gap between LoadHome and
 * Cover to repeat the request, start another load or destroy the object.
 */
#include "game/world/minigame/MinigameWayHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using testing_support::RecordingTransition;
using testing_support::RewardedAdsSwitch;

class WayHomeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store is optional so that it can be created after the base set-up and destroyed
        // before the base tear-down.
        store_.emplace();
    }
    void TearDown() override {
        store_.reset();
        EngineTest::TearDown();
    }

    // Requests are counted by their exact log text, so rewording that message breaks the count.
    std::size_t InterstitialRequests() const {
        const auto entries = log_.Entries();
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
            return e.text == "Trying to show interstitial...";
        }));
    }

    MinigameWayHome::Settings Basketball() {
        // The callbacks capture the fixture, so target is read when it is asked for, not when the
        // settings are made.
        return {.originScene = Scenes::Basketball,
                .target = [this] { return target; },
                .releaseSkins = [this] { ++released; }};
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    std::optional<testing_support::MemoryStore> store_;
    Scenes target = Scenes::SecondRoom;
    int released = 0;
};

TEST_F(WayHomeTest, TwoRequestsInOneFrameAskOneInterstitialAndLoadOnce) {
    RewardedAdsSwitch ads(true);  // the interstitial is asked for (none is loaded, so it completes)
    RecordingTransition transition;
    MinigameWayHome home(Basketball());
    EXPECT_TRUE(home.LoadHome());
    EXPECT_FALSE(home.LoadHome());
    transition.Cover();
    EXPECT_EQ(transition.covers, 1);
    EXPECT_EQ(InterstitialRequests(), 1u);
    EXPECT_EQ(transition.loads, std::vector<Scenes>{Scenes::SecondRoom});
    EXPECT_EQ(released, 1);
}

TEST_F(WayHomeTest, WithoutRewardedAdsTheInterstitialStepCompletesAtOnce) {
    RewardedAdsSwitch ads(false);
    RecordingTransition transition;
    MinigameWayHome home(Basketball());
    // Changed after home was built; loading MainRoom and not SecondRoom shows that the target is
    // looked up late.
    target = Scenes::MainRoom;
    home.LoadHome();
    EXPECT_TRUE(transition.loads.empty()) << "nothing loads before the screen is covered";
    transition.Cover();
    EXPECT_EQ(InterstitialRequests(), 0u);
    EXPECT_EQ(transition.loads, std::vector<Scenes>{Scenes::MainRoom});
}

TEST_F(WayHomeTest, ALoadAlreadyRunningIsLeftAloneAndSkinsStay) {
    RewardedAdsSwitch ads(false);
    RecordingTransition transition;
    MinigameWayHome home(Basketball());
    home.LoadHome();
    transition.transition->StartSceneLoad(Scenes::Jumper);  // another load starts while covering
    transition.Cover();
    EXPECT_EQ(transition.loads, std::vector<Scenes>{Scenes::Jumper});
    // The skins are kept because this object's own load did not take place.
    EXPECT_EQ(released, 0);
}

TEST_F(WayHomeTest, AWayHomeGoneBeforeTheCoverClosesDoesNothing) {
    RewardedAdsSwitch ads(false);
    RecordingTransition transition;
    {
        MinigameWayHome home(Basketball());
        // The object is destroyed with the cover still pending, so the step that follows the cover
        // must not use it.
        home.LoadHome();
    }
    transition.Cover();
    EXPECT_TRUE(transition.loads.empty());
    EXPECT_EQ(released, 0);
}

}  // namespace
