// RichText: the markup of text components, turned into one styled entry per character.
//
//   std::vector<StyledChar> chars;
//   ParseRichText("<color=#FF0000>red</color> <b>bold</b> <size=150%>big</size>",
//                 {.fontSize = 32, .color = Color::White()}, true, chars);
//
// Tags (names are case-insensitive):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>
//   <size=40> (local units) <size=150%> <size=1.5em> <size=+4> ... </size>
//   <b> ... </b>
//   <mspace=0.6em> or <mspace=20> ... </mspace>: every character advances by the same
//       amount and sits in the middle of its cell
//   <sprite=0>: an inline icon (TextSprites.h) that takes the place of one character
// A tag that is not one of these, or whose value does not read, stays in the text as
// written. Closing tags pop to the value before the matching opening tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Marks the character that an inline sprite stands for.
inline constexpr char32_t SPRITE_CODEPOINT = 0xFFFC;

struct RichTextBase {
    float fontSize = 36.0f;
    Color color = Color::White();
    bool bold = false;
};

struct StyledChar {
    char32_t codepoint = 0;
    int sourceIndex = 0;  // byte offset of the character (or of its sprite tag) in the source
    Color color = Color::White();
    float size = 36.0f;      // em size in local units
    bool bold = false;
    float monospace = 0.0f;  // fixed advance in local units; 0 keeps the glyph's own
    int sprite = -1;         // inline sprite index, or -1 for a glyph
};

// Appends the characters of `utf8` to `out` (cleared first). Without `richText` every
// '<' is plain text.
void ParseRichText(std::string_view utf8, const RichTextBase& base, bool richText,
                   std::vector<StyledChar>& out);

// Appends the UTF-8 encoding of one code point (invalid ones as U+FFFD).
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
