#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

using QueryTest3D = Physics3DTest;

// A camera at the origin looking down +z at three spheres of radius 0.5, placed out of
// creation order so that the distance sort is what puts them in line.
class ThreeSpheres : public QueryTest3D {
public:
    void SetUp() override {
        QueryTest3D::SetUp();
        far = StaticSphere("Far", {0, 0, 9}, 0.5f);
        near = StaticSphere("Near", {0, 0, 3}, 0.5f);
        middle = StaticSphere("Middle", {0, 0.2f, 6}, 0.5f);
    }
    const Ray camera{{0, 0, 0}, {0, 0, 1}};
    SphereCollider* far = nullptr;
    SphereCollider* near = nullptr;
    SphereCollider* middle = nullptr;
};

TEST_F(ThreeSpheres, RayFromTheCameraHitsTheNearestAndListsAllInDistanceOrder) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera, hit, 100.0f));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.transform, &near->GetTransform());
    EXPECT_EQ(hit.rigidbody, nullptr);

    const std::vector<RaycastHit> all = Physics::RaycastAll(camera, 100.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_LT(all[1].distance, all[2].distance);
}

TEST_F(ThreeSpheres, BoundedHitListsKeepTheNearestThatFit) {
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc(camera, two, 100.0f), 2);
    EXPECT_EQ(two[0].collider, near);
    EXPECT_EQ(two[1].collider, middle);

    std::array<RaycastHit, 10> ten;
    EXPECT_EQ(Physics::RaycastNonAlloc(camera, ten, 100.0f), 3);
    EXPECT_EQ(Physics::RaycastNonAlloc(camera, std::span<RaycastHit>{}, 100.0f), 0);
    // The reach is a limit: the middle sphere's front is at 5.52.
    EXPECT_EQ(Physics::RaycastNonAlloc(camera, ten, 5.0f), 1);
}

TEST_F(ThreeSpheres, MasksTriggersAndTheStartInsideAShapeDecideWhatIsHit) {
    near->GetGameObject().SetLayer(layers::IGNORE_RAYCAST_LAYER);
    middle->GetGameObject().SetLayer(9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, middle);  // the default mask skips "ignore raycast"
    ASSERT_TRUE(Physics::Raycast(camera, hit, Mathf::Infinity, Physics::DEFAULT_RAYCAST_LAYERS & ~(1u << 9)));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(Physics::Raycast(camera, hit, Mathf::Infinity, 1u << layers::IGNORE_RAYCAST_LAYER));
    EXPECT_EQ(hit.collider, near);

    middle->SetIsTrigger(true);
    EXPECT_EQ(Physics::RaycastAll(camera).size(), 2u);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll(camera).size(), 1u);
    Physics::SetQueriesHitTriggers(true);

    // From inside the near sphere: it is not hit, the others are.
    near->GetGameObject().SetLayer(0);
    const std::vector<RaycastHit> fromInside = Physics::RaycastAll(Ray{{0, 0, 3}, {0, 0, 1}});
    ASSERT_EQ(fromInside.size(), 2u);
    EXPECT_EQ(fromInside[0].collider, middle);
}

TEST_F(ThreeSpheres, QueriesSeeMovedAndDisabledCollidersAtOnce) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera, hit));  // synced once with nothing moved since
    EXPECT_EQ(hit.collider, near);
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, near);
    near->GetTransform().SetPosition({5, 0, 3});  // out of the ray, no step between
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, middle);
    // A parent's move moves the collider under it too.
    GameObject* holder = Place("Holder", {0, 0, 0});
    middle->GetTransform().SetParent(&holder->GetTransform(), true);
    holder->GetTransform().SetPosition({0, 4, 0});
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, far);
    holder->GetTransform().SetPosition({0, 0, 0});
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, middle);
    middle->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(camera, hit));
    EXPECT_EQ(hit.collider, far);
    far->GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(camera, hit));
    EXPECT_FALSE(hit);
}

