// Written here because no Debian library prints numbers and dates the way .NET's
// invariant culture does; std::to_chars and std::from_chars supply the exact digits.
#include "engine/text/Invariant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/time/TimeZone.h"

namespace engine::text {

namespace {

// ---------------------------------------------------------------- numbers out

// A finite number as sign, significant digits (no leading or trailing zeros, empty for
// zero) and the power of ten of the first digit.
struct Digits {
    // The value is d.ddd times ten to the exponent: 1250 is "125" with exponent 3, and 0.05 is "5"
    // with exponent -2. Negative zero keeps its sign, so it prints as "-0".
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Reads std::to_chars' scientific output: [-]d[.ddd]e(+|-)dd.
Digits FromScientific(std::string_view s) {
    Digits d;
    std::size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; s[i] != 'e'; ++i) {
        if (s[i] != '.') d.digits += s[i];
    }
    // from_chars rejects a leading '+', so it is stepped over, while a '-' stays part of the
    // number: "e+05" is read from "05", "e-05" from "-05".
    std::from_chars(s.data() + i + (s[i + 1] == '+' ? 2 : 1), s.data() + s.size(), d.exponent);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
    return d;
}

template <typename T>
Digits ShortestDigits(T value) {
    // The shortest scientific form of a double takes at most 24 characters, so the buffer cannot
    // run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

// Needs significant to be at least 1, which General ensures. to_chars counts the digits after the
// point, hence the minus one; the cap of 120 keeps the text within the buffer.
template <typename T>
Digits PrecisionDigits(T value, int significant) {
    char buffer[160];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      std::min(significant, 120) - 1);
    return FromScientific({buffer, static_cast<std::size_t>(result.ptr - buffer)});
}

// Plain digits while the number has at most maxPlainDigits before the point and its
// exponent is at least -5; otherwise d.dddE+XX.
std::string Layout(const Digits& d, int maxPlainDigits) {
    std::string out = d.negative ? "-" : "";
    const std::string& s = d.digits;
    if (s.empty()) return out + '0';
    const int n = static_cast<int>(s.size());
    // Can be zero or negative: 1234.5 has exponent 3 and gives 4, while 0.05 has exponent -2 and
    // gives -1.
    const int before = d.exponent + 1;  // digits before the decimal point
    // 0.0001 gives before = -3 and stays plain, while 0.00001 gives -4 and becomes "1E-05". At the
    // other end, 1.5e20 has before = 21, above a limit of 17, and becomes "1.5E+20".
    if (before > maxPlainDigits || before < -3) {
        out += s[0];
        if (n > 1) out += '.' + s.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        // The exponent has at least two digits, and a third when needed: E+05, E-12, E+100.
        if (e < 10) out += '0';
        return out + std::to_string(e);
    }
    // For 0.05, before is -1, so one zero goes between "0." and the "5".
    if (before <= 0) return out + "0." + std::string(-before, '0') + s;
    // The zeros stripped from the end come back here: 1200 is held as "12" with before = 4, so two
    // are appended.
    if (before >= n) return out + s + std::string(before - n, '0');
    return out + s.substr(0, before) + '.' + s.substr(before);
}

template <typename T>
std::optional<std::string> NonFinite(T value) {
    // Must run ahead of the digit code: to_chars would write "nan" or "inf", and FromScientific
    // would look for an 'e' past the end of the text. The sign of a NaN is dropped.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

template <typename T>
std::string General(T value, int precision, int roundTripDigits) {
    if (auto special = NonFinite(value)) return *special;
    // Zero or a negative precision asks for the shortest digits that read back to the same value.
    // Here roundTripDigits only sets where plain layout ends: with 17, 1e16 is written out in full
    // and 1e17 becomes "1E+17".
    if (precision <= 0) {
        const Digits d = ShortestDigits(value);
        return Layout(d, std::max(static_cast<int>(d.digits.size()), roundTripDigits));
    }
    // The precision is also the plain-digit limit: 1234.5 at precision 2 rounds to "12" with
    // exponent 3, needs four digits before the point, and so becomes "1.2E+03".
    return Layout(PrecisionDigits(value, precision), precision);
}

template <typename T>
std::string Fixed(T value, int decimals) {
    if (auto special = NonFinite(value)) return *special;
    // Fits the widest case: a sign, 309 integer digits, the point and the 100 decimals the clamp
    // allows. A negative value that rounds to zero keeps its sign, so -0.001 with two decimals is
    // "-0.00".
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, 100));
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

template <typename T>
std::string Integer(T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

// ---------------------------------------------------------------- numbers in

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Setting bit 0x20 folds ASCII case. It also equates some other characters, such as
               // '@' and '`', so one side must consist of letters only, as the words passed here
               // do.
               return (x | 0x20) == (y | 0x20);
           });
}

