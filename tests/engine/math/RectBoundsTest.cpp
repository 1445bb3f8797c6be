/*
 * Tests the 2D rectangle and the 3D box, whose edge rules differ: the rectangle leaves out its
 * maximum edges and does not count touching as overlap, while the box includes its faces and does.
 * The rectangle is stored as a corner and a size, the box as a center and half sizes, and many
 * checks show how changing one edge or growing the shape carries over to the stored values.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

// With half-open edges, a point on the border between two adjacent rectangles belongs to one of
// them, not both.
TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect r{0, 0, 4, 2};
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_TRUE(r.Contains(Vector2{3.99f, 1.99f}));
    EXPECT_FALSE(r.Contains(Vector2{4, 1}));
    EXPECT_FALSE(r.Contains(Vector2{1, 2}));
    EXPECT_FALSE(r.Contains(Vector2{-0.01f, 1}));
    // A negative size spans the same area.
    EXPECT_TRUE((Rect{4, 2, -4, -2}).Contains(Vector2{1, 1}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 4, 2};
    EXPECT_TRUE(r.Overlaps({3, 1, 5, 5}));
    EXPECT_FALSE(r.Overlaps({4, 0, 1, 1}));  // only touching
    EXPECT_FALSE(r.Overlaps({0, 3, 1, 1}));
}

TEST(Rect, CornersAndEdges) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, (Rect{1, 2, 4, 6}));
    EXPECT_EQ(r.Center(), (Vector2{3, 5}));
    EXPECT_EQ(r.Max(), (Vector2{5, 8}));
    // Moves the left edge and leaves the right one in place, so the width grows from 4 to 5.
    r.SetXMin(0);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.width, 5.0f);
    // Keeps the size of 5 by 6, so the corner goes to half of it below zero.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.Position(), (Vector2{-2.5f, -3}));
}

TEST(Rect, NormalizedCoordinates) {
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.2f}), (Vector2{60, 30}));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), (Vector2{110, 20}));  // clamped
    // (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5.
    EXPECT_EQ(Rect::PointToNormalized(r, {35, 45}), (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 100}), (Vector2{0, 1}));
}

TEST(Bounds, ContainmentIncludesTheFaces) {
    // The constructor takes the center and the full size; extents hold half of it.
    const Bounds b{{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.Size(), (Vector3{2, 4, 6}));
    EXPECT_TRUE(b.Contains({1, 2, 3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds{{2, 0, 0}, {2, 2, 2}}));  // touching faces
    // This box starts at x = 2.5 - 0.25 = 2.25, beyond the face at x = 1.
    EXPECT_FALSE(b.Intersects(Bounds{{2.5f, 0, 0}, {0.5f, 0.5f, 0.5f}}));
}

TEST(Bounds, GrowsToHoldPointsAndBoxes) {
    Bounds b{{0, 0, 0}, {2, 2, 2}};
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.Min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.Max(), (Vector3{3, 1, 1}));
    // The added box spans 4 to 6 in y, so just the upper y limit moves.
    b.Encapsulate(Bounds{{0, 5, 0}, {2, 2, 2}});
    EXPECT_EQ(b.Max(), (Vector3{3, 6, 1}));
    // The amount is added to the full size, so each face moves out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), (Vector3{-2, -2, -2}));

    // A point grows the box exactly as a box of no size at that point does: the same
    // roundings, so boxes grown point by point stay the same to the bit.
    Bounds byPoint{{0.1f, -0.3f, 7.7f}, {0.0f, 0.0f, 0.0f}};
    Bounds byBox = byPoint;
    for (const Vector3& p : {Vector3{1.0f / 3.0f, 2.9f, -0.7f}, Vector3{-5.123f, 0.01f, 7.7f},
                             Vector3{0.2f, 1e-7f, 1e6f}, Vector3{-0.0f, -3.3f, 0.0f}}) {
        byPoint.Encapsulate(p);
        byBox.Encapsulate(Bounds{p, Vector3{}});
        EXPECT_EQ(byPoint, byBox) << byPoint << " vs " << byBox;
    }
}

TEST(Bounds, ClosestPointAndDistance) {
    const Bounds b{{0, 0, 0}, {2, 2, 2}};
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), (Vector3{1, 0.5f, -1}));
    EXPECT_EQ(b.ClosestPoint({0.5f, 0.5f, 0.5f}), (Vector3{0.5f, 0.5f, 0.5f}));
    // The nearest point is (1, 1, 0), which leaves offsets of 3 and 4.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds b{{0, 0, 10}, {2, 2, 2}};
    float distance = -1;
    ASSERT_TRUE(b.IntersectRay({0, 0, 0}, Vector3::Forward(), distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(b.IntersectRay({0, 0, 0}, Vector3::Back()));
    EXPECT_FALSE(b.IntersectRay({0, 5, 0}, Vector3::Forward()));  // parallel, outside
    EXPECT_FALSE(b.IntersectRay({0, 0, 0}, Vector3::Up()));
    ASSERT_TRUE(b.IntersectRay({0, 0, 10}, Vector3::Forward(), distance));
    EXPECT_FLOAT_EQ(distance, -1.0f);  // starts inside: the entry lies behind
    // Distance counts in lengths of the given direction, which is not normalized here: the ray
    // reaches x = -1 and z = 9 at 4 times (1, 0, 1), about 5.66 units away.
    ASSERT_TRUE(b.IntersectRay({-5, 0, 5}, Vector3{1, 0, 1}, distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
}

}  // namespace
}  // namespace engine
