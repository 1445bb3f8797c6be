// The closed-form sphere answers against Bullet's own contact test: wherever the closed
// form answers, Bullet says the same, and it answers all but a thin band at the surface.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereProbe.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

namespace physics3d_test {
namespace {

// One shape in a bare Bullet world, asked the way the world's queries ask.
class BulletReference {
public:
    BulletReference(btCollisionShape& shape, const btTransform& pose)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        object_.setCollisionShape(&shape);
        object_.setWorldTransform(pose);
        world_.addCollisionObject(&object_);
    }
    ~BulletReference() { world_.removeCollisionObject(&object_); }

    bool Touches(const btVector3& centre, btScalar radius) {
        btSphereShape sphere(radius);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        struct Any : btCollisionWorld::ContactResultCallback {
            bool touching = false;
            btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                if (p.getDistance() <= 0) touching = true;
                return 0;
            }
        } any;
        world_.contactPairTest(&probe, &object_, any);
        return any.touching;
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btCollisionObject object_;
};

struct ShapeCase {
    std::string name;
    std::shared_ptr<btCollisionShape> shape;
    btTransform pose;
    btScalar radius;
};

// Sphere centres at a chosen signed distance from the shape as Bullet rounds it: off a
// face, an edge or a corner of a box's core, or off a sphere's surface.
btVector3 CentreAt(const ShapeCase& c, std::mt19937& random, double distance) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    if (c.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btVector3 d(unit(random), unit(random), unit(random));
        if (d.fuzzyZero()) d.setValue(0, 1, 0);
        const double reach = double(static_cast<btSphereShape&>(*c.shape).getRadius()) + c.radius + distance;
        return c.pose.getOrigin() + d.normalized() * btScalar(reach);
    }
    const auto& box = static_cast<const btBoxShape&>(*c.shape);
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    for (;;) {
        const btVector3 p(unit(random) * 1.5f * core.x(), unit(random) * 1.5f * core.y(), unit(random) * 1.5f * core.z());
        const btVector3 nearest(std::fmax(-core.x(), std::fmin(core.x(), p.x())),
                                std::fmax(-core.y(), std::fmin(core.y(), p.y())),
                                std::fmax(-core.z(), std::fmin(core.z(), p.z())));
        const btVector3 out = p - nearest;
        if (out.length() < 1e-3f) continue;  // inside the core: not a point off the surface
        const double reach = double(box.getMargin()) + c.radius + distance;
        return c.pose(nearest + out.normalized() * btScalar(reach));
    }
}

// How far a centre placed at `offset` is from a box's core (spheres have no such limit).
double CoreGap(const ShapeCase& c, double offset) {
    if (c.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return 1.0;
    return double(static_cast<const btBoxShape&>(*c.shape).getMargin()) + c.radius + offset;
}

TEST(SphereProbeTest, AgreesWithBulletWhereverItAnswers) {
    const btTransform turned(btQuaternion(btVector3(1, 1, 0).normalized(), 0.6f), btVector3(4, 1.5f, -2));
    const std::vector<ShapeCase> cases = {
        {"unit box", std::make_shared<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), btTransform::getIdentity(), 0.3f},
        // A floor: the probe's radius is a creature's, its centre far from the origin.
        {"floor", std::make_shared<btBoxShape>(btVector3(15, 0.5f, 5)),
         btTransform(btQuaternion::getIdentity(), btVector3(2, -0.5f, 0)), 0.45f},
        // Thinner than its default margin allows: Bullet shrinks the margin.
        {"thin board", std::make_shared<btBoxShape>(btVector3(2, 0.05f, 1)),
         btTransform(btQuaternion::getIdentity(), btVector3(-3, 0.2f, 1)), 0.2f},
        {"turned box", std::make_shared<btBoxShape>(btVector3(0.8f, 0.3f, 0.5f)), turned, 0.25f},
        {"ball", std::make_shared<btSphereShape>(0.5f), turned, 0.4f},
    };
    const double offsets[] = {-0.2, -0.05, -0.01, -1e-3, -1e-4, 0.0, 1e-4, 1e-3, 0.01, 0.05, 0.2};
    std::mt19937 random(7);
    for (const ShapeCase& c : cases) {
        BulletReference bullet(*c.shape, c.pose);
        int answered = 0;
        int total = 0;
        for (double offset : offsets) {
            for (int i = 0; i < 200; ++i) {
                const btVector3 centre = CentreAt(c, random, offset);
                const engine::ProbeVerdict verdict = engine::SphereMeets(centre, c.radius, *c.shape, c.pose);
                ++total;
                if (verdict == engine::ProbeVerdict::AskBullet) {
                    // Only a thin band about the surface is left open, and a centre at a
                    // box's core.
                    EXPECT_TRUE(std::fabs(offset) < 0.01 || CoreGap(c, offset) < 0.025)
                        << c.name << " at offset " << offset;
                    continue;
                }
                ++answered;
                ASSERT_EQ(verdict == engine::ProbeVerdict::Touching, bullet.Touches(centre, c.radius))
                    << c.name << " at offset " << offset << ", centre " << centre.x() << ", " << centre.y() << ", "
                    << centre.z();
            }
        }
        EXPECT_GT(answered, total / 2) << c.name;
    }
}

