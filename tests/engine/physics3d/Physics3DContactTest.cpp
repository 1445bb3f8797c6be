#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

using ContactTest3D = Physics3DTest;

TEST_F(ContactTest3D, SphereDroppedOnABoxFloorComesToRestOnIt) {
    BoxCollider* floor = Floor();
    auto* floorLog = floor->GetGameObject().AddComponent<ContactLog3D>();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    auto* ballLog = ball->GetGameObject().AddComponent<ContactLog3D>();
    Seconds(4.0f);

    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_LT(ball->Velocity().Magnitude(), 0.05f);
    EXPECT_EQ(ballLog->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(ballLog->Count("CollisionExit Floor"), 0);
    EXPECT_EQ(floorLog->Count("CollisionEnter Ball"), 1);
    EXPECT_GT(ballLog->Count("CollisionStay Floor"), 50);
    // From the ball: the floor's normal points up at it, and the floor came at it from
    // below at about sqrt(2 g h).
    EXPECT_NEAR(ballLog->enterNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballLog->enterRelativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.5f);
    EXPECT_NEAR(floorLog->enterNormal.y, -1.0f, 1e-3f);
}

TEST_F(ContactTest3D, KinematicBodyCrossingATriggerVolumeEntersOnceAndExitsOnce) {
    BoxCollider* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog3D>();
    Rigidbody* mover = Ball("Mover", {-4, 0, 0}, 0.25f);
    mover->SetIsKinematic(true);
    auto* moverLog = mover->GetGameObject().AddComponent<ContactLog3D>();
    for (int i = 1; i <= 80; ++i) {
        mover->MovePosition({-4.0f + 0.1f * static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_NEAR(mover->GetTransform().Position().x, 4.0f, 1e-3f);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
    EXPECT_EQ(moverLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    // Inside while |x| < 1.25: about 25 steps, one stay each after the enter.
    EXPECT_NEAR(zoneLog->Count("TriggerStay Mover"), 24, 2);
}

TEST_F(ContactTest3D, TriggerOnABodyRidesWithItAndIgnoresItsOwnBody) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    GameObject* sensor = GameObject::Create("Sensor", &ball->GetTransform());
    auto* sensorShape = sensor->AddComponent<SphereCollider>();
    sensorShape->SetRadius(0.8f);
    sensorShape->SetIsTrigger(true);
    auto* ballLog = ball->GetGameObject().AddComponent<ContactLog3D>();
    EXPECT_EQ(sensorShape->AttachedRigidbody(), ball);
    Seconds(0.5f);
    EXPECT_TRUE(ballLog->Changes().empty());  // the sensor overlaps its own ball: no report
    Seconds(2.0f);
    EXPECT_EQ(ballLog->Changes(), (std::vector<std::string>{"TriggerEnter Floor", "CollisionEnter Floor"}));
    EXPECT_NEAR(sensorShape->GetBounds().center.y, ball->GetTransform().Position().y, 1e-3f);
}

TEST_F(ContactTest3D, BouncinessAndFrictionMixByTheirCombineModes) {
    Floor()->SetMaterial(PhysicMaterial{.bounciness = 0.0f});
    Rigidbody* dull = Ball("Dull", {-3, 2, 0});
    Rigidbody* lively = Ball("Lively", {3, 2, 0});
    lively->GetGameObject().GetComponent<SphereCollider>()->SetMaterial(
        PhysicMaterial{.bounciness = 1.0f, .bounceCombine = PhysicMaterialCombine::Maximum});
    float highestDull = -1;
    float highestLively = -1;
    for (int i = 0; i < 100; ++i) {
        Frame();
        if (i > 40) {
            highestDull = std::fmax(highestDull, dull->GetTransform().Position().y);
            highestLively = std::fmax(highestLively, lively->GetTransform().Position().y);
        }
    }
    EXPECT_LT(highestDull, 0.6f);
    EXPECT_GT(highestLively, 1.5f);
    EXPECT_EQ(CombinePhysicMaterial(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Minimum), 0.2f);
    EXPECT_NEAR(CombinePhysicMaterial(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average), 0.4f,
                1e-6f);
}

TEST_F(ContactTest3D, IgnoredPairsAndLayersPassThroughAndComeBack) {
    BoxCollider* floor = Floor();
    Rigidbody* ball = Ball("Ball", {0, 1, 0});
    auto* ballCollider = ball->GetGameObject().GetComponent<SphereCollider>();
    Physics::IgnoreCollision(*ballCollider, *floor);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ballCollider));
    Seconds(1.0f);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);

    Rigidbody* layered = Ball("Layered", {3, 1, 0});
    layered->GetGameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(0, 8);
    Seconds(1.0f);
    EXPECT_LT(layered->GetTransform().Position().y, -1.0f);

    // Resting first, then ignored: the contact that held it goes too.
    Rigidbody* rester = Ball("Rester", {-3, 0.5f, 0});
    Seconds(0.5f);
    EXPECT_NEAR(rester->GetTransform().Position().y, 0.5f, 0.02f);
    Physics::IgnoreCollision(*rester->GetGameObject().GetComponent<Collider>(), *floor);
    Seconds(1.0f);
    EXPECT_LT(rester->GetTransform().Position().y, -1.0f);
}

class Stirrer : public Behaviour {
public:
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + Vector3{0.01f, 0.0f, 0.0f}); }
};

