// The merge scene as the game builds it (its data under assets/minigames/merge/), in a fresh
// store with a recording transition, stepped at 60 frames a second: the egg's crack stages,
// the ways out and the rewarded power-up button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/MergeDataManager.h"
#include "game/framework/input/WrenTouch.h"
#include "game/minigames/merge/MergeGameController.h"
#include "game/minigames/merge/MergeScene.h"
#include "game/minigames/merge/screen/MergePowerUpButton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"
#include "tests/support/SceneFixture.h"

namespace {

// Each test calls Open to save a level and build the scene, steps it with Frames or Seconds, and
// drives the controller's session and board directly. Results are read back from the platform
// views, the captured log, the store and the transition. The game pointer is whatever the last
// Open found, so a test that reloads the scene has to look the controller up again.
class MergeSceneTest : public testing_support::SceneTest {
protected:

    // The scene at a saved level, built but not started.
    MergeGameController& Open(int savedLevel, bool rewardedAds = false) {
        // Saved before the scene is built, because the level decides the mode: 1 gives a normal
        // level, 100 an endless run.
        MergeDataManager::SetMergeGameLevel(savedLevel);
        OpenScene(RegisterMergeScene, "MergeMinigame", rewardedAds);
        game = engine::FindObjectOfType<MergeGameController>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Reads the stage from the name of the attachment in the egg skeleton's "crack" slot. A
    // missing skeleton, slot or attachment gives "", the same answer as an uncracked egg.
    std::string Crack(int platform) const {
        engine::Skeleton* skeleton = game->views[static_cast<std::size_t>(platform)].eggBody->GetSkeleton();
        engine::Slot* slot = skeleton ? skeleton->FindSlot("crack") : nullptr;
        return slot && slot->GetAttachment() ? slot->GetAttachment()->Name() : "";
    }

    // The merge game's sounds logged since the last call, in order.
    std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> sounds;
        for (const auto& entry : log_.Entries()) {
            // rfind from position 0 matches only at the start of the text. The prefix is 13
            // characters long, so "Merge sound: merge EggHatch" gives "merge EggHatch".
            if (entry.text.rfind("Merge sound: ", 0) == 0) sounds.push_back(entry.text.substr(13));
        }
        // Empties the whole log, not just the sounds, so a bare call serves to discard what was
        // played during setup.
        log_.Clear();
        return sounds;
    }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    MergeGameController* game = nullptr;
};

TEST_F(MergeSceneTest, EggTapsShowTheCrackStagesAndTheFifthHatches) {
    Open(1);
    Frames(2);
    EXPECT_EQ(Crack(0), "");
    for (int tap = 1; tap <= 4; ++tap) {
        // The tap goes to the board alone; the frame after it lets the view catch up before the
        // slot is read.
        game->session->board.Tap(0);
        Frames(1);
        EXPECT_EQ(Crack(0), "crack" + std::to_string(tap));
    }
    game->session->board.Tap(0);
    Frames(1);
    EXPECT_FALSE(game->views[0].egg->ActiveSelf());
    EXPECT_TRUE(game->views[0].creature->ActiveSelf());
}

// A finger taken away in mid-drag (the game paused or lost focus) drops nothing: the
// creature goes back to its own spot, on the ground again, and the board keeps it there.
TEST_F(MergeSceneTest, ADragCutShortByAPauseOrALostFocusPutsTheCreatureBackOnItsSpot) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "focus lost");
        Open(1);
        Frames(2);
        // Five taps hatch the egg, and three seconds let the hatch finish. The asserts below
        // confirm that the creature can be dragged before a finger is put on it.
        for (int tap = 0; tap < 5; ++tap) game->session->board.Tap(0);
        Seconds(3);
        engine::GameObject* creature = game->views[0].creature;
        ASSERT_TRUE(creature->ActiveSelf());
        auto* drag = creature->GetComponent<MergeCreatureDrag>();
        ASSERT_NE(drag, nullptr);
        ASSERT_TRUE(game->session->board.Platforms()[0].draggable);
        const engine::Vector3 spot = creature->GetTransform().LocalPosition();

        auto finger = std::make_shared<WrenTouch>(engine::Vector2{0.0f, 0.0f}, nullptr);
        // The finger is held 2.5 units right of the creature and 1.5 above it, far enough that one
        // frame of dragging must show.
        finger->pos = creature->GetTransform().Position() + engine::Vector3{2.5f, 1.5f, 0.0f};
        drag->OnTouch(finger);
        Frames(1);
        ASSERT_TRUE(drag->dragged);
        // Proves the creature really left its spot; otherwise the return checked below would also
        // pass for one that never moved.
        ASSERT_GT(std::abs(creature->GetTransform().LocalPosition().x - spot.x), 1.0f);

        if (pause) {
            engine::Engine::Instance().SetPaused(true);
        } else {
            engine::Engine::Instance().SetFocused(false);
        }
        // No frame is stepped since the pause or focus change, so that call itself must end the
        // drag and put the creature back.
        EXPECT_FALSE(drag->dragged);
        EXPECT_EQ(drag->activeTouch, nullptr);
        EXPECT_NEAR(creature->GetTransform().LocalPosition().x, spot.x, 1e-4f);
        EXPECT_NEAR(creature->GetTransform().LocalPosition().y, spot.y, 1e-4f);
        // Both are restored whichever was changed, since the engine is shared with the next round.
        // The two frames then show that resuming doesn't move the creature again.
        engine::Engine::Instance().SetPaused(false);
        engine::Engine::Instance().SetFocused(true);
        Frames(2);
        EXPECT_TRUE(game->session->board.Platforms()[0].HasAdultAnimal());
        EXPECT_NEAR(creature->GetTransform().LocalPosition().x, spot.x, 1e-4f);
    }
}

