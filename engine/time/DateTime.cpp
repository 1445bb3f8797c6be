/*
 * Converts between a 64-bit tick count and calendar fields, and does date arithmetic on that
 * count. The constructors keep ticks_ within 0..MAX_TICKS, and the getters rely on this when they
 * divide without handling negatives. Month and year steps go through the calendar date, while the
 * other units go through AddUnits and AddTicks. Conversions between UTC and local time take an
 * offset from TimeZone or from the caller. The clock source is the shared mutable state here,
 * guarded by clockMutex.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/text/Invariant.h"
#include "engine/time/TimeZone.h"

namespace engine {

namespace {

namespace chr = std::chrono;

// Days from 0001-01-01 to the Unix epoch, the origin std::chrono counts days from.
constexpr std::int64_t EPOCH_DAYS = 719'162;

chr::year_month_day CivilFromTicks(std::int64_t ticks) {
    // Ticks are not negative, so the division rounds down to the start of the day.
    const std::int64_t days = ticks / TimeSpan::TICKS_PER_DAY;
    return chr::year_month_day{chr::sys_days{chr::days{days - EPOCH_DAYS}}};
}

// nullopt for a date that does not exist or lies outside years 1..9999.
std::optional<std::int64_t> TicksOfDate(int year, int month, int day) {
    // The ranges are checked before the casts below, because the chrono calendar types hold only
    // small numbers and a negative value would wrap as unsigned.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day)}};
    // Catches days that pass the plain range check but are missing from that month, such as April
    // 31 or February 29, 2026.
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = chr::sys_days{date}.time_since_epoch().count() + EPOCH_DAYS;
    return days * TimeSpan::TICKS_PER_DAY;
}

// Used in the ticks constructor's initialiser, so an out-of-range count throws before an object
// exists.
std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MAX_TICKS) {
        throw std::out_of_range("DateTime: outside 0001-01-01 .. 9999-12-31");
    }
    return ticks;
}

// For the UTC and local conversions, which must not throw near the ends of the range: MinValue as
// local time at offset +2 h would fall below 0 and becomes 0.
std::int64_t ClampedTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks);
}

// Adds a fractional count of units, kept to the tick; throws past the range.
DateTime AddUnits(const DateTime& d, double value, std::int64_t ticksPerUnit) {
    const double maxUnits = static_cast<double>(DateTime::MAX_TICKS / ticksPerUnit);
    // Written as a negated comparison so that NaN is refused too. The limit also keeps the
    // multiplication below within 64 bits.
    if (!(std::abs(value) <= maxUnits)) throw std::out_of_range("DateTime: added value out of range");
    const double whole = std::trunc(value);
    // Whole units are multiplied as integers, because a double is exact only up to 2^53 while tick
    // counts go far beyond that. For 1.5 s this gives 10,000,000 + 5,000,000 ticks; a remainder
    // smaller than a tick is cut toward zero.
    const std::int64_t ticks = static_cast<std::int64_t>(whole) * ticksPerUnit +
                               static_cast<std::int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
    return d.AddTicks(ticks);
}

// Guards clockSource, which one thread may replace while another reads the time.
std::mutex clockMutex;
std::function<DateTime()> clockSource;

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    // The shorter component constructors end up here, so Create holds the only validation. Create
    // itself builds its result with the ticks constructor, which avoids a circular call.
    const auto d = Create(year, month, day, hour, minute, second, millisecond, kind);
    if (!d) {
        throw std::invalid_argument("DateTime: no such date and time: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day) + " " +
                                    std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                    std::to_string(second) + "." + std::to_string(millisecond));
    }
    *this = *d;
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute,
                                         int second, int millisecond, DateTimeKind kind) {
    const auto date = TicksOfDate(year, month, day);
    if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    // The checked parts add up to less than a day, so even on 9999-12-31 the sum stays within
    // MAX_TICKS.
    const std::int64_t time = hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
                              second * TimeSpan::TICKS_PER_SECOND +
                              millisecond * TimeSpan::TICKS_PER_MILLISECOND;
    return DateTime{*date + time, kind};
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return DateTime{ticks, kind};
}

// Copies the source under the lock and calls the copy, so replacing the source meanwhile does not
// disturb a call in progress. The source's result is relabelled as UTC without shifting its ticks.
DateTime DateTime::UtcNow() {
    std::function<DateTime()> source;
    {
        std::lock_guard lock(clockMutex);
        source = clockSource;
    }
    // Called outside the lock, so that a source may itself read the clock.
    if (source) return source().WithKind(DateTimeKind::Utc);
    const auto sinceEpoch = chr::system_clock::now().time_since_epoch();
    // The ratio is one tick, 100 ns; a finer system clock is truncated to it.
    const auto ticks = chr::duration_cast<chr::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime{UNIX_EPOCH_TICKS + ticks.count(), DateTimeKind::Utc};
}

void DateTime::SetUtcNowSource(std::function<DateTime()> source) {
    std::lock_guard lock(clockMutex);
    clockSource = std::move(source);
}

bool DateTime::IsLeapYear(int year) { return chr::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                                        chr::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(CivilFromTicks(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day())); }

// The return type is spelled with enum because the method's own name hides the type inside the
// class. Day 0 gives (0 + 1) % 7 = 1, Monday; the Unix epoch, day 719162, gives 4, Thursday.
enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((ticks_ / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

int DateTime::DayOfYear() const {
    // The dereference cannot fail, since Year() is within 1..9999 for ticks in range.
    const std::int64_t startOfYear = *TicksOfDate(Year(), 1, 1);
    // The added 1 makes January 1 day 1. For 2028-03-01, 31 + 29 = 60 whole days have passed, so
    // the result is 61.
    return static_cast<int>((ticks_ - startOfYear) / TimeSpan::TICKS_PER_DAY) + 1;
}

DateTime DateTime::Date() const { return DateTime{ticks_ - ticks_ % TimeSpan::TICKS_PER_DAY, kind_}; }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, so the test itself
    // cannot overflow for extreme arguments.
    if (ticks > MAX_TICKS - ticks_ || ticks < -ticks_) {
        throw std::out_of_range("DateTime: result outside 0001-01-01 .. 9999-12-31");
    }
    return DateTime{ticks_ + ticks, kind_};
}

DateTime DateTime::AddMilliseconds(double ms) const { return AddUnits(*this, ms, TimeSpan::TICKS_PER_MILLISECOND); }
DateTime DateTime::AddSeconds(double seconds) const { return AddUnits(*this, seconds, TimeSpan::TICKS_PER_SECOND); }
DateTime DateTime::AddMinutes(double minutes) const { return AddUnits(*this, minutes, TimeSpan::TICKS_PER_MINUTE); }
DateTime DateTime::AddHours(double hours) const { return AddUnits(*this, hours, TimeSpan::TICKS_PER_HOUR); }
DateTime DateTime::AddDays(double days) const { return AddUnits(*this, days, TimeSpan::TICKS_PER_DAY); }

DateTime DateTime::AddMonths(int months) const {
    const chr::year_month_day date = CivilFromTicks(ticks_);
    // Counts months in one 64-bit number, so that year changes fall out of the division and no int
    // argument overflows. 2028-01 minus 1 month is 24336 - 1 = 24335, which gives year 2027 and
    // remainder 11, December.
    const std::int64_t monthIndex = static_cast<std::int64_t>(static_cast<int>(date.year())) * 12 +
                                    (static_cast<unsigned>(date.month()) - 1) + months;
    const std::int64_t year = monthIndex / 12;
    const int month = static_cast<int>(monthIndex % 12) + 1;
    // The negative test is needed because division truncates toward zero; indexes 0..11 mean year
    // 0 and are refused as well.
    if (monthIndex < 0 || year < 1 || year > 9999) {
        throw std::out_of_range("DateTime: AddMonths leaves years 1..9999");
    }
    // January 31, 2028 plus one month takes min(31, 29) and lands on February 29. The cut day is
    // not remembered, so one more month gives March 29, not March 31.
    const int day = std::min(static_cast<int>(static_cast<unsigned>(date.day())),
                             DaysInMonth(static_cast<int>(year), month));
    return DateTime{*TicksOfDate(static_cast<int>(year), month, day) + TimeOfDay().Ticks(), kind_};
}

DateTime DateTime::AddYears(int years) const {
    // A larger step would leave the valid years from any start, and the limit keeps years * 12
    // within int.
    if (years < -10'000 || years > 10'000) throw std::out_of_range("DateTime: AddYears leaves years 1..9999");
    // Going through AddMonths gives February 29 plus one year as February 28.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return ToUniversalTime(TimeZone::LocalOffsetForLocal(*this));
}

// A UTC value comes back unchanged and the offset is ignored. Otherwise the offset is subtracted:
// 12:00 at +2 h becomes 10:00 UTC.
DateTime DateTime::ToUniversalTime(TimeSpan localOffset) const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime{ClampedTicks(ticks_ - localOffset.Ticks()), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return ToLocalTime(TimeZone::LocalOffsetAt(*this));
}

// The reverse of ToUniversalTime with the same offset, except where clamping cut the result. A
// value already marked Local is returned as it is, so converting twice does not shift it twice.
DateTime DateTime::ToLocalTime(TimeSpan localOffset) const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime{ClampedTicks(ticks_ + localOffset.Ticks()), DateTimeKind::Local};
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    const std::int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    // Each side is divided before subtracting so that times before 1970 round down. One tick
    // before the epoch gives 62135596799 - 62135596800 = -1; dividing the difference would give 0.
    return utc / TimeSpan::TICKS_PER_SECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    const std::int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    // The same order of division as for seconds, for the same rounding before 1970.
    return utc / TimeSpan::TICKS_PER_MILLISECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t MIN = -UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
    constexpr std::int64_t MAX = (MAX_TICKS - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND;
    // Tested before the multiplication, which could otherwise overflow. The limits match years
    // 1..9999: -62135596800 to 253402300799.
    if (seconds < MIN || seconds > MAX) throw std::out_of_range("DateTime: Unix seconds out of range");
    return DateTime{UNIX_EPOCH_TICKS + seconds * TimeSpan::TICKS_PER_SECOND, DateTimeKind::Utc};
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t ms) {
    constexpr std::int64_t MIN = -UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
    constexpr std::int64_t MAX = (MAX_TICKS - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_MILLISECOND;
    // Guards the multiplication below in the same way, with limits in milliseconds.
    if (ms < MIN || ms > MAX) throw std::out_of_range("DateTime: Unix milliseconds out of range");
    return DateTime{UNIX_EPOCH_TICKS + ms * TimeSpan::TICKS_PER_MILLISECOND, DateTimeKind::Utc};
}

DateTime operator-(const DateTime& d, TimeSpan span) {
    // The smallest span has no positive counterpart in 64 bits, so it is refused before the
    // negation.
    if (span == TimeSpan::MinValue()) throw std::out_of_range("DateTime: result out of range");
    return d.AddTicks(-span.Ticks());
}

std::string DateTime::ToString() const { return text::FormatGeneral(*this); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) { return text::TryParseDateTime(text); }

// Streams the round-trip form, not the general form of ToString(), so the two can give different
// text for one value.
std::ostream& operator<<(std::ostream& out, const DateTime& d) { return out << text::FormatRoundTrip(d); }

}  // namespace engine