// Works in three steps: take off the sign, check the text while copying it to a buffer from_chars
// can read, then convert and put the sign back. `out` is written only on success.
template <typename T>
bool ParseReal(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (EqualsIgnoreCase(s, "NaN")) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(s, "Infinity")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }

    // Check the shape ourselves: from_chars would also take "inf", "nan(...)" and hex.
    std::string buffer;
    buffer.reserve(s.size());
    std::size_t i = 0;
    int mantissaDigits = 0;
    // These two counts and seenSignificant matter only when the value is out of range, to tell too
    // large from too small.
    int leadingIntegerDigits = 0;  // significant digits before the mark
    int fractionZeros = 0;          // zeros after the mark before the first significant digit
    bool seenSignificant = false;
    bool seenMark = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            if (c != '0') seenSignificant = true;
            if (!seenMark && seenSignificant) ++leadingIntegerDigits;
            if (seenMark && !seenSignificant) ++fractionZeros;
            buffer += c;
        } else if ((c == '.' || c == ',') && !seenMark) {
            // A comma is a decimal mark, not a group separator: "1,234" reads as 1.234, and
            // "1,234.5" fails on its second mark.
            seenMark = true;
            buffer += '.';
        } else {
            return false;
        }
    }
    // Rejects empty text, a lone sign or mark, and an exponent without a number, such as "e5".
    if (mantissaDigits == 0) return false;
    long exponent = 0;
    if (i < s.size()) {
        buffer += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            buffer += s[i++];
        }
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return false;
            // The cap stops the running total from overflowing on a long exponent. The buffer
            // still gets all the digits, and this total serves only the out-of-range choice.
            exponent = std::min(exponent * 10 + (s[i] - '0'), 1'000'000L);
            buffer += s[i];
        }
        if (negativeExponent) exponent = -exponent;
    }

    // Converts straight to T, so a float is rounded once and not a second time by way of double.
    T value{};
    const auto result = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (result.ptr != buffer.data() + buffer.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for T: infinity or zero, by the first digit's magnitude.
        const long firstDigitPower =
            (leadingIntegerDigits > 0 ? leadingIntegerDigits - 1 : -fractionZeros - 1) + exponent;
        // For "1e400" the power is 0 + 400, giving infinity. For "0.001e-400" there are two
        // fraction zeros, so it is -3 - 400, giving zero.
        value = seenSignificant && firstDigitPower > 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (result.ec != std::errc{}) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars accepts a '-' itself, so without this check "+-5" would read as -5.
        if (!s.empty() && s.front() == '-') return false;
    }
    T value{};
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requires the whole text to be used, so "1.0" and "12a" fail, as does a value outside T's
    // range. `out` then keeps its old value.
    if (s.empty() || result.ec != std::errc{} || result.ptr != s.data() + s.size()) return false;
    out = value;
    return true;
}