TEST(SphereProbeTest, LeavesDeepPenetrationAndOtherShapesToBullet) {
    const btBoxShape box(btVector3(1, 1, 1));
    EXPECT_EQ(engine::SphereMeets({0.2f, 0.1f, 0}, 0.3f, box, btTransform::getIdentity()),
              engine::ProbeVerdict::AskBullet);
    const btCapsuleShape capsule(0.3f, 1.0f);
    EXPECT_EQ(engine::SphereMeets({5, 0, 0}, 0.3f, capsule, btTransform::getIdentity()),
              engine::ProbeVerdict::AskBullet);
    const btEmptyShape empty;
    EXPECT_EQ(engine::SphereMeets({0, 0, 0}, 0.3f, empty, btTransform::getIdentity()), engine::ProbeVerdict::Apart);
}

// Through the world: a box placed off its object's origin and turned (a compound child) and
// a body of two shapes, probed along lines across their edges; the counted check answers
// as the overlap list (Bullet's contact test) filtered by the same rule.
TEST_F(Physics3DTest, CountedSphereCheckAgreesAcrossEdgesOfPlacedShapes) {
    BoxCollider* ledge = StaticBox("Ledge", {1, 0, 0}, {2, 0.4f, 1});
    ledge->SetCenter({0.5f, 0.3f, 0});
    ledge->GetTransform().SetRotation(Quaternion::Euler(0, 0, 20));
    GameObject* pair = Place("Pair", {-2, 0.4f, 0});
    pair->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pair->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* side = pair->AddComponent<SphereCollider>();
    side->SetRadius(0.3f);
    side->SetCenter({0, 0, 0.8f});
    const auto counts = [](const Collider& c) { return !c.IsTrigger(); };
    int touching = 0;
    int probes = 0;
    for (float x = -3.0f; x <= 3.5f; x += 0.05f) {
        for (float y : {0.2f, 0.55f, 0.9f, 1.3f}) {
            for (float z : {0.0f, 0.5f, 0.8f}) {
                const Vector3 at{x, y, z};
                const std::vector<Collider*> all = Physics::OverlapSphere(at, 0.25f);
                const bool expected = !all.empty();
                ASSERT_EQ(Physics::CheckSphere(at, 0.25f, Physics::ALL_LAYERS, counts), expected)
                    << "probe at " << x << ", " << y << ", " << z;
                touching += expected ? 1 : 0;
                ++probes;
            }
        }
    }
    EXPECT_GT(touching, probes / 10);
    EXPECT_LT(touching, probes * 9 / 10);
}

}  // namespace
}  // namespace physics3d_test
