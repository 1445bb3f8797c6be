/*
 * Runs the teeth-cleaning scene against a fake ad network to check how a tool is unlocked by
 * watching an ad. The fixture configures a rewarded ad before it loads the scene, then finds the
 * scene's two controllers. A click on a locked ad tool starts the ad and raises an overlay, and
 * the test then answers for the network with completed or skipped. Each answer needs a Step before
 * the scene shows its effect.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/teeth/TeethController.h"
#include "game/activities/teeth/TeethScene.h"
#include "game/activities/teeth/tools/TeethTools.h"
#include "game/activities/teeth/tools/TeethToolsController.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "sdk/ads/AdServices.h"
#include "tests/sdk/ads/AdsFixture.h"
#include "tests/support/MinigameFakes.h"

namespace {

using namespace TeethCleaning;
using Utility::AdViewer;

// The teeth scene with a fake ad network that has a rewarded ad at the tool-unlock location.
class TeethAdsTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        // The managers and AdViewer keep static state, so they are cleared before the scene is
        // loaded and can read them.
        AdsTest::SetUp();
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        AnimalSkinsManager::ResetForTests();
        AdViewer::OnAdCompleted.Clear();
        AdViewer::CanCreateInstance = true;
        network = Register(7);
        // The ad is put in place before the scene loads, so that the tools start out with rewarded
        // ads enabled and show their ad locks.
        Apply(Config().Network(7).Location("tool_unlock", {Ad(7, "r", "video")}));
        Step();
        transition_.emplace();
        RegisterTeethCleaningScene();
        engine::SceneManager::LoadScene("TeethCleaning");
        Seconds(1);
        teeth = engine::FindObjectOfType<TeethController>();
        tools = engine::FindObjectOfType<TeethToolsController>();
        ASSERT_TRUE(teeth && tools);
    }
    void TearDown() override {
        // The transition goes first and the base fixture last, after the static callbacks and
        // saved data are cleared for the next test.
        transition_.reset();
        AdViewer::OnAdCompleted.Clear();
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        AdsTest::TearDown();
    }
    template <typename T>
    static T& Named(const std::vector<engine::Ref<T>>& list, const std::string& name) {
        // Tools are found by the name of their game object. A missing name throws, because there
        // is no tool to return a reference to, and googletest reports the exception as a failure.
        for (const auto& tool : list) {
            if (tool->GetGameObject().Name() == name) return *tool.Get();
        }
        throw std::out_of_range(name);
    }
    float OverlayAlpha() const { return teeth->pasteApplicationFade->spriteRenderer->GetColor().a; }

    std::shared_ptr<testing_support::FakeNetwork> network;
    std::optional<testing_support::RecordingTransition> transition_;
    TeethController* teeth = nullptr;
    TeethToolsController* tools = nullptr;
    engine::LogCapture log_{engine::LogCapture::Quiet};
};

TEST_F(TeethAdsTest, AnAdToolAsksForItsOwnAdAndOnlyACompletedAdUnlocksIt) {
    ASSERT_TRUE(Wrenfield::AdServices::RewardedAdsEnabled());
    ToothpasteTool& stars = Named(tools->toothpasteTools, "Stars");
    ToothbrushTool& unicorn = Named(tools->toothbrushes, "Unicorn");
    EXPECT_TRUE(stars.adLock->ActiveSelf());

    stars.OnToothpasteClick(stars);
    EXPECT_TRUE(teeth->isShowingAd);
    EXPECT_EQ(AdViewer::cachedAction, "TeethCleaningToothpaste_Stars");
    EXPECT_EQ(AdViewer::cachedLabel, "stars_paste");
    ASSERT_EQ(network->shown.size(), 1u);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f) << "the overlay covers the scene while the ad runs";
    // `isShowingAd` is still true, so this click must neither ask the network for a second ad nor
    // overwrite the cached action, which names the tool waiting for an answer.
    unicorn.OnToothbrushClick(unicorn);  // another ad tool while the ad runs
    EXPECT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(AdViewer::cachedAction, "TeethCleaningToothpaste_Stars");

    network->AdCompleted(false);  // skipped
    Step();
    EXPECT_FALSE(teeth->isShowingAd);
    EXPECT_FALSE(stars.isUnlocked);
    EXPECT_TRUE(stars.adLock->ActiveSelf());
    // The overlay fades, so its alpha is read after half a second and not right after the answer.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);

    Seconds(1);
    // The brush ignored during the first ad can be asked for now, and the cached action changes to
    // its name.
    unicorn.OnToothbrushClick(unicorn);
    EXPECT_EQ(AdViewer::cachedAction, "TeethCleaningToothbrush_Unicorn");
    network->AdCompleted(true);
    Step();
    EXPECT_TRUE(unicorn.isUnlocked);
    EXPECT_FALSE(unicorn.adLock->ActiveSelf());
    // The unlock is stored under the brush type together with its own id, besides the flag on the
    // tool.
    EXPECT_TRUE(PlayerDataManager::Instance().IsToothbrushToolUnlocked(ToothbrushType::Unicorn, "unicorn_brush"));
    EXPECT_FALSE(teeth->currentSelectedToothbrush) << "an unlock does not choose";
}

}  // namespace