// ---------------------------------------------------------------- dates

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    // A longer number is kept whole, never cut. The value must not be negative, since the zeros
    // would land in front of its sign; the offset code passes absolute values for that reason.
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// HH:mm:ss, which both date forms share.
void AppendClock(std::string& out, const DateTime& value) {
    AppendPadded(out, value.Hour(), 2);
    out += ':';
    AppendPadded(out, value.Minute(), 2);
    out += ':';
    AppendPadded(out, value.Second(), 2);
}

// A cursor over text it does not own. Take and TakeWord leave the position alone when they fail,
// but Number may already have consumed digits, so a caller with a second format to try must work
// on a copy.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}

    bool AtEnd() const { return pos_ == s_.size(); }
    // The '\0' at the end lets Take and Number fail there without bounds checks of their own.
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    bool TakeWord(std::string_view word) {
        if (!EqualsIgnoreCase(s_.substr(pos_, word.size()), word)) return false;
        pos_ += word.size();
        return true;
    }
    int SkipSpaces() {
        int count = 0;
        while (!AtEnd() && IsWhite(s_[pos_])) {
            ++pos_;
            ++count;
        }
        return count;
    }
    // minDigits..maxDigits decimal digits; on success `count` says how many.
    bool Number(int minDigits, int maxDigits, int& value, int* count = nullptr) {
        int n = 0;
        value = 0;
        // Stops at maxDigits and leaves further digits unread, so an overlong number fails at the
        // separator expected next. Callers ask for at most seven digits, which keeps the int from
        // overflowing.
        while (n < maxDigits && IsDigit(Peek())) {
            value = value * 10 + (s_[pos_++] - '0');
            ++n;
        }
        if (count) *count = n;
        return n >= minDigits;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

enum class Zone { None, Utc, Offset };

// Values as read, checked for width but mostly not for range; Build rejects impossible dates.
// offsetMinutes counts only when zone is Offset and is negative for a '-' offset.
struct Fields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    Zone zone = Zone::None;
    int offsetMinutes = 0;
};

// How strictly the pieces are read: the "O" form wants fixed widths, the others not.
struct Rules {
    int monthDayDigits;  // minimum width of month, day and hour
    bool secondsRequired;
    bool meridiemAllowed;
};

constexpr Rules STRICT_ISO{2, true, false};
constexpr Rules TOLERANT{1, false, true};

bool ScanIsoDate(Scanner& in, Fields& f, const Rules& rules) {
    return in.Number(4, 4, f.year) && in.Take('-') && in.Number(rules.monthDayDigits, 2, f.month) &&
           in.Take('-') && in.Number(rules.monthDayDigits, 2, f.day);
}

// M/d/yyyy, or yyyy/M/d when the first number has four digits.
bool ScanSlashedDate(Scanner& in, Fields& f) {
    int first = 0;
    int digits = 0;
    if (!in.Number(1, 4, first, &digits) || !in.Take('/')) return false;
    // The width of the first number picks the order: "2024/3/7" and "3/7/2024" both give 7 March.
    // Three digits fit neither form.
    if (digits == 4) {
        f.year = first;
        return in.Number(1, 2, f.month) && in.Take('/') && in.Number(1, 2, f.day);
    }
    if (digits > 2) return false;
    f.month = first;
    return in.Number(1, 2, f.day) && in.Take('/') && in.Number(4, 4, f.year);
}

