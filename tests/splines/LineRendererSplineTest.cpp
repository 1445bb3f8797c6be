/*
 * Checks when and how a spline is drawn into a line renderer on the same object, either in a set
 * number of segments or at even spacing. The tests overwrite the line with a marker point and then
 * see whether a setter, a spline change or enabling the drawer replaced it. Expected positions
 * come from the spline itself.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "splines/BezierSpline.h"
#include "splines/LineRendererSpline.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class LineRendererSplineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* object = engine::GameObject::Create("Path");
        spline = object->AddComponent<BezierSpline>();
        spline->Reset();
        line = object->AddComponent<engine::LineRenderer>();
        // Added last, when the spline and the line it looks up are already on the object.
        drawer = object->AddComponent<LineRendererSpline>();
    }
    // Marks the line so that a redraw can be told from none.
    void Mark() { line->SetPositions(std::vector<Vector3>{{99, 99, 99}}); }
    // A drawn line has at least two points, so a single point at the marker position means that
    // nothing was drawn since Mark.
    bool Redrawn() const { return !(line->PositionCount() == 1 && line->GetPosition(0) == Vector3{99, 99, 99}); }

    BezierSpline* spline = nullptr;
    engine::LineRenderer* line = nullptr;
    LineRendererSpline* drawer = nullptr;
};

TEST_F(LineRendererSplineTest, FindsItsPartsAndDrawsInLocalSpace) {
    EXPECT_EQ(drawer->GetBezierSpline(), spline);
    EXPECT_EQ(drawer->GetLineRenderer(), line);
    EXPECT_FALSE(line->UseWorldSpace());
    ASSERT_GT(line->PositionCount(), 1);
    EXPECT_EQ(line->GetPosition(0), spline->GetPoint(0.0f));
}

TEST_F(LineRendererSplineTest, SegmentCountIsAtLeastOneAndRedrawsOnlyOnChange) {
    drawer->SetUseEvenlySpacedPoints(false);
    // Counts below 1 are raised to 1, as a line needs at least one segment.
    for (const auto& [asked, stored] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {4, 4}}) {
        drawer->SetSegmentsCount(asked);
        EXPECT_EQ(drawer->SegmentsCount(), stored);
    }
    // Four segments have five end points.
    EXPECT_EQ(line->PositionCount(), 5);
    Mark();
    drawer->SetSegmentsCount(4);
    EXPECT_FALSE(Redrawn()) << "the same value draws nothing";
    drawer->SetSegmentsCount(6);
    EXPECT_EQ(line->PositionCount(), 7);
    // With six segments, point 3 lies at t = 3 / 6 = 0.5.
    EXPECT_EQ(line->GetPosition(3), spline->GetPoint(0.5f));
}

TEST_F(LineRendererSplineTest, SpacingChangedInSegmentModeWaitsForEvenMode) {
    drawer->SetUseEvenlySpacedPoints(false);
    Mark();
    drawer->SetPointsSpacing(0.001f);
    // Spacing has a lower bound of 0.01, which keeps the number of points from growing without
    // limit.
    EXPECT_FLOAT_EQ(drawer->PointsSpacing(), 0.01f);
    drawer->SetPointsSpacing(0.5f);
    EXPECT_FALSE(Redrawn());
    // Switching the mode redraws with the spacing stored meanwhile, so the line must match the
    // spline's own samples at 0.5.
    drawer->SetUseEvenlySpacedPoints(true);
    SplinePath expected;
    spline->GetEvenlySpacedPoints(0.5f, expected, 0.001f, false);
    EXPECT_EQ(line->Positions(), expected.points);
}

TEST_F(LineRendererSplineTest, LoopAddsTheFirstPointAgain) {
    drawer->SetUseEvenlySpacedPoints(false);
    drawer->SetSegmentsCount(10);
    spline->SetIsLoop(true);  // announces the change, which redraws
    // Ten segments give 11 points, and the loop adds one more.
    ASSERT_EQ(line->PositionCount(), 12);
    EXPECT_EQ(line->GetPosition(11), line->GetPosition(0));
}

TEST_F(LineRendererSplineTest, DisabledDrawerIgnoresSplineChanges) {
    drawer->SetEnabled(false);
    Mark();
    spline->SetPoint(3, {5, 5, 0});
    EXPECT_FALSE(Redrawn());
    // Enabling redraws by itself, which picks up the change missed while the drawer was off.
    drawer->SetEnabled(true);
    EXPECT_TRUE(Redrawn());
}

}  // namespace
