/*
 * Converts colors between floats, bytes, HTML text and HSV. Parsed text becomes a Color32 and then
 * a Color, and formatting goes back through the same bytes, so HTML text carries byte precision.
 * FromHtml tries hex first and falls back to the name table only when there is no '#'. The HSV
 * pair works on the floats directly, without alpha.
 */
#include "engine/math/Color.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the cast in range. 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // b - a is an int and may be negative. The cast drops the fraction, so 0 to 255 at 0.5 gives
    // 127; the clamp covers t outside 0..1.
    return static_cast<std::uint8_t>(Mathf::Clamp(a + (b - a) * t, 0.0f, 255.0f));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names must be lower case, because FromName lowers only the text. The size must match the
// entries: a spare slot would have an empty name, which an empty text would match. "green" differs
// from Color::Green().
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> NAMED_COLORS{{
    {"red", 0xFF0000}, {"cyan", 0x00FFFF}, {"blue", 0x0000FF}, {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF}, {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"gray", 0x808080}, {"black", 0x000000}, {"orange", 0xFFA500}, {"brown", 0xA52A2A},
    {"maroon", 0x800000}, {"green", 0x008000}, {"olive", 0x808000}, {"navy", 0x000080},
    {"teal", 0x008080}, {"aqua", 0x00FFFF}, {"magenta", 0xFF00FF},
}};

std::optional<Color> FromName(std::string_view text) {
    for (const auto& [name, rgb] : NAMED_COLORS) {
        if (name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // std::tolower is undefined for negative values, which a plain char can have.
            same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
        }
        if (same) {
            return Color{Color32{static_cast<std::uint8_t>(rgb >> 16),
                                 static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
                                 255}};
        }
    }
    return std::nullopt;
}

std::string Hex(const Color32& c, bool withAlpha) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t channel : {c.r, c.g, c.b, c.a}) {
        out += DIGITS[channel >> 4];
        out += DIGITS[channel & 15];
    }
    if (!withAlpha) out.resize(6);
    return out;
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t),
            LerpByte(x.a, y.a, t)};
}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

std::optional<Color> Color::FromHtml(std::string_view text) {
    const bool hashed = !text.empty() && text.front() == '#';
    const std::string_view digits = hashed ? text.substr(1) : text;
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return hashed ? std::nullopt : FromName(text);

    // Short forms repeat each digit: "F80" is "FF8800".
    const bool shortForm = n <= 4;
    // Alpha starts at 255 so that forms without it are opaque.
    std::array<int, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < (shortForm ? n : n / 2); ++i) {
        const int hi = HexValue(digits[shortForm ? i : 2 * i]);
        const int lo = HexValue(digits[shortForm ? i : 2 * i + 1]);
        // Names can have a hex length too: "blue" passes with 'b', fails at 'l' and is then looked
        // up as a name, while "#blue" is rejected.
        if (hi < 0 || lo < 0) return hashed ? std::nullopt : FromName(text);
        // In the short form hi equals lo: '8' gives 8 * 16 + 8 = 136.
        channels[i] = hi * 16 + lo;
    }
    return Color{Color32{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                         static_cast<std::uint8_t>(channels[2]),
                         static_cast<std::uint8_t>(channels[3])}};
}

std::string Color::ToHtmlRGB() const { return Hex(Color32{*this}, false); }
std::string Color::ToHtmlRGBA() const { return Hex(Color32{*this}, true); }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and the divisions below need a delta above zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    // The largest channel sets the base (0, 2 or 4) and the other two shift it by up to 1 either
    // way. (1, 0, 0.5) gives -0.5, which wraps to a hue of about 0.917.
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sixths = (rgb.b - rgb.r) / delta + 2.0f;
    } else {
        sixths = (rgb.r - rgb.g) / delta + 4.0f;
    }
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
    // A tiny negative hue can round to exactly 1 in Repeat; 0 is the same hue.
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    s = Mathf::Clamp01(s);
    v = hdr ? Mathf::Max(v, 0.0f) : Mathf::Clamp01(v);
    const float sixths = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return 1, which makes sixths 6; the modulo brings that back to sector 0.
    const int sector = static_cast<int>(std::floor(sixths)) % 6;
    const float f = sixths - std::floor(sixths);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.5 with s and v at 1 gives sector 3 and f 0, so p is 0, q is 1 and the result is (0, 1,
    // 1).
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

std::ostream& operator<<(std::ostream& out, const Color32& c) {
    // The int conversion prints numbers; a std::uint8_t would be streamed as a character.
    return out << "RGBA(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a}
               << ')';
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
