// Hand-written: the tag set is our own small dialect; no Debian library parses it.
#include "engine/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/text/Invariant.h"

namespace engine {

namespace {

// Longest tag we look for; a '<' without a '>' this close is plain text.
constexpr std::size_t MAX_TAG_LENGTH = 64;

// Quotes go together with spaces, in whatever mix, so <color="red"> and <color = 'red'> read like
// <color=red>. The result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\'')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\'')) {
        text.remove_suffix(1);
    }
    return text;
}

// Succeeds only when the whole text is one number: "12" gives 12, while "12x" and an empty text
// give nullopt.
std::optional<float> ReadNumber(std::string_view text) {
    // std::from_chars accepts a leading minus but no plus, so "+4" would fail without this step.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

enum class Unit { Absolute, Percent, Em };

struct Amount {
    float value = 0.0f;
    Unit unit = Unit::Absolute;
    bool relative = false;  // "+4" / "-4"
};

std::optional<Amount> ReadAmount(std::string_view text) {
    // Tolerates a value that repeats its tag name ("mspace=0.6em"): the last part counts.
    if (auto eq = text.rfind('='); eq != std::string_view::npos) text = text.substr(eq + 1);
    text = Trim(text);
    Amount amount;
    // Only the flag is set here; the sign stays in the text for ReadNumber, so "-4" gives -4 with
    // `relative` set.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) amount.relative = true;
    // `number` is a view into `lower`, so `lower` has to live until ReadNumber has run. Lowering
    // the case first lets "1.5EM" match the suffix tests below.
    std::string lower = engine::text::ToLowerInvariant(text);
    std::string_view number = lower;
    if (number.ends_with("em")) {
        amount.unit = Unit::Em;
        number.remove_suffix(2);
    } else if (number.ends_with("%")) {
        amount.unit = Unit::Percent;
        number.remove_suffix(1);
    } else if (number.ends_with("px")) {
        number.remove_suffix(2);
    }
    auto value = ReadNumber(number);
    if (!value) return std::nullopt;
    amount.value = *value;
    return amount;
}

// Each stack holds the values of the tags still open, innermost last, and an empty stack means the
// base style. Bold is a counter because it has no value to go back to. `base` is a reference and
// must outlive the state.
struct ParseState {
    const RichTextBase& base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<Amount> monospaces;
    int bold = 0;

    Color CurrentColor() const { return colors.empty() ? base.color : colors.back(); }
    float CurrentSize() const { return sizes.empty() ? base.fontSize : sizes.back(); }
    // Em and percent are resolved against the size of the character at hand, not when the tag
    // opens: under <mspace=0.5em> a character of size 40 gets 20 and one of size 60 gets 30.
    float CurrentMonospace(float size) const {
        if (monospaces.empty()) return 0.0f;
        const Amount& m = monospaces.back();
        if (m.unit == Unit::Em) return m.value * size;
        if (m.unit == Unit::Percent) return m.value * 0.01f * size;
        return m.value;
    }
};

// Applies a tag body (between '<' and '>'); false leaves it as text.
bool ApplyTag(std::string_view body, ParseState& state, int sourceIndex, std::vector<StyledChar>& out) {
    body = Trim(body);
    if (body.empty()) return false;
    if (body.front() == '/') {
        const std::string name = engine::text::ToLowerInvariant(Trim(body.substr(1)));
        if (name == "color") {
            // A closing tag with nothing open changes no style but still counts as a tag, so it
            // vanishes from the text.
            if (!state.colors.empty()) state.colors.pop_back();
        } else if (name == "size") {
            if (!state.sizes.empty()) state.sizes.pop_back();
        } else if (name == "b") {
            // Base bold counts as one level, so a lone </b> in a bold component turns bold off.
            // The floor of 0 keeps extra closing tags from cancelling a later <b>.
            state.bold = std::max(0, state.bold - 1);
        } else if (name == "mspace") {
            if (!state.monospaces.empty()) state.monospaces.pop_back();
        } else {
            return false;
        }
        return true;
    }
    const std::size_t eq = body.find('=');
    const std::string name = engine::text::ToLowerInvariant(Trim(body.substr(0, eq)));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Trim(body.substr(eq + 1));
    if (name == "b" && eq == std::string_view::npos) {
        ++state.bold;
        return true;
    }
    if (eq == std::string_view::npos) return false;
    if (name == "color") {
        auto color = Color::FromHtml(value);
        if (!color) return false;
        // The component's own alpha still fades tagged text.
        color->a = std::min(color->a, state.base.color.a);
        state.colors.push_back(*color);
        return true;
    }
    if (name == "size") {
        auto amount = ReadAmount(value);
        if (!amount) return false;
        const float current = state.CurrentSize();
        float size = amount->value;
        // Percent and em are taken from the component's font size, not from the enclosing tag:
        // with a base of 32, 150% gives 48 even inside <size=40>. A signed plain number adds to
        // the current size instead, so "+4" there gives 44.
        if (amount->unit == Unit::Percent) size = state.base.fontSize * amount->value * 0.01f;
        else if (amount->unit == Unit::Em) size = state.base.fontSize * amount->value;
        else if (amount->relative) size = current + amount->value;
        // The negated test refuses NaN as well. A step of "-50" from size 36 also ends here, and
        // the tag shows as text.
        if (!(size > 0.0f)) return false;
        state.sizes.push_back(size);
        return true;
    }
    if (name == "mspace") {
        auto amount = ReadAmount(value);
        if (!amount || amount->value < 0.0f) return false;
        amount->relative = false;
        state.monospaces.push_back(*amount);
        return true;
    }
    if (name == "sprite") {
        auto index = ReadNumber(value);
        // A whole number that fits an int (checked before converting: a larger one would not).
        if (!index || !(*index >= 0.0f && *index < 2147483648.0f) || std::floor(*index) != *index) return false;
        StyledChar c;
        c.codepoint = SPRITE_CODEPOINT;
        c.sourceIndex = sourceIndex;
        c.color = state.CurrentColor();
        c.size = state.CurrentSize();
        c.bold = state.bold > 0;
        c.monospace = state.CurrentMonospace(c.size);
        c.sprite = static_cast<int>(*index);
        out.push_back(c);
        return true;
    }
    return false;
}

}  // namespace

