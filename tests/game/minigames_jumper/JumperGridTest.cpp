/*
 * Checks how the jumper's grid of platforms is generated, climbed and shifted. Rows are kept in a
 * ring of gridHeight slots, while gridTopIndex goes on counting rows, so a row's number and its
 * slot are two different things. The tests generate rows by calling GenerateRow through
 * ClimbGenerating, or redraw the whole grid for many seeds with Rebuild, and then look at the
 * slots. Where the climb must go past a level's top, levelTopRow is first set to 0.
 */
#include "tests/game/minigames_jumper/JumperFixture.h"

#include <set>

#include "sdk/core/SavedData.h"

namespace jumper_test {
namespace {

using testing_support::MemoryStore;

// Gives the indexes of the filled slots: a row with platforms only in its third and fifth slots
// gives {2, 4}.
std::set<int> Columns(const std::vector<engine::Ref<JumperPlatformV2>>& row) {
    std::set<int> columns;
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (row[c]) columns.insert(static_cast<int>(c));
    }
    return columns;
}

// Climbs with jumps along the correct path (which never fails) until the row counter
// reaches `top`, checking every generated row on the way.
template <typename Check>
void ClimbGenerating(JumperControllerV2& game, int top, Check check) {
    // GenerateRow has to advance the counter for this loop to end. It stops doing so once the gift
    // row is made, so top must not lie beyond that row unless levelTopRow is 0.
    while (game.gridTopIndex < top) {
        // The slot and the row number are read before GenerateRow moves both on. The index can be
        // negative after a world shift, and % keeps the sign, so the height is added and the
        // remainder taken again: with a height of 10, -3 becomes 7.
        const int rowId = ((game.gridIndex % game.Preset().gridHeight) + game.Preset().gridHeight) % game.Preset().gridHeight;
        const int number = game.gridTopIndex;
        game.GenerateRow();
        check(number, game.gridPlatforms[static_cast<std::size_t>(rowId)]);
    }
}

// A fresh grid from the start of a run, drawn with the seed.
void Rebuild(JumperControllerV2& game, int seed) {
    for (auto& row : game.gridPlatforms) {
        for (auto& slot : row) {
            if (slot) engine::Object::DestroyImmediate(&slot->GetGameObject());
        }
    }
    // Seeded right before the counters are reset and the grid is built, so the result depends on
    // the seed and not on what was drawn earlier.
    engine::Random::InitState(seed);
    game.gridTopIndex = 0;
    game.gridIndex = 0;
    game.correctPathX = 3;
    game.BuildGrid();
}

TEST_F(JumperTest, TheFirstRowStandsDiagonallyAboveTheStartAndLaterRowsOnlyAbovePlatforms) {
    JumperControllerV2& game = Play();
    for (int seed = 1; seed <= 30; ++seed) {
        Rebuild(game, seed);
        const std::set<int> first = Columns(game.gridPlatforms[1]);
        // Requires at least one of columns 2 and 4, the diagonal neighbours of the start column 3:
        // if 2 is empty, 4 must be filled.
        EXPECT_TRUE(first.count(game.gridPlatforms[1][2] ? 2 : 4)) << "seed " << seed;
        for (int c : first) EXPECT_TRUE(c == 2 || c == 4) << "seed " << seed << " column " << c;
        // The path platform of row 1 is one of them.
        bool path = false;
        for (int c : first) path = path || game.gridPlatforms[1][static_cast<std::size_t>(c)]->IsCorrectPath;
        EXPECT_TRUE(path) << "seed " << seed;
        for (int r = 2; r < game.Preset().gridHeight - 3; ++r) {
            for (int c : Columns(game.gridPlatforms[static_cast<std::size_t>(r)])) {
                const auto& below = game.gridPlatforms[static_cast<std::size_t>(r - 1)];
                // A jump goes diagonally, so a platform in column 4 needs one in column 3 or 5 of
                // the row below. The bounds are tested first because the edge columns have only
                // one neighbour.
                const bool supported = (c > 0 && below[static_cast<std::size_t>(c - 1)]) ||
                                       (c + 1 < static_cast<int>(below.size()) && below[static_cast<std::size_t>(c + 1)]);
                EXPECT_TRUE(supported) << "seed " << seed << " row " << r << " column " << c;
            }
        }
    }
}

TEST_F(JumperTest, BelowRowFiftyTheOuterColumnsStayEmptyAndNoPlatformHoldsALetterAndACoin) {
    // Set before the grid is built, so that the other platform kinds can turn up and the check for
    // fake ones on the path has something to catch.
    PlayerDataManager::Instance().SetUnlockedJumperPlatformTypes(3);
    JumperControllerV2& game = Play();
    game.levelTopRow = 0;
    game.jumperLevel = 16;  // endless words: a letter every ten rows
    int letters = 0;
    ClimbGenerating(game, 70, [&](int number, const std::vector<engine::Ref<JumperPlatformV2>>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            JumperPlatformV2* platform = row[c].Get();
            if (platform == nullptr) continue;
            if (number < 50) EXPECT_TRUE(c != 0 && c != row.size() - 1) << "row " << number << " column " << c;
            EXPECT_FALSE(platform->pickUpLetter && platform->coin) << "row " << number;
            if (platform->pickUpLetter) {
                ++letters;
                EXPECT_TRUE(platform->IsCorrectPath);
            }
            if (platform->IsCorrectPath) EXPECT_FALSE(platform->IsPlatformFake()) << "row " << number;
        }
    });
    // Without this, the checks on letters would pass even if no letter had ever been placed.
    EXPECT_GT(letters, 0);
}

