/*
 * Checks how the runner's track is put together: first the random picks and the stage check on
 * plain data, then the chunk manager inside the opened scene. Track() holds the run still and
 * gives the manager a stage chosen by the test, so chunks, coins and power-ups change only when a
 * test calls the manager itself or steps a frame.
 */
#include "tests/game/minigames_runner/RunnerFixture.h"

#include "game/minigames/runner/track/Collectibles.h"

namespace runner_test {
namespace {

// The length is split evenly around the centre, so neighbours stand half of one plus half of the
// other apart. difficulty is the highest at which the chunk may still be drawn.
std::shared_ptr<GameplayChunk> Ground(const char* name, int type, float length, float difficulty, const char* object) {
    auto chunk = std::make_shared<GameplayChunk>();
    chunk->name = name;
    chunk->type = type;
    chunk->negativeDistanceFromCenter = chunk->positiveDistanceFromCenter = length * 0.5f;
    chunk->difficultyStartValue = difficulty;
    chunk->chunkTemplateLoadPath = std::string("minigames/runner/chunks/") + object;
    return chunk;
}

TEST(RunnerPicks, TheWeightedWalkReturnsTheFirstEntryWhoseRunningSumExceedsTheDraw) {
    struct Case {
        std::vector<int> weights;
        int r;
        std::size_t picked;
    };
    // With weights 1 and 3 the running sums are 1 and 4: a draw of 0 is below 1 and picks the
    // first, 1 to 3 pick the second. With 3, 1, 1 the sums are 3, 4, 5, so 3 picks the second and
    // 4 the third.
    const std::vector<Case> cases = {
        {{1, 3}, 0, 0}, {{1, 3}, 1, 1}, {{1, 3}, 2, 1}, {{1, 3}, 3, 1},
        {{3, 1, 1}, 0, 0}, {{3, 1, 1}, 2, 0}, {{3, 1, 1}, 3, 1}, {{3, 1, 1}, 4, 2},
        {{0, 0}, 0, 0},  // nothing to weigh: the first candidate
    };
    for (const Case& c : cases) EXPECT_EQ(WeightedIndex(c.weights, c.r), c.picked) << "r = " << c.r;
}

TEST(RunnerPicks, GroundPicksDropChunksOnceTheDifficultyPassesThemAndBackgroundPicksNeverRepeat) {
    engine::Random::InitState(11);
    const std::vector<std::shared_ptr<const GameplayChunk>> ground = {
        Ground("Easy", static_cast<int>(ChunkType::Middle), 6, 0.4f, "meadow/FlatGround"),
        Ground("Hard", static_cast<int>(ChunkType::Middle), 6, 1.0f, "meadow/CrateGround"),
    };
    int easyAtLimit = 0;
    for (int i = 0; i < 200; ++i) {
        // At 0.41 only Hard is left, so every draw must give it; at 0.4 both can come up, and one
        // Easy in 200 draws is enough.
        EXPECT_EQ(ChunkBaseListExtensions::GetWeightedRandomByDifficulty(ground, ChunkType::Middle, 0.41f)->name, "Hard");
        easyAtLimit += ChunkBaseListExtensions::GetWeightedRandomByDifficulty(ground, ChunkType::Middle, 0.4f)->name == "Easy";
    }
    EXPECT_GT(easyAtLimit, 0) << "at exactly its start value the chunk is still drawn";
    EXPECT_EQ(ChunkBaseListExtensions::GetWeightedRandomByDifficulty(ground, ChunkType::Start, 0.0f), nullptr);

    std::vector<std::shared_ptr<const ChunkBase>> background(ground.begin(), ground.end());
    const ChunkBase* last = nullptr;
    for (int i = 0; i < 50; ++i) {
        // Two candidates with the last one barred must alternate; on the first round last is null
        // and bars nothing.
        const ChunkBase* next = ChunkBaseListExtensions::GetWeightedRandom(background, ChunkType::Middle, last);
        ASSERT_NE(next, last);
        last = next;
    }
}

TEST(RunnerPicks, AStageIsCheckedForEveryPickItNeeds) {
    std::string error;
    auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    ASSERT_TRUE(stage) << error;
    EXPECT_EQ(ValidateStage(*stage, 1.0f), std::nullopt);
    // Each variant is a copy of the stage, so a removal does not carry over into the next check.
    RunnerStage noStart = *stage;
    std::erase_if(noStart.gameplayChunks, [](const auto& c) { return c->Has(ChunkType::Start); });
    EXPECT_EQ(ValidateStage(noStart, 0.0f), "it has no Start ground chunk");
    RunnerStage oneMiddle = *stage;
    // A background chunk never follows itself, so one Middle chunk alone could not continue the
    // row.
    std::erase_if(oneMiddle.backgroundChunks, [](const auto& c) { return c->name == "HillsFlowers"; });
    EXPECT_EQ(ValidateStage(oneMiddle, 0.0f), "it has fewer than two Middle background chunks");
    RunnerStage easyOnly = *stage;
    std::erase_if(easyOnly.gameplayChunks, [](const auto& c) { return c->difficultyStartValue > 0.5f; });
    EXPECT_NE(ValidateStage(easyOnly, 0.5f), std::nullopt) << "nothing is left past difficulty 0.5";
}

// --- the chunk manager in the scene ------------------------------------------------------------

class RunnerTrackTest : public RunnerTest {
protected:
    // The scene's manager on a stage of its own, the run itself held still.
    ChunkManager& Track(RunnerStage& stage) {
        Adult(BabyTypes::dragon);
        RunnerManager& run = Open(BabyTypes::dragon);
        run.isMoving = false;
        stage_ = &stage;
        // Lays the track anew from the given stage. The manager keeps a pointer to it and no copy,
        // so the caller's stage must live as long as the manager uses it.
        run.chunkManager->Init(stage);
        return *run.chunkManager;
    }
    static std::vector<GroundChunkObject*> GroundRow(const ChunkManager& chunks) {
        std::vector<GroundChunkObject*> row;
        // Scenery and ground share this list in the order they were placed; the cast picks the
        // ground and also skips an emptied entry, since casting null gives null.
        for (const auto& placed : chunks.activeBackgroundChunks) {
            if (auto* ground = dynamic_cast<GroundChunkObject*>(placed.Get())) row.push_back(ground);
        }
        return row;
    }
    static int Coins(const GroundChunkObject& chunk) {
        return static_cast<int>(chunk.GetGameObject().GetComponentsInChildren<CoinCollectible>().size());
    }
    RunnerStage* stage_ = nullptr;
};

TEST_F(RunnerTrackTest, TheFirstFillOpensWithStartChunksThatCarryNoPickUps) {
    std::string error;
    auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    ASSERT_TRUE(stage);
    stage->gameplayChunks = {Ground("Start", static_cast<int>(ChunkType::Start), 5, 1.0f, "meadow/FlatGround"),
                             Ground("Middle", static_cast<int>(ChunkType::Middle), 7, 1.0f, "meadow/FlatGround")};
    ChunkManager& chunks = Track(*stage);
    const auto row = GroundRow(chunks);
    ASSERT_GE(row.size(), 5u);
    for (std::size_t i = 1; i < row.size(); ++i) {
        const float step = row[i]->GetTransform().Position().x - row[i - 1]->GetTransform().Position().x;
        // Start chunks are 5 long and middle ones 7. Three start chunks open the row, so centres
        // are 5 apart for i = 1 and 2, 2.5 + 3.5 = 6 at i = 3, and 7 from there on.
        EXPECT_NEAR(step, i < 3 ? 5.0f : (i == 3 ? 6.0f : 7.0f), 1e-4f) << "chunk " << i;
        EXPECT_EQ(Coins(*row[i]), 0) << "the first fill carries no coins";
    }
    // Chunks placed after the first fill do.
    chunks.MoveBackground(10.0f, 0.0f);
    EXPECT_GT(Coins(*GroundRow(chunks).back()), 0);
}

TEST_F(RunnerTrackTest, PowerUpsKeepTheirCooldownApartAndPointsWithoutThemGetCoins) {
    std::string error;
    auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    ASSERT_TRUE(stage);
    ChunkManager& chunks = Track(*stage);
    // Two seconds at 60 frames a second is 120 frames, the smallest gap accepted below.
    chunks.powerupSpawnCooldown = 2.0f;
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    const std::vector<CollectibleSpawnPoint> points = {{{0, 0, 0}, true}, {{1, 0, 0}, false}};
    std::vector<int> powerupFrames;
    int coins = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frame();  // the frame time the timer runs down by
        // Moves nothing, but lets the manager run its cooldown timer down by the frame's time.
        chunks.MoveBackground(0.0f, 0.0f);
        const auto before = holder->GetComponentsInChildren<PowerupCollectible>().size();
        const auto coinsBefore = holder->GetComponentsInChildren<CoinCollectible>().size();
        chunks.SpawnCollectibles(points, holder->GetTransform());
        if (holder->GetComponentsInChildren<PowerupCollectible>().size() > before) powerupFrames.push_back(frame);
        coins += static_cast<int>(holder->GetComponentsInChildren<CoinCollectible>().size() - coinsBefore);
        for (auto* pickUp : holder->GetComponentsInChildren<BaseCollectible>()) pickUp->Release();
    }
    ASSERT_GE(powerupFrames.size(), 3u);
    for (std::size_t i = 1; i < powerupFrames.size(); ++i) EXPECT_GE(powerupFrames[i] - powerupFrames[i - 1], 120);
    // 1200 rounds with one point that only takes coins give at least 1200; the other adds more
    // while the cooldown runs.
    EXPECT_GE(coins, 60 * 20) << "the point without power-ups took a coin every time";
}

TEST_F(RunnerTrackTest, WithoutPowerUpsOnlyCoinsArePlacedAndThatIsLoggedOnce) {
    std::string error;
    auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    ASSERT_TRUE(stage);
    ChunkManager& chunks = Track(*stage);
    chunks.powerups.clear();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Each call offers one power-up point and the list is empty, so three calls give three coins
    // but only one message.
    for (int i = 0; i < 3; ++i) chunks.SpawnCollectibles({{{0, 0, 0}, true}}, holder->GetTransform());
    EXPECT_EQ(holder->GetComponentsInChildren<CoinCollectible>().size(), 3u);
    int logged = 0;
    for (const auto& entry : log_.Entries()) logged += entry.text.find("lists no power-ups") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(RunnerTrackTest, AStageChangeClosesTheOldSceneryLaysPlainGroundAndTheMask) {
    std::string error;
    auto meadow = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    auto clouds = RunnerStage::Load("minigames/runner/stages/Clouds", &error);
    ASSERT_TRUE(meadow && clouds);
    ChunkManager& chunks = Track(*meadow);
    // The ground has run far ahead of the scenery: the plain stretch is empty, not negative.
    chunks.currentGroundLength = chunks.currentBackgroundLength + 100.0f;
    chunks.TransitionToNewStage(*clouds);
    EXPECT_EQ(chunks.CurrentStage(), &*clouds);
    DynamicGroundChunkObject* plain = nullptr;
    BaseMovableObject* mask = nullptr;
    for (const auto& placed : chunks.activeBackgroundChunks) {
        if (auto* p = dynamic_cast<DynamicGroundChunkObject*>(placed.Get())) plain = p;
        if (placed && placed->GetGameObject().CompareTag(VehicleBase::MASK_TAG)) mask = placed.Get();
    }
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_GE(plain->groundRenderers.front()->Size().x, 0.0f);
    // The difference would be -100, so the piece is held at a width of 0.1 instead.
    EXPECT_NEAR(plain->groundRenderers.front()->Size().x, 0.1f, 1e-4f);
}

TEST_F(RunnerTrackTest, AnObjectThatLeftTheViewWaitsForThoseBeforeItAndOneGoesAFrame) {
    std::string error;
    auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
    ASSERT_TRUE(stage);
    ChunkManager& chunks = Track(*stage);
    auto& placed = chunks.activeBackgroundChunks;
    const std::size_t before = placed.size();
    const engine::Ref<BaseMovableObject> second = placed[1];
    // Only the front of the list is looked at, so an object out of view behind a visible one stays
    // for now.
    second->Move(-200.0f);
    chunks.TryRemoveFirstChunk();
    EXPECT_EQ(placed.size(), before) << "the first object is still in view";
    for (auto& object : placed) object->Move(-200.0f);
    // Everything is out of view now, yet one call removes one object and the second becomes the
    // front.
    chunks.TryRemoveFirstChunk();
    EXPECT_EQ(placed.size(), before - 1);
    EXPECT_EQ(placed.front().Get(), second.Get());
}

}  // namespace
}  // namespace runner_test