TEST_F(QueryTest3D, BadQueriesAreRefusedWithAnErrorAndFindNothing) {
    StaticSphere("Ball", {0, 0, 3}, 0.5f);
    LogCapture log(LogCapture::Quiet);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast(Ray{{Mathf::Infinity, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, -1.0f).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 3}, {1, 0, 1}).empty());
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.1f, 0.1f, 0.1f}, Vector3::Zero(), hit));
    EXPECT_GE(log.Count(LogType::Error), 5u);
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 0.0f));  // no reach: no hit, no error
}

TEST_F(QueryTest3D, SphereOverlapListsTheCollidersOfTheMaskInCreationOrder) {
    BoxCollider* floor = Floor();
    SphereCollider* pebble = StaticSphere("Pebble", {0.5f, 0.2f, 0}, 0.2f);
    Rigidbody* ball = Ball("Ball", {-0.5f, 0.5f, 0});
    auto* ballShape = ball->GetGameObject().GetComponent<SphereCollider>();
    pebble->GetGameObject().SetLayer(8);
    StaticSphere("Distant", {5, 0.5f, 0}, 0.5f)->GetGameObject().SetLayer(8);

    EXPECT_EQ(Physics::OverlapSphere({0, 0.3f, 0}, 1.0f), (std::vector<Collider*>{floor, pebble, ballShape}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0.3f, 0}, 1.0f, 1u << 8), (std::vector<Collider*>{pebble}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.3f, 0}, 1.0f, 1u << 9).empty());
    std::array<Collider*, 2> two{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.3f, 0}, 1.0f, two), 2);
    EXPECT_EQ(two[1], pebble);
    EXPECT_TRUE(Physics::CheckSphere({5, 1.2f, 0}, 0.3f, 1u << 8));
    EXPECT_FALSE(Physics::CheckSphere({5, 1.2f, 0}, 0.1f, 1u << 8));  // near, not touching
    EXPECT_EQ(Physics::OverlapBox({0.5f, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, Quaternion::Identity(), 1u << 8),
              (std::vector<Collider*>{pebble}));
}

// The counted sphere check answers as the full overlap list filtered by the same rule
// would, wherever the probe is: spheres tested first, boxes, a body with two colliders, a
// trigger, another layer and the probe's own body all in reach of some probes.
TEST_F(QueryTest3D, CountedSphereCheckAgreesWithTheFilteredOverlapList) {
    Floor();
    Rigidbody* self = Ball("Self", {0, 0.5f, 0});
    Ball("Neighbour", {1.1f, 0.5f, 0});
    GameObject* pair = Place("Pair", {-1.5f, 0.4f, 0});
    pair->AddComponent<Rigidbody>();
    pair->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* side = pair->AddComponent<SphereCollider>();
    side->SetRadius(0.3f);
    side->SetCenter({0, 0, 1.0f});
    StaticSphere("Trigger", {0, 0.5f, 1.5f}, 0.5f)->SetIsTrigger(true);
    StaticBox("Shelf", {0, 0.5f, -1.5f}, {1, 1, 1})->GetGameObject().SetLayer(8);
    const GameObject* own = &self->GetGameObject();
    const auto counts = [own](const Collider& c) { return !c.IsTrigger() && &c.GetGameObject() != own; };

    struct Probe { Vector3 at; float radius; LayerMask mask; };
    const Probe probes[] = {
        {{0, 0.45f, 0}, 0.5f, Physics::ALL_LAYERS},    // on the floor, touching the neighbour
        {{0, 3.0f, 0}, 0.5f, Physics::ALL_LAYERS},     // in the air: nothing
        {{0, 1.2f, 0}, 0.5f, Physics::ALL_LAYERS},     // only its own body
        {{0, 1.2f, 1.5f}, 0.5f, Physics::ALL_LAYERS},  // only the trigger
        {{0, 1.2f, -1.5f}, 0.3f, Physics::ALL_LAYERS}, // the shelf
        {{0, 1.2f, -1.5f}, 0.3f, ~(1u << 8)},          // the shelf, masked out
        {{-1.5f, 0.95f, 1.0f}, 0.4f, Physics::ALL_LAYERS},  // the pair's sphere only
        {{-1.5f, 0.9f, 0}, 0.4f, Physics::ALL_LAYERS},      // the pair's box only
        {{0.55f, 0.5f, 0}, 0.04f, Physics::ALL_LAYERS},     // between the two balls, near both
        {{0.55f, 0.5f, 0}, 0.06f, Physics::ALL_LAYERS},     // between them, touching both
    };
    int touching = 0;
    for (const Probe& p : probes) {
        const std::vector<Collider*> all = Physics::OverlapSphere(p.at, p.radius, p.mask);
        const bool expected = std::any_of(all.begin(), all.end(), [&](const Collider* c) { return counts(*c); });
        EXPECT_EQ(Physics::CheckSphere(p.at, p.radius, p.mask, counts), expected)
            << "probe at " << p.at.x << ", " << p.at.y << ", " << p.at.z;
        touching += expected ? 1 : 0;
    }
    EXPECT_EQ(touching, 5);  // the floor, the shelf, the pair's two shapes, the neighbour
}

