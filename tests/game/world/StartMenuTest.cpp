/*
 * Presses play on the start menu and checks the one transition and the tutorial flag that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/framework/TempDataManager.h"
#include "game/world/hub/StartMenuManager.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/SceneFlowFixture.h"

namespace {

class StartMenuTest : public scene_flow_test::SceneFlowTest {
protected:
    // Searched on each call, because the menu goes away with its scene and a kept pointer would
    // dangle.
    StartMenuManager* Menu() { return engine::FindObjectOfType<StartMenuManager>(); }
};

TEST_F(StartMenuTest, TwoQuickTapsStartOneTransitionIntoTheMainRoom) {
    SceneTransitionController* transition = OpenStartMenu();
    ASSERT_NE(Menu(), nullptr);
    int covers = 0;
    transition->onScreenShown += [&covers] { ++covers; };
    Menu()->PlayButtonClicked();
    Frame();
    Menu()->PlayButtonClicked();  // while the screen is being covered
    // 4 s, long enough for a second cover to show up in the count.
    Frames(40);
    EXPECT_EQ(covers, 1);
    EXPECT_EQ(ActiveScene(), "MainRoom");
}

TEST_F(StartMenuTest, OnlyAFirstRunPlaysTheRoomInTutorialMode) {
    const std::vector<std::pair<int, bool>> cases = {{0, true}, {1, false}};
    for (const auto& [saved, tutorial] : cases) {
        // Cleared each round, so the first case's true can't leak into the second.
        TempDataManager::instance().TutorialMode = false;
        Wrenfield::SavedData::SetInt("tutorialMode", saved);
        OpenStartMenu();
        Menu()->StartGame();
        EXPECT_EQ(TempDataManager::instance().TutorialMode, tutorial) << "tutorialMode " << saved;
        // Lets the scene change finish before the next round opens the menu again.
        Frames(40);
    }
}

}  // namespace
