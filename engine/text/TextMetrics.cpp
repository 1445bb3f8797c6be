/*
 * Supplies text layout with glyph measurements, from the renderer's fonts unless a caller has
 * installed its own metrics object.
 */
#include "engine/text/TextMetrics.h"

namespace engine {

namespace {

class FontTextMetrics final : public TextMetrics {
public:
    float Ascent(float size, bool bold) override { return Fonts::Ascent(size, bold); }
    float Descent(float size, bool bold) override { return Fonts::Descent(size, bold); }
    float LineHeight(float size, bool bold) override { return Fonts::LineHeight(size, bold); }
    GlyphMetrics Glyph(char32_t codepoint, float size, bool bold) override {
        return Fonts::Glyph(codepoint, size, bold);
    }
    float Kerning(char32_t previous, char32_t next, float size, bool bold) override {
        return Fonts::Kerning(previous, next, size, bold);
    }
};

TextMetrics* overrideMetrics = nullptr;

}  // namespace

TextMetrics& TextMetrics::Current() {
    static FontTextMetrics font;
    // The override is looked up on each call, so a switch takes effect at the next Current(); a
    // reference kept from earlier still points to the old metrics.
    return overrideMetrics ? *overrideMetrics : font;
}

void TextMetrics::SetOverride(TextMetrics* metrics) { overrideMetrics = metrics; }

GlyphMetrics FixedTextMetrics::Glyph(char32_t codepoint, float size, bool) {
    ++calls;
    GlyphMetrics m;
    m.advance = advanceEm * size;
    const bool blank = codepoint == U' ' || codepoint == U'\t' || codepoint == U'\n' || codepoint == 0xA0;
    // Blanks keep their advance but get no ink extents. With the default em values at size 20, a
    // letter advances 10 and inks up to 10 by 16.
    if (!blank) {
        m.maxX = advanceEm * size;
        m.maxY = ascentEm * size;
    }
    return m;
}

}  // namespace engine
