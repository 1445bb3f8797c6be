// ItemPainter: draws one resolved draw item (an item placed on a target's pixels) with
// the rasterizer. Used by the frame renderer for cameras, render textures and the
// screen queue alike.
//
//   ItemPainter painter;                       // keeps scratch buffers; one per thread
//   DrawCommand command{&item, toPixels, clip};
//   painter.Draw(target, command, target.Bounds());
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/ShapeMasks.h"

namespace engine {

struct LabelBitmap;

struct DrawCommand {
    const DrawItem* item = nullptr;
    Affine2 toPixels;  // item local units -> target pixels (y up)
    IntRect clip;      // target pixels the item may touch
    // Text items: the rendered label and where its bitmap lies in local units.
    const LabelBitmap* label = nullptr;
    Rect labelRect;
    // Glyphs items: the item's glyphs and one bitmap per glyph (null for blanks).
    const GlyphQuad* glyphs = nullptr;
    const LabelBitmap* const* glyphBitmaps = nullptr;
};

// The item's local rectangle: `size` placed so that `pivot` is at the origin.
Rect LocalRect(const DrawItem& item);

class ItemPainter {
public:
    // Draws the part of the command inside `band` (threads split a target into bands).
    void Draw(PixelTarget& target, const DrawCommand& command, const IntRect& band);
    // Called once a picture is painted: lets go of shape masks no longer drawn.
    void EndPaint() { masks_.EndPaint(); }

private:
    // Flat, axis-aligned shapes go through the mask cache; false when `command` is not one.
    bool PaintCachedShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels,
                          const IntRect& clip);
    void PaintShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels, const IntRect& clip);
    void PaintMask(PixelTarget& target, const LabelBitmap& bitmap, const Affine2& bitmapToPixels, Color32 tint,
                   BlendMode mode, const IntRect& clip);

    ShapeGeometry geometry_;
    ShapeMasks masks_;
    std::vector<Color32> scratch_;
};

}  // namespace engine
