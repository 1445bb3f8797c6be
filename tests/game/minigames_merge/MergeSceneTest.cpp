// The merge scene as the game builds it (its data under assets/minigames/merge/), in a fresh
// store with a recording transition, stepped at 60 frames a second: the egg's crack stages,
// the ways out and the rewarded power-up button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/MergeDataManager.h"
#include "game/minigames/merge/MergeGameController.h"
#include "game/minigames/merge/MergeScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

class MergeSceneTest : public testing_support::SceneTest {
protected:

    // The scene at a saved level, built but not started.
    MergeGameController& Open(int savedLevel, bool rewardedAds = false) {
        MergeDataManager::SetMergeGameLevel(savedLevel);
        OpenScene(RegisterMergeScene, "MergeMinigame", rewardedAds);
        game = engine::FindObjectOfType<MergeGameController>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    std::string Crack(int platform) const {
        engine::Skeleton* skeleton = game->views[static_cast<std::size_t>(platform)].eggBody->GetSkeleton();
        engine::Slot* slot = skeleton ? skeleton->FindSlot("crack") : nullptr;
        return slot && slot->GetAttachment() ? slot->GetAttachment()->Name() : "";
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    MergeGameController* game = nullptr;
};

TEST_F(MergeSceneTest, EggTapsShowTheCrackStagesAndTheFifthHatches) {
    Open(1);
    Frames(2);
    EXPECT_EQ(Crack(0), "");
    for (int tap = 1; tap <= 4; ++tap) {
        game->session->board.Tap(0);
        Frames(1);
        EXPECT_EQ(Crack(0), "crack" + std::to_string(tap));
    }
    game->session->board.Tap(0);
    Frames(1);
    EXPECT_FALSE(game->views[0].egg->ActiveSelf());
    EXPECT_TRUE(game->views[0].creature->ActiveSelf());
}

TEST_F(MergeSceneTest, HomeSavesTheHighscoreAndReturnsToTheRoomTheVisitCameFrom) {
    for (RoomID room : {RoomID::Main, RoomID::Second}) {
        SCOPED_TRACE(room == RoomID::Main ? "main room" : "second room");
        TearDown();
        SetUp();
        MergeDataManager::SetMergesHighscore(10);
        Open(1);
        TempDataManager::instance().RecentlyVisitedRoom = room;
        Frames(2);
        game->session->SetCurrentStepsCount(13.0f);
        ASSERT_TRUE(game->homeButton->Press());
        transition_->Cover();
        EXPECT_EQ(store_->Text("MergesHighscores"), "13");
        EXPECT_EQ(transition_->loads, std::vector<Scenes>{room == RoomID::Main ? Scenes::MainRoom : Scenes::SecondRoom});
    }
}

TEST_F(MergeSceneTest, ReplayCoversTheScreenAndLoadsTheSceneAgainDirectly) {
    Open(1);
    Frames(2);
    game->RestartLevel();
    transition_->Cover();
    EXPECT_TRUE(transition_->loads.empty());
    MergeGameController* again = engine::FindObjectOfType<MergeGameController>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->session->board.PlatformsWithAnimal().size(), 1u);  // a fresh first egg
}

TEST_F(MergeSceneTest, ThePowerUpButtonShowsAfterAMinuteAndItsAdRaisesTheCreature) {
    Open(2, true);
    std::function<void(bool)> pending;
    game->session->canShowPowerUpAd = [] { return true; };
    game->session->showPowerUpAd = [&](std::function<void(bool)> done) { pending = std::move(done); };
    Frames(2);
    for (int i = 0; i < 5; ++i) game->session->board.Tap(0);
    Seconds(59);
    EXPECT_FALSE(game->powerUpButton->GetGameObject().ActiveSelf());
    Seconds(2);
    ASSERT_TRUE(game->powerUpButton->GetGameObject().ActiveSelf());
    ASSERT_TRUE(game->powerUpButton->Press());
    ASSERT_TRUE(pending);
    EXPECT_TRUE(game->fade->GetGameObject().ActiveSelf());
    pending(true);
    Seconds(1);
    EXPECT_FALSE(game->powerUpButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(game->session->board.Platforms()[0].kind, BabyTypes::scientist);
    EXPECT_FALSE(game->fade->GetGameObject().ActiveSelf());
}

}  // namespace
