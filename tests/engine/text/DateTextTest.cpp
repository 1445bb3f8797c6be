/*
 * Pins the text forms of dates and time spans, both written and read: the round-trip form, the
 * general month-first form and a tolerant parser for mixed input. Local times depend on the
 * machine's UTC offset, so the fixture fixes it at one hour for each test and restores the
 * system's afterwards. Ticks, hours and the date's kind are compared separately where a parse
 * could get one right and another wrong.
 */
#include <gtest/gtest.h>

#include "engine/text/Invariant.h"
#include "engine/time/TimeZone.h"

namespace engine::text {
namespace {

class DateText : public ::testing::Test {
protected:
    // The offset is static state shared by the whole process. TearDown also covers the test that
    // changes it again midway, so no later test inherits a foreign offset.
    void SetUp() override { TimeZone::SetLocalOffset(TimeSpan::FromHours(1)); }
    void TearDown() override { TimeZone::UseSystemLocalOffset(); }
};

TEST_F(DateText, RoundTripFormShowsTheKind) {
    EXPECT_EQ(FormatRoundTrip(DateTime::MinValue()), "0001-01-01T00:00:00.0000000");
    const DateTime d{2026, 12, 20, 13, 35, 24, 0, DateTimeKind::Utc};
    // A tick is 100 nanoseconds, so seven fraction digits show it exactly: 1234567 ticks become
    // .1234567.
    EXPECT_EQ(FormatRoundTrip(d.AddTicks(1234567)), "2026-12-20T13:35:24.1234567Z");
    EXPECT_EQ(FormatRoundTrip(d.WithKind(DateTimeKind::Local)), "2026-12-20T13:35:24.0000000+01:00");
    // WithKind keeps the clock time and changes only the label. The offset is read when the text
    // is made, so the same value ends differently after each change of offset.
    TimeZone::SetLocalOffset(-TimeSpan(5, 30, 0));
    EXPECT_EQ(FormatRoundTrip(d.WithKind(DateTimeKind::Local)), "2026-12-20T13:35:24.0000000-05:30");
    TimeZone::SetLocalOffset(TimeSpan::Zero());
    // A local time at offset zero is written +00:00 and not Z; otherwise it would read back as
    // UTC.
    EXPECT_EQ(FormatRoundTrip(d.WithKind(DateTimeKind::Local)), "2026-12-20T13:35:24.0000000+00:00");
    EXPECT_EQ(FormatRoundTrip(DateTime::MaxValue()), "9999-12-31T23:59:59.9999999");
}

TEST_F(DateText, RoundTripFormReadsBack) {
    for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // A leap day with 999 ms plus one tick gives the fraction .9990001, which is lost if
        // either direction works in whole milliseconds.
        const DateTime d = DateTime{2028, 2, 29, 23, 59, 58, 999, kind}.AddTicks(1);
        const auto back = ParseRoundTrip(FormatRoundTrip(d));
        ASSERT_TRUE(back.has_value()) << FormatRoundTrip(d);
        EXPECT_EQ(back->Ticks(), d.Ticks());
        EXPECT_EQ(back->Kind(), kind);
    }
}

TEST_F(DateText, RoundTripParseAcceptsShorterFractionsAndOffsets) {
    const auto plain = ParseRoundTrip("2026-12-20T13:35:24");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->Ticks(), 639333705240000000);
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);

    const auto half = ParseRoundTrip("2026-12-20T13:35:24.5Z");
    ASSERT_TRUE(half.has_value());
    // The fraction is a decimal part of a second and not a count: .5 adds 5000000 ticks to the
    // value above.
    EXPECT_EQ(half->Ticks(), 639333705245000000);
    EXPECT_EQ(half->Kind(), DateTimeKind::Utc);

    // An offset names an instant, which comes back as local time (here UTC+1).
    const auto shifted = ParseRoundTrip("2026-12-20T13:35:24.000-05:00");
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(shifted->Kind(), DateTimeKind::Local);
    // 13:35 at -05:00 is 18:35 UTC, and 19:35 at the fixture's +01:00.
    EXPECT_EQ(shifted->Hour(), 19);
    EXPECT_EQ(shifted->ToUniversalTime().Hour(), 18);
}

