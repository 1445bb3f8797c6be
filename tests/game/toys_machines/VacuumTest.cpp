// The vacuum cleaner in a small room: the dirt of the time away, the closing-in rule, a ride
// with its speed steps and its landing point, what it picks up on and off screen, and a
// room without path points.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Prefabs.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/rooms/second/DirtSpawner.h"
#include "game/toys/machines/vacuum/ToyVacuum.h"
#include "game/world/rooms/VacuumCollectable.h"
#include "game/toys/machines/vacuum/VacuumPrefab.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/TrashBehaviour.h"
#include "tests/game/world/SavedDataScope.h"
#include "tests/game/world/ToyRoomFixture.h"

namespace {

// Builds the vacuum from its prefab, steps the room frame by frame and reads the vacuum's fields
// between steps. The points a test makes go through AddVacuum, which sets the path before starting
// the vacuum, so each test decides the whole route. Rides begin with EquipToy, while pick-ups come
// either from a trigger called by hand or from driving over the dirt. Engine time is fixed for
// each test, so time spent away can be worked out exactly.
class VacuumTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        // The clock is set through static calls, so a fixed time left in place would carry over
        // into whichever test runs next.
        engine::Clock::UseSystemClock();
        ToyRoomTest::TearDown();
    }
    // Its right edge, once the room has started.
    float AddRoom() {
        auto* room = engine::GameObject::Create("Room")->AddComponent<toy_room::PlainRoom>();
        Frame();
        return room->RoomWidthRight();
    }
    engine::Transform* Point(engine::Vector3 at) {
        engine::GameObject* point = engine::GameObject::Create("PathPoint");
        point->GetTransform().SetPosition(at);
        return &point->GetTransform();
    }
    ToyVacuum* AddVacuum(engine::Vector3 at, std::vector<engine::Transform*> points) {
        engine::GameObject* object = engine::Prefabs::Instantiate(VACUUM_PREFAB, at, engine::Quaternion::Identity());
        auto* vacuum = object->GetComponent<ToyVacuum>();
        // The path goes in before Init, and an empty list is allowed: the vacuum then has no
        // target.
        vacuum->InitPath(std::move(points));
        vacuum->Init();
        return vacuum;
    }
    void Tap(ToyVacuum& vacuum) { vacuum.OnTouch(nullptr); }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it spans
    // everything a test saves.
    testing_support::SavedDataScope saved;
};

