// TextMetrics: where text layout gets its glyph sizes. By default the renderer's font
// (Fonts.h: DejaVu Sans through SDL2_ttf); tests may install fixed metrics so that
// layout results are exact numbers, or count the calls to prove that unchanged text is
// not measured again.
//
//   FixedTextMetrics mono;                 // every glyph 0.5 em wide, line 1.2 em
//   TextMetrics::SetOverride(&mono);
//   ...
//   TextMetrics::SetOverride(nullptr);     // back to the font
#pragma once

#include "engine/render/Fonts.h"

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Ascent(float size, bool bold) = 0;   // > 0
    virtual float Descent(float size, bool bold) = 0;  // < 0
    virtual float LineHeight(float size, bool bold) = 0;
    virtual GlyphMetrics Glyph(char32_t codepoint, float size, bool bold) = 0;
    virtual float Kerning(char32_t previous, char32_t next, float size, bool bold) = 0;

    static TextMetrics& Current();
    // nullptr restores the font. The override must outlive its use.
    static void SetOverride(TextMetrics* metrics);
};

// Metrics of an imaginary monospaced font, in em units of the size: every printable
// glyph advances `advanceEm` and inks the box [0, advanceEm] x [0, ascentEm]; blanks
// advance the same and ink nothing; no kerning. Counts every call.
class FixedTextMetrics : public TextMetrics {
public:
    float advanceEm = 0.5f;
    float ascentEm = 0.8f;
    float descentEm = -0.2f;
    float lineHeightEm = 1.2f;
    long long calls = 0;

    float Ascent(float size, bool) override { return ++calls, ascentEm * size; }
    float Descent(float size, bool) override { return ++calls, descentEm * size; }
    float LineHeight(float size, bool) override { return ++calls, lineHeightEm * size; }
    GlyphMetrics Glyph(char32_t codepoint, float size, bool bold) override;
    float Kerning(char32_t, char32_t, float, bool) override { return ++calls, 0.0f; }
};

}  // namespace engine