bool ScanTime(Scanner& in, Fields& f, const Rules& rules) {
    if (!in.Number(rules.monthDayDigits, 2, f.hour) || !in.Take(':') || !in.Number(2, 2, f.minute)) {
        return false;
    }
    if (in.Take(':')) {
        if (!in.Number(2, 2, f.second)) return false;
        if (in.Take('.')) {
            int fraction = 0;
            int digits = 0;
            if (!in.Number(1, 7, fraction, &digits)) return false;
            f.fractionTicks = fraction;
            // Scales the fraction to seven digits, the tick unit: ".25" is read as 25 and
            // multiplied by ten five times, giving 2,500,000 ticks.
            for (int i = digits; i < 7; ++i) f.fractionTicks *= 10;
        }
    } else if (rules.secondsRequired) {
        return false;
    }
    if (rules.meridiemAllowed) {
        // Spaces are consumed even if no AM or PM follows, which is harmless because the tolerant
        // parser skips spaces before the zone anyway.
        in.SkipSpaces();
        const bool am = in.TakeWord("AM");
        const bool pm = !am && in.TakeWord("PM");
        if (am || pm) {
            if (f.hour < 1 || f.hour > 12) return false;
            // 12 wraps to 0 before the afternoon shift: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
            f.hour = f.hour % 12 + (pm ? 12 : 0);
        }
    }
    return true;
}

bool ScanZone(Scanner& in, Fields& f) {
    if (in.Take('Z') || in.Take('z')) {
        f.zone = Zone::Utc;
        return true;
    }
    const bool plus = in.Peek() == '+';
    // A missing zone counts as success and consumes nothing; stray text is left for the caller's
    // AtEnd check.
    if (!plus && in.Peek() != '-') return true;
    in.Take(in.Peek());
    int hours = 0;
    int minutes = 0;
    if (!in.Number(2, 2, hours)) return false;
    // The colon is optional, so "+05:30" and "+0530" read alike.
    in.Take(':');
    if (!in.Number(2, 2, minutes) || hours > 14 || minutes > 59) return false;
    f.zone = Zone::Offset;
    // The sign covers hours and minutes together: "-03:30" is -210.
    f.offsetMinutes = (plus ? 1 : -1) * (hours * 60 + minutes);
    return true;
}

std::optional<DateTime> Build(const Fields& f) {
    const DateTimeKind kind = f.zone == Zone::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    const auto base = DateTime::Create(f.year, f.month, f.day, f.hour, f.minute, f.second, 0, kind);
    if (!base) return std::nullopt;
    // The fraction is added as ticks because Create was given only whole seconds.
    if (f.zone != Zone::Offset) return DateTime{base->Ticks() + f.fractionTicks, kind};
    // The instant, shown in local time, as .NET's round-trip parse does.
    const std::int64_t utc = base->Ticks() + f.fractionTicks - f.offsetMinutes * TimeSpan::TICKS_PER_MINUTE;
    // Subtracting the offset turns 12:00+02:00 into 10:00 UTC. Near the ends of the calendar this
    // can leave the valid range, as with 0001-01-01T00:00:00+01:00, hence the check.
    const auto instant = DateTime::FromTicks(utc, DateTimeKind::Utc);
    if (!instant) return std::nullopt;
    return instant->ToLocalTime();
}

std::optional<DateTime> ParseTolerant(std::string_view text) {
    Scanner in{Trim(text)};
    Fields f;
    // The ISO attempt runs on a copy, so `in` is still at the start for the slashed form. Fields a
    // failed attempt wrote do no harm, as a successful slashed scan sets year, month and day
    // again.
    Scanner iso = in;
    if (ScanIsoDate(iso, f, TOLERANT)) {
        in = iso;
    } else if (!ScanSlashedDate(in, f)) {
        return std::nullopt;
    }
    // A date alone means midnight, with no zone.
    if (in.AtEnd()) return Build(f);
    // The time must be set off by a 'T' or at least one space, so a zone directly after the date
    // fails.
    if (!in.Take('T') && in.SkipSpaces() == 0) return std::nullopt;
    if (!ScanTime(in, f, TOLERANT)) return std::nullopt;
    in.SkipSpaces();
    if (!ScanZone(in, f) || !in.AtEnd()) return std::nullopt;
    return Build(f);
}

}  // namespace

