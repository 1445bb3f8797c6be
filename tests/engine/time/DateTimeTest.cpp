/*
 * Exercises a date and time value that counts 100 ns ticks from the start of year 1 and carries a
 * kind: Utc, Local or unspecified. The tests go from components and calendar rules through
 * arithmetic to zone conversion, Unix time and a replaceable clock. Equality ignores the kind, so
 * tests that care about it check it separately. The local offset and the clock source are static,
 * so the fixture fixes the offset before each test and restores both afterwards.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/time/TimeZone.h"

namespace engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // Local time is UTC plus two hours unless a test changes it, so expected local hours do not
    // depend on the machine: 10:00 UTC is 12:00 local.
    void SetUp() override { TimeZone::SetLocalOffset(TimeSpan::FromHours(2)); }
    void TearDown() override {
        TimeZone::UseSystemLocalOffset();
        DateTime::SetUtcNowSource(nullptr);
    }
};

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // The Unix time of this date is 1797773724 s, or 17977737240000000 ticks. Added to the epoch's
    // 621355968000000000 ticks, that gives the expected number.
    EXPECT_EQ(DateTime(2026, 12, 20, 13, 35, 24).Ticks(), 639333705240000000);
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Minute(), 59);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.Millisecond(), 999);
    // A last digit of 9 shows that the maximum is the final 100 ns tick of the year 9999, not
    // merely its final millisecond.
    EXPECT_EQ(max.Ticks() % 10, 9);
}

TEST_F(DateTimeTest, InvalidComponentsAreRejected) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single component and leaves the others valid, so a missing check cannot
    // hide behind another one.
    const Case cases[] = {{2026, 2, 29, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},
                          {2026, 4, 31, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
                          {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, -1, 0},
                          {2026, 1, 1, 0, 0, 0, 1000}};
    for (const Case& c : cases) {
        // Create reports a bad component with an empty result, while the constructor throws
        // invalid_argument for the same values.
        EXPECT_FALSE(DateTime::Create(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::invalid_argument);
    }
    EXPECT_TRUE(DateTime::Create(2028, 2, 29).has_value());
    // A single integer is taken as a tick count. Ticks outside the range throw out_of_range,
    // unlike bad components.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MAX_TICKS + 1));
}

TEST_F(DateTimeTest, CalendarFacts) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // Century years are leap years only when divisible by 400, so 2000 is one and 1900 is not.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2026));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    // A month that does not exist has zero days here instead of raising an error.
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2026, 12, 20).DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 28 of February and 1 of March make 60.
    EXPECT_EQ(DateTime(2026, 3, 1).DayOfYear(), 60);
    const DateTime d{2026, 12, 20, 13, 35, 24, 500, DateTimeKind::Utc};
    EXPECT_EQ(d.Date(), DateTime(2026, 12, 20));
    EXPECT_EQ(d.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 35, 24, 500));
}

TEST_F(DateTimeTest, AddMonthsCutsToTheEndOfShorterMonths) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is cut to the length of the target month, so January 31 plus one month is February
    // 28, or 29 in 2024. The rows with -13 and 14 months each cross two year ends: January 2026
    // goes back to December 2024, November 2026 on to January 2028.
    const Case cases[] = {
        {{2026, 1, 31}, 1, {2026, 2, 28}},   {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2026, 3, 31}, -1, {2026, 2, 28}},  {{2026, 5, 31}, 1, {2026, 6, 30}},
        {{2026, 1, 15}, -13, {2024, 12, 15}}, {{2026, 11, 30}, 14, {2028, 1, 30}},
        {{1, 1, 1}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from;
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    const DateTime withTime{2026, 1, 31, 7, 8, 9, DateTimeKind::Utc};
    EXPECT_EQ(withTime.AddMonths(1), (DateTime{2026, 2, 28, 7, 8, 9}));
    EXPECT_EQ(withTime.AddMonths(1).Kind(), DateTimeKind::Utc);
    // The result would fall in January 10000, past the last year; the next line steps before year
    // 1 in the same way.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1).AddYears(8000), std::out_of_range);
}

TEST_F(DateTimeTest, AddingFractionsKeepsTicks) {
    const DateTime d{2026, 1, 1};
    EXPECT_EQ(d.AddDays(0.5), (DateTime{2026, 1, 1, 12, 0, 0}));
    EXPECT_EQ(d.AddDays(-1), DateTime(2025, 12, 31));
    EXPECT_EQ(d.AddSeconds(1.5).Ticks() - d.Ticks(), 15'000'000);
    // 0.0001 ms is 100 ns, exactly one tick, so the fraction must not be rounded to whole
    // milliseconds.
    EXPECT_EQ(d.AddMilliseconds(0.0001).Ticks() - d.Ticks(), 1);
    EXPECT_EQ(d.AddMinutes(90), (DateTime{2026, 1, 1, 1, 30, 0}));
    EXPECT_EQ(d.AddHours(-0.25), (DateTime{2025, 12, 31, 23, 45, 0}));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(d.AddDays(1e9), std::out_of_range);
    EXPECT_THROW((void)(DateTime::MinValue() - TimeSpan::FromDays(1)), std::out_of_range);
}

TEST_F(DateTimeTest, DifferencesAndComparisonsIgnoreTheKind) {
    const DateTime a{2026, 3, 1, 0, 0, 0, DateTimeKind::Utc};
    const DateTime b{2026, 2, 28, 18, 0, 0, DateTimeKind::Local};
    // The clock readings are subtracted as they stand. Converting b to UTC first would make it
    // 16:00 and the difference 8 hours instead of 6.
    EXPECT_EQ(a - b, TimeSpan::FromHours(6));
    EXPECT_EQ(b + TimeSpan::FromHours(6), a.WithKind(DateTimeKind::Local));
    EXPECT_EQ(a, a.WithKind(DateTimeKind::Local));
    EXPECT_LT(b, a);
    DateTime c = b;
    c += TimeSpan::FromMinutes(1);
    EXPECT_GT(c, b);
}

TEST_F(DateTimeTest, LocalAndUniversalWithTheZonesOffset) {
    const DateTime utc{2026, 6, 1, 10, 0, 0, DateTimeKind::Utc};
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 12);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified reads as local going to UTC and as UTC going to local.
    const DateTime plain{2026, 6, 1, 10, 0, 0};
    // Two hours are taken off going to UTC, 10 to 8, and added going to local time, 10 to 12.
    EXPECT_EQ(plain.ToUniversalTime().Hour(), 8);
    EXPECT_EQ(plain.ToLocalTime().Hour(), 12);
    // An offset passed in replaces the zone's own: 10 minus 3 is 7.
    EXPECT_EQ(utc.ToLocalTime(-TimeSpan::FromHours(3)).Hour(), 7);
    // Conversions clamp at the ends of the range.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    // Taking two hours off tick 0 would give -72000000000, so the result stops at the minimum
    // instead of throwing.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

// The system's zone: the offset of each instant, across a clock change and after the zone
// setting changed, also when the same instants are asked for again.
TEST_F(DateTimeTest, SystemOffsetFollowsTheInstantAndTheZoneSetting) {
    // Skips before the TZ variable is touched, so there is nothing to put back on this path.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time-zone data";
    TimeZone::UseSystemLocalOffset();
    const char* before = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    auto setZone = [](const char* zone) {
        if (zone) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read TZ again; changing the variable does not by itself guarantee
        // that.
        tzset();
    };
    setZone("Europe/Berlin");
    // Berlin moves from UTC+1 to UTC+2 at 01:00 UTC on this day, so these two instants are one
    // second apart on either side of the change.
    const DateTime lastWinter{2026, 3, 29, 0, 59, 59, DateTimeKind::Utc};
    const DateTime firstSummer{2026, 3, 29, 1, 0, 0, DateTimeKind::Utc};
    // The second round goes back from summer to winter, so an offset remembered from the previous
    // call must not be reused across the change.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(TimeZone::LocalOffsetAt(lastWinter), TimeSpan::FromHours(1));
        EXPECT_EQ(TimeZone::LocalOffsetAt(lastWinter), TimeSpan::FromHours(1));
        EXPECT_EQ(TimeZone::LocalOffsetAt(firstSummer), TimeSpan::FromHours(2));
    }
    setZone("UTC");
    EXPECT_EQ(TimeZone::LocalOffsetAt(firstSummer), TimeSpan::Zero());
    // The checks above are EXPECT, which carry on after a failure, so this line still restores the
    // zone. A null pointer removes the variable if it was not set before.
    setZone(saved ? saved->c_str() : nullptr);
}

TEST_F(DateTimeTest, UnixTime) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'500).Millisecond(), 500);
    const DateTime d{2026, 12, 20, 13, 35, 24, 0, DateTimeKind::Utc};
    EXPECT_EQ(d.ToUnixTimeSeconds(), 1797773724);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(d.ToUnixTimeSeconds()), d);
    // The local value reads two hours later, yet it is the same instant, so the kind has to be
    // taken into account before counting seconds.
    EXPECT_EQ(d.ToLocalTime().ToUnixTimeSeconds(), d.ToUnixTimeSeconds());
    // Before the epoch, partial seconds round down.
    const DateTime justBefore = DateTime(1970, 1, 1, DateTimeKind::Utc).AddMilliseconds(-500);
    EXPECT_EQ(justBefore.ToUnixTimeSeconds(), -1);
    EXPECT_EQ(justBefore.ToUnixTimeMilliseconds(), -500);
    EXPECT_EQ(DateTime::MinValue().ToUnixTimeSeconds(), -62135596800);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
    // The value above is the last second of 9999, so one more is out of range. Likewise, the next
    // line asks for one millisecond before year 1.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(-62135596800001), std::out_of_range);
}

TEST_F(DateTimeTest, ClockCanBeReplaced) {
    const DateTime fixed{2026, 12, 20, 23, 30, 0, DateTimeKind::Utc};
    DateTime::SetUtcNowSource([fixed] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 23:30 UTC plus two hours is 01:30 on the next day, so Today must take its date from local
    // time and not from UTC.
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 12, 21, 1, 30, 0}));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 21));
    // A null source brings the real clock back.
    DateTime::SetUtcNowSource(nullptr);
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

}  // namespace
}  // namespace engine
