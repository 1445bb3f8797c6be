// TextRaster: coverage bitmaps of text lines and single glyphs from SDL2_ttf, cached so
// that a label is rendered once, not every frame.
//
//   auto label = TextRaster::Label("Feed me", 32, true, 0, TextAlign::Center);
//   Rasterizer::BlitMask(target, clip, label->alpha.data(), label->width, label->height,
//                        label->width, x, y, colour, BlendMode::Alpha);
//
// Bitmaps are 8-bit coverage, top row first. Main thread only (SDL2_ttf is not
// thread-safe); the rasterizer threads only read finished bitmaps. Entries unused for
// a few hundred frames are dropped at EndFrame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"

namespace engine {

struct LabelBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // top row first
    // Glyphs only: the ink box offset of the bitmap's bottom-left from the pen, pixels, y up.
    int originX = 0;
    int originY = 0;
};

class TextRaster {
public:
    // One line, or lines wrapped at wrapWidth pixels (0: no wrapping), aligned inside
    // the block. nullptr for empty text or without the font. Wrapped lines break only
    // between words: where a word is wider than wrapWidth, or the lines are taller than
    // maxHeight pixels (0: any height), the text is drawn smaller until it fits, down to a
    // quarter of pixelSize; a word that still does not fit then runs past the width whole.
    static std::shared_ptr<const LabelBitmap> Label(const std::string& text, int pixelSize, bool bold,
                                                    int wrapWidth, TextAlign align, int maxHeight = 0);
    // The pixel size and wrap width Label draws with, by the rule above.
    struct Fit {
        int pixelSize = 0;
        int wrapWidth = 0;
    };
    static Fit FitLabel(const std::string& text, int pixelSize, bool bold, int wrapWidth, int maxHeight);
    // The glyph's ink box; nullptr for blank glyphs (spaces) or without the font.
    static std::shared_ptr<const LabelBitmap> Glyph(char32_t codepoint, int pixelSize, bool bold);

    // Forgets entries that were not used for `maxAge` frames.
    static void EndFrame(std::int64_t frame, std::int64_t maxAge = 300);
    static std::size_t CachedCount();
    static void ClearCache();
};

}  // namespace engine
