/*
 * Parses numbers and dates written in one of six regional forms. Numbers are first rewritten to
 * the invariant form and then handed to the engine's parser. Dates go to the engine's parser when
 * they look like ISO or the culture is month-first with slashes; otherwise they are read field by
 * field and built by DateTime::Create. TryInOrder lets a caller run an attempt over the current
 * culture, a remembered one and then the table. The current culture is a shared atomic pointer,
 * where null means the invariant one.
 */
#include "sdk/core/CultureInfo.h"

#include <array>
#include <atomic>
#include <cctype>

#include "engine/text/Invariant.h"

namespace Wrenfield {
namespace {

// The order matters: Invariant() returns the first row, and TryInOrder stops at the first row that
// succeeds. "1.234" therefore reads as 1.234 through the invariant row before de-DE could read it
// as 1234.
constexpr std::array<CultureInfo, 6> CULTURES{{
    {"", '.', ',', false, '/'},
    {"en-US", '.', ',', false, '/'},
    {"en-GB", '.', ',', true, '/'},
    {"de-DE", ',', '.', true, '.'},
    {"fr-FR", ',', ' ', true, '/'},
    {"de-CH", '.', '\'', true, '.'},
}};

std::atomic<const CultureInfo*> current{nullptr};

// The result is a view into the caller's text. The casts are needed because std::isspace is
// undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns false in every case so that a parser can report and leave in one statement; a null error
// is allowed.
bool Fail(std::string* error, const char* message) {
    if (error) *error = message;
    return false;
}

// Rewrites the culture's form into the invariant one ("1.234,5" in de-DE -> "1234.5"),
// refusing group separators outside the integer part and a second decimal mark.
std::optional<std::string> Normalise(const CultureInfo& culture, std::string_view text) {
    text = Trim(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out.push_back(text[i++]);
    const std::string_view rest = text.substr(i);
    // Named values have no digits to rewrite.
    if (!rest.empty() && !IsDigit(rest[0]) && rest[0] != culture.decimalMark) {
        // Other words pass through as well; the engine parser that the callers run next decides
        // whether they are numbers.
        out.append(rest);
        return out;
    }
    bool sawDigit = false;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            out.push_back(c);
            sawDigit = true;
        } else if (c == culture.decimalMark && !inFraction) {
            out.push_back('.');
            inFraction = true;
        } else if (c == culture.groupSeparator && !inFraction && sawDigit) {
            // Separators are dropped without checking the group width, so "12,34" in en-US becomes
            // "1234". One before the first digit is refused below.
            continue;
        } else if (c == 'e' || c == 'E') {
            // An exponent needs a digit before it, so ".e5" is refused.
            if (!sawDigit) return std::nullopt;
            out.append(text.substr(i));  // the exponent has no marks to rewrite
            for (char e : text.substr(i + 1)) {
                // Only the characters are checked here; an incomplete exponent such as "1e" is
                // left to the engine parser.
                if (!IsDigit(e) && e != '+' && e != '-') return std::nullopt;
            }
            return out;
        } else {
            return std::nullopt;
        }
    }
    // Reached without a digit by empty text, a lone sign or a lone decimal mark.
    if (!sawDigit) return std::nullopt;
    return out;
}

// Reads up to `maxDigits` digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    const std::size_t start = pos;
    int value = 0;
    // The digit limit also keeps value within int, as callers ask for 7 at most. Further digits
    // stay unread at pos, where the caller's check for a separator then fails.
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// Reads the time from pos and succeeds only if it uses up the text. Parts that are absent leave
// their outputs alone, so the caller sets them to 0 first. On failure some outputs may already be
// written.
bool ReadTime(std::string_view text, std::size_t& pos, int& hour, int& minute, int& second, int& millisecond) {
    auto h = ReadNumber(text, pos, 2);
    if (!h || pos >= text.size() || text[pos] != ':') return false;
    ++pos;
    auto m = ReadNumber(text, pos, 2);
    if (!m) return false;
    hour = *h;
    minute = *m;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        auto s = ReadNumber(text, pos, 2);
        if (!s) return false;
        second = *s;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            const std::size_t start = pos;
            auto f = ReadNumber(text, pos, 7);
            if (!f) return false;
            int fraction = *f;
            // Scales the fraction to milliseconds by its digit count: "5" becomes 500 and "05"
            // becomes 50. Beyond three digits the next loop cuts without rounding, so "1234567"
            // becomes 123.
            for (std::size_t digits = pos - start; digits < 3; ++digits) fraction *= 10;
            for (std::size_t digits = pos - start; digits > 3; --digits) fraction /= 10;
            millisecond = fraction;
        }
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::string_view suffix = text.substr(pos);
    if (suffix == "AM" || suffix == "PM" || suffix == "am" || suffix == "pm") {
        if (hour < 1 || hour > 12) return false;
        const bool pm = suffix[0] == 'P' || suffix[0] == 'p';
        // The remainder maps 12 to 0 before the afternoon offset: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        hour = hour % 12 + (pm ? 12 : 0);
        pos = text.size();
    }
    return pos == text.size();
}

}  // namespace

