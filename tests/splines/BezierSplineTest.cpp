/*
 * Checks the Bezier spline component and the curve mathematics under it against shapes whose
 * results can be worked out by hand. Most component tests start from the default one-curve line or
 * from a two-curve spline, change it through the public setters and compare points within a small
 * tolerance. Consecutive curves share a main point, so n curves hold 3n + 1 points and n + 1
 * modes. The index, insert and loop tests all rest on that layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "splines/BezierSpline.h"
#include "splines/BezierUtils.h"
#include "splines/SplineUtils.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Compares axis by axis with an absolute tolerance, so it suits the small coordinates used here.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class BezierSplineTest : public testing_support::EngineTest {
protected:
    BezierSpline* spline = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        spline = GameObject::Create("Spline")->AddComponent<BezierSpline>();
    }

    // Two curves: main points at x = 0, 3, 6 with handles a unit to each side.
    void MakeTwoCurves(BezierControlPointMode middleMode) {
        spline->SetData({{Vector3(0, 0, 0)}, {Vector3(1, 1, 0)}, {Vector3(2, 1, 0)}, {Vector3(3, 0, 0)},
                         {Vector3(4, -1, 0)}, {Vector3(5, -1, 0)}, {Vector3(6, 0, 0)}},
                        {BezierControlPointMode::Free, middleMode, BezierControlPointMode::Free},
                        {Vector3::One(), Vector3::One(), Vector3::One()}, {0, 0, 0}, false);
    }
};

TEST(BezierUtilsTest, LengthsAndInverses) {
    EXPECT_FLOAT_EQ(BezierUtils::GetQuadraticLength({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), 2.0f);
    // The curve runs out to x = 0.5 and back along the same line, so its length is 1 although both
    // ends coincide. This is the degenerate case where all three points lie on one line and the
    // direction reverses.
    EXPECT_FLOAT_EQ(BezierUtils::GetQuadraticLength({0, 0, 0}, {1, 0, 0}, {0, 0, 0}), 1.0f);
    // A curved piece: the exact arc length against a fine polyline.
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 0, 0);
    // Summed in double, since adding 20000 tiny chords in float would gather rounding error close
    // to the tolerance.
    double polyline = 0.0;
    Vector3 previous = p0;
    for (int i = 1; i <= 20000; ++i) {
        const float u = static_cast<float>(i) / 20000.0f;
        const Vector3 p = p0 * ((1 - u) * (1 - u)) + p1 * (2 * (1 - u) * u) + p2 * (u * u);
        polyline += Vector3::Distance(previous, p);
        previous = p;
    }
    EXPECT_NEAR(BezierUtils::GetQuadraticLength(p0, p1, p2), polyline, 1e-3);

    // The control points found from two points on a curve give that curve back.
    const Vector3 c0(0, 0, 0), c1(1, 3, 0), c2(4, 3, 1), c3(5, 0, 0);
    Vector3 q1, q2;
    // The two unknown handles need two known points on the curve, each passed with its own t; the
    // outputs come first in the argument list.
    BezierUtils::GetInverseControlPoints(q1, q2, c0, c3, BezierUtils::GetPoint(c0, c1, c2, c3, 0.25f),
                                         BezierUtils::GetPoint(c0, c1, c2, c3, 0.75f), 0.25f, 0.75f);
    ExpectNear(q1, c1);
    ExpectNear(q2, c2);
    // With the second handle already known, a single point on the curve is enough to find the
    // first.
    ExpectNear(BezierUtils::GetInverseCubicPointP1(c0, c2, c3, BezierUtils::GetPoint(c0, c1, c2, c3, 0.3f), 0.3f), c1);
}

TEST_F(BezierSplineTest, DefaultSplineAndEvaluation) {
    EXPECT_EQ(spline->CurvesCount(), 1);
    ExpectNear(spline->GetPoint(0.0f), {1, 0, 0});
    ExpectNear(spline->GetPoint(1.0f), {4, 0, 0});
    // t is clamped to [0, 1]: 7 gives the end point and -1 the start.
    ExpectNear(spline->GetPoint(7.0f), {4, 0, 0});
    ExpectNear(spline->GetPoint(-1.0f), {1, 0, 0});
    ExpectNear(spline->GetDirection(0.5f), {1, 0, 0});
    spline->GetTransform().SetPosition({0, 10, 0});
    // Passing true gives the point in world space, so the object's move by 10 shows up in y.
    ExpectNear(spline->GetPoint(1.0f, true), {4, 10, 0});
    EXPECT_NEAR(spline->GetQuadraticLength(), 3.0f, 1e-4f);
}

TEST_F(BezierSplineTest, LoopingIndex) {
    // Seven points make two curves. In a loop the last point is the first one again, so indices
    // wrap by 6 and not by 7: -1 becomes 5 and 9 becomes 3. While the spline is open, an index
    // outside the range gives -1.
    spline->SetData({{}, {}, {}, {}, {}, {}, {}}, {}, {}, {}, false);
    EXPECT_EQ(spline->GetLoopingIndex(-1), -1);
    EXPECT_EQ(spline->GetLoopingIndex(7), -1);
    spline->SetIsLoop(true);
    EXPECT_EQ(spline->GetLoopingIndex(-1), 5);
    EXPECT_EQ(spline->GetLoopingIndex(-3), 3);
    EXPECT_EQ(spline->GetLoopingIndex(7), 1);
    EXPECT_EQ(spline->GetLoopingIndex(9), 3);
    EXPECT_EQ(spline->GetLoopingIndex(4), 4);
}

TEST_F(BezierSplineTest, HandleConstraints) {
    MakeTwoCurves(BezierControlPointMode::Mirrored);
    // Point 2 is the handle before the middle main point 3, and point 4 is its partner on the
    // other side.
    spline->SetPoint(2, {1, 2, 0});
    ExpectNear(spline->Points()[4].position, {5, -2, 0});  // point reflection through (3, 0, 0)

    MakeTwoCurves(BezierControlPointMode::Aligned);
    spline->SetPoint(2, {3, 2, 0});  // straight above the main point
    // The partner was (1, -1, 0) away from the main point, a length of sqrt(2). Aligned turns it
    // to point straight down but keeps that length, where Mirrored would have copied the new
    // length of 2.
    ExpectNear(spline->Points()[4].position, {3, -std::sqrt(2.0f), 0});  // turned, length kept

    MakeTwoCurves(BezierControlPointMode::Auto);
    // Read after the mode is set, because Auto may place the handles itself.
    const Vector3 before = spline->Points()[2].position;
    spline->SetPoint(2, {9, 9, 9});
    ExpectNear(spline->Points()[2].position, before);  // auto handles are not moved by hand

    // The ends of an open spline are never aligned or mirrored.
    MakeTwoCurves(BezierControlPointMode::Free);
    spline->SetControlPointMode(0, BezierControlPointMode::Mirrored);
    spline->SetPoint(1, {0, 5, 0});
    // Point 5 would be the partner of point 1 across the joint if the spline were a loop; while it
    // is open, it has to stay where it was.
    ExpectNear(spline->Points()[5].position, {5, -1, 0});
}

TEST_F(BezierSplineTest, MovingAMainPointCarriesItsHandlesAndRaisesOneEvent) {
    MakeTwoCurves(BezierControlPointMode::Free);
    int changes = 0;
    spline->OnSplineChanged += [&] { ++changes; };
    // The main point rises by 1 and both handles rise with it. Three points change, yet listeners
    // must hear of it once.
    spline->SetPoint(3, {3, 1, 0});
    EXPECT_EQ(changes, 1);
    ExpectNear(spline->Points()[2].position, {2, 2, 0});
    ExpectNear(spline->Points()[4].position, {4, 0, 0});
    // Appending adds three points and one mode, and again raises a single event.
    spline->AppendCurve(BezierControlPointMode::Free, false, {7, 0, 0}, {8, 0, 0}, {9, 0, 0});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(spline->CurvesCount(), 3);
    EXPECT_EQ(spline->Modes().size(), 4u);
}

TEST_F(BezierSplineTest, InsertCurveKeepsTheShape) {
    MakeTwoCurves(BezierControlPointMode::Free);
    std::vector<Vector3> before;
    // With two curves, t from 0 to 0.5 covers exactly the first one.
    for (int i = 0; i <= 20; ++i) before.push_back(spline->GetPoint(0.5f * static_cast<float>(i) / 20.0f));
    // t = 0.25 is halfway along the first curve, where the split at 0.5 has to put the new main
    // point.
    const Vector3 middle = spline->GetPoint(0.25f);
    spline->InsertCurve(0, 0.5f);
    EXPECT_EQ(spline->CurvesCount(), 3);
    ExpectNear(spline->Points()[3].position, middle);
    // The old first curve is now the first two curves, t in [0, 2/3].
    for (int i = 0; i <= 20; ++i) {
        // Splitting at the middle gives each half an equal share of the old parameter, so sample i
        // still falls on the same place. A split elsewhere would keep the shape but shift the
        // samples.
        ExpectNear(spline->GetPoint((2.0f / 3.0f) * static_cast<float>(i) / 20.0f), before[static_cast<std::size_t>(i)],
                   2e-3f);
    }
    // A split at 0 falls on an existing main point and would only add a curve of no length, so the
    // call changes nothing.
    spline->InsertCurve(0, 0.0f);  // nothing to split
    EXPECT_EQ(spline->CurvesCount(), 3);
}

TEST_F(BezierSplineTest, ClosingAndOpeningTheLoop) {
    MakeTwoCurves(BezierControlPointMode::Free);
    spline->ToggleClosingLoopCurve();
    EXPECT_TRUE(spline->IsLoop());
    EXPECT_EQ(spline->CurvesCount(), 3);
    ExpectNear(spline->Points().back().position, spline->Points().front().position);
    // The second toggle takes the closing curve away again, which brings the count back to two.
    spline->ToggleClosingLoopCurve();
    EXPECT_FALSE(spline->IsLoop());
    EXPECT_EQ(spline->CurvesCount(), 2);

    // Coinciding end points close without a new curve.
    spline->SetData({{Vector3(0, 0, 0)}, {Vector3(1, 1, 0)}, {Vector3(2, 1, 0)}, {Vector3(3, 0, 0)},
                     {Vector3(2, -1, 0)}, {Vector3(1, -1, 0)}, {Vector3(0, 0, 0)}},
                    {}, {}, {}, false);
    spline->ToggleClosingLoopCurve();
    EXPECT_TRUE(spline->IsLoop());
    EXPECT_EQ(spline->CurvesCount(), 2);
}

TEST_F(BezierSplineTest, EvenlySpacedSamplesAndNormals) {
    SplinePath path;
    spline->GetEvenlySpacedPoints(0.5f, path, 0.001f, false);
    // The line is 3 long, so steps of 0.5 give about seven points; asking for six leaves room for
    // rounding at the end.
    ASSERT_GE(path.points.size(), 6u);
    ExpectNear(path.points.front(), {1, 0, 0});
    ExpectNear(path.points.back(), {4, 0, 0});
    // The last pair is left out, because the end point is added wherever the even steps stop and
    // may lie closer than the spacing.
    for (std::size_t i = 1; i + 1 < path.points.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(path.points[i - 1], path.points[i]), 0.5f, 0.02f);
    }
    ExpectNear(path.normals.front(), {0, 1, 0});  // (0,0,1) x (1,0,0)
    spline->SetFlipNormals(true);
    spline->GetEvenlySpacedPoints(0.5f, path, 0.001f, false);
    ExpectNear(path.normals.front(), {0, -1, 0});

    // A spacing larger than the spline: the first point and the end point.
    spline->GetEvenlySpacedPoints(100.0f, path, 0.001f, false);
    ASSERT_EQ(path.points.size(), 2u);
    ExpectNear(path.points.back(), {4, 0, 0});

    // Along +z the reference direction would be parallel: it falls back to -x.
    spline->SetFlipNormals(false);
    spline->SetData({{Vector3(0, 0, 0)}, {Vector3(0, 0, 1)}, {Vector3(0, 0, 2)}, {Vector3(0, 0, 3)}}, {}, {}, {}, false);
    spline->GetEvenlySpacedPoints(0.5f, path, 0.001f, false);
    ExpectNear(path.normals.front(), {0, 1, 0});  // (-1,0,0) x (0,0,1)
    ExpectNear(spline->GetNormal(0), {0, 1, 0});
    // The offset turns the normal about the tangent: 90 degrees around +z takes +y to -x.
    spline->SetNormalAngularOffset(0, 90.0f);
    ExpectNear(spline->GetNormal(0), {-1, 0, 0});
}

TEST(SplineUtilsTest, SmallHelpers) {
    // The point is projected onto the line, so its y of 5 does not count, and the result is not
    // clamped: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(VectorUtils::InverseLerp({0, 0, 0}, {2, 0, 0}, {3, 5, 0}), 1.5f);
    // The offset from the pivot, (1, 0, 0), turns into (0, 1, 0) and is added back to the pivot.
    ExpectNear(VectorUtils::RotateAround({2, 0, 0}, {1, 0, 0}, engine::Quaternion::AngleAxis(90, {0, 0, 1})), {1, 1, 0});
    const auto a = engine::Quaternion::Identity();
    EXPECT_NEAR(QuaternionUtils::GetSignedAngle(a, engine::Quaternion::AngleAxis(30, {0, 1, 0}), {0, 1, 0}), 30.0f, 1e-3f);
    // The same rotation seen along the opposite axis changes sign.
    EXPECT_NEAR(QuaternionUtils::GetSignedAngle(a, engine::Quaternion::AngleAxis(30, {0, 1, 0}), {0, -1, 0}), -30.0f, 1e-3f);
    Vector3 cast;
    // Without a ray caster the cast reports failure, and the output still gets the starting point.
    PhysicsUtils::SetRayCaster(nullptr);
    EXPECT_FALSE(PhysicsUtils::TryCastPoint({1, 2, 3}, {0, -1, 0}, cast));
    ExpectNear(cast, {1, 2, 3});
}

}  // namespace
