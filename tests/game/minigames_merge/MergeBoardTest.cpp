// The merge board: where platforms rest, how the field sinks and collapses, taps on eggs,
// obstacles and coins, and the rules of drops and power-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/minigames/merge/MergeBoard.h"

namespace {

using B = BabyTypes;

// A creature's merge level is its index here: strawberry 0, scientist 1, pirate 2, farmer 3. Tests
// that set a kind by hand must keep the level in step with it.
const std::vector<B> ORDER{B::strawberry, B::scientist, B::pirate, B::farmer};

// A board of platforms at the given x (all far apart unless placed within 1.5), with the
// first shown and carrying the first egg.
struct BoardFixture {
    explicit BoardFixture(std::vector<float> xs, bool endless = false, int loops = 4, int maxCameraHeight = 20) {
        MergeBoard::Settings settings;
        for (float x : xs) {
            MergePlatformSlot slot;
            slot.x = x;
            slot.initialYPosition = -1.0f;
            settings.platforms.push_back(slot);
        }
        settings.obstacleTaps = {{PlatformColors::Pink, 3}};
        settings.colors = {PlatformColor{}};
        settings.order = ORDER;
        settings.neededToWin = endless ? ORDER.back() : B::farmer;
        settings.endless = endless;
        settings.collapsingPlatformLoops = loops;
        settings.maxCameraHeight = maxCameraHeight;
        // Init comes first, then the callbacks, then the first platform, so whatever that spawn
        // reports is recorded. The callbacks capture this, so a copied fixture would still report
        // into the original.
        board.Init(settings);
        board.OnCoinsCollect = [this](int c, engine::Vector3) { coins += c; };
        board.OnMergeLevelIncrease = [this](int level, PowerUpTypes type, bool, engine::Vector3) { increases.push_back({level, type}); };
        board.OnGameStateUpdate = [this] { ++updates; };
        board.SpawnFirstPlatform(B::strawberry);
    }
    // Shows platform i (flown in and landed) in `state`.
    void Show(int i, PlatformState state = PlatformState::Empty) {
        // The predicate matches by address, so it picks exactly slot i. Two seconds are enough for
        // the platform to land before the test goes on.
        board.FindOrSpawnNewPlatform([i, this](const MergePlatformSlot& p) { return &p == &board.Platforms()[i]; }, false, state);
        board.Advance(2.0f);
    }
    void Creature(int i, B kind, int level) {
        auto& p = board.Platforms()[i];
        // An egg is listed among the platforms with animals, so its entry must go before the
        // creature is added, or the slot would be listed twice. Erasing the front entry is right
        // only while the egg's platform is first in the list, as platform 0 is after construction.
        if (p.state == PlatformState::EggSpawned) board.PlatformsWithAnimal().erase(board.PlatformsWithAnimal().begin());
        p.state = PlatformState::Empty;
        board.SpawnAnimalOnEmptyPlatform(i, kind, level);
    }
    MergeBoard board;
    int coins = 0;
    int updates = 0;
    std::vector<std::pair<int, PowerUpTypes>> increases;
};

TEST(MergeBoardTest, RestingHeightFromActiveNeighbours) {
    struct Case {
        std::vector<float> neighbours;
        float height;
    };
    // A lone neighbour puts the platform 2.5 away from it: below one at 0 (-2.5), above one at -3
    // (-0.5). With two, the result is 2.5 above one of them: -1 + 2.5 = 1.5 and -3 + 2.5 = -0.5.
    // With none it is -3.5.
    for (const Case& c : {Case{{}, -3.5f}, Case{{0.0f}, -2.5f}, Case{{0.0f, -1.0f}, 1.5f}, Case{{-3.0f, -4.0f}, -0.5f},
                          Case{{-3.0f}, -0.5f}}) {
        std::vector<float> xs{0.0f, 1.0f, 0.5f};  // platform 2 neighbours both others
        BoardFixture f(xs);
        if (c.neighbours.empty()) f.board.Platforms()[0].shown = false;
        if (c.neighbours.size() > 1) f.Show(1);
        if (c.neighbours.empty()) {
            // Nothing active next to it: a far platform.
            BoardFixture far({0.0f, 9.0f});
            EXPECT_FLOAT_EQ(far.board.GetPlatformYPosition(1), c.height);
            continue;
        }
        // Set after Show, which gives platforms heights of their own; the cases need exact ones.
        for (std::size_t i = 0; i < c.neighbours.size(); ++i) f.board.Platforms()[i].restingY = c.neighbours[i];
        EXPECT_FLOAT_EQ(f.board.GetPlatformYPosition(2), c.height) << c.neighbours.size() << " neighbours";
    }
}

TEST(MergeBoardTest, SinkingMovesOneStepAndCollapsesAtTheBottom) {
    struct Case {
        float resting;
        float after;
        bool collapses;
    };
    // A step is 1 unit. Ending at -4.5 starts a collapse while ending at -3.5 does not, and a
    // platform already at -5 collapses without sinking further. It leaves SpawnedPlatforms as soon
    // as the collapse starts, before any fall.
    for (const Case& c : {Case{-3.5f, -4.5f, true}, Case{-2.5f, -3.5f, false}, Case{-5.0f, -5.0f, true}}) {
        BoardFixture f({0.0f});
        f.board.Platforms()[0].restingY = c.resting;
        const int collapsing = f.board.ReducePlatformsHeight();
        EXPECT_FLOAT_EQ(f.board.Platforms()[0].restingY, c.after) << "from " << c.resting;
        EXPECT_EQ(f.board.Platforms()[0].collapsing, c.collapses) << "from " << c.resting;
        EXPECT_EQ(collapsing, c.collapses ? 1 : 0);  // the egg counts as occupied
        EXPECT_EQ(f.board.SpawnedPlatforms().empty(), c.collapses);
    }
}

TEST(MergeBoardTest, ACreaturesPlatformShakesItsLoopsThenFalls) {
    struct Case {
        int loops;
        int spawnHeight;
        float shakeSeconds;  // -1: forever
    };
    // A loop lasts half a second, so 4 loops take 2 s. Spawned at height 10 of a maximum of 20,
    // the platform loses one loop: 3 x 0.5 = 1.5 s. Zero loops means it shakes without end,
    // checked here for about a minute.
    for (const Case& c : {Case{4, 0, 2.0f}, Case{4, 10, 1.5f}, Case{30, 0, 15.0f}, Case{0, 0, -1.0f}}) {
        BoardFixture f({0.0f}, false, c.loops, 20);
        f.Creature(0, B::strawberry, 0);
        f.board.Platforms()[0].spawnHeight = c.spawnHeight;
        f.board.Platforms()[0].restingY = -4.0f;
        f.board.ReducePlatformsHeight();
        const float limit = c.shakeSeconds < 0 ? 60.0f : c.shakeSeconds;
        // Stops just short of the limit, so the platform must still be shaking; the 0.1 s step
        // that follows crosses it.
        for (float t = 0.0f; t + 0.05f < limit; t += 0.05f) f.board.Advance(0.05f);
        EXPECT_FALSE(f.board.Platforms()[0].falling) << c.loops << " loops";
        f.board.Advance(0.1f);
        EXPECT_EQ(f.board.Platforms()[0].falling, c.shakeSeconds >= 0) << c.loops << " loops";
        if (c.shakeSeconds < 0) continue;
        // The fall ends with an update that still sees the lost creature's level.
        f.board.Platforms()[0].mergeLevel = 2;
        // Takes the place of the fixture's callback, so it has to raise the counter itself for the
        // check after the fall.
        f.board.OnGameStateUpdate = [&] { EXPECT_EQ(f.board.Platforms()[0].state, PlatformState::Destroyed); ++f.updates; };
        f.board.Advance(2.0f);
        EXPECT_EQ(f.updates, 1);
        EXPECT_FALSE(f.board.Platforms()[0].shown);
    }
}

TEST(MergeBoardTest, EggHatchesOnTheFifthTap) {
    BoardFixture f({0.0f});
    for (int tap = 1; tap <= 4; ++tap) {
        f.board.Tap(0);
        // The counter runs one ahead of the taps: 2 after the first, 5 after the fourth.
        EXPECT_EQ(f.board.Platforms()[0].tapHatchCount - 1, tap);  // crack stage shown
        EXPECT_TRUE(f.increases.empty());
    }
    f.board.Tap(0);
    EXPECT_EQ(f.board.Platforms()[0].state, PlatformState::AnimalSpawned);
    EXPECT_EQ(f.increases, (std::vector<std::pair<int, PowerUpTypes>>{{0, PowerUpTypes::None}}));
    EXPECT_EQ(f.updates, 1);
}

TEST(MergeBoardTest, ObstacleBreaksOnItsLastTapAndCoinsPay) {
    BoardFixture f({0.0f, 5.0f, 9.0f});
    f.Show(1, PlatformState::Blocked);
    EXPECT_EQ(f.board.Platforms()[1].maxTapCount, 3);
    f.board.Tap(1);
    f.board.Tap(1);
    EXPECT_EQ(f.board.Platforms()[1].state, PlatformState::Blocked);
    EXPECT_EQ(f.coins, 0);
    f.board.Tap(1);
    EXPECT_EQ(f.board.Platforms()[1].state, PlatformState::Empty);
    EXPECT_TRUE(f.board.Platforms()[1].colliderOn);  // freed: takes creatures now
    // A broken obstacle pays 2 coins and a coin platform 1, hence 3 below. The coin is gone after
    // its tap, so tapping again pays nothing.
    EXPECT_EQ(f.coins, 2);
    f.Show(2, PlatformState::CoinSpawned);
    f.board.Tap(2);
    EXPECT_EQ(f.coins, 3);
    f.board.Tap(2);
    EXPECT_EQ(f.coins, 3);
}

TEST(MergeBoardTest, DropsMergeOnlyTheSameKindAndMoveToFreePlatforms) {
    BoardFixture f({0.0f, 5.0f, 9.0f, -5.0f});
    f.Creature(0, B::scientist, 1);
    f.Show(1);
    f.Creature(1, B::pirate, 1);  // same level, another kind
    EXPECT_FALSE(f.board.DropCreature(1, 0));
    EXPECT_TRUE(f.increases.empty());

    f.board.Platforms()[1].kind = B::scientist;
    f.Show(2, PlatformState::CoinSpawned);
    // Moving onto a coin platform collects the coin and keeps the kind. It reports no level
    // increase, which the single entry in increases further down confirms.
    EXPECT_TRUE(f.board.DropCreature(1, 2));
    EXPECT_EQ(f.coins, 1);
    EXPECT_EQ(f.board.Platforms()[2].kind, B::scientist);
    EXPECT_EQ(f.board.Platforms()[1].state, PlatformState::Empty);
    EXPECT_EQ(f.board.PlatformsWithAnimal(), (std::vector<int>{0, 2}));

    f.Show(3, PlatformState::PoweredUp);
    EXPECT_TRUE(f.board.DropCreature(0, 3));
    EXPECT_EQ(f.board.Platforms()[3].kind, B::pirate);
    // A creature dropped on a power-up rises at once, without the jump and the wait that a tap
    // brings.
    EXPECT_EQ(f.increases, (std::vector<std::pair<int, PowerUpTypes>>{{2, PowerUpTypes::Basic}}));

    // Two pirates: they merge into the next kind, one step with the bonus.
    f.board.Platforms()[2].kind = B::pirate;
    f.board.Platforms()[2].mergeLevel = 2;
    EXPECT_TRUE(f.board.DropCreature(2, 3));
    EXPECT_EQ(f.board.Platforms()[3].kind, B::farmer);
    EXPECT_EQ(f.increases.back(), (std::pair<int, PowerUpTypes>{3, PowerUpTypes::None}));
    EXPECT_EQ(f.board.PlatformsWithAnimal(), (std::vector<int>{3}));
}

TEST(MergeBoardTest, EndlessChainStartsOverBeforeTheLastKind) {
    BoardFixture f({0.0f, 5.0f}, true);
    f.Creature(0, B::pirate, 2);
    f.Show(1);
    f.Creature(1, B::pirate, 2);
    // Two pirates would make a farmer, the last kind. In endless mode the chain goes back to
    // strawberry at level 0 instead, and that 0 is what gets reported.
    EXPECT_TRUE(f.board.DropCreature(1, 0));
    EXPECT_EQ(f.board.Platforms()[0].kind, B::strawberry);
    EXPECT_EQ(f.board.Platforms()[0].mergeLevel, 0);
    EXPECT_EQ(f.increases, (std::vector<std::pair<int, PowerUpTypes>>{{0, PowerUpTypes::None}}));
}

TEST(MergeBoardTest, ATappedPowerUpTakesTheCreatureInAJumpAndItsKindWaitsForTheLanding) {
    // Tapping a power-up with no creature on the board does nothing.
    BoardFixture f({0.0f, 5.0f});
    // Platform 0 still holds its egg here, and an egg does not count as a creature that could
    // jump.
    f.Show(1, PlatformState::PoweredUp);
    f.board.Tap(1);
    EXPECT_EQ(f.board.Platforms()[1].state, PlatformState::PoweredUp);
    EXPECT_TRUE(f.increases.empty());

    f.Creature(0, B::strawberry, 0);
    // Read before the tap, since the creature belongs to platform 1 from then on and platform 0 is
    // empty.
    const engine::Vector3 from = f.board.CreaturePosition(0);
    const int updates = f.updates;
    f.board.Tap(1);
    const MergePlatformSlot& p = f.board.Platforms()[1];
    // Under way: the old kind at the new level, nothing counted, the ad button held back.
    EXPECT_TRUE(f.board.IsPowerUpAnimInProgress());
    EXPECT_EQ(p.kind, B::strawberry);
    EXPECT_EQ(p.mergeLevel, 1);
    EXPECT_FALSE(p.draggable);
    EXPECT_EQ(f.board.Platforms()[0].state, PlatformState::Empty);
    EXPECT_TRUE(f.increases.empty());
    EXPECT_EQ(f.updates, updates);
    const float length = MergeBoard::JumpDuration(from, f.board.Spot(1) + engine::Vector3{0.0f, MergeBoard::CREATURE_OFFSET_Y, 0.0f});
    EXPECT_GT(length, MergeBoard::JUMP_SQUAT_SECONDS + MergeBoard::JUMP_ANIMATION_DURATION);
    // Waits out the squat, then 40% of the remaining time, which puts the creature well into its
    // arc. Advancing by the full length afterwards is more than what is left, so it lands.
    f.board.Advance(MergeBoard::JUMP_SQUAT_SECONDS + (length - MergeBoard::JUMP_SQUAT_SECONDS) * 0.4f);
    const engine::Vector3 mid = f.board.CreaturePosition(1);
    EXPECT_GT(mid.x, 0.5f);  // between the two platforms, above both
    EXPECT_LT(mid.x, 4.5f);
    EXPECT_GT(mid.y, f.board.Spot(1).y + MergeBoard::CREATURE_OFFSET_Y + 1.0f);
    f.board.Tap(1);  // the cloud is taken: a second tap changes nothing
    EXPECT_EQ(p.kind, B::strawberry);

    f.board.Advance(length);
    EXPECT_FALSE(f.board.IsPowerUpAnimInProgress());
    EXPECT_EQ(p.kind, B::scientist);
    EXPECT_TRUE(p.draggable);
    EXPECT_EQ(f.board.CreaturePosition(1).x, 5.0f);
    EXPECT_EQ(f.increases, (std::vector<std::pair<int, PowerUpTypes>>{{1, PowerUpTypes::Basic}}));
    EXPECT_EQ(f.updates, updates + 1);
}

TEST(MergeBoardTest, TheAdPowerUpsSparklesReachTheCreatureBeforeItRises) {
    BoardFixture f({0.0f, 4.0f, -4.0f});
    f.Creature(0, B::scientist, 1);
    f.Show(1);
    // The egg and the strawberry creature are both used up by the ad power-up, each sending one
    // sparkle to the scientist, so two sparkles are expected.
    f.board.SpawnEggOnEmptyPlatform(1, B::strawberry, 0);
    f.Show(2);
    f.Creature(2, B::strawberry, 0);
    const engine::Vector3 target = f.board.CreaturePosition(0);
    f.board.ActivateAdLockedPowerUp();
    const MergePlatformSlot& m = f.board.Platforms()[0];
    EXPECT_EQ(m.kind, B::scientist);
    EXPECT_FALSE(m.draggable);
    EXPECT_EQ(f.board.PlatformsWithAnimal(), std::vector<int>{0});
    ASSERT_EQ(f.board.Sparkles().size(), 2u);
    f.board.Advance(0.3f);
    for (const MergeSparkle& s : f.board.Sparkles()) {
        EXPECT_TRUE(s.shown);
        EXPECT_GT(s.scale, 0.0f);
        EXPECT_GT(std::abs(s.position.x - s.from.x), 0.1f);  // in flight
        EXPECT_GT(std::abs(s.position.x - target.x), 0.1f);
    }
    EXPECT_TRUE(f.increases.empty());
    // Brings the total to 0.61 s. The flight ends somewhere after 0.3 s, and the new kind and the
    // report come with it.
    f.board.Advance(0.31f);
    for (const MergeSparkle& s : f.board.Sparkles()) EXPECT_FALSE(s.shown);
    EXPECT_EQ(m.kind, B::pirate);
    EXPECT_TRUE(m.draggable);
    EXPECT_EQ(f.increases, (std::vector<std::pair<int, PowerUpTypes>>{{2, PowerUpTypes::AdLocked}}));

    // Alone on the board it rises at once; hidden sparkles are reused, never more made.
    f.board.Platforms()[1].state = PlatformState::Empty;
    f.board.SpawnEggOnEmptyPlatform(1, B::strawberry, 0);
    f.board.ActivateAdLockedPowerUp();
    EXPECT_EQ(f.board.Sparkles().size(), 2u);
    f.board.Advance(0.7f);
    EXPECT_EQ(m.kind, B::farmer);
    f.board.ActivateAdLockedPowerUp();
    EXPECT_EQ(f.board.Platforms()[0].mergeLevel, 3);  // the last kind has no next one: it stays
}

TEST(MergeBoardTest, NewPlatformsStayInsideANarrowView) {
    BoardFixture f({0.0f, 2.3f, -2.3f, 6.0f});
    f.board.SetViewHalfWidth(3.2f);
    const auto [lo, hi] = f.board.SpawnXRange();
    EXPECT_FLOAT_EQ(hi, 3.2f - MergeBoard::PLATFORM_HALF_WIDTH);
    EXPECT_FLOAT_EQ(lo, -hi);
    // The slot asked for x = 6, outside the narrowed range, so it is pulled to the right edge; the
    // one at 0 already fits and stays.
    EXPECT_FLOAT_EQ(f.board.Platforms()[3].x, hi);  // a pre-placed one moved in
    EXPECT_FLOAT_EQ(f.board.Platforms()[0].x, 0.0f);
    for (int i = 0; i < 40; ++i) {
        // A predicate that matches nothing forces a new platform on each pass, so forty positions
        // are tested against the range.
        const int made = f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot&) { return false; }, false, PlatformState::Empty);
        EXPECT_GE(f.board.Platforms()[made].x, lo);
        EXPECT_LE(f.board.Platforms()[made].x, hi);
    }
    f.board.SetViewHalfWidth(0.0f);  // no view: the whole spawn range
    EXPECT_FLOAT_EQ(f.board.SpawnXRange().second, MergeBoard::PLATFORM_SPAWN_X_POS_MAX);
}

