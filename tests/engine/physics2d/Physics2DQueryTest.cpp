#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace physics2d_test {
namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (Collider2D* c : colliders) names.push_back(c->GetGameObject().Name());
    return names;
}

using PointQueryTest = Physics2DTest;

TEST_F(PointQueryTest, OverlappingCollidersComeInDepthThenCreationOrderEveryTime) {
    StaticBox("Back", {0, 0}, {2, 2}, 1.0f);
    StaticBox("FrontLater", {0.5f, 0}, {2, 2}, -1.0f);
    StaticBox("MiddleFirst", {0, 0.5f}, {2, 2}, 0.0f);
    StaticBox("MiddleSecond", {0, 0.5f}, {2, 2}, 0.0f);
    StaticBox("Elsewhere", {10, 0}, {2, 2}, -5.0f);

    const std::vector<std::string> expected{"FrontLater", "MiddleFirst", "MiddleSecond", "Back"};
    for (int run = 0; run < 5; ++run) {
        EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0.2f})), expected);
        Frame();
    }
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->GetGameObject().Name(), "FrontLater");
    EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
}

TEST_F(PointQueryTest, MasksTriggersAndDisabledCollidersAreLeftOut) {
    BoxCollider2D* plain = StaticBox("Plain", {0, 0}, {1, 1});
    BoxCollider2D* trigger = StaticBox("Trigger", {0, 0}, {1, 1});
    trigger->SetIsTrigger(true);
    BoxCollider2D* layered = StaticBox("Layer8", {0, 0}, {1, 1});
    layered->GetGameObject().SetLayer(8);
    BoxCollider2D* ignored = StaticBox("IgnoreRaycast", {0, 0}, {1, 1});
    ignored->GetGameObject().SetLayer(layers::IGNORE_RAYCAST_LAYER);

    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Plain", "Trigger", "Layer8"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1u << 8)), (std::vector<std::string>{"Layer8"}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Physics2D::ALL_LAYERS).size(), 4u);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Plain", "Layer8"}));

    plain->SetEnabled(false);
    layered->GetGameObject().SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    plain->SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Plain"}));
}

TEST_F(PointQueryTest, StaticColliderFollowsItsTransformIncludingScaleAndRotation) {
    BoxCollider2D* box = StaticBox("Box", {0, 0}, {1, 1});
    box->GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0}), box);

    box->GetTransform().SetLocalScale({4, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({6.9f, 0}), box);
    box->GetTransform().SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({6.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1.9f}), box);

    box->SetOffset({0, 10});  // in the collider's own space: scaled and turned with it
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), box);
    const Bounds bounds = box->GetBounds();
    EXPECT_NEAR(bounds.center.x, -5.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 4.0f, 1e-3f);
}

