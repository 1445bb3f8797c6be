/*
 * Checks where power-ups appear and what the rocket and the trampoline do to a run. The flight
 * tests put a power-up on the next platform, jump onto it and step through the ride, comparing the
 * figure's animation, the controller's state and the height reached at chosen moments. The waits
 * add up, so changing one moves every later check in the same test. Values that the ride changes,
 * such as height, score offset and sky colours, are read before the jump.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/render/SpriteRenderer.h"

namespace jumper_test {
namespace {

// The animation a power-up's figure plays on its track 0.
std::string Playing(const JumperPowerUp& powerUp) {
    // A missing animator, state or track entry gives an empty string, so a comparison with an
    // animation name fails instead of reading through null.
    auto* state = powerUp.powerUpAnimator ? powerUp.powerUpAnimator->GetAnimationState() : nullptr;
    auto entry = state ? state->GetCurrent(0) : nullptr;
    return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
}

TEST_F(JumperTest, PowerUpRowsSpreadOverTheLevelOrStandAtRowFifty) {
    JumperControllerV2& game = Play();
    const int last = game.Preset().LastLevelDistance();  // 75: a = 18
    game.levelTopRow = 21;  // b = 2, s = 10, first = 5
    game.SetPowerupSpawnMap();
    // The rows step by s from the first one: 5, 5 + 10 = 15, 15 + 10 = 25.
    EXPECT_EQ(game.powerupSpawnDistances, (std::vector<int>{5, 15, 25}));
    game.levelTopRow = last;
    game.SetPowerupSpawnMap();
    // The second call has to replace the earlier three rows, not add to them.
    EXPECT_EQ(game.powerupSpawnDistances, std::vector<int>{JumperControllerV2::DEFAULT_POWERUP_ROW_INDEX});
}

TEST_F(JumperTest, OnTheEndlessClimbTheSpaceRocketLeavesTheRowCounterAt321) {
    PlayerDataManager::Instance().SetMinigameLevel(30);
    JumperControllerV2& game = Play();
    ASSERT_EQ(game.levelTopRow, JumperControllerV2::SPACE_TRANSITION_PLATFORM);
    // This makes gridTopIndex + gridHeight - 4 equal to 320. Generating one row raises it to 321,
    // the value checked at the end.
    game.gridTopIndex = JumperControllerV2::SPACE_TRANSITION_PLATFORM + 4 - game.Preset().gridHeight;
    // The remainder keeps the sign of gridIndex in C++, so gridHeight is added before the second
    // remainder. With a height of 10, index -1 gives -1, then 9, a valid slot. It is worked out
    // before GenerateRow so that it names the row about to be filled.
    const int rowId = ((game.gridIndex % game.Preset().gridHeight) + game.Preset().gridHeight) % game.Preset().gridHeight;
    game.GenerateRow();
    JumperPowerUp* rocket = nullptr;
    for (const auto& platform : game.gridPlatforms[static_cast<std::size_t>(rowId)]) {
        // Only the safe platform is looked at, so a rocket on a side platform would leave the
        // pointer null and stop the test.
        if (platform && platform->IsCorrectPath) rocket = platform->PowerUp();
    }
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->Type(), JumperPowerUpType::Rocket);
    // The creature lands on it gridHeight - 4 rows of generation later: 321.
    EXPECT_EQ(game.gridTopIndex + game.Preset().gridHeight - 4, JumperControllerV2::SPACE_TRANSITION_PLATFORM + 1);
}

TEST_F(JumperTest, ARocketOnTheEndlessClimbFliesIntoSpaceAndTheClimbGoesOnInThePortalPreset) {
    PlayerDataManager::Instance().SetMinigameLevel(30);
    JumperControllerV2& game = Play();
    Seconds(5);
    game.correctPathX = 4;
    JumperPlatformV2* platform = PlaceNext(4, Kind(0));
    game.AddPowerUp(*platform, game.spaceTransitionRocket);
    const int modif = game.scoreModif;
    auto* rocket = dynamic_cast<JumperPowerupRocket*>(platform->PowerUp());
    ASSERT_NE(rocket, nullptr);
    // Kept from before the launch, so that the colour in flight can be shown to differ from it.
    const auto start = game.SkyColors();
    Jump(1);
    EXPECT_EQ(game.jumperState, JumperState::INROCKET);
    Seconds(1.0);
    ASSERT_TRUE(game.rocketParticles);
    EXPECT_TRUE(game.rocketParticles->IsEmitting()) << "the star trail";
    EXPECT_GT(game.rocketParticles->ParticleCount(), 20);
    EXPECT_EQ(Playing(*rocket), "active");
    // Under way the whole sky is one colour running through the transition's gradient.
    Seconds(1.5);
    const auto flying = game.SkyColors();
    EXPECT_EQ(flying.first, flying.second);
    EXPECT_NE(flying.first, start.first);
    EXPECT_EQ(game.skyRenderer->GetMaterial()->GetColor("_TopColor"), flying.first);
    // The waits so far are 1.0 + 1.5 + 0.8 = 3.3 s, just past the three seconds of flight.
    Seconds(0.8);
    EXPECT_EQ(Playing(*rocket), "end") << "three seconds of flight, then the engine shuts off";
    EXPECT_FALSE(rocket->EngineRunning());
    Seconds(0.7);
    // At 4.0 s the particles may already be destroyed or may merely have stopped emitting; either
    // one counts as the trail's end.
    EXPECT_FALSE(game.rocketParticles && game.rocketParticles->IsEmitting()) << "the trail stops after 3.88 s";
    Seconds(3.0);
    EXPECT_TRUE(game.TransitionedToSpace);
    EXPECT_EQ(game.transitionGradientMult, 1);
    EXPECT_EQ(game.activeGradientMultiplier, game.Preset().skyGradientMultiplier) << "the space preset's sky";
    EXPECT_EQ(game.presetController.PresetType(), JumperPresetTypes::Portal);
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
    EXPECT_EQ(game.scoreModif, modif + 10);
    EXPECT_EQ(game.levelTopRow, 0);
    ASSERT_TRUE(game.currentPlatform) << "the creature stands on the space grid's first platform";
    EXPECT_NEAR(game.animal->Position().x, game.currentPlatform->GetTransform().Position().x, 0.01f);
    EXPECT_NEAR(game.animal->Position().y, game.currentPlatform->GetTransform().Position().y, 0.6f);

    // Retry after the flight reloads the normal jumper.
    game.OnLevelRestart();
    // The restart only asks for the transition; the scene is loaded when the cover is complete,
    // which the test triggers here.
    transition_->Cover();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Jumper");
}

TEST_F(JumperTest, ARocketInALevelJumpsPowerupSkipDistanceRows) {
    JumperControllerV2& game = Play();
    Seconds(5);
    game.correctPathX = 4;
    JumperPlatformV2* platform = PlaceNext(4, Kind(0));
    game.AddPowerUp(*platform, game.Preset().rocketTemplate);
    auto* rocket = dynamic_cast<JumperPowerupRocket*>(platform->PowerUp());
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->SkeletonRenderer(), nullptr) << "the rocket is its animated figure";
    Frame();
    EXPECT_EQ(Playing(*rocket), "idle");
    const int before = game.totalCurrentHeightReached;
    Jump(1);
    EXPECT_EQ(game.jumperState, JumperState::INROCKET);
    // In flight: the engine lit, then its flame flickering, the engine humming.
    Seconds(0.6);
    EXPECT_EQ(Playing(*rocket), "active");
    EXPECT_TRUE(rocket->EngineRunning());
    Seconds(game.Preset().powerupSkipDuration);
    EXPECT_EQ(Playing(*rocket), "end") << "the engine shuts off when the creature jumps out";
    EXPECT_FALSE(rocket->EngineRunning());
    Seconds(0.4);
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
    // The extra 1 is the creature's own jump onto the rocket's platform; the flight adds
    // powerupSkipDistance on top.
    EXPECT_EQ(game.totalCurrentHeightReached, before + 1 + game.Preset().powerupSkipDistance);
    ASSERT_TRUE(game.currentPlatform);
    EXPECT_TRUE(game.currentPlatform->IsCorrectPath);
}

TEST_F(JumperTest, ATrampolineThrowsTheCreatureOntoASafePathPlatformRowsHigher) {
    JumperControllerV2& game = Play();
    Seconds(5);
    game.correctPathX = 4;
    JumperPlatformV2* platform = PlaceNext(4, Kind(0));
    game.AddPowerUp(*platform, game.Preset().trampolineTemplate);
    auto* trampoline = dynamic_cast<JumperPowerUpTrampoline*>(platform->PowerUp());
    ASSERT_NE(trampoline, nullptr);
    Frame();
    EXPECT_EQ(Playing(*trampoline), "idle");
    EXPECT_FLOAT_EQ(trampoline->powerUpAnimator->GetAnimationState()->TimeScale(), JumperPowerUpTrampoline::ANIMATION_SPEED);
    const int before = game.totalCurrentHeightReached;
    game.GoInADirection(1);
    // The throw shows as a jump duration other than the default, so the loop stops on the frame it
    // begins. The limit of 60 frames keeps a throw that fails to come from hanging the test.
    for (int i = 0; i < 60 && game.ActiveJumpDuration == JumperControllerV2::DEFAULT_JUMP_DURATION; ++i) Frame();
    EXPECT_TRUE(game.isJumping) << "thrown up from the trampoline";
    EXPECT_TRUE(trampoline->Fired());
    EXPECT_EQ(Playing(*trampoline), "jump");
    // A second bounce by hand must not throw again or replace the running animation.
    trampoline->Bounce();
    EXPECT_EQ(Playing(*trampoline), "jump") << "it throws once";
    Seconds(0.5);
    EXPECT_EQ(Playing(*trampoline), "idle");
    EXPECT_FLOAT_EQ(game.ActiveJumpDuration, game.Preset().powerupSkipDuration);
    Land();
    EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY);
    // This is a lower bound, unlike the exact height expected of the rocket, so a landing further
    // up also passes.
    EXPECT_GE(game.totalCurrentHeightReached, before + 1 + game.Preset().powerupSkipDistance);
    ASSERT_TRUE(game.currentPlatform);
    EXPECT_TRUE(game.currentPlatform->IsCorrectPath);
}

}  // namespace
}  // namespace jumper_test
