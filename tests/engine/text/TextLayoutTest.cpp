/*
 * Checks how text is placed in a box: alignment, wrapping, shrinking, overflow, and the vertices
 * made for drawing. Fixed metrics replace the real font, so expected positions can be worked out
 * by hand; one test uses the real font and is skipped where it is missing. Most tests call the
 * layout directly and read the per-character results. The others go through a text block, which
 * keeps its layout and lets effects move vertices before the text is submitted to a render queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Fonts.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextSprites.h"

using namespace engine;

namespace {

// Every glyph 0.5 em wide, lines 1.2 em: at size 10 a character is 5 wide, a line 12 high.
class TextLayoutTest : public ::testing::Test {
protected:
    // The override points at a member of this fixture, so TearDown must clear it before the member
    // is destroyed.
    void SetUp() override { TextMetrics::SetOverride(&mono); }
    void TearDown() override { TextMetrics::SetOverride(nullptr); }

    TextSettings Settings(float size = 10.0f) {
        TextSettings s;
        s.fontSize = size;
        return s;
    }

    // Joins the characters that were not cut off. Blanks are kept, although they do not count as
    // visible.
    std::u32string ShownText(const TextInfo& info) {
        std::u32string out;
        for (const TextCharacterInfo& c : info.characterInfo) {
            if (!c.truncated) out += c.character;
        }
        return out;
    }

    FixedTextMetrics mono;
};

}  // namespace

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float firstX;
        float baseline;
    };
    // "abcd" is 20 wide, one line 12 high with ascent 8; box 100 x 50 at (0, 0).
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0.0f, 42.0f},
        {TextAlign::Center, TextVerticalAlign::Middle, 40.0f, 50.0f - 19.0f - 8.0f},
        {TextAlign::Right, TextVerticalAlign::Bottom, 80.0f, 4.0f},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.align = c.align;
        s.verticalAlign = c.vertical;
        TextInfo info;
        TextLayout::Layout("abcd", s, {0, 0, 100, 50}, info);
        ASSERT_EQ(info.characterCount, 4);
        EXPECT_FLOAT_EQ(info.characterInfo[0].origin, c.firstX);
        EXPECT_FLOAT_EQ(info.characterInfo[3].xAdvance, c.firstX + 20.0f);
        EXPECT_FLOAT_EQ(info.characterInfo[0].baseLine, c.baseline);
    }
}

TEST_F(TextLayoutTest, WrapsAtTheLastBlank) {
    TextInfo info;
    TextLayout::Layout("aaa bbb", Settings(), {0, 0, 20, 100}, info);
    ASSERT_EQ(info.lineCount, 2);
    // Character 4 is the first "b". The blank at index 3 keeps its entry although the line breaks
    // there, so indices still follow the text.
    EXPECT_EQ(info.characterInfo[4].lineNumber, 1);
    EXPECT_FLOAT_EQ(info.characterInfo[4].origin, 0.0f);
    EXPECT_FLOAT_EQ(info.textSize.x, 15.0f);  // trailing blank not counted
    EXPECT_FLOAT_EQ(info.textSize.y, 24.0f);
    EXPECT_FLOAT_EQ(info.fontSize, 10.0f);

    TextSettings noWrap = Settings();
    noWrap.wordWrap = false;
    TextLayout::Layout("aaa bbb", noWrap, {0, 0, 20, 100}, info);
    // Unwrapped, the seven characters are 35 wide in a box of 20, which is reported as overflow
    // and not corrected.
    EXPECT_EQ(info.lineCount, 1);
    EXPECT_TRUE(info.overflowed);
}

// A word is never split over two lines: one wider than its line makes the whole text
// smaller until it fits, whatever the size setting (auto-size's smallest size gives way).
TEST_F(TextLayoutTest, AWordTooLongForItsLineShrinksTheTextInsteadOfBreaking) {
    struct Case {
        const char* text;
        float width;
        bool autoSize;
        float size;  // the size the text is drawn at (5 wide a character per 10)
    };
    // The longest word decides: "Wardrobe" is 40 wide at size 10, so a width of 30 gives 7.5.
    // "Feeding" is 3.5 em wide, so 20 / 3.5 is about 5.7, below the minimum of 10 set further
    // down.
    const Case cases[] = {
        {"abcdefgh", 20, false, 5.0f},         // 40 wide at 10: half the size, one line
        {"milk", 12, false, 6.0f},             // "mil k" no more
        {"ab Wardrobe x", 30, false, 7.5f},    // the 8-letter word sets the size
        {"Feeding Chair", 20, true, 20.0f / 3.5f},  // auto-size from 18 down past its minimum
        {"aaa bbb", 20, false, 10.0f},         // words that fit keep the size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Settings();
        s.autoSize = c.autoSize;
        s.fontSizeMin = 10.0f;
        s.fontSizeMax = 18.0f;
        TextInfo info;
        TextLayout::Layout(c.text, s, {0, 0, c.width, 100}, info);
        EXPECT_NEAR(info.fontSize, c.size, 0.05f);
        EXPECT_LE(info.textSize.x, c.width + 0.01f);
        // The characters of each word share a line.
        int line = -1;
        // Cleared at each blank, so a line change is accepted between words but reported inside
        // one.
        bool inWord = false;
        for (const TextCharacterInfo& ch : info.characterInfo) {
            if (ch.character == U' ') {
                inWord = false;
                continue;
            }
            if (inWord) EXPECT_EQ(ch.lineNumber, line) << "a word broke before '" << static_cast<char>(ch.character) << "'";
            line = ch.lineNumber;
            inWord = true;
        }
    }
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyTextKeepALineHeight) {
    // The empty middle line counts as well: three lines of 12 make 36.
    EXPECT_FLOAT_EQ(TextLayout::PreferredValues("a\n\nb", Settings()).y, 36.0f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredValues("", Settings()).y, 12.0f);
    // The whole text is 55 wide. Within 40 the first two words fit in 35 and the third wraps, so
    // the width returned is that of the widest line and not the limit.
    const Vector2 wrapped = TextLayout::PreferredValues("aaa bbb ccc", Settings(), 40.0f);
    EXPECT_FLOAT_EQ(wrapped.y, 24.0f);
    EXPECT_FLOAT_EQ(wrapped.x, 35.0f);
}

TEST_F(TextLayoutTest, OverflowModes) {
    struct Case {
        TextOverflow mode;
        std::u32string shown;
        int visible;
    };
    // Three lines of text in a box with room for two.
    const Case cases[] = {
        {TextOverflow::Overflow, U"aaa bbb ccc", 9},
        {TextOverflow::Truncate, U"aaa bbb", 6},
        {TextOverflow::Ellipsis, U"aaa bbb\u2026", 7}  // the mark fits beside "bbb" exactly,
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.overflow = c.mode;
        TextInfo info;
        TextLayout::Layout("aaa bbb ccc", s, {0, 0, 20, 30}, info);
        EXPECT_TRUE(info.overflowed);
        EXPECT_EQ(ShownText(info), c.shown) << static_cast<int>(c.mode);
        EXPECT_EQ(info.visibleCharacterCount, c.visible) << static_cast<int>(c.mode);
        // Vertices come in fours per character whatever the mode, so indexing by character stays
        // valid when text is cut.
        EXPECT_EQ(info.vertices.size(), static_cast<std::size_t>(info.characterCount) * 4);
    }
}

TEST_F(TextLayoutTest, EllipsisOnALineTooWideWithoutWrapping) {
    TextSettings s = Settings();
    s.wordWrap = false;
    s.overflow = TextOverflow::Ellipsis;
    TextInfo info;
    TextLayout::Layout("abcdefgh", s, {0, 0, 20, 30}, info);
    // The mark's own width is reserved: three letters and the mark make 20, whereas four letters
    // would leave it no room.
    EXPECT_EQ(ShownText(info), U"abc\u2026");
    EXPECT_LE(info.textSize.x, 20.0f);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings s = Settings();
    s.autoSize = true;
    s.fontSizeMin = 2.0f;
    s.fontSizeMax = 40.0f;
    s.wordWrap = false;
    TextInfo info;
    // 4 characters at 0.5 em in 40 wide: 20 fits exactly; the height (1.2 em <= 30) allows 25.
    TextLayout::Layout("abcd", s, {0, 0, 40, 30}, info);
    EXPECT_NEAR(info.fontSize, 20.0f, 0.06f);
    EXPECT_LE(info.textSize.x, 40.01f);
    // Nothing fits: the minimum.
    TextLayout::Layout(std::string(500, 'x'), s, {0, 0, 40, 30}, info);
    // With wrapping off the minimum is a hard floor: 500 characters are still 500 wide at size 2
    // and simply overflow. Only the rule against splitting words, tested above, goes below it.
    EXPECT_FLOAT_EQ(info.fontSize, 2.0f);
}

TEST_F(TextLayoutTest, QuadsFollowTheInkBoxAndColours) {
    TextInfo info;
    TextLayout::Layout("a <color=#00FF00>b</color>", Settings(), {0, 0, 100, 50}, info);
    ASSERT_EQ(info.characterCount, 3);
    EXPECT_FALSE(info.characterInfo[1].isVisible);
    ASSERT_EQ(info.visibleCharacterCount, 2);
    const TextCharacterInfo& b = info.characterInfo[2];
    // The blank owns a quad too, so "b" is the third character and starts at vertex 4 * 2 = 8. Its
    // source index counts the markup: 2 characters and a 15-character tag give 17.
    EXPECT_EQ(b.vertexIndex, 8);
    EXPECT_EQ(b.index, 17);
    const Vector3* quad = &info.vertices[b.vertexIndex];
    // Corner 0 is the bottom left and corner 2 the top right. Two advances of 5 put the left edge
    // at 10, and the glyph rises 8 above the baseline.
    EXPECT_FLOAT_EQ(quad[0].x, 10.0f);  // bottom-left
    EXPECT_FLOAT_EQ(quad[0].y, b.baseLine);
    EXPECT_FLOAT_EQ(quad[2].x, 15.0f);  // top-right
    EXPECT_FLOAT_EQ(quad[2].y, b.baseLine + 8.0f);
    EXPECT_EQ(info.colors[b.vertexIndex], Color::Green());
}

TEST_F(TextLayoutTest, EveryCharacterOwnsFourVerticesSoEffectsCanWalkThemAll) {
    TextInfo info;
    TextLayout::Layout("ab  c\n", Settings(), {0, 0, 100, 50}, info);
    // The line break is a character as well: three letters, two blanks and the break make six
    // characters and 24 vertices, of which three are visible.
    ASSERT_EQ(info.characterCount, 6);
    ASSERT_EQ(info.vertices.size(), 24u);
    EXPECT_EQ(info.visibleCharacterCount, 3);
    for (int i = 0; i < info.characterCount; ++i) {
        const TextCharacterInfo& c = info.characterInfo[i];
        EXPECT_EQ(c.vertexIndex, 4 * i);
        if (!c.isVisible) {  // an empty quad on the pen position
            EXPECT_EQ(info.vertices[c.vertexIndex].x, info.vertices[c.vertexIndex + 2].x);
            EXPECT_FLOAT_EQ(info.vertices[c.vertexIndex].x, c.origin);
        }
    }
    // Moving the blank's vertices leaves its neighbours where they were.
    TextBlock block;
    block.SetSettings(Settings());
    block.SetText("a b");
    block.SetBox({0, 0, 100, 20});
    // A reference to the block's own mesh, so the edits below change what is later submitted. A
    // copy would make them vanish.
    TextInfo& mesh = block.GetTextInfo();
    const float c = mesh.vertices[mesh.characterInfo[2].vertexIndex].x;
    for (int k = 0; k < 4; ++k) mesh.vertices[mesh.characterInfo[1].vertexIndex + k].y += 5.0f;
    EXPECT_FLOAT_EQ(mesh.vertices[mesh.characterInfo[2].vertexIndex].x, c);
    RenderQueue queue;
    block.Submit(queue, DrawItem{}, Color::White());
    // The blank's quad exists for effects to move, but it is not sent to be drawn.
    EXPECT_EQ(queue.Glyphs().size(), 2u);
}

TEST_F(TextLayoutTest, BlockLaysOutOnceAndEffectsStayUntilForced) {
    TextBlock block;
    block.SetSettings(Settings());
    block.SetText("wave");
    block.SetBox({0, 0, 100, 20});
    EXPECT_EQ(block.GetTextInfo().visibleCharacterCount, 4);
    // Three setters ran before this, yet there is a single layout: the work waits until the result
    // is asked for.
    EXPECT_EQ(block.LayoutCount(), 1);

    // The edit must outlast a second GetTextInfo call and reach the queue, which shows that
    // reading and submitting reuse the mesh.
    block.GetTextInfo().vertices[0].y += 3.0f;
    const float moved = block.GetTextInfo().vertices[0].y;
    RenderQueue queue;
    block.Submit(queue, DrawItem{}, Color::White());
    ASSERT_EQ(queue.Glyphs().size(), 4u);
    EXPECT_FLOAT_EQ(queue.Glyphs()[0].corners[0].y, moved);

    // The fake metrics count their calls, so an equal count afterwards proves that no text was
    // measured again, even outside LayoutCount.
    const long long calls = mono.calls;
    block.SetText("wave");  // unchanged: no new layout, no font calls
    block.SetBox({0, 0, 100, 20});
    queue.Clear();
    block.Submit(queue, DrawItem{}, Color::White());
    EXPECT_EQ(block.LayoutCount(), 1);
    EXPECT_EQ(mono.calls, calls);

    // Forcing an update discards the effect's shift of 3. It does not add to LayoutCount, which is
    // only 2 after the new text below has needed a layout of its own.
    EXPECT_FLOAT_EQ(block.ForceMeshUpdate().vertices[0].y, moved - 3.0f);
    block.SetText("waves");
    EXPECT_EQ(block.GetTextInfo().visibleCharacterCount, 5);
    EXPECT_EQ(block.LayoutCount(), 2);
}

TEST_F(TextLayoutTest, InlineSpriteIsDrawnAsAShape) {
    TextBlock block;
    block.SetSettings(Settings());
    block.SetText("<sprite=0>5");
    block.SetBox({0, 0, 100, 20});
    RenderQueue queue;
    block.Submit(queue, DrawItem{}, Color::White());
    ASSERT_EQ(queue.Size(), 2u);
    // A sprite has no glyph, so it becomes a separate shape item, ahead of the item holding the
    // one remaining character.
    EXPECT_EQ(queue.Items()[0].kind, DrawKind::Shape);
    EXPECT_EQ(queue.Items()[1].kind, DrawKind::Glyphs);
    EXPECT_EQ(queue.Glyphs().size(), 1u);
}

TEST(TextWithFont, DejaVuMetricsGivePlausibleSizes) {
    // A plain TEST without the fixture, so no override is set and the real font is measured. Exact
    // widths depend on that font, hence the loose comparisons.
    if (!Fonts::Available()) GTEST_SKIP() << "DejaVu font not installed";
    TextSettings s;
    s.fontSize = 32.0f;
    const Vector2 regular = TextLayout::PreferredValues("Hello world", s);
    s.bold = true;
    const Vector2 bold = TextLayout::PreferredValues("Hello world", s);
    EXPECT_GT(regular.x, 100.0f);
    EXPECT_GT(bold.x, regular.x);
    EXPECT_NEAR(regular.y, Fonts::LineHeight(32.0f, false), 0.01f);
    s.bold = false;
    // At 0.6 of the full width the two words no longer fit together, but each fits alone, which
    // gives two lines.
    EXPECT_NEAR(TextLayout::PreferredValues("Hello world", s, regular.x * 0.6f).y, 2.0f * regular.y, 0.01f);
}

TEST_F(TextLayoutTest, SpacingSettingsWidenAndHeightenTheText) {
    struct Case {
        float lineSpacing;
        float characterSpacing;
        Vector2 size;  // "ab\ncd" at size 10: two lines of two 5-wide characters, 12 high
    };
    // Spacing is relative to the font size and counts for the last item too. At size 10, 0.5 adds
    // 5 to each of two lines, so 24 becomes 34; 0.2 adds 2 to each of two characters, so 10
    // becomes 14.
    const Case cases[] = {
        {0.0f, 0.0f, {10.0f, 24.0f}},
        {0.5f, 0.0f, {10.0f, 34.0f}},
        {0.0f, 0.2f, {14.0f, 24.0f}},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings();
        s.lineSpacing = c.lineSpacing;
        s.characterSpacing = c.characterSpacing;
        const Vector2 size = TextLayout::PreferredValues("ab\ncd", s);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << c.lineSpacing << " " << c.characterSpacing;
        EXPECT_FLOAT_EQ(size.y, c.size.y) << c.lineSpacing << " " << c.characterSpacing;
    }
}

TEST_F(TextLayoutTest, MonospaceCellsCentreEachCharacterAndSpritesTakeAnIconCell) {
    TextInfo info;
    TextLayout::Layout("<mspace=1em>ab</mspace><sprite=0>", Settings(), {0, 0, 100, 50}, info);
    ASSERT_EQ(info.characterCount, 3);
    EXPECT_FLOAT_EQ(info.characterInfo[1].origin, 10.0f);  // cells of 1 em
    // The glyph keeps its width and is centred in the cell: (10 - 5) / 2 = 2.5 is left on either
    // side.
    EXPECT_FLOAT_EQ(info.characterInfo[0].bottomLeft.x, 2.5f);  // a 5 wide glyph in a 10 wide cell
    EXPECT_FLOAT_EQ(info.characterInfo[0].topRight.x, 7.5f);
    const TextCharacterInfo& icon = info.characterInfo[2];
    EXPECT_EQ(icon.spriteIndex, 0);
    EXPECT_TRUE(icon.isVisible);
    // The icon's advance and its drawn width are separate constants, both scaled by the font size,
    // so each is checked against its own.
    EXPECT_FLOAT_EQ(icon.xAdvance - icon.origin, 10.0f * TextSprites::ADVANCE_EM);
    EXPECT_FLOAT_EQ(icon.topRight.x - icon.bottomLeft.x, 10.0f * TextSprites::ICON_EM);
}