// A heap of balls settling against each other, one island of many contacts whose solve order
// shows in the last bits of their places; with `crowd`, balls and boxes on layer 20 (which
// meets only itself) tumble through the same space on a floor of their own. The heap comes
// to rest at exactly the same places either way, and the crowd still meets its own layer.
TEST_F(ContactTest3D, BodiesOnALayerOfTheirOwnLeaveTheOthersMotionExactlyAsItIs) {
    constexpr int CROWD_LAYER = 20;
    auto settle = [this](bool crowd, std::vector<Rigidbody*>* crowdBodies) {
        Reset(STEP, STEP);
        Floor();
        // Something in the scene moves every frame, as in a room, so both runs sync the
        // same way however still the heap is.
        Place("Stirrer", {5, 5, 5})->AddComponent<Stirrer>();
        // Set before the heap exists: a change of the matrix wakes and refilters every body.
        for (int layer = 0; layer < 32; ++layer) {
            if (layer != CROWD_LAYER) Physics::IgnoreLayerCollision(CROWD_LAYER, layer);
        }
        std::vector<Rigidbody*> heap;
        for (int i = 0; i < 12; ++i) {
            heap.push_back(Ball("Heap" + std::to_string(i), {0.3f * (i % 4) - 0.45f, 0.6f + 0.55f * (i / 4), 0.1f * (i % 3)}, 0.3f));
        }
        if (crowd) {
            GameObject* ownFloor = Place("CrowdFloor", {0, -0.2f, 0});
            ownFloor->SetLayer(CROWD_LAYER);  // on its layer before it enters the world
            ownFloor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
            for (int i = 0; i < 8; ++i) {
                GameObject* go = Place("Crowd" + std::to_string(i), {0.9f + 0.3f * i, 1.0f + 0.4f * i, 0.0f});
                go->SetLayer(CROWD_LAYER);
                auto* body = go->AddComponent<Rigidbody>();
                go->AddComponent<SphereCollider>()->SetRadius(0.25f);
                body->SetVelocity({0.0f, 0.0f, i % 2 ? 0.3f : -0.3f});
                crowdBodies->push_back(body);
            }
        }
        Seconds(3.0f);
        std::vector<Vector3> places;
        for (Rigidbody* ball : heap) places.push_back(ball->GetTransform().Position());
        return places;
    };
    std::vector<Rigidbody*> crowd;
    const std::vector<Vector3> alone = settle(false, nullptr);
    const std::vector<Vector3> withCrowd = settle(true, &crowd);
    ASSERT_EQ(alone.size(), withCrowd.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(alone[i].x, withCrowd[i].x) << "ball " << i;
        EXPECT_EQ(alone[i].y, withCrowd[i].y) << "ball " << i;
        EXPECT_EQ(alone[i].z, withCrowd[i].z) << "ball " << i;
    }
    // The crowd lies on its own floor (top at 0.3), not the room's (top at 0), and rays find it.
    for (Rigidbody* body : crowd) EXPECT_GT(body->GetTransform().Position().y, 0.45f);
    RaycastHit hit;
    const Vector3 above = crowd.front()->GetTransform().Position() + Vector3{0.0f, 3.0f, 0.0f};
    ASSERT_TRUE(Physics::Raycast(above, Vector3{0.0f, -1.0f, 0.0f}, hit, 10.0f, LayerMask(1u << CROWD_LAYER)));
    EXPECT_EQ(hit.collider->GetGameObject().Name().rfind("Crowd", 0), 0u);

    // Let the layer meet the default one: the crowd now stands on the room's floor too.
    Physics::IgnoreLayerCollision(CROWD_LAYER, 0, false);
    for (auto* floor : FindObjectsOfType<BoxCollider>()) {
        if (floor->GetGameObject().Layer() == CROWD_LAYER) floor->GetGameObject().SetActive(false);
    }
    Seconds(2.0f);
    for (Rigidbody* body : crowd) EXPECT_NEAR(body->GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(ContactTest3D, CallbacksMayDestroyEitherObjectAndDeadOnesHearNothing) {
    class Breaker : public Behaviour {
    public:
        void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject); }
    };
    BoxCollider* floor = Floor();
    floor->GetGameObject().AddComponent<Breaker>();
    auto* floorLog = floor->GetGameObject().AddComponent<ContactLog3D>();
    Ref<Rigidbody> ball = Ball("Ball", {0, 1, 0});
    Seconds(1.0f);
    EXPECT_FALSE(ball);
    EXPECT_TRUE(floorLog->entries.empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.3f).empty());
}