TEST_F(VacuumTest, DirtLaidIsOnePiecePerTwoSecondsAwayUpToFifteen) {
    struct Case {
        double away;
        int pieces;
    };
    // 10 s gives 10 / 2 = 5 pieces and 30 s gives exactly the limit of 15. 300 s would give 150
    // and is cut to 15, and 1.5 s rounds down to none. With -20 the last visit lies 20 s in the
    // future, which must count as no time away.
    for (const Case& c : {Case{10.0, 5}, Case{30.0, 15}, Case{300.0, 15}, Case{1.5, 0}, Case{-20.0, 0}}) {
        SCOPED_TRACE(c.away);
        PlayerDataManager::Instance().SetLastTime(engine::Clock::Now() - engine::TimeSpan::FromSeconds(c.away));
        engine::GameObject* parent = engine::GameObject::Create("Dirt");
        DirtSpawner* spawner = BuildDirtSpawner(*parent);
        spawner->Init();
        ASSERT_EQ(static_cast<int>(parent->GetTransform().Children().size()), c.pieces);
        for (engine::Transform* piece : parent->GetTransform().Children()) {
            const engine::Vector3 at = piece->Position();
            // spawnHeight is a range of z, with x as its lower and y as its upper end. A piece's y
            // is then derived from its z, so the two cannot be chosen separately.
            EXPECT_GE(at.z, spawner->spawnHeight.x);
            EXPECT_LE(at.z, spawner->spawnHeight.y);
            EXPECT_NEAR(at.y, RoomBase::GetYFromZ(at.z), 1e-4f);
            EXPECT_EQ(piece->GetGameObject().Tag(), VacuumCollectable::TAG);
        }
        // Takes the pieces away with their parent, so dirt from one case is not lying around in
        // the next.
        engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(VacuumTest, ALegEndsWhenTheLastSamplesGainLessThanHalfOfTheFirst) {
    auto record = [](float firstStep, float lastStep) {
        std::vector<float> distances;
        float d = 100.0f;
        for (std::size_t i = 0; i < ToyVacuum::DISTANCE_RECORD_CAPACITY; ++i) {
            distances.push_back(d);
            // The step is taken after the sample is stored, so the first twelve gains use
            // firstStep. With 1.0 and 0.4 the samples run 100, 99, ... 88, then 87.6, 87.2 and so
            // on.
            d -= i < 12 ? firstStep : lastStep;
        }
        return distances;
    };
    EXPECT_TRUE(ToyVacuum::IsClosingIn(record(1.0f, 1.0f)));    // steady approach
    EXPECT_FALSE(ToyVacuum::IsClosingIn(record(1.0f, 0.4f)));   // slowed to less than half: blocked
    EXPECT_FALSE(ToyVacuum::IsClosingIn(record(1.0f, -1.0f)));  // moving away: passed the point
    // A short record has to count as closing in, or a leg would be given up before enough
    // distances were collected.
    EXPECT_TRUE(ToyVacuum::IsClosingIn({5.0f, 4.0f}));          // too few samples to judge
}

TEST_F(VacuumTest, ARiderTappedSpeedsUpInStepsOfFourToSixteenAndEachTapExtendsTheRide) {
    AddRoom();
    ToyVacuum* vacuum = AddVacuum({0, 0, 0}, {Point({0, 0, 0})});
    AnimalBehaviour* creature = AddCreature({-2, 0, 0});
    vacuum->StopVacuumMovement();
    ASSERT_TRUE(vacuum->EquipToy(creature, false, false));
    EXPECT_EQ(vacuum->speed, 0.0f);  // it waits while the creature jumps on
    Seconds(1.5);
    ASSERT_EQ(vacuum->state, ToyState::Equipped);
    EXPECT_EQ(vacuum->speed, ToyVacuum::REGULAR_SPEED);

    // From the regular 8, the first tap gives 12 and the second 16. A third would give 20, but the
    // speed stays at 16; that tap still sets the ride timer back to zero.
    const float expected[] = {12.0f, 16.0f, 16.0f};
    for (float speed : expected) {
        Seconds(1.0);
        Tap(*vacuum);
        EXPECT_EQ(vacuum->speed, speed);
        EXPECT_EQ(vacuum->equipedTimer, 0.0f);
    }
    // Still riding 5.5 s after sitting down: the taps held the 6 s ride open.
    Seconds(4.5);
    EXPECT_EQ(vacuum->state, ToyState::Equipped);
    // Together with the 4.5 s before, this makes 6.5 s since the last tap, which is past the 6 s
    // ride. The next check only asks that the ride is over, not how far the creature has got in
    // leaving.
    Seconds(2.0);
    EXPECT_NE(vacuum->state, ToyState::Equipped);
}

TEST_F(VacuumTest, ARideEndsTwoUnitsBesideTheVacuumAwayFromTheRightEdge) {
    const float edge = AddRoom();
    struct Case {
        float x, landX;
    };
    // From x = 0 the landing point is 0 + 2 = 2. From edge - 1.5 the same step would reach edge +
    // 0.5, outside the room, so it goes left instead: edge - 1.5 - 2 = edge - 3.5.
    for (const Case& c : {Case{0.0f, 2.0f}, Case{edge - 1.5f, edge - 3.5f}}) {
        SCOPED_TRACE(c.x);
        ToyVacuum* vacuum = AddVacuum({c.x, -1.0f, -2.7475f}, {Point({c.x, -1.0f, -2.7475f})});
        AnimalBehaviour* creature = AddCreature({c.x - 2.0f, 0, 0});
        ASSERT_TRUE(vacuum->EquipToy(creature, false, true));
        vacuum->BeginRemove(creature);
        // beginPos holds the landing point here. Its y and z are the vacuum's own, not those of
        // the place the creature came from, which had both at zero.
        EXPECT_NEAR(vacuum->beginPos.x, c.landX, 1e-3f);
        EXPECT_NEAR(vacuum->beginPos.z, -2.7475f, 1e-3f);
        EXPECT_NEAR(vacuum->beginPos.y, -1.0f, 1e-3f);
        Seconds(1.5);
        EXPECT_EQ(vacuum->speed, ToyVacuum::REGULAR_SPEED);
        EXPECT_NEAR(creature->GetTransform().Position().x, c.landX, 1e-3f);
    }
}

TEST_F(VacuumTest, TrashIsPickedUpOnlyWhileTheVacuumIsOnScreenAndDirtFadesOnce) {
    auto trashPiece = [](engine::Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("Trash");
        object->SetTag(VacuumCollectable::TAG);
        object->GetTransform().SetPosition(at);
        auto* piece = object->AddComponent<TrashBehaviour>();
        piece->data = std::make_shared<TrashData>();
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* collectable = object->AddComponent<VacuumCollectable>();
        collectable->type = VacuumPickableType::Trash;
        collectable->touchable = piece;
        collectable->col = box;
        return std::pair{piece, box};
    };
    // Each of these two has a single path point at its own position, so neither has anywhere to
    // drive.
    ToyVacuum* offScreen = AddVacuum({40, 0, 0}, {Point({40, 0, 0})});
    ToyVacuum* onScreen = AddVacuum({0, 0, 0}, {Point({0, 0, 0})});
    auto [piece, box] = trashPiece({40, 0, 0});
    int taps = 0;
    piece->OnTrashTaped = [&taps](const std::shared_ptr<TrashData>&, const engine::Vector3&) { ++taps; };
    Frame();
    offScreen->OnTriggerEnter(*box);
    EXPECT_EQ(taps, 0);
    // The collider must stay enabled after the refused pick-up, otherwise no later vacuum could
    // take this piece.
    EXPECT_TRUE(box->Enabled());
    // The piece still lies at x = 40. Only the vacuum differs from the call before, so it is the
    // vacuum's place on screen that decides, not the trash's.
    onScreen->OnTriggerEnter(*box);
    EXPECT_EQ(taps, 1);

    // Dirt in the vacuum's way fades away; its object stays and it is not taken twice.
    engine::GameObject* dirt = engine::Prefabs::Instantiate(PAW_PRINT_PREFAB, {2, 0, 0}, engine::Quaternion::Identity());
    auto* sprite = dirt->GetComponent<engine::SpriteRenderer>();
    // A leg takes 1 / (8 x 1/24) = 3 s: it passes the dirt after 2 s.
    AddVacuum({-2, 0, 0}, {Point({4, 0, 0})});
    // The leg covers 6 units in 3 s, or 2 units a second, and the dirt lies 4 units along it. The
    // half second after the 2 s leaves time for the fade.
    Seconds(2.5);
    auto* collectable = dirt->GetComponent<VacuumCollectable>();
    ASSERT_NE(collectable, nullptr);
    EXPECT_FALSE(collectable->col->Enabled());
    EXPECT_LT(sprite->GetColor().a, 0.01f);
    EXPECT_TRUE(dirt->ActiveInHierarchy());
}

TEST_F(VacuumTest, WithoutPathPointsItStaysWhereItIsAndSaysSoOnce) {
    ToyVacuum* vacuum = AddVacuum({1, 0, 0}, {});
    Seconds(10.0);
    EXPECT_FALSE(vacuum->HasTarget());
    EXPECT_EQ(vacuum->GetTransform().Position().x, 1.0f);
    int said = 0;
    // Counts the entries instead of asking whether the text occurs, since a message repeated on
    // every frame would pass the simpler check.
    for (const auto& entry : log.Entries()) said += entry.text.find("no path points") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(VacuumTest, ItDrivesEveryPointOfItsRoundAndPointsBeyondTheRightEdgeArePulledIn) {
    const float edge = AddRoom();
    engine::Transform* far = Point({edge + 2.0f, 0, 0});  // 2 beyond the edge: pulled 2.5 to 4 back
    ToyVacuum* vacuum = AddVacuum({0, 0, 0}, {Point({-3.0f, 0, 0}), far});
    Frame();
    // The vacuum moves the point's own transform, so the result can be read from far. The pull
    // varies between 2.5 and 4, hence a range: edge + 2 - 4 = edge - 2 up to edge + 2 - 2.5 = edge
    // - 0.5.
    EXPECT_GE(far->Position().x, edge - 2.0f - 1e-4f);
    EXPECT_LE(far->Position().x, edge - 0.5f + 1e-4f);
    float minX = 0.0f, maxX = 0.0f;
    // 480 frames are 20 s at 24 frames a second, enough for several legs. The extremes are
    // gathered on every frame because the final position alone could not show that both ends were
    // visited.
    for (int i = 0; i < 24 * 20; ++i) {
        Frame();
        minX = std::min(minX, vacuum->GetTransform().Position().x);
        maxX = std::max(maxX, vacuum->GetTransform().Position().x);
    }
    EXPECT_LT(minX, -2.5f);
    EXPECT_GT(maxX, 4.5f);
}

}  // namespace
