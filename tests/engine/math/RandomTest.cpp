/*
 * Tests the seeded generator, both as separate Rng objects and through the static Random functions
 * that share one state. Fixed seeds make every run draw the same numbers, so even the statistical
 * checks give a repeatable outcome. Covered are reproducing and restoring a stream, the bounds of
 * the integer and float ranges, and the shapes, colors and shuffles built on top of it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

namespace engine {
namespace {

TEST(Random, SameSeedSameStream) {
    Rng a{1234};
    Rng b{1234};
    Rng c{1235};
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differences += x != c.NextUInt();
    }
    // Unrelated streams may still agree on a value by chance, so a few matches among the 100 draws
    // are allowed.
    EXPECT_GT(differences, 90);

    Random::InitState(99);
    const float first = Random::Value();
    const int second = Random::Range(0, 1000);
    // Seeding again rewinds the shared stream, so the same calls in the same order must repeat
    // their results.
    Random::InitState(99);
    EXPECT_EQ(Random::Value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

TEST(Random, StateRestoresTheStreamExactly) {
    Rng rng{7};
    // Draws once first, so the saved state is one from the middle of a stream and not simply what
    // the seed produces.
    rng.NextUInt();
    const Rng::State saved = rng.GetState();
    const std::uint32_t next = rng.NextUInt();
    Rng other;
    other.SetState(saved);
    EXPECT_EQ(other.NextUInt(), next);
    other.SetState({0, 0, 0, 0});  // a dead state is not taken
    EXPECT_NE(other.GetState(), (Rng::State{0, 0, 0, 0}));
}

TEST(Random, IntRangeExcludesTheUpperBoundAndHitsEveryValue) {
    Rng rng{42};
    std::array<int, 6> counts{};
    for (int i = 0; i < 6000; ++i) {
        const int die = rng.Range(1, 7);
        ASSERT_GE(die, 1);
        ASSERT_LE(die, 6);
        ++counts[die - 1];
    }
    // 6000 throws over 6 faces give 1000 expected each. The standard deviation is about 29, so 150
    // leaves wide room.
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
    EXPECT_EQ(rng.Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, too wide for an int, so the width has to be computed unsigned.
        const int any = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(any, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Rng::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Rng::UnitFromBits(0xFFFFFFFFu), 1.0f);
    Rng rng{5};
    for (int i = 0; i < 1000; ++i) {
        const float f = rng.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        // Unlike the integer form, the float form accepts its bounds in either order.
        const float reversed = rng.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
        const float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(rng.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, GeometricShapes) {
    Rng rng{11};
    float largestRadius = 0;
    for (int i = 0; i < 500; ++i) {
        const float circle = rng.InsideUnitCircle().Magnitude();
        EXPECT_LE(circle, 1.0f + 1e-6f);
        largestRadius = std::max(largestRadius, circle);
        EXPECT_LE(rng.InsideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(rng.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = rng.RotationUniform();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Guards against samples that satisfy the upper limit merely by bunching near the center.
    EXPECT_GT(largestRadius, 0.9f);
}

TEST(Random, ColorHsvStaysInItsRanges) {
    Rng rng{3};
    for (int i = 0; i < 200; ++i) {
        // Equal lower and upper value bounds pin the brightness to 0.5, while alpha is free
        // between 0.2 and 0.4.
        const Color c = rng.ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.2f, 0.4f);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_NEAR(v, 0.5f, 1e-5f);
        EXPECT_GE(c.a, 0.2f);
        EXPECT_LE(c.a, 0.4f);
    }
}

TEST(Random, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> again = items;
    Rng a{8};
    Rng b{8};
    a.Shuffle(items);
    b.Shuffle(again);
    EXPECT_EQ(items, again);
    EXPECT_FALSE(std::is_sorted(items.begin(), items.end()));
    // Once sorted, the items must be 0 to 49 again, which shows that the shuffle lost and
    // duplicated nothing.
    std::sort(items.begin(), items.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(items[i], i);
    std::vector<int> none;
    Random::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace engine
