// DateTime: a calendar date and time of day in 100-nanosecond ticks since
// 0001-01-01T00:00:00 (proleptic Gregorian), with a kind that says whether it is UTC,
// local time or unspecified, as .NET models it.
//
//   DateTime now = DateTime::UtcNow();
//   DateTime birthday{2026, 2, 29};                      // throws: 2026 is no leap year
//   std::optional<DateTime> d = DateTime::Create(2028, 2, 29);   // the same check, no throw
//   DateTime next = d->AddMonths(1);                     // 2028-03-29
//   TimeSpan age = now - d->ToUniversalTime();
//
// Errors: constructors with invalid components throw std::invalid_argument (Create
// returns nullopt instead); arithmetic that leaves MinValue..MaxValue throws
// std::out_of_range; conversions between UTC and local clamp to that range, as .NET
// does. Comparisons look at ticks only, not at the kind.
// Text forms live in engine/text/Invariant.h; ToString() and TryParse() here forward to it.
// UtcNow() reads the system clock unless a test has set a source of its own.
// The calendar arithmetic is std::chrono's; what is hand-written is the .NET model
// (ticks, kinds, month arithmetic) that saved games use.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    // MinValue, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range outside 0..MAX_TICKS.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // nullopt unless year 1..9999, a real day of that month, hour 0..23, minute and
    // second 0..59 and millisecond 0..999.
    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0,
                                          int minute = 0, int second = 0, int millisecond = 0,
                                          DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime{}; }
    static DateTime MaxValue() { return DateTime{MAX_TICKS}; }
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime Today() { return Now().Date(); }
    // Replaces the clock behind UtcNow (tests, replays); an empty function restores it.
    static void SetUtcNowSource(std::function<DateTime()> source);

    static bool IsLeapYear(int year);
    // 28..31; 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_HOUR % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_MINUTE % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_SECOND % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TICKS_PER_MILLISECOND % 1000);
    }
    enum DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan{ticks_ % TimeSpan::TICKS_PER_DAY}; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime{ticks_, kind}; }

    DateTime AddTicks(std::int64_t ticks) const;
    // Fractions are kept to the tick.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // The day is cut to the end of a shorter month: Jan 31 + 1 month is Feb 28 (or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Local and Unspecified times are taken as local (offset from TimeZone).
    DateTime ToUniversalTime() const;
    DateTime ToUniversalTime(TimeSpan localOffset) const;
    // Utc and Unspecified times are taken as UTC.
    DateTime ToLocalTime() const;
    DateTime ToLocalTime(TimeSpan localOffset) const;

    // Unix time of the instant (Local converted to UTC first, Unspecified read as UTC),
    // rounded down to whole seconds / milliseconds.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    // Utc results; throw std::out_of_range past years 1..9999.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    // The invariant general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // The tolerant invariant parse of engine/text/Invariant.h.
    static std::optional<DateTime> TryParse(std::string_view text);

    friend DateTime operator+(const DateTime& d, TimeSpan span) { return d.AddTicks(span.Ticks()); }
    friend DateTime operator-(const DateTime& d, TimeSpan span);
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan{a.ticks_ - b.ticks_};
    }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend std::ostream& operator<<(std::ostream& out, const DateTime& d);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
