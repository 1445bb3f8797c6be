/*
 * Runs the outline helpers on small hand-made polygons. Because signed areas are summed, one total
 * checks both that the triangles cover the shape and that none is wound backwards.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/PolygonOutline.h"

namespace {

using namespace engine;

float Area(const std::vector<Triangle2D>& triangles) {
    float sum = 0;
    for (const auto& t : triangles) sum += SignedArea(t);
    return sum;
}

TEST(PolygonOutlineTest, TrianglesCoverTheOutlineInEitherWinding) {
    // A 3 by 3 square less a notch 1 wide and 2 deep: 9 - 2 = 7. Its 8 corners give 6 triangles.
    const std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Vector2> reversed(u.rbegin(), u.rend());
    for (const std::vector<Vector2>* outline : {&u, &reversed}) {
        std::vector<Triangle2D> triangles;
        ASSERT_TRUE(Triangulate(*outline, triangles));
        EXPECT_EQ(triangles.size(), outline->size() - 2);
        EXPECT_NEAR(Area(triangles), 7.0f, 1e-4f);
        for (const auto& t : triangles) EXPECT_GT(SignedArea(t), 0.0f);
    }
    EXPECT_FALSE(IsConvex(u));
    EXPECT_TRUE(IsConvex(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST(PolygonOutlineTest, CleaningDropsRepeatsAndStraightCornersAndCrossingsAreRefused) {
    // The two points 0.0001 from the origin merge into it and (1, 0) lies on a straight edge, so 4
    // corners stay.
    const std::vector<Vector2> messy{{0, 0}, {0.0001f, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0.0001f}};
    EXPECT_EQ(CleanOutline(messy, 0.005f).size(), 4u);
    std::vector<Triangle2D> triangles;
    // The diagonals cross at (0.5, 0.5).
    EXPECT_FALSE(Triangulate(std::vector<Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, triangles));
    EXPECT_TRUE(triangles.empty());
    EXPECT_TRUE(SelfIntersects(std::vector<Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
}

}  // namespace
