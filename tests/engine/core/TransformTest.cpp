/*
 * Checks how transforms combine with their parents, what reparenting preserves, and how the order
 * and active state of children behave. World values are derived from the parent's position,
 * rotation and scale together with the child's local values, so a test changes one side and reads
 * the other.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineTest {};

// Rotations go through floating-point trigonometry, so the components are compared with a small
// tolerance.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesFollowTheParent) {
    auto* room = GameObject::Create("Room");
    auto* bed = GameObject::Create("Bed", &room->GetTransform());
    Transform& r = room->GetTransform();
    Transform& b = bed->GetTransform();
    r.SetPosition({10, 0, 0});
    r.SetLocalEulerAngles({0, 0, 90});
    r.SetLocalScale({2, 2, 2});
    b.SetLocalPosition({1, 0, 0});
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved by
    // (10, 0, 0).
    ExpectNear(b.Position(), {10, 2, 0});
    ExpectNear(b.LossyScale(), {2, 2, 2});
    ExpectNear(b.EulerAngles(), {0, 0, 90});
    // The way back: the offset (0, 4, 0) is turned back to (4, 0, 0) and divided by the scale of
    // 2.
    b.SetPosition({10, 4, 0});
    ExpectNear(b.LocalPosition(), {2, 0, 0});
    ExpectNear(r.InverseTransformPoint(b.Position()), b.LocalPosition());
}

TEST_F(TransformTest, ReparentingKeepsOrResetsWorldPlacement) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->GetTransform().SetPosition({5, 5, 0});
    b->GetTransform().SetPosition({1, 2, 3});
    b->GetTransform().SetParent(&a->GetTransform());  // keeps the world position
    ExpectNear(b->GetTransform().Position(), {1, 2, 3});
    ExpectNear(b->GetTransform().LocalPosition(), {-4, -3, 3});
    // The local values now count from the world origin, so the object visibly moves.
    b->GetTransform().SetParent(nullptr, false);  // local values kept instead
    ExpectNear(b->GetTransform().Position(), {-4, -3, 3});
    EXPECT_EQ(b->GetScene(), a->GetScene());
}

TEST_F(TransformTest, HierarchyOrderAndCycles) {
    auto* parent = GameObject::Create("P");
    Transform& p = parent->GetTransform();
    auto* c0 = GameObject::Create("C0", &p);
    auto* c1 = GameObject::Create("C1", &p);
    auto* c2 = GameObject::Create("C2", &p);
    // The order becomes C2, C0, C1. Sending C0 to the end then gives C2, C1, C0.
    c2->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c2->GetTransform());
    EXPECT_EQ(c0->GetTransform().GetSiblingIndex(), 1);
    c0->GetTransform().SetSiblingIndex(5);  // clamped to the end
    EXPECT_EQ(p.GetChild(2), &c0->GetTransform());
    EXPECT_EQ(p.GetChild(7), nullptr);
    // A parent cannot become its own child's child.
    p.SetParent(&c1->GetTransform());
    // The refused call leaves the parent as it was instead of closing a loop.
    EXPECT_EQ(p.Parent(), nullptr);
    // Deactivating the parent deactivates the children in the hierarchy only.
    parent->SetActive(false);
    EXPECT_TRUE(c1->ActiveSelf());
    EXPECT_FALSE(c1->ActiveInHierarchy());
}

}  // namespace
