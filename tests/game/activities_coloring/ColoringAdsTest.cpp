// The coloring book with rewarded ads available (a fake network serving the picture and the
// palette locations): a locked picture asks for its ad, the palette's ad is asked once while it
// runs and unlocks the effects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/activities/coloring/ColoringController.h"
#include "game/activities/coloring/ColoringScene.h"
#include "game/activities/coloring/ColoringUI.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "sdk/core/SavedData.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace {

using Utility::AdViewer;

// Loads the Drawing scene over a fake ad network that serves the picture and palette locations,
// then drives the controller and its buttons directly. A requested ad is recorded in the network's
// shown list and stays open until the test calls AdCompleted, so the state while it runs can be
// checked in between. The Step after that call lets the result reach the coloring book before the
// unlock is checked.
class ColoringAdsTest : public testing_support::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        // The id 7 ties the registered network to its config entry and to both ads, so it must be
        // the same in all of them.
        network = Register(7);
        Apply(Config()
                  .Network(7)
                  .Location("drawing_item", {Ad(7, "picture", "video")}, 1)
                  .Location("tool_unlock", {Ad(7, "palette", "video")}, 2));
        // The ad config is stepped in before the scene loads, so the coloring book starts with
        // rewarded ads enabled.
        Step();
        RegisterColoringScene();
        engine::SceneManager::LoadScene("Drawing");
        Step();
        Step();
        controller = engine::FindObjectOfType<ColoringController>();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the scene's pointer and the engine first, then the
        // data singletons, and the ads base last.
        controller = nullptr;
        engine::Engine::Instance().Initialize({});
        PlayerDataManager::ResetForTests();
        TempDataManager::ResetForTests();
        AdsTest::TearDown();
    }

    std::shared_ptr<testing_support::FakeNetwork> network;
    ColoringController* controller = nullptr;
};

TEST_F(ColoringAdsTest, ALockedPictureAsksForItsAdAndOpensOnlyWhenItWasWatched) {
    ASSERT_TRUE(Wrenfield::AdServices::RewardedAdsEnabled());
    DrawingSelectButton* fish = controller->uiController->ButtonAt(2);
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->adLockIcon->ActiveSelf());
    EXPECT_FALSE(fish->adCoinsIcon->ActiveSelf());

    fish->OnClick();
    ASSERT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(network->shown[0]->key, "picture");
    EXPECT_EQ(AdViewer::cachedAction, "ColoringPicture_2");
    EXPECT_EQ(AdViewer::cachedLabel, "Not defined");
    network->AdCompleted(true);
    Step();
    ASSERT_TRUE(controller->picture);
    EXPECT_EQ(controller->pictureIndex, 2);
    // The picture's index is the key's suffix, and "0" is the stored form of an open lock.
    EXPECT_EQ(Wrenfield::SavedData::GetString("PictureLocks2"), "0");
}

TEST_F(ColoringAdsTest, ThePaletteAdIsAskedOnceWhileItRunsAndUnlocksTheEffects) {
    controller->OpenPicture(0);
    Step();
    ColoringUIController& ui = *controller->uiController;
    ASSERT_GE(ui.paletteEffects.size(), 3u);
    EXPECT_TRUE(ui.paletteEffects[2]->isLocked);

    controller->TryShowPaletteUnlockAd();
    // The second request comes while the first ad is still open and must be swallowed, leaving one
    // entry in the shown list.
    controller->TryShowPaletteUnlockAd();
    ASSERT_EQ(network->shown.size(), 1u);
    EXPECT_EQ(network->shown[0]->key, "palette");
    EXPECT_EQ(AdViewer::cachedAction, "ColoringPalette");
    network->AdCompleted(true);
    Step();
    EXPECT_FALSE(controller->isShowingAd);
    EXPECT_FALSE(ui.paletteEffects[2]->isLocked);
    EXPECT_FALSE(ui.adButton->GetGameObject().ActiveSelf());
}

}  // namespace
