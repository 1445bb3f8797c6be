// TimeSpan: a signed length of time in 100-nanosecond ticks, as .NET counts it.
//
//   TimeSpan cooldown = TimeSpan::FromMinutes(5);
//   if (DateTime::UtcNow() - lastFed > cooldown) { ... }
//   std::string text = cooldown.ToString();                 // "00:05:00"
//   std::optional<TimeSpan> back = TimeSpan::Parse(text);
//
// Text is the invariant "c" form, [-][d.]hh:mm:ss[.fffffff], as stored in save files.
// Components (Days() ... Milliseconds()) carry the sign of the span. Arithmetic that
// leaves the int64 tick range throws std::overflow_error, as .NET does; FromX of NaN
// throws std::invalid_argument. Parse never throws.
// Hand-written: .NET's tick arithmetic and "c" text have no C++ library; std::chrono
// does the calendar work in DateTime.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 600'000'000;
    static constexpr std::int64_t TICKS_PER_HOUR = 36'000'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    // Components may be negative or overflow into the next unit (90 minutes is fine).
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan{}; }
    static constexpr TimeSpan MinValue() { return TimeSpan{INT64_MIN}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan{INT64_MAX}; }

    // Fractions are kept to the tick (truncated towards zero).
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan{ticks}; }

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / TICKS_PER_MILLISECOND % 1000);
    }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TICKS_PER_DAY; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TICKS_PER_HOUR; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TICKS_PER_MINUTE; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TICKS_PER_SECOND; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / TICKS_PER_MILLISECOND;
    }

    // The absolute length; throws std::overflow_error for MinValue.
    TimeSpan Duration() const;

    // "c" format: [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;
    // Reads [ws][-]d or [ws][-][d.]hh:mm[:ss[.f...]][ws] (1..7 fraction digits, hours
    // 0..23, minutes and seconds 0..59); nullopt for anything else or out of range.
    static std::optional<TimeSpan> Parse(std::string_view text);

    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a);
    friend TimeSpan operator*(TimeSpan a, double factor);
    friend TimeSpan operator*(double factor, TimeSpan a) { return a * factor; }
    // Throws std::invalid_argument when divisor is 0 or NaN.
    friend TimeSpan operator/(TimeSpan a, double divisor);
    friend double operator/(TimeSpan a, TimeSpan b) {
        return static_cast<double>(a.ticks_) / static_cast<double>(b.ticks_);
    }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend std::ostream& operator<<(std::ostream& out, TimeSpan span) {
        return out << span.ToString();
    }

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
