/*
 * Builds a small garden of pests in code and drives its controller frame by frame through growing,
 * saving, tapping, rewards, cutting and missing tiles. Build comes first and wires the map, the
 * factory, the coins bar and the weighted list to the controller. A test may then still change
 * those parts before Initialize, and it spawns pests after that. The factory and the controller
 * point at data and list in the fixture, so both must stay alive for the whole test. A frame
 * stands for a tenth of a second, so 41 frames are 4.1 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/TileMap.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/gardening/pests/PestBase.h"
#include "game/gardening/pests/PestFactory.h"
#include "game/gardening/pests/PestsController.h"
#include "game/gardening/pests/PestsMap.h"
#include "engine/input/Input.h"
#include "game/gardening/tools/ScissorsController.h"
#include "sdk/core/SavedData.h"
#include "tests/game/gardening/GardenFixture.h"

namespace {

using namespace garden_test;
namespace Pests = Gardening::Pests;
using Pests::PestBase;
using Pests::PestDataObject;
using Pests::PestState;
using Pests::PestTypes;

// A sprite pest that notes whether its removal asked for a sound.
class RecordingPest : public Pests::SpritePest {
public:
    // Shared by every RecordingPest and kept from one test to the next, so a test sets both to 0
    // before it counts.
    static inline int sounded = 0;
    static inline int silent = 0;
    void DestroyAnimated(bool playSound) override {
        // The state is read before the base call, so a second request for a pest that is already
        // going is not counted.
        if (CurrentState() != PestState::Destroying) ++(playSound ? sounded : silent);
        SpritePest::DestroyAnimated(playSound);
    }
};

// A pests controller over a 10 x 10 map with `tiles` tiles, with the kinds the test gives.
class PestsTest : public GardenTest {
protected:
    // Equal minimum and maximum leave nothing to chance in speed and pause, so a test can compare
    // the speed exactly. Five taps to kill let a test tap once or twice without losing the pest.
    static PestDataObject Moving(PestTypes type, float speed = 1.0f) {
        PestDataObject d;
        d.pestType = type;
        d.isGrounded = true;
        d.moveSpeedMin = d.moveSpeedMax = speed;
        d.moveCooldownMin = d.moveCooldownMax = 0.5f;
        d.tapsToKill = 5;
        return d;
    }
    // Gives a sprite and sets no speed, where Moving gives a speed and no sprite. The cut test
    // relies on this: the first kind comes up as a RecordingPest, the other as a skeletal one.
    static PestDataObject Static(PestTypes type) {
        PestDataObject d;
        d.pestType = type;
        d.isGrounded = true;
        d.pestSprite = engine::PlaceholderLook{};
        return d;
    }

    // Call it once, before Initialize. The kinds are moved into the fixture because the factory
    // keeps a pointer to them, and a local vector would be gone when the pests are made.
    void Build(std::vector<PestDataObject> kinds, int tiles = 4) {
        data = std::move(kinds);
        std::vector<Pests::PestSpawnCondition> conditions;
        // Equal weights give the kinds equal chances, and a cap of 0 lets a test spawn as many as
        // it likes.
        for (const PestDataObject& d : data) conditions.push_back({d.pestType, 1.0f, 0});
        list = Pests::WeightedPestsList(conditions);

        engine::GameObject* root = engine::GameObject::Create("Pests");
        map = root->AddComponent<Pests::PestsMap>();
        auto* tileMap = engine::GameObject::Create("Tiles")->AddComponent<engine::TileMap>();
        tileMap->SetCellBounds({{-5, -5, 0}, {5, 5, 1}});
        // Fills the bottom row from the left: four tiles take x from -5 to -2. The row has room
        // for ten; the upper bound of 5 is itself outside.
        for (int i = 0; i < tiles; ++i) tileMap->SetTile({i - 5, -5, 0}, true);
        map->aspectRatioTileMaps = {{{9.0f, 16.0f}, tileMap}};
        factory = root->AddComponent<Pests::PestFactory>();
        factory->pestDataObjects = &data;
        // The factory calls this with the parent for a new pest, and the template must hand over
        // its own sprite and collider since no prefab sets them.
        factory->spritePestTemplate = [](engine::Transform* parent) -> PestBase* {
            engine::GameObject* go = engine::GameObject::Create("SpritePest", parent);
            auto* pest = go->AddComponent<RecordingPest>();
            pest->sprite = go->AddComponent<engine::SpriteRenderer>();
            pest->coll = go->AddComponent<engine::BoxCollider2D>();
            return pest;
        };
        factory->spinePestTemplate = [](engine::Transform* parent) -> PestBase* {
            engine::GameObject* go = engine::GameObject::Create("SpinePest", parent);
            auto* pest = go->AddComponent<Pests::SpinePest>();
            pest->coll = go->AddComponent<engine::BoxCollider2D>();
            return pest;
        };
        coins = engine::GameObject::Create("CoinsBar")->AddComponent<CoinsBar>();
        controller = root->AddComponent<Pests::PestsController>();
        controller->pestsMap = map;
        controller->pestFactory = factory;
        controller->coinsBar = coins;
        // A pointer to the fixture's list, so giving list a new value later changes what the next
        // spawn draws.
        controller->weightedPestsList = &list;
    }

    // Uses EXPECT because a function that returns a value cannot hold a fatal assertion. It gives
    // null when there is no pest, so callers check that before they go on.
    PestBase* OnlyPest() {
        EXPECT_EQ(controller->SpawnedPestCount(), 1);
        return controller->CreatedPests().empty() ? nullptr : controller->CreatedPests().front();
    }

    std::vector<PestDataObject> data;
    Pests::WeightedPestsList list;
    // These point at components owned by the objects that Build creates, and they are null until
    // it has run.
    Pests::PestsMap* map = nullptr;
    Pests::PestFactory* factory = nullptr;
    Pests::PestsController* controller = nullptr;
    CoinsBar* coins = nullptr;
};

TEST_F(PestsTest, AFirstVisitGrowsTwentyAndSavesThemOnceBeforeTheTwentySecondSave) {
    Build({Moving(PestTypes::Snail)});
    // True means a first visit, which grows its pests within this call. Twenty walkers come up
    // over four tiles, so a moving kind needs no tile of its own.
    controller->Initialize(true);
    ASSERT_EQ(controller->SpawnedPestCount(), 20);
    for (PestBase* pest : controller->CreatedPests()) {
        EXPECT_EQ(pest->CurrentState(), PestState::Idle);
        EXPECT_FLOAT_EQ(pest->GetTransform().LocalScale().x, 1.0f);
    }
    // Kept as text, so that a walker's new position is enough to show that the record was written
    // again.
    const std::string first = Wrenfield::SavedData::GetString("PestSaveData");
    EXPECT_EQ(GardeningDataManager::GetPestSaveData().size(), 20u);
    // The pests walk about, but the record is not written again until 20 s have passed.
    Frames(190);
    EXPECT_EQ(Wrenfield::SavedData::GetString("PestSaveData"), first);
    // Brings the time from 19 s to 21 s, which leaves a second on either side of the 20 s mark.
    Frames(20);
    EXPECT_NE(Wrenfield::SavedData::GetString("PestSaveData"), first);
}

TEST_F(PestsTest, WithEveryTileTakenADrawnStandingKindGoesBackToThePoolUnseen) {
    Build({Static(PestTypes::Grass1)}, 2);
    controller->Initialize(false);
    // Two of the four spawns find a tile. The pool holds one pest afterwards, not two, so failed
    // spawns do not pile up objects.
    controller->SpawnRandomPests(4, true);
    EXPECT_EQ(controller->SpawnedPestCount(), 2);
    EXPECT_FALSE(map->IsThereEmptyTiles());
    ASSERT_EQ(factory->PooledCount(PestTypes::Grass1), 1);
    // Removing one frees its tile for the next spawn.
    controller->CreatedPests().front()->DestroyInstantly();
    // No frame has run since the removal: the tile must be free as soon as the pest is gone, or
    // the next spawn would fail.
    EXPECT_TRUE(map->IsThereEmptyTiles());
    controller->SpawnRandomPests(1, true);
    EXPECT_EQ(controller->SpawnedPestCount(), 2);
}

TEST_F(PestsTest, ThreeTapsSqueezeTwiceThenRemoveThePestAndPayItsCoins) {
    PestDataObject mushroom = Static(PestTypes::Mushroom);
    mushroom.tapsToKill = 3;
    mushroom.coinsReward = 2;
    // A chance of 1 makes the payout certain, so the coins can be compared exactly.
    mushroom.chanceToGiveReward = 1.0f;
    Build({mushroom});
    controller->Initialize(false);
    controller->SpawnRandomPests(1, true);
    PestBase* pest = OnlyPest();
    ASSERT_NE(pest, nullptr);
    // The player's coins outlive a single test, so only the difference is checked.
    const int before = PlayerDataManager::Instance().Coins();
    int clicks = 0;
    controller->OnPestClicked += [&] { ++clicks; };
    for (int tap = 1; tap <= 2; ++tap) {
        Tap(*pest);
        // The squeeze shows only once a frame has run after the tap. Three more frames, 0.3 s,
        // bring the scale back to 1 before the next tap.
        Frame();
        EXPECT_LT(pest->GetTransform().LocalScale().x, 1.0f) << "squeezed on tap " << tap;
        EXPECT_NE(pest->CurrentState(), PestState::Destroying);
        Frames(3);
        EXPECT_FLOAT_EQ(pest->GetTransform().LocalScale().x, 1.0f);
    }
    Tap(*pest);
    // The third tap changes the state at once, but the pest leaves the list only after its removal
    // has played, hence the frames below.
    EXPECT_EQ(pest->CurrentState(), PestState::Destroying);
    Frames(15);
    EXPECT_EQ(controller->SpawnedPestCount(), 0);
    // The pointer can still be read here because a removed pest is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(pest->GetGameObject().ActiveSelf());
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(PlayerDataManager::Instance().Coins(), before + 2);
    EXPECT_EQ(Wrenfield::SavedData::GetString("PestSaveData").find("\"Type\":3"), std::string::npos);
}

TEST_F(PestsTest, NoRewardWithoutCoinsOrWhenTheChanceFails) {
    PestDataObject none = Static(PestTypes::Grass1), unlucky = Static(PestTypes::Grass2);
    none.coinsReward = 0;
    unlucky.coinsReward = 3;
    // Set below zero and not at zero, so the result does not hang on how a roll of exactly 0
    // compares.
    unlucky.chanceToGiveReward = -1.0f;
    Build({none, unlucky});
    // The factory alone is enough for this; the controller is not started, so no map or saved
    // record plays a part.
    factory->Initialize();
    for (PestTypes kind : {PestTypes::Grass1, PestTypes::Grass2}) {
        PestBase* pest = nullptr;
        ASSERT_TRUE(factory->TryCreatePest(kind, pest));
        // The reward may depend on chance, so one zero would prove little; twenty in a row make a
        // wrong payout likely to show.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(pest->GenerateCoinsReward(), 0) << EnumName(kind);
    }
}

TEST_F(PestsTest, ATappedSkeletalPestAtRestOrOnTheWayRunsAtTwoAndAHalfTimesItsSpeed) {
    Build({Moving(PestTypes::Caterpillar, 2.0f)});
    controller->Initialize(false);
    controller->SpawnRandomPests(1, true);
    PestBase* pest = OnlyPest();
    ASSERT_NE(pest, nullptr);
    // Spawned with true, the pest is at rest before any frame has run, so the tap below meets it
    // in Idle and not in Growing.
    ASSERT_EQ(pest->CurrentState(), PestState::Idle);
    Tap(*pest);
    EXPECT_EQ(pest->CurrentState(), PestState::Moving);
    // Its own speed is 2, and 2 x 2.5 = 5.
    EXPECT_FLOAT_EQ(pest->CurrentMoveSpeed(), 5.0f);
    // Once it walks at its own pace, a tap makes it run again.
    pest->BeginWaiting();
    ASSERT_TRUE(pest->TryBeginMoving(1.0f));
    EXPECT_FLOAT_EQ(pest->CurrentMoveSpeed(), 2.0f);
    Tap(*pest);
    EXPECT_FLOAT_EQ(pest->CurrentMoveSpeed(), 5.0f);
}

TEST_F(PestsTest, AReloadedPestResumesItsGrowthAndAStandingOneWithoutItsTileKeepsItsRecord) {
    PestDataObject snail = Moving(PestTypes::Snail);
    // A long growth time makes one frame of 0.1 s only a small step, so the pest is still growing
    // when its progress is read again.
    snail.minGrowTime = snail.maxGrowTime = 100.0f;
    PestDataObject grass = Static(PestTypes::Grass2);
    Build({snail, grass}, 1);
    Gardening::Pests::PestSaveData growing(PestTypes::Snail);
    growing.GS = 2;
    growing.GP = 0.42f;
    growing.Pos = SerializableVector3(engine::Vector3{1.0f, 1.0f, 0.5f});
    Gardening::Pests::PestSaveData lost(PestTypes::Grass2);
    lost.Pos = SerializableVector3(engine::Vector3{3.5f, 3.5f, 0.0f});  // no tile there
    // Both records must be stored before Initialize, which makes its pests from them.
    GardeningDataManager::UpdatePestSaveData(growing);
    GardeningDataManager::UpdatePestSaveData(lost);
    GardeningDataManager::SavePestData();

    controller->Initialize(false);
    PestBase* pest = OnlyPest();
    ASSERT_NE(pest, nullptr);
    EXPECT_EQ(pest->CurrentState(), PestState::Growing);
    EXPECT_EQ(pest->CurrentGrowStage(), 2);
    EXPECT_NEAR(pest->GrowProgress(), 0.42f, 1e-5f);
    Frame();
    EXPECT_GT(pest->GrowProgress(), 0.42f);
    // One pest lives but two records remain: failing to place a pest must not delete what was
    // saved for it.
    EXPECT_EQ(GardeningDataManager::GetPestSaveData().size(), 2u);
}

TEST_F(PestsTest, AnEmptyTileMapListLeavesTheMapUninitialisedAndQueriesFail) {
    Build({Static(PestTypes::Grass1)});
    // Cleared after Build and before Initialize, because it is Initialize that sets the map up
    // from this list.
    map->aspectRatioTileMaps.clear();
    controller->Initialize(false);
    EXPECT_FALSE(map->IsInitialized());
    EXPECT_FALSE(map->IsThereEmptyTiles());
    engine::Vector3 at{9, 9, 9};
    // A failed query also overwrites its output with zero, so the 9 put in above must not survive.
    EXPECT_FALSE(Pests::PestsMap::TryGetRandomPositionWithinBounds(at));
    EXPECT_EQ(at.x, 0.0f);
    // Spawning without a usable map has to end quietly with no pest, even for a kind that needs a
    // tile.
    controller->SpawnRandomPests(2, true);
    EXPECT_EQ(controller->SpawnedPestCount(), 0);
}

// The controller is handed over right after creation, and callers let at least one frame run
// before they use the scissors.
Gardening::Tools::ScissorsController* Scissors(Pests::PestsController* pests) {
    engine::GameObject* go = engine::GameObject::Create("Scissors");
    auto* scissors = go->AddComponent<Gardening::Tools::ScissorsController>();
    scissors->pestsController = pests;
    return scissors;
}

TEST_F(PestsTest, ACutOverFiveSpritePestsRemovesThemWithAtMostThreeSoundsAndASkeletalOneRuns) {
    PestDataObject caterpillar = Moving(PestTypes::Caterpillar, 2.0f);
    Build({Static(PestTypes::Grass1), caterpillar}, 5);
    // Swapping the list between the two spawns fixes the mix at five Grass1 and one Caterpillar; a
    // draw from both kinds would vary. Five tiles are just enough for the standing ones.
    list = Pests::WeightedPestsList({{PestTypes::Grass1, 1.0f, 0}});
    controller->Initialize(false);
    controller->SpawnRandomPests(5, true);
    list = Pests::WeightedPestsList({{PestTypes::Caterpillar, 1.0f, 0}});
    controller->SpawnRandomPests(1, true);
    ASSERT_EQ(controller->SpawnedPestCount(), 6);
    // Puts all six on one point so that a single cut reaches every one of them.
    for (PestBase* pest : controller->CreatedPests()) pest->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Frame();
    auto* scissors = Scissors(controller);
    Frame();
    RecordingPest::sounded = RecordingPest::silent = 0;
    PestBase* runner = nullptr;
    // The runner is looked up before the cut, while all six are still in the list, so that it can
    // be compared by address afterwards.
    for (PestBase* pest : controller->CreatedPests()) {
        if (pest->PestType() == PestTypes::Caterpillar) runner = pest;
    }
    ASSERT_NE(runner, nullptr);
    // The result counts the pests reached, so the caterpillar that runs off is included in the
    // six.
    EXPECT_EQ(scissors->CutNow(), 6);
    // Sounded and silent together must be five: each sprite pest is removed once, with or without
    // a sound, and the caterpillar is no RecordingPest.
    EXPECT_EQ(RecordingPest::sounded + RecordingPest::silent, 5);
    EXPECT_LE(RecordingPest::sounded, 3);
    EXPECT_EQ(runner->CurrentState(), PestState::Moving);
    EXPECT_FLOAT_EQ(runner->CurrentMoveSpeed(), 5.0f);
    Frames(3);
    ASSERT_EQ(controller->SpawnedPestCount(), 1);
    EXPECT_EQ(controller->CreatedPests().front(), runner);
}

TEST_F(PestsTest, IdleScissorsAskForAttentionEveryFourSecondsOnlyAboveTwentyPests) {
    Build({Moving(PestTypes::Snail)});
    controller->Initialize(false);
    controller->SpawnRandomPests(20, true);
    controller->SetEnabled(false);  // no pests of its own timer: the test sets the count
    auto* scissors = Scissors(controller);
    Frames(90);
    // Nine seconds would be time for two calls, but exactly twenty pests is not above twenty.
    EXPECT_EQ(scissors->NotifyCount(), 0);
    controller->SpawnRandomPests(1, true);
    // 4.1 s is just past the four seconds, so exactly one call falls into each of these two waits.
    Frames(41);
    EXPECT_EQ(scissors->NotifyCount(), 1);
    Frames(41);
    EXPECT_EQ(scissors->NotifyCount(), 2);
    // Held, they wait: the count starts again when they are let go.
    engine::Input::Post(engine::InputEvent::FingerDown(1, {100, 100}));
    Frame();
    scissors->OnTouchBegin({100, 100, 0}, {});
    // Five seconds held would bring a third call if the count went on during a drag.
    Frames(50);
    EXPECT_TRUE(scissors->IsDragging());
    EXPECT_EQ(scissors->NotifyCount(), 2);
    engine::Input::Post(engine::InputEvent::FingerUp(1, {100, 100}));
    scissors->OnTouchEnd({});
    // 3.9 s after letting go there is still no call, and 4.1 s brings it. Time counted before or
    // during the drag would make it come sooner.
    Frames(39);
    EXPECT_EQ(scissors->NotifyCount(), 2);
    Frames(2);
    EXPECT_EQ(scissors->NotifyCount(), 3);
}

// Does not use the fixture, so it has to destroy its own object at the end.
TEST(TileMapTest, CellsCentresAndBoundsFromData) {
    engine::GameObject* go = engine::GameObject::Create("Map");
    go->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* map = go->AddComponent<engine::TileMap>();
    // Two of the three entries are valid cells and the third is not a pair of numbers; the 1
    // returned is the number left out.
    EXPECT_EQ(map->ReadJson({{"cellSize", 2}, {"tiles", {{0, 0}, {3, -1}, {"bad"}}}}), 1);
    EXPECT_TRUE(map->HasTile({3, -1, 0}));
    EXPECT_FALSE(map->HasTile({1, 0, 0}));
    // The upper corner lies one past the last tile: tiles at x 0 and 3 give a maximum of 4, and y
    // -1 and 0 give 1.
    const engine::BoundsInt box = map->CellBounds();
    EXPECT_EQ(box.min, (engine::Vector3Int{0, -1, 0}));
    EXPECT_EQ(box.max.x, 4);
    EXPECT_EQ(box.max.y, 1);
    // Cell 3 of size 2 has its centre at 3.5 x 2 = 7, plus the map's own 10 gives 17. For y it is
    // -0.5 x 2 = -1.
    const engine::Vector3 centre = map->GetCellCenterWorld({3, -1, 0});
    EXPECT_FLOAT_EQ(centre.x, 17.0f);
    EXPECT_FLOAT_EQ(centre.y, -1.0f);
    // (16.5 - 10) / 2 = 3.25 falls in cell 3. For y, -0.05 must round down to -1; cutting off the
    // fraction would give 0, the wrong side of the axis.
    EXPECT_EQ(map->WorldToCell({16.5f, -0.1f, 0.0f}), (engine::Vector3Int{3, -1, 0}));
    engine::Object::Destroy(go);
}

}  // namespace
