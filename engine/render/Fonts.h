// Fonts: the metrics of the one font the renderer draws text with (DejaVu Sans and its
// bold face, through SDL2_ttf), for code that lays text out itself and hands the
// renderer GlyphQuads.
//
//   float advance = Fonts::Glyph(U'A', 32.0f, false).advance;     // in the size's units
//   Vector2 box = Fonts::MeasureLine("Hello", 32.0f, true);        // width, line height
//
// Sizes are em sizes in any unit (pixels, world units): metrics are measured once on a
// large reference raster and scaled, so a layout does not change with the size it is
// drawn at. Without the font file every call returns zero metrics and logs once.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

struct GlyphMetrics {
    float advance = 0.0f;  // pen movement to the next character
    float minX = 0.0f;     // ink box relative to the pen on the baseline, y up
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
};

class Fonts {
public:
    static bool Available();
    static float Ascent(float size, bool bold);   // baseline to the top of the line, > 0
    static float Descent(float size, bool bold);  // baseline to the bottom of the line, < 0
    static float LineHeight(float size, bool bold);
    static GlyphMetrics Glyph(char32_t codepoint, float size, bool bold);
    static float Kerning(char32_t previous, char32_t next, float size, bool bold);
    // Width of one line of UTF-8 text and the line height.
    static Vector2 MeasureLine(std::string_view utf8, float size, bool bold);
};

// Decodes one UTF-8 sequence at `pos` and advances it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view utf8, std::size_t& pos);

}  // namespace engine