TEST_F(QueryTest3D, BoxCastReportsTheFirstColliderInItsPath) {
    StaticBox("Wall", {0, 0, 5}, {4, 4, 1});
    StaticBox("Beyond", {0, 0, 8}, {4, 4, 1});
    StaticSphere("Aside", {2, 0, 2}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);  // the box's front face meets the wall at z 4.5
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);
    // Wide enough to graze the sphere on the way.
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {1.6f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Aside");
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, Quaternion::Identity(), 3.0f));
    EXPECT_FALSE(hit);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
}

TEST_F(QueryTest3D, BoxCastListsEveryColliderAlongItsPathNearestFirst) {
    // Cut through a row of pests: the ones ahead by distance, the one already under the
    // blade first at distance 0, one per collider however many faces the box crosses.
    BoxCollider* far = StaticBox("Far", {0, 0, 9}, {1, 1, 1});
    BoxCollider* near = StaticBox("Near", {0.4f, 0, 3}, {1, 1, 1});
    BoxCollider* under = StaticBox("Under", {0, 0, 0.2f}, {0.4f, 0.4f, 0.4f});
    StaticBox("Aside", {3, 0, 5}, {1, 1, 1});
    BoxCollider* hidden = StaticBox("Hidden", {0, 0, 6}, {1, 1, 1});
    hidden->GetGameObject().SetLayer(9);

    const std::vector<RaycastHit> all = Physics::BoxCastAll({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1},
                                                            Quaternion::Identity(), 100.0f, ~(1u << 9));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, under);
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f);
    EXPECT_EQ(all[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(all[1].collider, near);
    EXPECT_NEAR(all[1].distance, 2.0f, 0.02f);
    EXPECT_NEAR(all[1].point.z, 2.5f, 0.02f);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_NEAR(all[2].distance, 8.0f, 0.02f);

    std::array<RaycastHit, 20> results;
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, results), 4);  // Hidden too
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, two), 2);
    EXPECT_EQ(two[1].collider, near);
    // The nearest cast agrees with the list.
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, under);
}

TEST_F(QueryTest3D, CapsuleAndBodyCollidersAreFoundWhereTheirBodyIs) {
    GameObject* pillar = Place("Pillar", {3, 0, 0});
    auto* capsule = pillar->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(0);  // along x: from 1 to 5
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{1.5f, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray{{0.5f, 5, 0}, {0, -1, 0}}, hit));

    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    ball->SetUseGravity(false);
    ball->SetPosition({-3, 3, 0});
    ASSERT_TRUE(Physics::Raycast(Ray{{-3, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

}  // namespace
}  // namespace physics3d_test
