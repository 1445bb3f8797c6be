/*
 * Mathf is pinned down mainly at its edges: ties, negative input, NaN, empty lists, equal bounds
 * and a time step of zero. Simple functions are compared with values worked out by hand.
 * SmoothDamp is instead run frame by frame, with the caller's velocity variable carrying its state
 * between calls, and the noise function is sampled along a line.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        float rounded;
    };
    // Adding 0.5 and rounding down would fail here. 0.49999997 is the largest float below 0.5, and
    // its sum rounds up to 1. 8388609 is 2^23 + 1, where floats have no fraction bits, so the sum
    // would become 8388610.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-3.7f, -4}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
}

TEST(Mathf, ConversionsToIntSaturate) {
    // Casting a float outside the int range, or NaN, is undefined behaviour in C++, so these
    // conversions have to test the value before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e10f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e10f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(NAN), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it also counts as positive.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeInput) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // fmod would give -1 here; the result must lie between 0 and the length, so -1 becomes 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    // The pattern repeats after 6: -1 wraps to 5, and 3 - |5 - 3| = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(6.0f, 3.0f), 0.0f);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // Both ways round are equally long; the positive one is reported.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    // The result is not wrapped: 350 + 20 * 0.5 gives 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t is clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 50 exceeds the gap of 20, so the target is returned as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, LerpFamily) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal bounds would divide by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the span of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 10.0f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -5.0f, 2.0f), -1.0f);
}

TEST(Mathf, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list gives 0. The type is spelled out because bare braces would not tell which
    // overload is meant.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, MixedArgumentsPickTheFloatOverload) {
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    // An int overload would cut 0.25 to 0, so mixing int and float must choose float.
    EXPECT_EQ(Mathf::Max(0.25f, 0), 0.25f);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    // These are checked while compiling, so Clamp and Abs have to stay constexpr for int.
    static_assert(Mathf::Clamp(5, 0, 3) == 3);
    static_assert(Mathf::Abs(-4) == 4);
}

TEST(Mathf, ApproximatelyIsRelative) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The allowed difference grows with the values: 0.5 passes at a million, where it is 5e-7 of
    // the value. Next to zero, even 1e-30 is a full difference.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
    // The next power, 2^31, does not fit an int, so the result stops at 2^30.
    EXPECT_EQ(Mathf::NextPowerOfTwo(INT_MAX), 1 << 30);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    // 6 is equally far from 4 and 8, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(1), 1);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(0), 0);
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    // 600 frames at 60 per second simulate ten seconds, far longer than the smoothing time of 0.3.
    // The highest value is tracked because an overshoot could have settled again by the last
    // frame.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndZeroDeltaTime) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
        // A speed of 5 per second allows about 0.083 per frame; the small addition absorbs float
        // rounding.
        EXPECT_LE(value - before, 5.0f / 60.0f + 1e-4f);
    }
    float still = 0.0f;
    // Working out a velocity by dividing by a zero time step would give NaN, so such a call must
    // change neither value nor velocity.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, still, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(still, 0.0f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float velocity = 0.0f;
    const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f);
    // From 350 the target 10 is reached by way of 370, so the angle first rises.
    EXPECT_GT(next, 350.0f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Gradient noise is zero at whole-number coordinates, which lies in the middle of the 0 to 1
    // output, at 0.5.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // x runs from -20 to about 49, so negative coordinates and the crossing of zero are
        // sampled too.
        const float x = i * 0.173f - 20.0f;
        const float y = i * 0.091f + 3.0f;
        const float n = Mathf::PerlinNoise(x, y);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        // A tiny step in x may change the result only slightly, which would expose jumps at cell
        // borders.
        EXPECT_NEAR(n, Mathf::PerlinNoise(x + 0.001f, y), 0.01f);
        low = std::min(low, n);
        high = std::max(high, n);
    }
    EXPECT_LT(low, 0.35f);  // it does vary
    EXPECT_GT(high, 0.65f);
}

}  // namespace
}  // namespace engine
