/*
 * Checks that marked-up text becomes a flat list of characters, each carrying its own colour,
 * weight, size, spacing and source offset. The tests parse short strings against a common base
 * style and inspect the list. Tags that cannot be understood must survive as plain characters,
 * which is tested by comparing with a parse that has tags switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichText.h"

using namespace engine;

namespace {

std::u32string Codepoints(const std::vector<StyledChar>& chars) {
    std::u32string out;
    for (const StyledChar& c : chars) out += c.codepoint;
    return out;
}

// The size of 20 is what relative sizes are worked out from: 150% gives 30, and 0.5em gives 10.
const RichTextBase BASE{.fontSize = 20.0f, .color = Color::White(), .bold = false};

}  // namespace

TEST(RichText, TagsStyleTheCharactersBetweenThem) {
    std::vector<StyledChar> chars;
    ParseRichText("a<color=#FF000080>b</color><b>c</b><size=150%>d</size><size=10>e</size>f", BASE, true, chars);
    ASSERT_EQ(Codepoints(chars), U"abcdef");
    EXPECT_EQ(chars[0].color, Color::White());
    EXPECT_NEAR(chars[1].color.r, 1.0f, 1e-4f);
    EXPECT_NEAR(chars[1].color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(chars[1].color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_FALSE(chars[3].bold);
    EXPECT_FLOAT_EQ(chars[3].size, 30.0f);
    EXPECT_FLOAT_EQ(chars[4].size, 10.0f);
    EXPECT_FLOAT_EQ(chars[5].size, 20.0f);
    EXPECT_EQ(chars[5].color, Color::White());
    // Source offsets point at the characters in the marked-up text.
    EXPECT_EQ(chars[1].sourceIndex, 18);
}

TEST(RichText, SizeForms) {
    struct Case {
        const char* text;
        float size;
    };
    // A bare number is absolute, a percentage or em scales the base of 20, and a sign adds to it:
    // +4 gives 24 and -5 gives 15.
    const Case cases[] = {
        {"<size=40>x", 40.0f}, {"<size=50%>x", 10.0f}, {"<size=1.5em>x", 30.0f},
        {"<size=+4>x", 24.0f}, {"<size=-5>x", 15.0f},
    };
    for (const Case& c : cases) {
        std::vector<StyledChar> chars;
        ParseRichText(c.text, BASE, true, chars);
        ASSERT_EQ(chars.size(), 1u) << c.text;
        EXPECT_FLOAT_EQ(chars[0].size, c.size) << c.text;
    }
}

TEST(RichText, MonospaceAndSprite) {
    std::vector<StyledChar> chars;
    ParseRichText("<mspace=0.5em>12</mspace>3<sprite=0>", BASE, true, chars);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_FLOAT_EQ(chars[0].monospace, 10.0f);
    EXPECT_FLOAT_EQ(chars[1].monospace, 10.0f);
    EXPECT_FLOAT_EQ(chars[2].monospace, 0.0f);
    EXPECT_EQ(chars[3].codepoint, SPRITE_CODEPOINT);
    EXPECT_EQ(chars[3].sprite, 0);
    // A sprite counts as one character and points at the start of its tag: 14 for the opening tag,
    // 2 digits, 9 for the closer and one more digit make 26.
    EXPECT_EQ(chars[3].sourceIndex, 26);
}

TEST(RichText, UnknownOrBrokenTagsStayAsText) {
    const char* texts[] = {"<wave>x", "<color=#GG0000>x", "<size=big>x", "a < b", "<b", "<sprite=2e10>x", "<sprite=1.5>x"};
    for (const char* text : texts) {
        std::vector<StyledChar> chars;
        ParseRichText(text, BASE, true, chars);
        std::vector<StyledChar> plain;
        ParseRichText(text, BASE, false, plain);
        // Equal text in both modes means the bad tag was neither swallowed nor cut short.
        EXPECT_EQ(Codepoints(chars), Codepoints(plain)) << text;
    }
}

TEST(RichText, PlainModeKeepsTagsAndUnbalancedClosersAreHarmless) {
    std::vector<StyledChar> chars;
    ParseRichText("<b>x</b>", BASE, false, chars);
    EXPECT_EQ(Codepoints(chars), U"<b>x</b>");

    // The list still holds the previous result, so finding only "x" also shows that parsing
    // replaces the contents.
    ParseRichText("</color></size></b>x", BASE, true, chars);
    ASSERT_EQ(Codepoints(chars), U"x");
    EXPECT_EQ(chars[0].color, Color::White());
    EXPECT_FLOAT_EQ(chars[0].size, 20.0f);
}

TEST(RichText, Utf8RoundTrip) {
    std::vector<StyledChar> chars;
    // The characters take two, three and four bytes in UTF-8, yet each must become a single code
    // point.
    ParseRichText("é€😀", BASE, true, chars);
    ASSERT_EQ(Codepoints(chars), U"é€😀");
    std::string back;
    for (const StyledChar& c : chars) AppendUtf8(back, c.codepoint);
    EXPECT_EQ(back, "é€😀");
}