TEST_F(PointQueryTest, ConcavePolygonKeepsItsNotch) {
    // A "U": the notch in the middle is outside the shape.
    auto* u = Place("U", {0, 0})->AddComponent<PolygonCollider2D>();
    u->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_GT(u->ShapeCount(), 1);
    EXPECT_TRUE(u->OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(u->OverlapPoint({2.5f, 2.5f}));
    EXPECT_TRUE(u->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(u->OverlapPoint({1.5f, 2.0f}));

    u->FitToEllipse({4, 2}, {0.5f, 0.0f});  // an oval standing on the origin
    EXPECT_TRUE(u->OverlapPoint({0, 1}));
    EXPECT_TRUE(u->OverlapPoint({1.9f, 1}));
    EXPECT_FALSE(u->OverlapPoint({1.9f, 1.9f}));
    EXPECT_FALSE(u->OverlapPoint({0, -0.1f}));
}

TEST_F(PointQueryTest, BadShapesAreLoggedAndLeaveNothingInTheWorld) {
    LogCapture log(LogCapture::Quiet);
    auto* line = Place("Line", {0, 0})->AddComponent<PolygonCollider2D>();
    line->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(line->ShapeCount(), 0);
    auto* bowtie = Place("Bowtie", {0, 0})->AddComponent<PolygonCollider2D>();
    bowtie->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_EQ(bowtie->ShapeCount(), 0);
    BoxCollider2D* flat = StaticBox("Flat", {0, 0}, {1, 0});
    EXPECT_EQ(flat->ShapeCount(), 0);
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "'Line'"));
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "'Bowtie'"));
    EXPECT_TRUE(log.ContainsFragment(LogType::Error, "'Flat'"));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0.5f}).empty());

    flat->SetSize({1, 1});  // fixed: it takes part again
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), flat);

    // A transform scaled to nothing (a pop-in animation) is not an error.
    log.Clear();
    flat->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(PointQueryTest, ShapeOverlapsFillTheCallersBufferAndReturnTheCount) {
    for (int i = 0; i < 5; ++i) StaticBox("Box" + std::to_string(i), {static_cast<float>(i), 0}, {0.5f, 0.5f});
    Collider2D* buffer[3] = {};
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({2, 0}, {3.0f, 0.2f}, 0.0f, buffer), 3);
    EXPECT_EQ(Names({buffer[0], buffer[1], buffer[2]}), (std::vector<std::string>{"Box1", "Box2", "Box3"}));
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({2, 0}, {20.0f, 0.2f}, 0.0f, buffer), 3);  // full: stops
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({2, 0}, {3.0f, 0.2f}, 90.0f, buffer), 1);  // turned upright
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.5f, 0}, 0.3f, buffer), 2);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0.5f, 2}, 0.3f, buffer), 0);
    EXPECT_EQ(Physics2D::OverlapCapsuleNonAlloc({2, 1.0f}, {0.4f, 2.0f}, CapsuleDirection2D::Vertical, 0, buffer), 1);
    EXPECT_EQ(Physics2D::OverlapCapsuleNonAlloc({2, 1.0f}, {2.0f, 0.4f}, CapsuleDirection2D::Horizontal, 0, buffer),
              0);
    EXPECT_EQ(Physics2D::OverlapCapsuleNonAlloc({2, 1.0f}, {2.0f, 0.4f}, CapsuleDirection2D::Horizontal, 90, buffer),
              1);
    EXPECT_EQ(Names(Physics2D::OverlapCapsuleAll({2, 0}, {2.5f, 0.4f}, CapsuleDirection2D::Horizontal, 0)),
              (std::vector<std::string>{"Box1", "Box2", "Box3"}));
}

TEST_F(PointQueryTest, RaysListHitsByDistanceAndStartInsideAtZero) {
    StaticBox("Near", {2, 0}, {1, 1});
    StaticBox("Far", {6, 0}, {1, 1});
    auto* wall = Place("Wall", {4, 0})->AddComponent<EdgeCollider2D>();
    wall->SetPoints({{0, -1}, {0, 1}});

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {10, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->GetGameObject().Name(), "Wall");
    EXPECT_EQ(all[2].collider->GetGameObject().Name(), "Far");
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.5f).size(), 2u);

    RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
    EXPECT_EQ(inside.collider->GetGameObject().Name(), "Near");
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.normal, Vector2(-1, 0));
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider->GetGameObject().Name(), "Wall");

    LogCapture log(LogCapture::Quiet);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(PointQueryTest, AColliderFindsTheOthersItOverlapsWhereItStandsButNotItself) {
    // A triangle over the left box's corner: bounding boxes alone would also take the right one.
    GameObject* go = Place("Triangle", {0, 0});
    auto* triangle = go->AddComponent<PolygonCollider2D>();
    triangle->SetPoints({{-1, -1}, {1, -1}, {-1, 1}});
    StaticBox("Left", {-1.2f, 0}, {1, 1});
    StaticBox("Right", {1.0f, 1.0f}, {0.8f, 0.8f});
    BoxCollider2D* far = StaticBox("Far", {6, 0}, {1, 1});
    EXPECT_EQ(Names(Physics2D::OverlapCollider(*triangle)), std::vector<std::string>{"Left"});
    far->GetTransform().SetPosition({0.5f, -0.5f, 0});  // moved onto it since the last step
    EXPECT_EQ(Names(Physics2D::OverlapCollider(*triangle)), (std::vector<std::string>{"Left", "Far"}));
}

}  // namespace
}  // namespace physics2d_test
