/*
 * Does the checked arithmetic and the text conversion for a signed tick count. Doubles come in
 * through FromUnits or the scaling operators, and both routes end in CheckedTicks, which turns NaN
 * and values outside int64 into exceptions before the cast. Sums and differences stay in integers
 * and use overflow-checking builtins. ToString and Parse both work on an unsigned magnitude with
 * the sign kept apart, so even the most negative span survives a round trip. Parse reports bad
 * text as nullopt and calls none of the throwing helpers.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Truncates towards zero: 1.9 becomes 1 and -1.9 becomes -1. Operators that want rounding call
// std::round first. The checks must precede the cast, because casting NaN or an out-of-range
// double to an integer is undefined.
std::int64_t CheckedTicks(double ticks) {
    if (std::isnan(ticks)) throw std::invalid_argument("TimeSpan: NaN is not a length of time");
    // 2^63 as a double; every double below it converts to int64 exactly.
    constexpr double LIMIT = 9223372036854775808.0;
    // The bounds are lopsided because -2^63 is a valid int64 and 2^63 is not.
    if (ticks >= LIMIT || ticks < -LIMIT) throw std::overflow_error("TimeSpan: out of range");
    return static_cast<std::int64_t>(ticks);
}

// The product is formed in double, so a huge or infinite value reaches CheckedTicks and throws
// there. FromSeconds(1.5) gives 1.5 * 10,000,000 = 15,000,000 ticks.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: NaN is not a length of time");
    return TimeSpan{CheckedTicks(value * static_cast<double>(ticksPerUnit))};
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads 1..maxDigits decimal digits; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::uint64_t& value,
                int* digitCount = nullptr) {
    int count = 0;
    value = 0;
    // Stops at maxDigits even when more digits follow; the leftover digit then fails the caller's
    // next separator or end check. With caps of at most 8 digits, value cannot overflow.
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
        ++count;
    }
    if (digitCount) *digitCount = count;
    return count > 0;
}

// Needs a value below 100, or the first character would not be a digit; 7 gives "07".
void AppendTwoDigits(std::string& out, std::uint64_t value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // In milliseconds the sum of int components cannot overflow int64.
    const std::int64_t totalMs = (static_cast<std::int64_t>(days) * 86'400 +
                                  static_cast<std::int64_t>(hours) * 3'600 +
                                  static_cast<std::int64_t>(minutes) * 60 + seconds) *
                                     1'000 +
                                 milliseconds;
    constexpr std::int64_t MAX_MS = INT64_MAX / TICKS_PER_MILLISECOND;
    // Checked before the multiplication, which would otherwise overflow. This is out_of_range, not
    // the overflow_error of the operators, so a handler for one does not catch the other.
    if (totalMs > MAX_MS || totalMs < -MAX_MS) throw std::out_of_range("TimeSpan: out of range");
    ticks_ = totalMs * TICKS_PER_MILLISECOND;
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TICKS_PER_DAY); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TICKS_PER_HOUR); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TICKS_PER_MINUTE); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TICKS_PER_SECOND); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TICKS_PER_MILLISECOND); }

// Negating MinValue has no int64 result, so the throw comes from the subtraction inside unary
// minus.
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum;
    // Plain signed overflow is undefined, so the builtin does the addition and reports whether the
    // result fitted.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) {
        throw std::overflow_error("TimeSpan: sum out of range");
    }
    return TimeSpan{sum};
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        throw std::overflow_error("TimeSpan: difference out of range");
    }
    return TimeSpan{difference};
}

TimeSpan operator-(TimeSpan a) { return TimeSpan::Zero() - a; }

TimeSpan operator*(TimeSpan a, double factor) {
    // Rounds to the nearest tick, halves away from zero: 3 ticks * 0.5 = 1.5 becomes 2. Infinity
    // times a zero span is NaN, which CheckedTicks rejects.
    return TimeSpan{CheckedTicks(std::round(static_cast<double>(a.ticks_) * factor))};
}

TimeSpan operator/(TimeSpan a, double divisor) {
    if (divisor == 0.0 || std::isnan(divisor)) {
        throw std::invalid_argument("TimeSpan: division by zero or NaN");
    }
    return TimeSpan{CheckedTicks(std::round(static_cast<double>(a.ticks_) / divisor))};
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so that MinValue prints too.
    const std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_)
                                               : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = magnitude / TICKS_PER_DAY;
    const std::uint64_t fraction = magnitude % TICKS_PER_SECOND;
    std::string out = ticks_ < 0 ? "-" : "";
    if (days != 0) out += std::to_string(days) + '.';
    AppendTwoDigits(out, magnitude / TICKS_PER_HOUR % 24);
    out += ':';
    AppendTwoDigits(out, magnitude / TICKS_PER_MINUTE % 60);
    out += ':';
    AppendTwoDigits(out, magnitude / TICKS_PER_SECOND % 60);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Pads on the left to seven digits, since the fraction counts ticks: 1234 ticks print as
        // ".0001234".
        out += '.' + std::string(7 - digits.size(), '0') + digits;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    std::size_t end = text.size();
    while (end > pos && IsSpace(text[end - 1])) --end;
    // Only the tail is cut off; pos already stands past the leading blanks and stays a valid
    // index.
    text = text.substr(0, end);

    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;

    std::uint64_t first = 0;
    // Whether this number means days or hours is known only from the character after it: "12" is
    // 12 days, "12.05:30" is 12 days and 5:30 hours, "12:30" is 12 hours.
    if (!ReadNumber(text, pos, 8, first)) return std::nullopt;
    std::uint64_t days = 0;
    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    std::uint64_t fraction = 0;
    if (pos == text.size()) {
        days = first;  // a bare number is a count of days
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, 2, hours)) return std::nullopt;
        } else {
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, minutes)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, seconds)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int count = 0;
                if (!ReadNumber(text, pos, 7, fraction, &count)) return std::nullopt;
                // Scales the digits read to ticks: ".5" reads 5 with count 1, and six more factors
                // of ten make 5,000,000 ticks, half a second.
                for (int i = count; i < 7; ++i) fraction *= 10;
            }
        }
        // Rejects trailing text as well as components past their range, so "24:00:00" fails
        // instead of carrying into a day.
        if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }

    // Must come before the multiplication: eight digits of days could wrap the unsigned product.
    // At the limit of 10,675,199 days, the sum with the other parts still fits in uint64.
    if (days > static_cast<std::uint64_t>(INT64_MAX / TICKS_PER_DAY)) return std::nullopt;
    const std::uint64_t magnitude = days * TICKS_PER_DAY + hours * TICKS_PER_HOUR +
                                    minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND +
                                    fraction;
    // One more tick fits on the negative side.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // Negating while unsigned lets a magnitude of 2^63 become INT64_MIN without signed overflow.
    return TimeSpan{negative ? static_cast<std::int64_t>(0 - magnitude)
                             : static_cast<std::int64_t>(magnitude)};
}

}  // namespace engine
