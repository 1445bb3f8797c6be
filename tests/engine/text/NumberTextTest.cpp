/*
 * Pins the culture-independent text of numbers in both directions: shortest round-trip digits, a
 * given precision, fixed decimals and integers. Most tests walk a table of values and texts, and
 * one feeds random bit patterns through formatting and parsing to show that nothing is lost. The
 * parsers return success and write through a reference, so the tests preset that variable to
 * notice a missing or an unwanted write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Random.h"
#include "engine/text/Invariant.h"

namespace engine::text {
namespace {

TEST(NumberText, DoublesPrintAsDotNetCoreDoes) {
    struct Case {
        double value;
        const char* text;
    };
    // Digits are the fewest that read back to the same double. The layout turns on magnitude: 1e16
    // is still written out and 1e17 gets an exponent, while 0.0001 is plain and 0.00001 is not.
    // Exponents carry a sign and at least two digits.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-60.0, "-60"},
        {0.1, "0.1"},
        {1.5, "1.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {10000101 * 1e-5, "100.00101000000001"},
        {3.141592653589793, "3.141592653589793"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {12345678901234567.0, "12345678901234568"},
        {1e17, "1E+17"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {572572217245701600.0, "5.725722172457016E+17"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-2.5e-7, "-2.5E-07"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        // Without a precision the three functions must agree, so each case runs through all of
        // them.
        EXPECT_EQ(ToString(c.value), c.text);
        EXPECT_EQ(FormatRoundTrip(c.value), c.text);
        EXPECT_EQ(FormatGeneral(c.value), c.text);
    }
}

TEST(NumberText, FloatsPrintTheirOwnShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Digits are chosen at float precision; widening 0.1f to double first would print
    // 0.10000000149011612. The nearest float to 123456789 is 123456792, but the eight digits
    // 12345679 already identify it, so a zero fills the last place. The exponent starts earlier
    // than for doubles, at 1E+09.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {-0.0f, "-0"},
        {12345678.0f, "12345678"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToString(c.value), c.text);
}

TEST(NumberText, GeneralWithPrecision) {
    // The exponent form begins when the decimal exponent reaches the precision: 123456 has
    // exponent 5, so five digits need it, while 12345 has exponent 4 and stays plain. On the small
    // side, exponent -4 is plain and -5 is not.
    EXPECT_EQ(FormatGeneral(123456.0, 5), "1.2346E+05");
    EXPECT_EQ(FormatGeneral(12345.0, 5), "12345");
    EXPECT_EQ(FormatGeneral(1.5, 5), "1.5");
    EXPECT_EQ(FormatGeneral(1234.5, 4), "1234");  // an exact tie goes to even
    EXPECT_EQ(FormatGeneral(0.000123456, 3), "0.000123");
    EXPECT_EQ(FormatGeneral(0.0000123456, 3), "1.23E-05");
    // Asking for more digits than the shortest form shows the exact binary value stored for 0.1.
    EXPECT_EQ(FormatGeneral(0.1, 20), "0.10000000000000000555");
    EXPECT_EQ(FormatGeneral(0.0, 3), "0");
    EXPECT_EQ(FormatGeneral(2.5f, 1), "2");
}

TEST(NumberText, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding works on the exact stored value, and ties go to the even digit: 2.5 gives 2, 3.5
    // gives 4, and 0.125 gives 0.12. 1.005 is no tie, as it is stored slightly below and so gives
    // 1.00. A negative value rounded to zero keeps its sign, and a negative count of decimals acts
    // as zero.
    const Case cases[] = {
        {1234.5678, 2, "1234.57"}, {2.5, 0, "2"},          {3.5, 0, "4"},
        {0.125, 2, "0.12"},        {1.005, 2, "1.00"},     {-0.001, 2, "-0.00"},
        {7.0, 3, "7.000"},         {-1.25, 1, "-1.2"},     {1e21, 1, "1000000000000000000000.0"},
        {0.1, 20, "0.10000000000000000555"},               {5.0, -3, "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(FormatFixed(0.1f, 10), "0.1000000015");  // the float's own value
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
}

TEST(NumberText, Integers) {
    EXPECT_EQ(ToString(0), "0");
    // Written as a subtraction because the literal 2147483648 does not fit an int; negating it
    // would give a wider type and pick another overload.
    EXPECT_EQ(ToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

TEST(NumberText, ParsesEitherDecimalMark) {
    struct Case {
        const char* text;
        double value;
    };
    // A comma is a decimal mark and not a thousands separator, so "0,001" is a thousandth.
    const Case cases[] = {
        {"3.5", 3.5},     {"3,5", 3.5},       {"  -2.5e3 ", -2500.0}, {"+1", 1.0},
        {".5", 0.5},      {"5.", 5.0},        {"1E-05", 1e-5},        {"1e+2", 100.0},
        {"0,001", 0.001}, {"\t42\n", 42.0},   {"-0", -0.0},           {"100.00101000000001", 100.00101000000001},
    };
    for (const Case& c : cases) {
        // A preset value outside the table shows whether the parser really wrote its result.
        double d = 12345;
        ASSERT_TRUE(TryParseDouble(c.text, d)) << c.text;
        EXPECT_EQ(d, c.value) << c.text;
        float f = 12345;
        ASSERT_TRUE(TryParseFloat(c.text, f)) << c.text;
        EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
    }
    double negativeZero = 1;
    TryParseDouble("-0", negativeZero);
    // -0.0 == 0.0 holds, so the table's comparison cannot see the sign; signbit can.
    EXPECT_TRUE(std::signbit(negativeZero));
}

TEST(NumberText, ParsesSpecialValuesAndOutOfRange) {
    double d = 0;
    ASSERT_TRUE(TryParseDouble("NaN", d));
    EXPECT_TRUE(std::isnan(d));
    ASSERT_TRUE(TryParseDouble("-infinity", d));
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    // Out-of-range input still succeeds: too large becomes infinity, too small becomes zero with
    // the sign kept.
    ASSERT_TRUE(TryParseDouble("1E400", d));
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(TryParseDouble("-1e-400", d));
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(std::signbit(d));
    // The leading zeros count towards the magnitude: this is 1e-328, below the smallest double of
    // about 5e-324.
    ASSERT_TRUE(TryParseDouble("0.00000001e-320", d));
    EXPECT_EQ(d, 0.0);
    float f = 0;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the limit must be the
    // float's own.
    ASSERT_TRUE(TryParseFloat("1e39", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(TryParseFloat("Infinity", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
}

TEST(NumberText, RejectsMalformedNumbersAndLeavesTheOutputAlone) {
    // Two marks in one number are refused, which rules out "1,000.5". Hex, "inf" and "nan(1)" are
    // forms strtod would take, and the last entry is a digit outside ASCII.
    for (const char* text : {"", " ", "1.2.3", "1,2.3", "1,000.5", "1e", "1e+", "abc", "0x10", "inf",
                             "1 2", "--1", "+-1", ".", "e5", "1.5f", "nan(1)", "١"}) {
        double d = 7;
        EXPECT_FALSE(TryParseDouble(text, d)) << text;
        EXPECT_EQ(d, 7.0);
        float f = 7;
        EXPECT_FALSE(TryParseFloat(text, f)) << text;
        EXPECT_EQ(f, 7.0f);
    }
}

TEST(NumberText, ShortestTextReadsBackToTheSameBits) {
    // The fixed seed repeats the same values on each run. Random bits reach all magnitudes,
    // including subnormals, where random decimal values would cluster.
    Rng rng{2026};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = (static_cast<std::uint64_t>(rng.NextUInt()) << 32) | rng.NextUInt();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaNs are skipped, since a NaN's payload bits are not in its text. The
        // round's float check is skipped with them.
        if (!std::isfinite(value)) continue;
        double back = 0;
        ASSERT_TRUE(TryParseDouble(ToString(value), back)) << ToString(value);
        // Comparing bytes is stricter than ==, which would let a lost minus sign on zero pass.
        ASSERT_EQ(std::memcmp(&value, &back, sizeof value), 0) << ToString(value);

        const std::uint32_t floatBits = rng.NextUInt();
        float f;
        std::memcpy(&f, &floatBits, sizeof f);
        if (!std::isfinite(f)) continue;
        float fBack = 0;
        ASSERT_TRUE(TryParseFloat(ToString(f), fBack)) << ToString(f);
        ASSERT_EQ(std::memcmp(&f, &fBack, sizeof f), 0) << ToString(f);
    }
}

TEST(NumberText, ParsesIntegers) {
    int i = 0;
    ASSERT_TRUE(TryParseInt(" 42 ", i));
    EXPECT_EQ(i, 42);
    ASSERT_TRUE(TryParseInt("+7", i));
    EXPECT_EQ(i, 7);
    ASSERT_TRUE(TryParseInt("-2147483648", i));
    EXPECT_EQ(i, -2147483647 - 1);
    std::int64_t big = 0;
    ASSERT_TRUE(TryParseInt64("9223372036854775807", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::max());
    // The first entry is one above the largest int. Integers fail when out of range, unlike the
    // floating-point parsers, and the output keeps its old value.
    for (const char* text : {"2147483648", "", "+", "-", "4a", "1.0", "1 2", "+-3", "0x1F", "1e3"}) {
        int untouched = 5;
        EXPECT_FALSE(TryParseInt(text, untouched)) << text;
        EXPECT_EQ(untouched, 5);
    }
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
    // The same number that overflowed an int is fine here, so the limit belongs to the target
    // type.
    EXPECT_TRUE(TryParseInt64("2147483648", big));
}

}  // namespace
}  // namespace engine::text
