/*
 * AnimationCurve and Gradient both look up a value between keys sorted by time, and the tests
 * check exact results at keys, between them and outside them. For curves they also cover tangents,
 * wrap modes and edits that must keep times sorted and unique. For gradients, colour and alpha
 * have separate key lists, and a refused SetKeys must leave the earlier keys in force.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {
namespace {

TEST(AnimationCurve, PassesThroughItsKeys) {
    // A key is written as time, value, incoming tangent, outgoing tangent. Uneven spacing and
    // nonzero slopes make sure that tangents do not shift the values at the keys.
    const AnimationCurve curve{{0, 1, 0, 2}, {1, 3, -1, 0.5f}, {4, -2, 0, 0}};
    for (const Keyframe& key : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value);
}

TEST(AnimationCurve, InterpolatesWithHermiteTangents) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_LT(ease.Evaluate(0.01f), 0.001f);          // flat start

    // Tangents are slopes per time unit, so a longer segment bends the same shape.
    const AnimationCurve slope{{0, 0, 0, 1}, {10, 0, 1, 0}};
    EXPECT_FLOAT_EQ(slope.Evaluate(5.0f), 10.0f * (0.125f - 0.125f));
    // With both values 0 only the tangent terms remain, scaled by the segment length 10. At t =
    // 0.25 they are t^3 - 2t^2 + t = 0.140625 and t^3 - t^2 = -0.046875, so the result is 1.40625
    // - 0.46875 = 0.9375.
    EXPECT_FLOAT_EQ(slope.Evaluate(2.5f), 10.0f * (0.015625f - 2 * 0.0625f + 0.25f) + 10.0f * (0.015625f - 0.0625f));
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    // Feeding infinity into the Hermite formula would give infinity or NaN, so the segment must
    // hold its left value until the next key.
    const AnimationCurve step{{0, 1, 0, INFINITY}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    // The value is time minus 1 over a span of 2, and by default the end values are held outside
    // it. Loop maps 6 to 1 + (5 mod 2) = 2, value 1. PingPong mirrors 0.5 to 1.5, value 0.5, and
    // -1.5, which lies 2.5 before the start, to 2.5, value 1.5.
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 2.0f);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(6.0f), 1.0f);
    curve.SetPreWrapMode(WrapMode::PingPong);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.5f), 1.5f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7.0f);
}

TEST(AnimationCurve, EditingKeepsKeysSorted) {
    AnimationCurve curve;
    // AddKey returns the index where the key ended up, so a key added in front of another also
    // gets 0.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // the time is taken
    EXPECT_EQ(curve.Length(), 3);

    // Times 0, 1, 2 become 1, 2, 3, and the moved key is now at index 2. A refused move changes
    // nothing, so the length stays 3.
    EXPECT_EQ(curve.MoveKey(0, {3, 30}), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    EXPECT_EQ(curve[2].value, 30.0f);
    EXPECT_EQ(curve.MoveKey(0, {2, 5}), -1);  // would collide
    EXPECT_EQ(curve.MoveKey(7, {9, 9}), -1);
    EXPECT_EQ(curve.Length(), 3);

    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_FALSE(curve.RemoveKey(5));
    EXPECT_EQ(curve.Length(), 2);

    curve.SetKeys({{5, 1}, {1, 2}, {5, 3}});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 1.0f);
    // Of two keys at time 5 the first one given wins, so the value is 1 and not 3.
    EXPECT_EQ(curve[1].value, 1.0f);
}

TEST(AnimationCurve, SmoothTangents) {
    AnimationCurve curve{{0, 0}, {1, 2}, {3, 2}};
    ASSERT_TRUE(curve.SmoothTangents(1, 0.0f));
    EXPECT_FLOAT_EQ(curve[1].inTangent, 1.0f);  // average of slopes 2 and 0
    EXPECT_FLOAT_EQ(curve[1].outTangent, 1.0f);
    // Weight 0 averages both neighbouring slopes; weight 1 takes the slope of the following
    // segment, (2 - 2) / 2 = 0.
    curve.SmoothTangents(1, 1.0f);
    EXPECT_EQ(curve[1].outTangent, 0.0f);
    curve.SmoothTangents(0, 0.0f);
    // The first key has one neighbour, so its tangent is that segment's slope, (2 - 0) / 1.
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);
    EXPECT_FALSE(curve.SmoothTangents(3, 0.0f));
}

TEST(Gradient, BlendsColorAndAlphaSeparately) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // Both lists are given unsorted or with different times on purpose. Alpha falls from 1 to 0 by
    // time 0.5 and then stays 0, while the colour goes on from red to blue until 1.
    ASSERT_TRUE(g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}}));
    EXPECT_EQ(g.ColorKeys().front().time, 0.0f);  // sorted
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).a, 0.5f);
    EXPECT_EQ(g.Evaluate(-1.0f), Color::Red());
    EXPECT_EQ(g.Evaluate(2.0f), Color::Blue().WithAlpha(0.0f));
}

TEST(Gradient, FixedModeHoldsTheNextKey) {
    Gradient g;
    // In fixed mode a key's colour covers the time up to and including its own: red to 0.2, green
    // above that to 0.6, then blue.
    g.SetKeys({{Color::Red(), 0.2f}, {Color::Green(), 0.6f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}});
    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.1f), Color::Red());
    EXPECT_EQ(g.Evaluate(0.2f), Color::Red());
    EXPECT_EQ(g.Evaluate(0.21f), Color::Green());
    EXPECT_EQ(g.Evaluate(0.6f), Color::Green());
    EXPECT_EQ(g.Evaluate(0.9f), Color::Blue());
}

TEST(Gradient, RejectsTooManyOrNoKeysAndKeepsTheOldOnes) {
    Gradient g;
    // Nine keys are one over the limit; after pop_back the remaining eight are accepted, even
    // though they share one time.
    std::vector<GradientColorKey> nine(9, {Color::Red(), 0.5f});
    EXPECT_FALSE(g.SetKeys(nine, {{1.0f, 0.0f}}));
    EXPECT_FALSE(g.SetKeys({}, {{1.0f, 0.0f}}));
    EXPECT_EQ(g.Evaluate(0.5f), Color::White());
    nine.pop_back();
    EXPECT_TRUE(g.SetKeys(nine, {{1.0f, 0.0f}}));
    EXPECT_EQ(g.Evaluate(0.9f), Color::Red());
}

}  // namespace
}  // namespace engine
