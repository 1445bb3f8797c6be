// Color (four floats, 0..1) and Color32 (four bytes), and the conversions between them.
//
//   Color tint = Color::Lerp(Color::White(), Color::Red(), 0.25f).WithAlpha(0.5f);
//   std::optional<Color> c = Color::FromHtml("#FFCC00");       // also "FFCC00", "#FC0", "red"
//   std::string hex = tint.ToHtmlRGBA();                       // "FFBFBF80", no '#'
//   Color32 bytes{tint};                                       // rounds each channel
//
// Colors are not clamped by arithmetic (HDR values above 1 are fine); the conversion to
// bytes clamps.
// Hand-written: a plain value type with the C#-engine helpers (HTML hex, HSV).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

struct Color;

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to 0..1 and rounded to the nearest byte.
    explicit Color32(const Color& c);

    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Color32& c);
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    explicit constexpr Color(const Color32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return Gray(); }

    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA", the same without '#', or a basic HTML
    // color name ("red", "teal", ...); nullopt for anything else.
    static std::optional<Color> FromHtml(std::string_view text);
    // Upper-case hex without '#', from the rounded bytes.
    std::string ToHtmlRGB() const;
    std::string ToHtmlRGBA() const;

    // Hue, saturation and value, each 0..1 (hue 0 is red).
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Opaque color from hue, saturation and value; hue wraps, s and v clamp to 0..1
    // unless hdr allows v above 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Perceived brightness (Rec. 601 weights).
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const {
        return Mathf::Max(Mathf::Max(r, g), b);
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) {
        return {x.r / s, x.g / s, x.b / s, x.a / s};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Color& c);
};

}  // namespace engine
