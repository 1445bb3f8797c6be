/*
 * Color and its byte form Color32 are checked through HTML text, HSV and plain arithmetic. Parsed
 * colours are compared as Color32, which avoids float noise, while conversions back to Color use a
 * small tolerance. Values are clamped when they become bytes, but Color arithmetic may leave the
 * range 0 to 1.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Color, FromHtmlReadsHexAndNames) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit: "#F80" reads as FF 88 00, which is 255, 136, 0. Without alpha
    // digits the colour is opaque. The hash is optional for hex, and names ignore case.
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"ff8000", {255, 128, 0, 255}},
        {"#FF800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
        {"#F808", {255, 136, 0, 136}},   {"teal", {0, 128, 128, 255}},
        {"Red", {255, 0, 0, 255}},        {"#00000000", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto color = Color::FromHtml(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(Color32{*color}, c.expected) << c.text;
    }
}

TEST(Color, FromHtmlRejectsGarbage) {
    // Five digits or nine digits with a hash match no form, a hash allows hex but not names, and
    // leading spaces are not trimmed.
    for (const char* text : {"", "#", "#GG0000", "#12345", "12345", "#FF00001", "redd", "#red", " #FF0000"}) {
        EXPECT_FALSE(Color::FromHtml(text).has_value()) << text;
    }
}

TEST(Color, ToHtmlIsUpperCaseHexWithoutHash) {
    const Color c{1.0f, 0.5f, 0.0f, 0.25f};
    // Bytes are rounded, not cut: 0.5 * 255 = 127.5 becomes 128, hex 80, and 0.25 * 255 = 63.75
    // becomes 64, hex 40.
    EXPECT_EQ(c.ToHtmlRGB(), "FF8000");
    EXPECT_EQ(c.ToHtmlRGBA(), "FF800040");
    EXPECT_EQ(Color::FromHtml(c.ToHtmlRGBA())->ToHtmlRGBA(), "FF800040");
}

TEST(Color, BytesClampAndRound) {
    EXPECT_EQ(Color32(Color(1.2f, -0.1f, 0.5f, 1.0f)), (Color32{255, 0, 128, 255}));
    EXPECT_EQ(Color32(Color(0.2f, 0.4f, 0.6f, 0.8f)), (Color32{51, 102, 153, 204}));
    const Color back{Color32{51, 102, 153, 204}};
    EXPECT_FLOAT_EQ(back.r, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 0.8f);
    // The factor 2 is clamped to 1; unclamped, a channel would reach 510 and not fit a byte.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 2.0f), (Color32{255, 255, 255, 255}));
}

TEST(Color, HsvConversions) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of the full circle, so 300 degrees is 5/6. For {0.5, 0.25, 0.5} the
    // saturation is (0.5 - 0.25) / 0.5 = 0.5. Greys have no hue and report 0, and black must not
    // divide by its zero maximum.
    const Case cases[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color{0.5f, 0.25f, 0.5f}, 5.0f / 6.0f, 0.5f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb;
        const Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red());  // hue wraps
    // The last argument decides whether a value above 1 is cut to 1 or kept.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::White());
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), (Color{2, 2, 2, 1}));
}

TEST(Color, ArithmeticAndHelpers) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color{1, 1, 1, 1}, 2.0f), (Color{2, 2, 2, 2}));
    EXPECT_EQ(Color::Red() * Color::Gray(), (Color{0.5f, 0, 0, 1}));
    // Alpha is added like the other channels and nothing is clamped, so two opaque colours give
    // alpha 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), (Color{1, 0, 1, 2}));
    EXPECT_EQ(Color::White().WithAlpha(0.25f), (Color{1, 1, 1, 0.25f}));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Green().Grayscale(), 0.587f);
}

}  // namespace
}  // namespace engine
