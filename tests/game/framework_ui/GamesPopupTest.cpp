/*
 * Opens the games popup inside the manager's prefab and checks its button callbacks, its forced
 * scrolls and its button pulse. SetUp finds the popup and hooks both of its callbacks to the
 * optionals game and activity, which the first test reads back after each click. The other two
 * tests step frame by frame and compare positions and scales at fixed frame counts, so they depend
 * on the fixture's frame length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/ui/GamesPopup.h"
#include "tests/support/EngineFixture.h"

namespace {

// The games popup as a room places it: inside the popup manager's prefab.
class GamesPopupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkPrefabs();
        engine::GameObject* root = engine::Prefabs::Instantiate("PopupsManager");
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<PopupsManager>();
        ASSERT_NE(manager, nullptr);
        Frame();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use manager
        // and games without a null check.
        ASSERT_TRUE(manager->TryGetPopupOfType(Popups::Games, games));
        games->OnGameClick = [this](GamesList game) { this->game = game; };
        games->OnActivityClick = [this](ActivitiesList activity) { this->activity = activity; };
    }

    // Goes by child order and adds one entry per child, so a child without a Button gives a null
    // entry and still counts in size().
    static std::vector<engine::ui::Button*> Buttons(engine::ui::ScrollRect* list) {
        std::vector<engine::ui::Button*> buttons;
        for (engine::Transform* child : list->Content()->GetTransform().Children()) {
            buttons.push_back(child->GetGameObject().GetComponent<engine::ui::Button>());
        }
        return buttons;
    }

    PopupsManager* manager = nullptr;
    GamesPopup* games = nullptr;
    std::optional<GamesList> game;
    std::optional<ActivitiesList> activity;
};

TEST_F(GamesPopupTest, EveryButtonReportsItsGameOrActivityInListOrder) {
    ASSERT_NE(manager->ShowPopup(Popups::Games), nullptr);
    const auto minigames = Buttons(games->minigamesContentScrollRect);
    const auto activities = Buttons(games->activitiesContentScrollRect);
    ASSERT_EQ(minigames.size(), 9u);
    ASSERT_EQ(activities.size(), 6u);
    // The index is cast to the enum, so the children must stand in the enum's numeric order. An
    // empty optional is unequal to any value, so a first click that reports nothing fails too.
    for (std::size_t i = 0; i < minigames.size(); ++i) {
        minigames[i]->onClick.Invoke();
        EXPECT_EQ(game, static_cast<GamesList>(i));
    }
    for (std::size_t i = 0; i < activities.size(); ++i) {
        activities[i]->onClick.Invoke();
        EXPECT_EQ(activity, static_cast<ActivitiesList>(i));
    }
    games->PlayRunner();
    EXPECT_EQ(game, GamesList::Runner);
    games->StartGardeningActivity();
    EXPECT_EQ(activity, ActivitiesList::Gardening);

    games->OnGameClick = nullptr;
    // game still holds Runner here; without the reset, the check below could not tell an old
    // report from a new one.
    game.reset();
    games->PlayJumperV2();
    EXPECT_FALSE(game);
}

TEST_F(GamesPopupTest, ForcedScrollsStopShortOfTheTargetAndClosingGoesBackToTheTop) {
    games->minigamesContentScrollRect->SetMovementType(engine::ui::MovementType::Unrestricted);
    games->activitiesContentScrollRect->SetMovementType(engine::ui::MovementType::Unrestricted);
    games->activitiesContentScrollRect->GetGameObject().SetActive(true);
    manager->ShowPopup(Popups::Games);
    Frames(3);
    engine::ui::RectTransform* minigames = games->minigamesContentScrollRect->Content();
    engine::ui::RectTransform* activities = games->activitiesContentScrollRect->Content();

    bool done = false;
    // With true the list lands 200 below the number given (0 gives -200, 400 gives 200), with
    // false 200 above it (-500 gives -300). The callback comes with the fourth frame.
    games->ForceScrollTo(true, 0.0f, [&] { done = true; });
    games->ForceScrollTo(false, -500.0f);
    Frames(3);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(minigames->AnchoredPosition().y, -200.0f);
    EXPECT_FLOAT_EQ(activities->AnchoredPosition().y, -300.0f);

    games->ForceScrollTo(true, 400.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(minigames->AnchoredPosition().y, 200.0f);
    games->activitiesContentScrollRect->GetGameObject().SetActive(false);  // the mini-games' tab is open
    games->ForceClose();
    EXPECT_FLOAT_EQ(games->minigamesContentScrollRect->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(activities->AnchoredPosition().y, 0.0f) << "the hidden tab's list is back at the top too";
}

TEST_F(GamesPopupTest, AButtonPulsesThreeTimesAndEndsAtItsSize) {
    engine::Transform& button = Buttons(games->minigamesContentScrollRect)[8]->GetTransform();
    button.SetLocalScale({0.5f, 0.5f, 0.5f});
    // The scale jumps from 0.5 to 1 at once, then takes two frames per half-loop: 1.12, 1, 1.12.
    games->AnimateGameButton(button);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.12f);
    Frames(2);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.12f);  // the third half-loop ends out
    // Four more frames, enough for two further half-loops, change nothing.
    Frames(4);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.12f);
}

}  // namespace
