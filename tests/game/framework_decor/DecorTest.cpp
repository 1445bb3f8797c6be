/*
 * Runs the decor components through the engine's frame loop and checks what they leave behind:
 * line points, positions, scales and spawn counts. The component tests create their objects, set
 * the public fields before the first frame, then step time with Frame or Frames, at 0.1 s a frame
 * unless Reset picks another length. The drag plane is plain geometry and is called directly,
 * without frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/framework/decor/DeveloperTools.h"
#include "game/framework/decor/Rope.h"
#include "game/framework/decor/ShipMover.h"
#include "game/framework/decor/SpacePrototype.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class DecorTest : public testing_support::EngineTest {};

TEST_F(DecorTest, RopeSettlesHangingFromItsTopPoint) {
    GameObject* object = GameObject::Create("Rope");
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* rope = object->AddComponent<Rope>();
    rope->lineRenderer = line;
    rope->ropePosStart = {3.0f, 4.0f};
    rope->segmentLength = 10;
    Frames(200);  // 20 s of fixed steps
    ASSERT_EQ(line->PositionCount(), 10);
    EXPECT_NEAR(line->GetPosition(0).x, 3.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, 4.0f, 1e-4f);
    for (int i = 1; i < 10; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, 3.0f, 0.05f) << i;
        EXPECT_LT(line->GetPosition(i).y, line->GetPosition(i - 1).y) << i;
    }
    // Ten points have nine gaps of 0.25, so a rope hanging straight ends at 4 - 2.25 = 1.75.
    EXPECT_NEAR(line->GetPosition(9).y, 4.0f - 9 * 0.25f, 0.1f);
}

TEST_F(DecorTest, ShipWithoutSpeedsStaysAndASeenShipOnlyBounces) {
    GameObject* still = GameObject::Create("Ship");
    auto* idle = still->AddComponent<ShipMover>();
    idle->maxX = 10;
    // A switch time with no speeds leaves nothing to pick from. The 30 frames are 3 s, well past
    // this 1 s.
    idle->switchSpeedAfterTime = {1.0f};
    Frames(30);
    EXPECT_EQ(still->GetTransform().LocalPosition().x, 0.0f);

    GameObject* object = GameObject::Create("Ship");
    auto* ship = object->AddComponent<ShipMover>();
    ship->minX = -1;
    ship->maxX = 1;
    ship->switchSpeedAfterTime = {0.5f};
    ship->speeds = {0.25f};
    Frame();  // picks its speed
    ship->OnBecameVisible();
    ship->speeds = {5.0f};  // a new pick would show
    float lowest = 0, highest = 0;
    // 40 frames are 4 s, eight times the 0.5 s switch time. A seen ship still keeps its size of
    // speed, and only the sign may turn.
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(std::abs(ship->currentSpeed), 0.25f);
        lowest = std::min(lowest, object->GetTransform().LocalPosition().x);
        highest = std::max(highest, object->GetTransform().LocalPosition().x);
    }
    // The ship may pass a limit of 1 by up to 0.25 before it turns back.
    EXPECT_LE(highest, 1.25f);
    EXPECT_GE(lowest, -1.25f);
    EXPECT_LT(lowest, -0.9f);  // it went both ways
    // Facing: the art looks left at a positive x scale.
    EXPECT_EQ(object->GetTransform().LocalScale().x > 0.0f, ship->currentSpeed < 0.0f);
}

TEST_F(DecorTest, SpaceSpawnsOneEnemyPerRateAndAtMostOnePerFrame) {
    Reset(0.25);
    int enemies = 0;
    engine::Prefabs::Register("SpaceTestEnemy", [&](GameObject& root) {
        root.AddComponent<SpaceEnemy>();
        ++enemies;
    });
    GameObject* spawn = GameObject::Create("Spawn");
    auto* controller = GameObject::Create("Space")->AddComponent<SpaceController>();
    controller->enemyTemplate = "SpaceTestEnemy";
    controller->enemySpawns = {&spawn->GetTransform()};
    controller->enemyRate = 0.6f;
    // 3.25 / 0.6 is 5.4, so five whole rates fit. A timer restarted from zero at each spawn would
    // need three frames per enemy and reach only four.
    Frames(13);  // 3.25 s: five enemies
    EXPECT_EQ(enemies, 5);

    Reset(2.0);  // frames longer than the rate: one a frame, the rest carried over
    enemies = 0;
    spawn = GameObject::Create("Spawn");
    controller = GameObject::Create("Space")->AddComponent<SpaceController>();
    controller->enemyTemplate = "SpaceTestEnemy";
    controller->enemySpawns = {&spawn->GetTransform()};
    controller->enemyRate = 1.0f;
    engine::Time::SetMaximumDeltaTime(5.0f);
    Frames(3);
    EXPECT_EQ(enemies, 3);
    // Three frames bring 6 s and three spawns use up 3 s, so about 3 s must still be on the timer.
    EXPECT_GT(controller->enemyTimer, 2.5f);
}

TEST_F(DecorTest, DragPlaneMeetsRaysThatAreNotParallel) {
    // The plane is given by its normal and a point on it, here the level y = 5.
    DragPlane plane{{0, 1, 0}, {0, 5, 0}};
    float distance = 0;
    EXPECT_TRUE(plane.Raycast(engine::Ray({0, 10, 0}, {0, -1, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    EXPECT_FALSE(plane.Raycast(engine::Ray({0, 10, 0}, {1, 0, 0}), distance));
    EXPECT_FALSE(plane.Raycast(engine::Ray({0, 10, 0}, {0, 1, 0}), distance));  // behind
}

}  // namespace
