/*
 * Checks the arithmetic, geometry and conversions of the 2, 3 and 4 component vectors, using small
 * numbers whose results can be followed by hand. Equality is exact, so rounded results go through
 * the tolerance helper or gtest's float comparison. Degenerate inputs such as zero vectors have
 * defined answers, and these are checked beside the ordinary cases.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual << " vs " << expected;
}

TEST(Vector, ArithmeticAndExactEquality) {
    constexpr Vector3 a{1, 2, 3};
    constexpr Vector3 b{4, 5, 6};
    // Evaluated while compiling, so these operations must stay constexpr and a wrong result breaks
    // the build.
    static_assert(a + b == Vector3{5, 7, 9});
    static_assert(-a == Vector3{-1, -2, -3});
    static_assert(Vector3::Scale(a, b) == Vector3{4, 10, 18});
    static_assert(Vector3::Dot(a, b) == 32.0f);
    EXPECT_EQ(b / 2.0f, (Vector3{2, 2.5f, 3}));
    EXPECT_EQ(2.0f * a, (Vector3{2, 4, 6}));
    // Exact inequality sees a difference of 0.0001, while the approximate comparison below accepts
    // a smaller one.
    EXPECT_NE(a, (Vector3{1, 2, 3.0001f}));
    EXPECT_TRUE(Vector3::Approximately(a, Vector3{1, 2, 3.000001f}));
    Vector2 p{1, 1};
    p += Vector2{1, 2};
    p *= 2.0f;
    EXPECT_EQ(p, (Vector2{4, 6}));
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    // The three products are one cycle: right, up, forward. Swapping the operands of any of them
    // would flip its sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector, LengthsAndNormalization) {
    const Vector3 v{3, 0, 4};
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25.0f);
    ExpectNear(v.Normalized(), {0.6f, 0, 0.8f});
    // A zero vector has no direction; it stays zero instead of dividing by its length.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    Vector2 w{0, -2};
    w.Normalize();
    EXPECT_EQ(w, Vector2::Down());
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    ExpectNear(Vector3::ClampMagnitude(v, 1.0f), {0.6f, 0, 0.8f});
    // A vector already shorter than the limit comes back unchanged to the bit.
    EXPECT_EQ(Vector3::ClampMagnitude(v, 10.0f), v);
}

TEST(Vector, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Left()), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // In 2D, counterclockwise is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    // In 3D the sign depends on the axis given: about up, turning from forward to right is
    // positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
}

TEST(Vector, InterpolationAndSteps) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    // The clamped form above stops at b; this one carries on to twice the distance.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{20, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), (Vector3{3, 0, 0}));
    // The step of 30 is longer than the remaining 10, so it ends on the target.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), (Vector3{4, 5, 6}));
}

TEST(Vector, ReflectAndProject) {
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
    // The axis needs no unit length: the dot product 8 over the squared length 4 gives 2, and 2 *
    // (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Up()), (Vector3{3, 0, 5}));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector, ConversionsDropOrAddComponents) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector2{v}, (Vector2{1, 2}));
    EXPECT_EQ(Vector3{Vector2(1, 2)}, (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3{Vector2(1, 2), 7}), (Vector3{1, 2, 7}));
    EXPECT_EQ((Vector4{v, 1}), (Vector4{1, 2, 3, 1}));
    // The fourth component is dropped, not divided by.
    EXPECT_EQ(Vector3{(Vector4{1, 2, 3, 4})}, v);
}

TEST(Vector, SmoothDampReachesTheTarget) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    const Vector3 target{3, -4, 0};
    // 300 frames of 1/60 s make 5 seconds, 25 times the smoothing time. The velocity is updated by
    // each call and has to be handed back to the next one.
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    }
    ExpectNear(position, target, 1e-3f);
    // The speed limit holds for the vector's length, not per axis.
    Vector3 v2;
    // The target is 500 away and the limit allows 1 unit in this one second. Limiting each axis
    // separately would let the step reach about 1.41.
    const Vector3 step = Vector3::SmoothDamp(Vector3::Zero(), {300, 400, 0}, v2, 0.1f, 1.0f, 1.0f);
    EXPECT_LE(step.Magnitude(), 1.0f + 1e-4f);
}

}  // namespace
}  // namespace engine