// Writes out only on success, and leaves error untouched in that case.
bool CultureInfo::TryParseDouble(std::string_view text, double& out, std::string* error) const {
    const auto normal = Normalise(*this, text);
    double value = 0.0;
    if (!normal || !engine::text::TryParseDouble(*normal, value)) return Fail(error, FORMAT_ERROR);
    out = value;
    return true;
}

bool CultureInfo::TryParseFloat(std::string_view text, float& out, std::string* error) const {
    const auto normal = Normalise(*this, text);
    float value = 0.0f;
    if (!normal || !engine::text::TryParseFloat(*normal, value)) return Fail(error, FORMAT_ERROR);
    out = value;
    return true;
}

std::optional<engine::DateTime> CultureInfo::TryParseDateTime(std::string_view text, std::string* error) const {
    text = Trim(text);
    // Four leading digits and a separator mark a year-first date, such as "2026-12-20".
    const bool iso = text.size() >= 5 && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[2]) &&
                     IsDigit(text[3]) && (text[4] == '-' || text[4] == '/');
    if (iso || !dayFirst) {
        if (iso || dateSeparator == '/') {
            if (auto parsed = engine::text::TryParseDateTime(text)) return parsed;
        }
        // A year-first text cannot match the reader below, whose first field takes two digits.
        // Other texts that the engine parser refused still get a try there.
        if (iso) {
            Fail(error, DATE_FORMAT_ERROR);
            return std::nullopt;
        }
    }
    std::size_t pos = 0;
    auto first = ReadNumber(text, pos, 2);
    if (!first || pos >= text.size() || text[pos] != dateSeparator) {
        Fail(error, DATE_FORMAT_ERROR);
        return std::nullopt;
    }
    ++pos;
    auto second = ReadNumber(text, pos, 2);
    if (!second || pos >= text.size() || text[pos] != dateSeparator) {
        Fail(error, DATE_FORMAT_ERROR);
        return std::nullopt;
    }
    ++pos;
    // The year is taken as written: "26" means year 26, not 2026.
    auto year = ReadNumber(text, pos, 4);
    int hour = 0, minute = 0, sec = 0, millisecond = 0;
    bool ok = year.has_value();
    if (ok && pos < text.size()) {
        // A time must be set off by a blank or a T. Any other character leaves ok false, and
        // ReadTime is then not called.
        ok = text[pos] == ' ' || text[pos] == 'T';
        ++pos;
        ok = ok && ReadTime(text, pos, hour, minute, sec, millisecond);
    }
    // For "04/05/2026", en-GB gives 4 May and en-US gives 5 April.
    const int day = dayFirst ? *first : *second;
    const int month = dayFirst ? *second : *first;
    // year is dereferenced only when ok is true, which implies that it holds a value.
    auto date = ok ? engine::DateTime::Create(*year, month, day, hour, minute, sec, millisecond) : std::nullopt;
    if (!date) Fail(error, DATE_FORMAT_ERROR);
    return date;
}

const CultureInfo& CultureInfo::Current() {
    const CultureInfo* culture = current.load();
    return culture ? *culture : Invariant();
}

// Stores the pointer alone, so the culture must outlive its use as the current one; pointers from
// Find refer to the static table and do.
void CultureInfo::SetCurrent(const CultureInfo* culture) { current.store(culture); }

const CultureInfo& CultureInfo::Invariant() { return CULTURES[0]; }

std::span<const CultureInfo> CultureInfo::All() { return CULTURES; }

// Names are compared exactly, case included: "en-us" finds nothing, while "" finds the invariant
// culture.
const CultureInfo* CultureInfo::Find(std::string_view name) {
    for (const CultureInfo& culture : CULTURES) {
        if (culture.name == name) return &culture;
    }
    return nullptr;
}

bool CultureInfo::TryInOrder(const CultureInfo*& remembered,
                             const std::function<bool(const CultureInfo&)>& attempt) {
    if (attempt(Current())) return true;
    if (remembered != nullptr && attempt(*remembered)) return true;
    // The table still includes the cultures tried above, so attempt can run more than once for the
    // same culture and must tolerate that.
    for (const CultureInfo& culture : CULTURES) {
        if (attempt(culture)) {
            remembered = &culture;
            return true;
        }
    }
    return false;
}

}  // namespace Wrenfield
