/*
 * Pins down the conventions of the quaternion type by turning known vectors and comparing where
 * they land. Rotations are built from Euler angles, an axis and angle, or directions, then
 * composed, inverted, measured and interpolated. Angles are in degrees throughout. Comparisons are
 * mostly between rotations rather than components, since different numbers can stand for the same
 * rotation; exact equality is asked for where a degenerate or clamped input has one definite
 * answer.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual << " vs " << expected;
}

// These signs fix the handedness for the whole type: a positive turn about y takes forward to
// right, and a positive turn about x tips forward down.
TEST(Quaternion, EulerTurnsTheBasisVectorsAsInALeftHandedWorld) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Up(), Vector3::Left());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The rightmost factor acts first, so reading the product from right to left gives z, x, y.
    const Quaternion composed =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(25, 40, 70), composed));
    // Turning z first then x is not the same as x then z.
    EXPECT_FALSE(Quaternion::Approximately(
        Quaternion::Euler(25, 40, 70),
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(0, 0, 70) * Quaternion::Euler(25, 0, 0)));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;  // what EulerAngles reports: each in [0, 360)
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{30, 45, 60}, {30, 45, 60}},
        {{350, 10, 20}, {350, 10, 20}},   {{-30, 0, 0}, {330, 0, 0}},
        {{0, 270, 0}, {0, 270, 0}},       {{10, -90, 185}, {10, 270, 185}},
        {{89, 200, 300}, {89, 200, 300}}, {{0, 0, -45}, {0, 0, 315}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::Euler(c.in).EulerAngles();
        // The tolerance is wider than the default because these are degrees, and going to a
        // quaternion and back through trigonometry loses some precision.
        ExpectNear(angles, c.out, 2e-3f);
        // The range needs its own check: -0.001 where 0 is expected would pass the tolerance, yet
        // it lies outside [0, 360).
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesOfAnyRotationGiveTheSameRotationBack) {
    // Includes x beyond 90 (reported as another triple) and looking straight up or down.
    const Vector3 inputs[] = {{120, 30, 40}, {90, 30, 0}, {-90, 10, 50}, {270, 45, 45}, {180, 0, 0}};
    for (const Vector3& in : inputs) {
        const Quaternion q = Quaternion::Euler(in);
        // Compares rotations, not triples. (120, 30, 40) is the same rotation as (60, 210, 220),
        // and at x = 90 the y and z turns share one axis, so their separate values can't be
        // recovered.
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(q.EulerAngles()), q, 0.05f)) << in;
    }
}

TEST(Quaternion, ComposeAndInvert) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 80);
    const Vector3 v{1, 2, 3};
    // Composition must agree with applying b first and then a.
    ExpectNear((a * b) * v, a * (b * v), 1e-4f);
    EXPECT_TRUE(Quaternion::Approximately(a * a.Inverse(), Quaternion::Identity()));
    ExpectNear(a.Inverse() * (a * v), v, 1e-4f);
    // Negating all four components gives the same rotation, so the comparison has to ignore the
    // overall sign.
    EXPECT_TRUE(Quaternion::Approximately(a, Quaternion{-a.x, -a.y, -a.z, -a.w}));
}

TEST(Quaternion, AngleAxisAndBack) {
    // The axis has length 2 on purpose: it must be normalized on the way in, so the axis read back
    // is the unit forward vector.
    const Quaternion q = Quaternion::AngleAxis(72, {0, 0, 2});
    float degrees = 0;
    Vector3 axis;
    q.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 72.0f, 1e-3f);
    ExpectNear(axis, Vector3::Forward());
    // A zero axis has no direction to turn about, and the result is the identity whatever the
    // angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-4f);
    // Headings of 10 and 350 are 20 degrees apart the short way, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // Small angles stay visible (acos of the dot would read 0 here).
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    // Not of unit length, so the expected direction has to be normalized before comparing.
    const Vector3 forward{1, 0, 1};
    const Quaternion q = Quaternion::LookRotation(forward);
    ExpectNear(q * Vector3::Forward(), forward.Normalized());
    ExpectNear(q * Vector3::Up(), Vector3::Up());
    // Looking backwards with up kept is a half turn about y, which swaps right and left.
    ExpectNear(Quaternion::LookRotation(Vector3::Back()) * Vector3::Right(), Vector3::Left());

    // Straight up with the default up: still looks up, no NaN.
    const Quaternion up = Quaternion::LookRotation(Vector3::Up());
    ExpectNear(up * Vector3::Forward(), Vector3::Up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, FromToRotation) {
    const Vector3 from{1, 2, 0};
    const Vector3 to{0, -1, 3};
    // Neither vector is of unit length; only their directions may count.
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    // For opposite vectors the cross product is zero and yields no axis. Any perpendicular axis
    // would do, so the check looks just at where the vector ends up.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down());
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), {0, 5, 0}), Quaternion::Identity());
}

TEST(Quaternion, InterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // From 10 to 350 the short arc passes through 0, so halfway is the identity; the long way
    // round would give 180.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
    // A factor above 1 is clamped, so the result stops at b instead of turning past it.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 3.0f), b));
    const Quaternion c = Quaternion::Euler(0, 90, 0);
    // A quarter of the 90 degree arc is 22.5 degrees, which checks constant angular speed away
    // from the midpoint.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Slerp(Quaternion::Identity(), c, 0.25f)),
                22.5f, 1e-3f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion goal = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), goal, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, goal), 60.0f, 1e-3f);
    // The limit of 200 exceeds the 90 degrees left, so the step must land exactly on the goal and
    // not overshoot.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), goal, 200.0f), goal);
}

}  // namespace
}  // namespace engine