TEST_F(DateText, RoundTripParseRejectsGarbage) {
    // The strict form wants fixed digit counts, the T, seconds and a real calendar date, with
    // nothing before or after. A fraction needs one to seven digits, and an offset of 15 hours is
    // out of range.
    for (const char* text : {"", "garbage", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                             "2026-12-20 13:35:24", "2026-12-20T13:35", "2026-12-20T24:00:00",
                             "2026-12-20T13:35:24.12345678", "2026-12-20T13:35:24.", "2026-12-20T13:35:24Zjunk",
                             "2026-12-20T13:35:24+15:00", "26-12-20T13:35:24", "2026-1-20T13:35:24",
                             " 2026-12-20T13:35:24", "0000-01-01T00:00:00", "2026-12-20T13:61:00"}) {
        EXPECT_FALSE(ParseRoundTrip(text).has_value()) << text;
    }
}

TEST_F(DateText, GeneralForm) {
    EXPECT_EQ(FormatGeneral(DateTime{2026, 12, 20, 13, 35, 24}), "12/20/2026 13:35:24");
    EXPECT_EQ(FormatGeneral(DateTime{1, 1, 2, 3, 4, 5}), "01/02/0001 03:04:05");
    EXPECT_EQ(DateTime(2026, 12, 20, 13, 35, 24).ToString(), "12/20/2026 13:35:24");

    const auto d = ParseGeneral("12/20/2026 13:35:24");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Ticks(), 639333705240000000);
    // Single digits are accepted for month, day and hour, but the rejected texts below show that a
    // four-digit year, slashes and seconds are still required.
    const auto loose = ParseGeneral("1/2/2026 3:04:05");
    ASSERT_TRUE(loose.has_value());
    EXPECT_EQ(*loose, (DateTime{2026, 1, 2, 3, 4, 5}));
    for (const char* text : {"12/20/2026", "13/20/2026 00:00:00", "12/20/26 13:35:24", "12-20-2026 13:35:24",
                             "12/20/2026 13:35", "12/20/2026 13:35:24Z"}) {
        EXPECT_FALSE(ParseGeneral(text).has_value()) << text;
    }
}

TEST_F(DateText, TolerantParseReadsTheCommonForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Year-first and month-first dates are both read, and surrounding blanks are ignored. On the
    // 12-hour clock 1:35 PM becomes 13:35 and 12:05 am becomes 0:05. The fraction .25 means 250
    // ms.
    const Case cases[] = {
        {"2026-12-20", {2026, 12, 20}},
        {"2026-12-20 13:35:24", {2026, 12, 20, 13, 35, 24}},
        {"2026-12-20T13:35", {2026, 12, 20, 13, 35, 0}},
        {"2026-12-20 13:35:24.25", DateTime{2026, 12, 20, 13, 35, 24}.AddMilliseconds(250)},
        {"12/20/2026", {2026, 12, 20}},
        {"12/20/2026 13:35:24", {2026, 12, 20, 13, 35, 24}},
        {"12/20/2026 1:35:24 PM", {2026, 12, 20, 13, 35, 24}},
        {"12/20/2026 12:05 am", {2026, 12, 20, 0, 5, 0}},
        {"2026/12/20 08:00", {2026, 12, 20, 8, 0, 0}},
        {"  2026-1-5  ", {2026, 1, 5}},
        {"2026-12-20T13:35:24.0000000", {2026, 12, 20, 13, 35, 24}},
    };
    for (const Case& c : cases) {
        const auto d = TryParseDateTime(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.expected) << c.text;
        EXPECT_EQ(d->Kind(), DateTimeKind::Unspecified) << c.text;
    }
    const auto utc = DateTime::TryParse("2026-12-20T13:35:24.0000000Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    const auto local = TryParseDateTime("2026-12-20 13:35:24 +02:00");
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
    // 13:35 at +02:00 is 11:35 UTC, which is 12:35 in the fixture's local time.
    EXPECT_EQ(local->Hour(), 12);
}

TEST_F(DateText, TolerantParseRejectsGarbage) {
    // Tolerance has limits: a time needs at least hours and minutes, a date needs its year and
    // separators, and PM cannot follow hour 13.
    for (const char* text : {"", "tomorrow", "2026-12-32", "2026-02-29", "20261220", "12/20", "12/20/2026 25:00",
                             "12/20/2026 13:00 PM", "2026-12-20T", "2026-12-20 13", "2026-12-20 13:35:24 junk"}) {
        EXPECT_FALSE(TryParseDateTime(text).has_value()) << text;
    }
}

TEST_F(DateText, TimeSpanText) {
    // The arguments are days, hours, minutes, seconds and milliseconds. Writing pads the fraction
    // to seven digits, while reading also takes the short .005.
    EXPECT_EQ(ToString(TimeSpan(1, 2, 3, 4, 5)), "1.02:03:04.0050000");
    const auto span = ParseTimeSpan("1.02:03:04.005");
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(*span, TimeSpan(1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace engine::text