TEST_F(MergeSceneTest, HomeSavesTheHighscoreAndReturnsToTheRoomTheVisitCameFrom) {
    for (RoomID room : {RoomID::Main, RoomID::Second}) {
        SCOPED_TRACE(room == RoomID::Main ? "main room" : "second room");
        // Each room gets its own setup: loads is compared with a one-entry list, and the highscore
        // must rise from 10 to 13 again.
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
    // Looked up anew, because game still holds the controller found before the reload.
    MergeGameController* again = engine::FindObjectOfType<MergeGameController>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->session->board.PlatformsWithAnimal().size(), 1u);  // a fresh first egg
}

TEST_F(MergeSceneTest, ThePowerUpButtonShowsAfterAMinuteAndItsAdRaisesTheCreature) {
    Open(2, true);
    std::function<void(bool)> pending;
    game->session->canShowPowerUpAd = [] { return true; };
    // Keeps the ad's callback instead of calling it, so the test can look at the fade while the ad
    // is open and choose when it ends.
    game->session->showPowerUpAd = [&](std::function<void(bool)> done) { pending = std::move(done); };
    Frames(2);
    for (int i = 0; i < 5; ++i) game->session->board.Tap(0);
    // Stops short of the minute that the board change started; the next two seconds carry it past
    // 60.
    Seconds(59);
    EXPECT_FALSE(game->powerUpButton->GetGameObject().ActiveSelf());
    Seconds(2);
    ASSERT_TRUE(game->powerUpButton->GetGameObject().ActiveSelf());
    ASSERT_TRUE(game->powerUpButton->button->Press());
    ASSERT_TRUE(pending);
    EXPECT_TRUE(game->fade->GetGameObject().ActiveSelf());
    pending(true);
    Seconds(1);
    EXPECT_FALSE(game->powerUpButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(game->session->board.Platforms()[0].kind, BabyTypes::scientist);
    EXPECT_FALSE(game->fade->GetGameObject().ActiveSelf());
}

TEST_F(MergeSceneTest, EveryHappeningPlaysItsSounds) {
    Open(1);
    Frames(2);
    using H = MergeHappening;
    const struct {
        H what;
        std::vector<std::string> sounds;
    } cases[] = {
        {H::EggCracked, {"creature EggCrack"}},
        {H::EggHatched, {"merge EggHatch"}},
        {H::ObstacleCracked, {"merge ObstacleCrack"}},
        {H::CoinTapped, {"interaction GiftAppear"}},
        {H::PlatformFlewIn, {"merge PlatformFlyIn"}},
        {H::PowerUpAppeared, {"merge PowerUpAppear"}},
        {H::CreatureInDanger, {"merge BibbleSad", "merge InDanger"}},
        {H::PlatformBreaking, {"minigame GroundBreak"}},
        {H::CreatureFell, {"minigame JumperFallDown"}},
        {H::Merged, {"merge MergeSuccess"}},
        {H::PowerUpUsed, {"merge PowerUpUse"}},
        {H::AdPowerUpStarted, {"creature EggHatch"}},
        {H::PowerUpJumped, {"interaction GiftAppear", "creature AnimalJump"}},
        {H::SparkleFlew, {"merge StarFly"}},
        {H::MergeParticles, {}},
        {H::LevelledUp, {}},
        {H::CreatureEntered, {}},
    };
    // Drops the sounds logged while the scene opened, which would otherwise count towards the
    // first case.
    SoundsPlayed();
    for (const auto& c : cases) {
        // Calls the handler directly and steps no frame, so the sounds must be logged within the
        // call, in the listed order. An empty list means the happening is silent.
        game->session->board.OnHappening(c.what, 0);
        EXPECT_EQ(SoundsPlayed(), c.sounds) << "happening " << static_cast<int>(c.what);
    }
}

TEST_F(MergeSceneTest, TheSadVoiceStopsTheCreaturesLastSoundButAPickupWaitsForIt) {
    Open(1);
    Frames(2);
    for (int tap = 0; tap < 5; ++tap) game->session->board.Tap(0);
    Frames(1);
    MergeCreatureVoice& voice = game->views[0].voice;
    voice.PlaySound(MergeGameSounds::BibbleSad, 1.0f, true, 0.0f);
    ASSERT_TRUE(voice.audioSource);
    SoundsPlayed();
    // The third argument is false here and true for the sad voice. With no frame between the calls
    // the first sound is still held, so the pickup is dropped, while the sad voice plays again.
    voice.PlayAnimalSound(AnimalSounds::AnimalPickup, 1.0f, false, false, 0.0f);
    EXPECT_TRUE(SoundsPlayed().empty());
    voice.PlaySound(MergeGameSounds::BibbleSad, 1.0f, true, 0.0f);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"merge BibbleSad"});
}