TEST_F(ContactTest3D, TurningATouchingColliderIntoATriggerEndsTheCollisionFirst) {
    Floor();
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    auto* log = ball->GetGameObject().AddComponent<ContactLog3D>();
    Seconds(0.5f);
    ball->GetGameObject().GetComponent<SphereCollider>()->SetIsTrigger(true);
    Seconds(1.0f);  // it no longer stands on the floor: it sinks through and out
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"CollisionEnter Floor", "CollisionExit Floor",
                                                        "TriggerEnter Floor", "TriggerExit Floor"}));
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(ContactTest3D, ContactsNameTheChildColliderThatTouched) {
    Floor();
    GameObject* root = Place("Root", {0, 2, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* log = root->AddComponent<ContactLog3D>();
    GameObject* head = GameObject::Create("Head", &root->GetTransform());
    head->GetTransform().SetLocalPosition({0, 1, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    GameObject* foot = GameObject::Create("Foot", &root->GetTransform());
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    foot->AddComponent<BoxCollider>()->SetSize({0.6f, 0.2f, 0.6f});
    EXPECT_EQ(body->AttachedColliderCount(), 2);
    Seconds(2.0f);
    EXPECT_EQ(log->Count("CollisionEnter Floor"), 1);
    EXPECT_EQ(log->enterOwnCollider, "Foot");
    EXPECT_NEAR(root->GetTransform().Position().y, 1.1f, 0.02f);
}

TEST_F(ContactTest3D, TriangleMeshFloorCatchesABallAndAHullRollsOnIt) {
    auto* ground = Place("Ground", {0, 0, 0})->AddComponent<MeshCollider>();
    ground->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    GameObject* rock = Place("Rock", {2, 2, 0});
    rock->AddComponent<Rigidbody>();
    auto* hull = rock->AddComponent<MeshCollider>();
    {
        LogCapture log(LogCapture::Quiet);
        std::vector<Vector3> corners;
        for (int i = 0; i < 8; ++i) {
            corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        }
        hull->SetMesh(corners, {0, 1, 2, 1, 3, 2});
        EXPECT_TRUE(log.ContainsFragment(LogType::Warning, "convex hull is used"));
    }
    Seconds(3.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rock->GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics3d_test
