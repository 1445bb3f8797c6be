// FramePainter: sorts a list of placed draw items and paints them onto one target (the
// screen's picture or a render texture). Text and glyph items get their bitmaps from
// TextRaster here, at the pixel size they are drawn at.
//
//   std::vector<PlacedItem> items;
//   items.push_back(PlaceItem(item, toPixels, clip, sequence));
//   FramePainter painter;
//   painter.Paint(target, items);
//
// Order: layer, order, depth (farther first), then the sorting group and the key inside
// it, then the sequence (submission order).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/ItemPainter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"

namespace engine {

struct LabelBitmap;

struct PlacedItem {
    const DrawItem* item = nullptr;
    const GlyphQuad* glyphs = nullptr;  // Glyphs items: the item's first glyph
    Affine2 toPixels;
    IntRect clip;
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    std::uint64_t group = 0;  // sorting group (0: none); its members sort together
    int innerLayer = 0;
    int innerOrder = 0;
    std::uint64_t sequence = 0;
};

// The pixels a screen-space rectangle touches.
IntRect PixelBounds(const Rect& rect);

class FramePainter {
public:
    void Paint(PixelTarget& target, std::vector<PlacedItem>& items);

private:
    void Resolve(const PlacedItem& placed, DrawCommand& command);

    ItemPainter painter_;
    std::vector<std::shared_ptr<const LabelBitmap>> keep_;
    std::vector<const LabelBitmap*> glyphBitmaps_;
};

}  // namespace engine