// In a tall phone's view (540 x 960) an endless run of 200 moves keeps every platform in
// play inside the view, however the field is rebuilt.
TEST_F(MergeSceneTest, EveryPlatformOfALongEndlessRunStaysInsideAPortraitView) {
    engine::Screen::SetHeadlessSize(540, 960);
    Open(100);
    Frames(2);
    ASSERT_TRUE(game->session->IsGameEndless());
    engine::Camera& camera = *game->gameCamera.Get();
    // The orthographic size is half the view's height, and the aspect turns it into half the
    // width: a size of 7 at 540 / 960 = 0.5625 gives about 3.94.
    const float halfWidth = camera.OrthographicSize() * camera.Aspect();
    const float halfHeight = camera.OrthographicSize();
    ASSERT_NEAR(camera.Aspect(), 540.0f / 960.0f, 0.001f);
    auto& board = game->session->board;
    int made = 0;
    for (int step = 0; step < 200; ++step) {
        // The continue is taken whenever creatures are lost.
        if (game->session->HasGameEnded()) game->session->Continue();
        const auto& platforms = board.Platforms();
        bool acted = false;
        // A hinted merge comes before any tap. If there is no hint or the drop is refused, acted
        // stays false and the loop below looks for a platform to tap.
        if (board.TryShowMergeHints()) {
            const auto hinted = board.AnimalsWithHint();
            acted = board.DropCreature(hinted[1], hinted[0]);
        }
        // Ends after one tap, so each step makes at most one move and an egg needs several steps
        // to hatch.
        for (std::size_t i = 0; i < platforms.size() && !acted; ++i) {
            const PlatformState state = platforms[i].state;
            if (!platforms[i].shown || platforms[i].flyingIn) continue;
            if (state == PlatformState::EggSpawned || state == PlatformState::Blocked || state == PlatformState::CoinSpawned ||
                state == PlatformState::PoweredUp) {
                board.Tap(static_cast<int>(i));
                acted = true;
            }
        }
        Seconds(0.5);
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            const MergePlatformSlot& p = platforms[i];
            if (!p.shown) continue;
            // Adds half the platform's width, so its outer edge must fit and not just its centre.
            // The height check uses the resting position, with no allowance for the platform's own
            // height.
            EXPECT_LE(std::abs(p.x) + MergeBoard::PLATFORM_HALF_WIDTH, halfWidth + 0.001f) << "platform " << i << " at step " << step;
            EXPECT_LE(std::abs(p.restingY), halfHeight) << "platform " << i << " at step " << step;
        }
        made = static_cast<int>(platforms.size());
    }
    EXPECT_GT(made, 4);  // the run made platforms of its own
    // The size is set through a static call and outlasts this scene, so it is changed back from
    // portrait 540 x 960 for the tests that follow.
    engine::Screen::SetHeadlessSize(1080, 1920);
}

}  // namespace
