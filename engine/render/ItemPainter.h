// ItemPainter: draws one resolved draw item (an item placed on a target's pixels) with
// the rasterizer. Used by the frame renderer for cameras, render textures and the
// screen queue alike.
//
//   ItemPainter painter;                       // keeps scratch buffers; one per thread
//   DrawCommand command{&item, toPixels, clip};
//   painter.Draw(target, command, target.Bounds());
#pragma once

#include <functional>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawingPixels.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/ShapeMasks.h"

namespace engine {

struct LabelBitmap;

// A filled shape's pieces in pixels, built once a picture (ItemPainter::PrepareShape) and
// then only read by the bands that draw it.
struct PreparedShape {
    ShapeGeometry geometry;
    std::span<const PolygonPiece> outer;
    std::span<const PolygonPiece> inner;  // empty: no inset outline
    bool allOutline = false;              // thinner than its outline
};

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
    // Flat shapes prepared once for the whole picture (ItemPainter::Prepare): the mask,
    // its bottom-left pixel on the target and its two colours.
    const CoverageMask* mask = nullptr;
    int maskX = 0;
    int maskY = 0;
    Color32 maskFill;
    Color32 maskOutline;
    // Other shapes and textures may come with their pieces built already.
    const PreparedShape* shape = nullptr;
    // Items with a drawing: its pixels at the drawn size (DrawingCache), painted instead
    // of the shape.
    const DrawingPixels* drawing = nullptr;
};

// The item's local rectangle: `size` placed so that `pivot` is at the origin.
Rect LocalRect(const DrawItem& item);

// The pixels a command is sure to paint with an opaque colour whatever lies below, row
// by row inside its clip: the whole fill pixels of a cached shape mask, or the inside of
// a flat rectangle or ellipse, when its colours are opaque and it blends normally. What
// was drawn before it there does not show, so it need not be drawn (FramePainter).
class SolidArea {
public:
    // False when the command may let something below show through everywhere.
    bool From(const DrawCommand& command);
    bool Solid() const { return kind_ != Kind::None; }
    // The columns of target row y the command covers (empty when none).
    HiddenSpan Row(int y) const { return Rows(y, y + 1, nullptr); }
    // Rows y0 .. y1 - 1 into out[0 .. y1 - y0); each line between two rows is met once.
    // With out null, gives row y0 only.
    HiddenSpan Rows(int y0, int y1, HiddenSpan* out) const;

private:
    enum class Kind : std::uint8_t { None, Mask, Parallelogram, Ellipse, Drawing };
    bool Chord(float y, float& left, float& right) const;
    HiddenSpan Span(float left, float right) const;

    Kind kind_ = Kind::None;
    IntRect clip_;
    const CoverageMask* mask_ = nullptr;
    int maskX_ = 0;
    int maskY_ = 0;
    Vector2 corners_[4];
    Affine2 toUnit_;     // pixels -> the ellipse's own frame, where it is the unit disc
    const DrawingPixels* drawing_ = nullptr;
    DrawingPlacement placement_;
    float limit_ = 0.0f;  // squared radius in that frame that the drawn polygon holds
};

class ItemPainter {
public:
    // Finds the mask of a flat, axis-aligned shape in `masks` and keeps it in the command,
    // so that the bands of a picture only blend it; other commands are left without one.
    // A mask not cached yet is built into `fresh` (the command points into it) for the
    // caller to hand to masks.Add. Several painters may prepare commands at once while
    // `masks` does not change; masks live until masks.EndPaint().
    struct FreshMask {
        ShapeMaskKey key;
        std::unique_ptr<CoverageMask> mask;
    };
    void Prepare(DrawCommand& command, const ShapeMasks& masks, FreshMask& fresh);
    // For a shape or texture left without a mask: builds its pieces into `shape` and
    // points the command at them (it must outlive the command's drawing).
    static void PrepareShape(DrawCommand& command, PreparedShape& shape);
    // Draws the part of the command inside `band` (threads split a target into bands),
    // leaving the `hidden` pixels alone when given.
    void Draw(PixelTarget& target, const DrawCommand& command, const IntRect& band,
              const HiddenRows* hidden = nullptr);
    // Called once a picture is painted: lets go of shape masks no longer drawn.
    void EndPaint() { masks_.EndPaint(); }

private:
    // Flat, axis-aligned shapes go through a mask cache; false when `command` is not one.
    using MaskSource =
        std::function<const CoverageMask&(const ShapeMaskKey&, const std::function<void(CoverageMask&)>&)>;
    bool FindCachedShape(DrawCommand& command, const Affine2& toPixels, const MaskSource& masks);
    bool PaintCachedShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels,
                          const IntRect& clip, const HiddenRows* hidden);
    void PaintShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels, const IntRect& clip,
                    const HiddenRows* hidden);
    // An item whose drawing the cache rendered (DrawingPixels.h).
    void PaintDrawn(PixelTarget& target, const DrawCommand& command, const IntRect& clip, const HiddenRows* hidden);
    void PaintMask(PixelTarget& target, const LabelBitmap& bitmap, const Affine2& bitmapToPixels, Color32 tint,
                   BlendMode mode, const IntRect& clip, const HiddenRows* hidden);

    ShapeGeometry geometry_;
    PreparedShape own_;  // for commands drawn without PrepareShape
    ShapeMasks masks_;   // for commands drawn without Prepare
    std::vector<Color32> scratch_;
};

}  // namespace engine
