/*
 * Checks easing curves against a table of hand-computed midpoints and tests that their names can
 * be parsed. Each table row is evaluated at 0, 0.5 and 1 with a tolerance of 1e-6.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Eases;

struct EaseCase {
    Ease ease;
    float atHalf;  // the Penner formula at t = 0.5, worked out by hand
};

// Every ease starts at 0 and ends at 1; the middle tells the shapes apart.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.70710678f},     // sin(pi/4)
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},         // 2^(5 - 10)
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 0.13397460f},      // 1 - sqrt(0.75)
    {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.08769750f},     // 2.70158 / 8 - 1.70158 / 4
    {Ease::OutBack, 1.08769750f},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f},    // -2^-5 * sin(pi/6)
    {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 0.234375f},      // 1 - (7.5625 * (1/22)^2 + 0.75)
    {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryEaseMatchesItsFormulaAtStartMiddleAndEnd) {
    // Adding an ease without adding a row stops the build instead of leaving the new curve
    // untested.
    static_assert(std::size(CASES) == Eases::COUNT, "one row per ease");
    for (const EaseCase& c : CASES) {
        // Adds the ease's name to failure messages, since the loop reports the same source line
        // for each row.
        SCOPED_TRACE(std::string(Eases::Name(c.ease)));
        EXPECT_NEAR(Eases::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Eases::Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_NEAR(Eases::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

// The optional third argument replaces the default overshoot of 1.70158. With 1 the midpoint is
// 2/8 - 1/4 = 0, against about -0.0877 by default.
TEST(EaseTest, BackTakesItsOvershoot) {
    // With overshoot s: (s + 1) t^3 - s t^2.
    EXPECT_NEAR(Eases::Evaluate(Ease::InBack, 0.5f, 1.0f), 2.0f / 8.0f - 1.0f / 4.0f, 1e-6f);
    EXPECT_NEAR(Eases::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // plain cubic
}

TEST(EaseTest, NamesParseInTheirCommonSpellings) {
    // The "ease" prefix may be left out and case does not matter, but the prefix alone names no
    // curve.
    EXPECT_EQ(Eases::Parse("easeInOutCubic"), Ease::InOutCubic);
    EXPECT_EQ(Eases::Parse("outBack"), Ease::OutBack);
    EXPECT_EQ(Eases::Parse("LINEAR"), Ease::Linear);
    EXPECT_EQ(Eases::Parse("ease"), std::nullopt);
    EXPECT_EQ(Eases::Parse("wobbly"), std::nullopt);
    // The cast relies on the enum values running from 0 to COUNT - 1 without gaps. Each name must
    // lead back to its own value.
    for (int i = 0; i < Eases::COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Eases::Parse(Eases::Name(ease)), ease);
    }
}

}  // namespace