TEST(MergeBoardTest, ReusingShownPlatformsCountsAndNewOnesSinkTheField) {
    BoardFixture f({0.0f, 5.0f, 9.0f});
    int rises = 0;
    f.board.OnCameraHeightIncrease = [&](int) { ++rises; };
    // Slot 1 is the first hidden one. Showing it sinks the field by a step, taking platform 0 from
    // -1 to -2, and raises the camera once.
    const int first = f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return !p.shown; }, true, PlatformState::Empty);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(rises, 1);
    EXPECT_FLOAT_EQ(f.board.Platforms()[0].restingY, -2.0f);
    f.board.Advance(2.0f);
    f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot(); }, true, PlatformState::Empty);
    f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return p.HasEmptySpot(); }, true, PlatformState::Empty);
    // Both calls reused a platform already on show, so the counter reached 2 and the camera did
    // not rise. After two in a row, another reuse is refused.
    EXPECT_EQ(f.board.StaticBackgroundCounter(), 2);
    EXPECT_FALSE(f.board.IsAbleToAppearOnActivePlatform());
    EXPECT_EQ(rises, 1);
    // No platform left to match: a new one is made.
    const int made = f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return !p.shown; }, true, PlatformState::Empty);
    EXPECT_EQ(made, 2);
    // Slots 0 to 2 are all shown by now, so nothing matches and the board appends a fourth at
    // index 3.
    const int extra = f.board.FindOrSpawnNewPlatform([](const MergePlatformSlot& p) { return !p.shown; }, false, PlatformState::Empty);
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(f.board.Platforms().size(), 4u);
}

}  // namespace
