// TextLayout: places the characters of a (rich) text inside a box and gives one quad of
// four vertices per visible character, which the text components draw as glyph runs and
// which effects may move and recolour.
//
//   TextSettings s;  s.fontSize = 32;  s.align = TextAlign::Center;
//   TextInfo info;
//   TextLayout::Layout("Hello <color=#FF0000>world</color>", s, Rect{-100, -20, 200, 40}, info);
//   for (const TextCharacterInfo& c : info.characterInfo) {
//       if (!c.isVisible) continue;
//       Vector3* quad = &info.vertices[c.vertexIndex];     // bottom-left, top-left,
//   }                                                      // top-right, bottom-right
//   Vector2 pref = TextLayout::PreferredValues("Hello", s, 150);  // wrapped at 150 wide
//
// Coordinates are the box's local units, y up; font sizes are em sizes in the same
// units. characterInfo holds every character left after the tags are taken out (blanks
// and line breaks too, with isVisible false), in text order, so an effect can walk words
// by character index. vertices and colors hold four entries for every character: blanks,
// line breaks and hidden characters get an empty quad on their pen position, so an effect
// that walks characters and moves their four vertices never reaches past the mesh or into
// a neighbour's quad; only visible characters are drawn.
//
// Lines are as tall as the tallest line height of their characters; a line breaks at
// the last blank before the character that would cross the box's width (wordWrap), and
// never inside a word: a word longer than the line makes the whole text smaller until it
// fits (at any size setting; auto-size's smallest size gives way to it too). Overflow decides what happens to text that does
// not fit: Overflow draws it outside the box, Truncate hides the lines below the box
// (and, without wrapping, the characters past its right edge), Ellipsis does the same
// and ends the last shown line with "…". The first line is always kept.
// Auto-size picks the largest size between min and max (to 0.05) at which the text fits
// the box; the size tags scale with it.
// Hand-written: SDL2_ttf measures glyphs but does no rich text, wrapping or per-character
// quads.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderQueue.h"

namespace engine {

enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextSettings {
    float fontSize = 36.0f;
    Color color = Color::White();
    bool bold = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    bool richText = true;
    float lineSpacing = 0.0f;       // extra space between lines, in em of each line's size
    float characterSpacing = 0.0f;  // extra advance after each character, in em

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextCharacterInfo {
    char32_t character = 0;
    int index = 0;        // byte offset in the source text
    int vertexIndex = 0;  // first of its four vertices
    bool isVisible = false;
    bool truncated = false;  // hidden by the overflow mode
    int spriteIndex = -1;
    int lineNumber = 0;
    float pointSize = 0.0f;
    bool bold = false;
    float origin = 0.0f;    // pen position on the baseline
    float baseLine = 0.0f;
    float xAdvance = 0.0f;  // pen position after the character
    Vector2 bottomLeft;     // ink box
    Vector2 topRight;
    Color color = Color::White();
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float width = 0.0f;  // advance of the line without trailing blanks
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
    float baseline = 0.0f;
};

struct TextInfo {
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<Vector3> vertices;  // 4 per character
    std::vector<Color> colors;      // 4 per character
    int characterCount = 0;
    int visibleCharacterCount = 0;
    int lineCount = 0;
    float fontSize = 0.0f;  // the size used (differs from the settings' with auto-size)
    Vector2 textSize;       // widest shown line and height of the shown lines
    bool overflowed = false;  // some text did not fit the box

    void Clear();
};

class TextLayout {
public:
    static void Layout(std::string_view text, const TextSettings& settings, const Rect& box, TextInfo& out);
    // Width of the widest line and height of all lines when wrapped at `width` (no
    // wrapping when infinite), at the settings' font size.
    static Vector2 PreferredValues(std::string_view text, const TextSettings& settings,
                                   float width = Mathf::Infinity);
};

}  // namespace engine
