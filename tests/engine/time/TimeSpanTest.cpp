/*
 * Exercises a signed duration counted in 100 ns ticks: building it from units or components,
 * arithmetic, and its text form, both written and read back. Calculations that cannot be
 * represented throw, whereas Parse answers bad text with an empty optional.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

TEST(TimeSpan, ComponentsCarryTheSign) {
    // 90.5 minutes are 1 h 30 min 30 s, and the minus sign shows in each nonzero component.
    const TimeSpan span = -TimeSpan::FromMinutes(90.5);
    EXPECT_EQ(span.Days(), 0);
    EXPECT_EQ(span.Hours(), -1);
    EXPECT_EQ(span.Minutes(), -30);
    EXPECT_EQ(span.Seconds(), -30);
    EXPECT_DOUBLE_EQ(span.TotalHours(), -90.5 / 60.0);
    EXPECT_EQ(span.Duration(), TimeSpan::FromMinutes(90.5));
    const TimeSpan parts{1, 2, 3, 4, 5};
    // 1 d 2 h 3 min 4 s 5 ms are 93784.005 s, at ten million ticks a second.
    EXPECT_EQ(parts.Ticks(), 937'840'050'000);
    EXPECT_EQ(parts.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(parts.TotalMilliseconds(), 93'784'005.0);
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan::FromHours(1.5));
}

TEST(TimeSpan, FromUnitsKeepsTicks) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    // 0.1 has no exact binary form, but the tick count must still come out whole.
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromDays(-0.5), -TimeSpan::FromHours(12));
    // Three kinds of failure differ: NaN is an invalid argument, a unit value too large for the
    // ticks overflows, and components beyond the range are out of range.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan(2147483647, 0, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpan, ArithmeticChecksOverflow) {
    EXPECT_EQ(TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromHours(1) * 2.5, TimeSpan::FromMinutes(150));
    EXPECT_EQ(TimeSpan::FromHours(1) / 4.0, TimeSpan::FromMinutes(15));
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(1) / TimeSpan::FromMinutes(20), 3.0);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The negative side of a 64-bit count reaches one tick further than the positive side, so the
    // minimum has no opposite.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromHours(1) / 0.0, std::invalid_argument);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
}

TEST(TimeSpan, ConstantFormatRoundTrips) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // Days appear when they are not zero, and a fraction is written with seven digits or left out.
    // The minimum ends in 8 where the maximum ends in 7, so parsing cannot build it as a positive
    // span and negate it.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000"},
        {TimeSpan::FromSeconds(-1), "-00:00:01"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::FromDays(-3) - TimeSpan(1), "-3.00:00:00.0000001"},
        {TimeSpan(0, 23, 59, 59, 999), "23:59:59.9990000"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        const auto back = TimeSpan::Parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.span) << c.text;
    }
}

TEST(TimeSpan, ParseAcceptsShortForms) {
    // A lone number means days, while two fields, as below, mean hours and minutes.
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan::Parse("  01:02 "), TimeSpan(1, 2, 0));
    EXPECT_EQ(TimeSpan::Parse("1:02:03"), TimeSpan(1, 2, 3));
    // The sign covers the whole span, and the fraction .5 is 500 ms, not 5.
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04.5"), -(TimeSpan(1, 2, 3, 4, 500)));
    EXPECT_EQ(TimeSpan::Parse("2.03:04"), TimeSpan(2, 3, 4, 0));
}

TEST(TimeSpan, ParseRejectsGarbageAndOverflow) {
    // Hours stop at 23, minutes and seconds at 59, and a fraction has one to seven digits. The
    // text ending in 4775808 is one tick above the maximum and is valid only with a minus sign.
    for (const char* text : {"", " ", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1:2:3:4", "00:00:00.12345678",
                             "00:00:00.", "1.", "1.24:00", "10675199.02:48:05.4775808", "99999999", "1:", "+1"}) {
        EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace engine