std::string ToString(int value) { return Integer(value); }
std::string ToString(std::int64_t value) { return Integer(value); }
std::string ToString(double value) { return FormatRoundTrip(value); }
std::string ToString(float value) { return FormatRoundTrip(value); }
std::string ToString(bool value) { return value ? "True" : "False"; }
std::string ToString(TimeSpan value) { return value.ToString(); }

std::string FormatRoundTrip(double value) { return General(value, 0, 17); }
// Digits come from the float itself, so 0.1f prints as "0.1" and not with the extra digits of its
// double value.
std::string FormatRoundTrip(float value) { return General(value, 0, 9); }
std::string FormatGeneral(double value, int precision) { return General(value, precision, 17); }
std::string FormatGeneral(float value, int precision) { return General(value, precision, 9); }
std::string FormatFixed(double value, int decimals) { return Fixed(value, decimals); }
std::string FormatFixed(float value, int decimals) { return Fixed(value, decimals); }

bool TryParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool TryParseInt(std::string_view text, int& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, std::int64_t& out) { return ParseInteger(text, out); }

std::string FormatRoundTrip(const DateTime& value) {
    std::string out;
    // The longest form, with seven fraction digits and an offset, is exactly 33 characters.
    out.reserve(33);
    AppendPadded(out, value.Year(), 4);
    out += '-';
    AppendPadded(out, value.Month(), 2);
    out += '-';
    AppendPadded(out, value.Day(), 2);
    out += 'T';
    AppendClock(out, value);
    out += '.';
    AppendPadded(out, value.Ticks() % TimeSpan::TICKS_PER_SECOND, 7);
    // The suffix carries the kind through ParseRoundTrip: 'Z' reads back as Utc, an offset becomes
    // local time, and no suffix stays Unspecified.
    if (value.Kind() == DateTimeKind::Utc) {
        out += 'Z';
    } else if (value.Kind() == DateTimeKind::Local) {
        const std::int64_t minutes = TimeZone::LocalOffsetForLocal(value).Ticks() / TimeSpan::TICKS_PER_MINUTE;
        out += minutes < 0 ? '-' : '+';
        // Absolute values are needed because division and remainder keep the sign: -210 minutes
        // must give "03" and "30" after the '-'.
        AppendPadded(out, std::abs(minutes) / 60, 2);
        out += ':';
        AppendPadded(out, std::abs(minutes) % 60, 2);
    }
    return out;
}

// Drops the fraction of a second and the kind, so ParseGeneral returns such a text as Unspecified,
// in whole seconds.
std::string FormatGeneral(const DateTime& value) {
    std::string out;
    out.reserve(19);
    AppendPadded(out, value.Month(), 2);
    out += '/';
    AppendPadded(out, value.Day(), 2);
    out += '/';
    AppendPadded(out, value.Year(), 4);
    out += ' ';
    AppendClock(out, value);
    return out;
}

std::optional<DateTime> ParseRoundTrip(std::string_view text) {
    // The text is not trimmed, so a space at either end makes the parse fail.
    Scanner in{text};
    Fields f;
    if (!ScanIsoDate(in, f, STRICT_ISO) || !in.Take('T') || !ScanTime(in, f, STRICT_ISO) ||
        !ScanZone(in, f) || !in.AtEnd()) {
        return std::nullopt;
    }
    return Build(f);
}

std::optional<DateTime> ParseGeneral(std::string_view text) {
    Scanner in{text};
    Fields f;
    // One-digit month, day and hour are accepted, but seconds are required and AM or PM is not
    // read.
    constexpr Rules general{1, true, false};
    if (!ScanSlashedDate(in, f) || !in.Take(' ') || !ScanTime(in, f, general) || !in.AtEnd()) {
        return std::nullopt;
    }
    return Build(f);
}

std::optional<DateTime> TryParseDateTime(std::string_view text) { return ParseTolerant(text); }

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) { return TimeSpan::Parse(text); }

std::string ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only ASCII letters change, so UTF-8 sequences pass through byte for byte and the length
        // stays the same.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace engine::text