TEST_F(JumperTest, WithNothingUnlockedEveryPlatformIsPlainAndTheKindsUnlockAtRows27And52And77) {
    JumperControllerV2& game = Play();
    game.levelTopRow = 0;
    PlayerDataManager& player = PlayerDataManager::Instance();
    ClimbGenerating(game, 26, [&](int, const std::vector<engine::Ref<JumperPlatformV2>>& row) {
        for (const auto& platform : row) {
            if (platform) EXPECT_EQ(platform->GetGameObject().Name(), game.Preset().platformTemplates.front().name);
        }
    });
    EXPECT_EQ(player.UnlockedJumperPlatformTypes(), 0);
    // Climbing to 28 makes row 27 the last one generated, because the counter is already one
    // ahead. In the same way 53 covers row 52, and 78 covers row 77.
    ClimbGenerating(game, 28, [](int, const auto&) {});
    EXPECT_EQ(player.UnlockedJumperPlatformTypes(), 1);
    EXPECT_EQ(MemoryStore::Text("JumperPlatforms"), "1");
    ClimbGenerating(game, 53, [](int, const auto&) {});
    EXPECT_EQ(player.UnlockedJumperPlatformTypes(), 2);
    ClimbGenerating(game, 78, [](int, const auto&) {});
    EXPECT_EQ(player.UnlockedJumperPlatformTypes(), 3);

    // Only from the value just below: a player already at 2 keeps it at row 27.
    player.SetUnlockedJumperPlatformTypes(2);
    // Only the row counter goes back; the ring carries on. Rows 26 and 27 are thus generated
    // again, this time for a player who is already at 2.
    game.gridTopIndex = 26;
    ClimbGenerating(game, 28, [](int, const auto&) {});
    EXPECT_EQ(player.UnlockedJumperPlatformTypes(), 2);
}

TEST_F(JumperTest, NearALevelTopThePathWalksToTheCentreAndTheGiftStandsAloneInColumnThree) {
    JumperControllerV2& game = Play();
    ASSERT_EQ(game.levelTopRow, 12);
    const int modif = game.scoreModif;
    std::vector<engine::Ref<JumperPlatformV2>> giftRow;
    // Stops right after row 12, the gift row. The row is copied because the test generates once
    // more before it is done.
    ClimbGenerating(game, 13, [&](int number, const auto& row) {
        if (number == 12) giftRow = row;
    });
    ASSERT_EQ(Columns(giftRow), std::set<int>{3});
    EXPECT_TRUE(giftRow[3]->gift);
    const int top = game.gridTopIndex;
    game.GenerateRow();
    EXPECT_EQ(game.gridTopIndex, top) << "no row past the gift";
    // The refused row still lowers scoreModif by one, so the score does not depend on a row having
    // been added.
    EXPECT_EQ(game.scoreModif, modif - 1) << "the jump still scores";
}

TEST_F(JumperTest, AddProgressRefusesToReachRow312) {
    JumperControllerV2& game = Play();
    game.gridTopIndex = 300;
    // 300 + 12 would be exactly 312 and is refused whole, with nothing saved, while 300 + 11 = 311
    // is accepted. That leap also passes the unlock rows 27, 52 and 77, so all three kinds are
    // unlocked.
    game.AddProgress(12);
    EXPECT_EQ(game.gridTopIndex, 300);
    EXPECT_EQ(MemoryStore::Text("JumperPlatforms"), "<absent>");
    game.AddProgress(11);
    EXPECT_EQ(game.gridTopIndex, 311);
    EXPECT_EQ(PlayerDataManager::Instance().UnlockedJumperPlatformTypes(), 3);
}

TEST_F(JumperTest, ACollapsingPathPlatformFoundForALandingBecomesPlainAndKeepsItsCoin) {
    JumperControllerV2& game = Play();
    // The path column is set before the platform is created, so that the new platform in column 4
    // counts as part of the path.
    game.correctPathX = 4;
    JumperPlatformV2* collapsing = PlaceNext(4, Kind(2));
    ASSERT_TRUE(collapsing->IsCorrectPath);
    engine::GameObject* coin = engine::GameObject::Create("Coin", &collapsing->GetTransform());
    collapsing->coin = coin;
    engine::Vector3 at;
    EXPECT_TRUE(game.TrySetCorrectPlatformInRow(1, at));
    // The slot is read afresh because the platform in it may have been replaced; the earlier
    // pointer is not used again. The coin must be the same object, not a new one.
    JumperPlatformV2* plain = game.gridPlatforms[static_cast<std::size_t>(Ring(1))][4].Get();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsPlatformCollapsing());
    EXPECT_TRUE(plain->IsCorrectPath);
    EXPECT_EQ(plain->coin.Get(), coin);
    EXPECT_EQ(at.x, game.GetXPosInGrid(4));
}

TEST_F(JumperTest, TheWorldShiftMovesEverythingDownByOneRingAndCountsAChunk) {
    JumperControllerV2& game = Play();
    game.levelTopRow = 0;
    const float d = game.Preset().repositionDistance;
    // Puts the creature on the ring's last row, so that taking off one height gives -1. jumperY
    // starts one unit past the shift distance and must keep that one unit.
    game.animalY = game.Preset().gridHeight - 1;
    game.jumperY = d + 1.0f;
    const float creature = game.animal->Position().y;
    const int index = game.gridIndex;
    game.RepositionUpdate();
    EXPECT_FLOAT_EQ(game.jumperY, 1.0f);
    EXPECT_FLOAT_EQ(game.animal->Position().y, creature - d);
    EXPECT_EQ(game.animalY, -1);
    // Going down by a whole height leaves the index on the same ring slot, though it may now be
    // negative.
    EXPECT_EQ(game.gridIndex, index - game.Preset().gridHeight);
    EXPECT_EQ(game.chunkIndex, 1);
}

}  // namespace
}  // namespace jumper_test
