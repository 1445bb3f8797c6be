/*
 * Plays short stretches of the jumper minigame and checks where the creature ends up and what the
 * landing brings. Typically a test opens the scene through the fixture, places a platform in the
 * next row, starts a jump and steps time until the state it wants to read is reached. The tests
 * write the controller's fields directly, so column, path and height have to be set before the
 * jump that depends on them.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include "sdk/core/SavedData.h"

namespace jumper_test {
namespace {

TEST_F(JumperTest, ATapInAJumpsFirstHalfIsDroppedAndOneInItsSecondHalfRunsOnLanding) {
    JumperControllerV2& game = Play();
    // The run starts in column 3, so a jump to the right ends in 4, where PlaceNext puts the
    // platform to land on.
    game.correctPathX = 4;
    PlaceNext(4, Kind(0));
    game.GoInADirection(1);
    ASSERT_TRUE(game.isJumping);
    Frames(2);
    game.GoInADirection(-1);
    EXPECT_EQ(game.queuedInput, 0) << "first half: dropped";
    while (game.jumpTimer <= 0.5f * game.ActiveJumpDuration) Frame();
    // A queue that added the two inputs would hold 1 - 1 = 0, and one that kept the first would
    // hold 1.
    game.GoInADirection(1);
    game.GoInADirection(-1);
    EXPECT_EQ(game.queuedInput, -1) << "second half: the last one counts";
    Land();
    EXPECT_EQ(game.animalX, 4);
    Frame();
    EXPECT_TRUE(game.isJumping) << "the queued jump starts right after landing";
    // animalX names the target column as soon as a jump starts, so 4 - 1 = 3 can be read before
    // the second landing.
    EXPECT_EQ(game.animalX, 3);
}

TEST_F(JumperTest, AtTheOuterColumnTheOutwardJumpDoesNothing) {
    JumperControllerV2& game = Play();
    // From column 0 the jump would lead to -1, and from gridWidth - 1 to gridWidth, both outside
    // the row.
    game.animalX = 0;
    game.GoInADirection(-1);
    EXPECT_FALSE(game.isJumping);
    EXPECT_EQ(game.animalY, 0);
    game.animalX = game.Preset().gridWidth - 1;
    game.GoInADirection(1);
    EXPECT_FALSE(game.isJumping);
}

TEST_F(JumperTest, TheJumpIntoTheGiftRowEndsInColumnThreeWhicheverSide) {
    JumperControllerV2& game = Play();
    // One row below the top, the next jump enters the gift row. A plain step right from column 4
    // would give 5.
    game.totalCurrentHeightReached = game.levelTopRow - 1;
    game.animalX = 4;
    game.GoInADirection(1);
    EXPECT_EQ(game.animalX, 3);
}

TEST_F(JumperTest, LandingOnNothingOrOnAFakePlatformFailsAndTheFallStopsBelowTheBottom) {
    struct Case {
        const char* name;
        int kind;  // -1: an empty slot
    };
    Open();
    for (const Case& c : {Case{"empty slot", -1}, Case{"fake platform", 3}}) {
        engine::SceneManager::LoadScene("Jumper");
        // Loading the scene brings a new controller, so the fixture's pointer is renewed before it
        // is used again.
        game = engine::FindObjectOfType<JumperControllerV2>();
        Frame();
        JumperControllerV2& game = *this->game;
        game.correctPathX = 2;
        // The path lies to the left while the jump goes right to column 4, where the -1 case
        // places nothing.
        engine::Ref<JumperPlatformV2> target = PlaceNext(2, Kind(0));
        if (c.kind >= 0) {
            target = PlaceNext(4, Kind(c.kind));
        }
        Jump(1);
        EXPECT_EQ(game.jumperState, JumperState::FAILED) << c.name;
        EXPECT_TRUE(game.fell) << c.name;
        Seconds(0.1);
        if (c.kind >= 0) EXPECT_FALSE(target) << c.name << ": the fake platform vanishes";
        game.jumperState = JumperState::FAILED;  // keep it falling past the end popup's delay
        for (int i = 0; i < 600; ++i) {
            game.Update();
        }
        EXPECT_LE(game.animal->Position().y, JumperControllerV2::BOTTOM_BOUND) << c.name;
        // The last step may overshoot the bound, so up to 2 units below it are accepted.
        EXPECT_GT(game.animal->Position().y, JumperControllerV2::BOTTOM_BOUND - 2.0f) << c.name << ": it stops there";
    }
}

TEST_F(JumperTest, ACollapsingPlatformOfThreePiecesDropsOneEveryHalfSecondThenFailsTheRun) {
    JumperControllerV2& game = Play();
    game.correctPathX = 4;
    JumperPlatformV2* platform = PlaceNext(4, Kind(2));
    ASSERT_EQ(platform->brokenParts.size(), 3u);
    ASSERT_FLOAT_EQ(platform->collapseTime, 1.5f);
    Jump(1);
    ASSERT_EQ(game.jumperState, JumperState::GAMEPLAY);
    auto broken = [&] { return std::count(platform->isPartBroken.begin(), platform->isPartBroken.end(), true); };
    // Three pieces over 1.5 s fall at 0.5, 1.0 and 1.5 s. The checkpoints lie 0.05 s to either
    // side of those moments.
    const std::pair<double, long> expected[] = {{0.45, 0}, {0.55, 1}, {0.95, 1}, {1.05, 2}, {1.45, 2}};
    double at = 0.0;
    for (const auto& [seconds, pieces] : expected) {
        // Seconds runs on from the present moment, so only the difference is stepped, such as 0.55
        // - 0.45 = 0.1 s.
        Seconds(seconds - at);
        at = seconds;
        EXPECT_EQ(broken(), pieces) << "after " << seconds << " s";
        EXPECT_EQ(game.jumperState, JumperState::GAMEPLAY) << "after " << seconds << " s";
    }
    Seconds(0.1);
    EXPECT_EQ(broken(), 3);
    EXPECT_EQ(game.jumperState, JumperState::FAILED);
}

TEST_F(JumperTest, ALetterPaysACoinAndHandsItsLetterToTheWord) {
    JumperControllerV2& game = Play("Jumper", true);
    game.correctPathX = 4;
    JumperPlatformV2* platform = PlaceNext(4, Kind(0));
    const char first = game.jumperWordController->GetLetter(0);
    game.SpawnLetter(*platform, platform->GetTransform().Position(), 0);
    ASSERT_TRUE(platform->pickUpLetter);
    const int coins = PlayerDataManager::Instance().Coins();
    Jump(1);
    EXPECT_EQ(game.CoinsCollected, 1);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), coins + 1);
    EXPECT_TRUE(game.jumperWordController->WordCurrent()->wordLetters[0].pickedUp);
    EXPECT_EQ(game.jumperWordController->GetNextUnpicked(), game.jumperWordController->GetLetter(1));
    EXPECT_NE(first, 0);
}

TEST_F(JumperTest, TheNormalRunAlwaysUsesTheStrawberryAndThePortalRunTheSelectedCreature) {
    TempDataManager::instance().SelectedAnimalForJumper = BabyTypes::dragon;
    Play("Jumper");
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForJumper, BabyTypes::strawberry);
    // The normal run has overwritten the selection, so it is set again before the portal scene
    // loads.
    TempDataManager::instance().SelectedAnimalForJumper = BabyTypes::dragon;
    engine::SceneManager::LoadScene("JumperPortal");
    Frame();
    EXPECT_EQ(TempDataManager::instance().SelectedAnimalForJumper, BabyTypes::dragon);
}

}  // namespace
}  // namespace jumper_test