void ParseRichText(std::string_view utf8, const RichTextBase& base, bool richText,
                   std::vector<StyledChar>& out) {
    out.clear();
    ParseState state{base, {}, {}, {}, base.bold ? 1 : 0};
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (richText && utf8[pos] == '<') {
            // With MAX_TAG_LENGTH at 64, the '>' may be at most 63 bytes after the '<'. Another
            // '<' or a line break ends the search, so in "a < b <b>" the first '<' is text and the
            // second still opens a tag.
            const std::size_t limit = std::min(utf8.size(), pos + MAX_TAG_LENGTH);
            std::size_t close = std::string_view::npos;
            for (std::size_t i = pos + 1; i < limit; ++i) {
                if (utf8[i] == '<' || utf8[i] == '\n') break;
                if (utf8[i] == '>') {
                    close = i;
                    break;
                }
            }
            if (close != std::string_view::npos &&
                ApplyTag(utf8.substr(pos + 1, close - pos - 1), state, static_cast<int>(pos), out)) {
                pos = close + 1;
                continue;
            }
        }
        // A '<' that opened no tag falls through to here and is stored as an ordinary character.
        // The start is saved first because NextCodepoint moves `pos` on.
        const int start = static_cast<int>(pos);
        StyledChar c;
        c.codepoint = NextCodepoint(utf8, pos);
        c.sourceIndex = start;
        c.color = state.CurrentColor();
        c.size = state.CurrentSize();
        c.bold = state.bold > 0;
        c.monospace = state.CurrentMonospace(c.size);
        out.push_back(c);
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past 0x10FFFF have no valid UTF-8 form, so they are replaced before
    // the length is chosen.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: 0x2026 becomes E2 80 A6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
