// DrawingPixels: a drawing rendered at one size, and how it is painted onto a target.
//
//   bool drawn = false;
//   auto pixels = DrawingPixels::Render(*document, 120, 80, drawn);   // SvgLibrary
//   PaintDrawing(target, clip, *pixels, toPixels, LocalRect(item), tint, BlendMode::Alpha);
//
// The pixels are kept premultiplied, bottom row first, with a one-texel transparent
// border all round, so that bilinear sampling near the drawing's edges blends towards
// nothing (no dark fringe) and needs no bounds but the texture's own. The drawing's area
// (without the border) is stretched over the item's rectangle.
//
// Painting samples bilinearly through any affine map; at one texel a pixel, unrotated,
// the drawing is placed on whole pixels and copied without filtering. Over an opaque
// target in alpha mode two channels are blended per integer step; translucent targets
// and additive blending take Rasterizer::BlendPixel, one pixel at a time. Effects the
// painter applies per pixel (masks, colour textures, gradients, greyscale) use
// Straight(), an ordinary texture of the same pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class SvgDocument;
class Texture2D;
class Texture;

struct DrawingPixels {
    int width = 0;   // with the border
    int height = 0;
    // Premultiplied RGBA, a Color32's bytes in a word, x + y * width, bottom row first.
    std::vector<std::uint32_t> pixels;
    // Per row: the longest run of fully opaque texels, [start, end) (start == end: none),
    // and the columns from the first to the last texel with any ink.
    std::vector<HiddenSpan> solid;
    std::vector<HiddenSpan> ink;
    // A large rectangle of fully opaque texels, in texel coordinates (empty when none):
    // what a turned drawing is sure to cover.
    Rect core;

    // The document rendered at width x height (SvgLibrary::Render), straight into the
    // picture. `drawn` is false when it could not be rendered (the picture is then
    // transparent; the reason in `error`).
    static std::shared_ptr<DrawingPixels> Render(const SvgDocument& document, int width, int height, bool& drawn,
                                                 std::string* error = nullptr);
    // The drawing's own size, without the border.
    int InnerWidth() const { return width - 2; }
    int InnerHeight() const { return height - 2; }
    // The same pixels in straight alpha as a texture, made on first use (any thread),
    // and the part of it the drawing covers (normalised).
    const Texture& Straight() const;
    Rect StraightUv() const;
    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t) * (straight_ ? 2 : 1); }

    DrawingPixels();
    ~DrawingPixels();

private:
    mutable std::once_flag straightOnce_;
    mutable std::unique_ptr<Texture2D> straight_;
};

// Where a drawing's texels land on a target: the map from target pixels to texel
// coordinates (texel i spans [i, i + 1)) and, at one texel a pixel unrotated, the whole
// pixel offset it is copied at: texel (stepX * (x - originX), stepY * (y - originY)).
struct DrawingPlacement {
    Affine2 toTexel;
    bool valid = false;
    bool unit = false;
    int stepX = 1;
    int stepY = 1;
    int originX = 0;
    int originY = 0;

    static DrawingPlacement Of(const DrawingPixels& drawing, const Affine2& toPixels, const Rect& local);
};

// The corners (in target pixels) of a parallelogram every pixel wholly inside of which
// the placed drawing paints with fully opaque texels; false when it has none.
bool SolidCore(const DrawingPixels& drawing, const DrawingPlacement& placement, Vector2 corners[4]);

// The columns [x0, x1) of target row y that the placed drawing paints with fully opaque
// texels (before tinting), whatever lies below; empty when none. Only for axis-aligned
// placements (any other gives none).
HiddenSpan SolidColumns(const DrawingPixels& drawing, const DrawingPlacement& placement, int y);

// Paints the drawing over the rectangle `local` placed by `toPixels` (local units ->
// target pixels, y up), tinted by `tint` (straight alpha), inside `clip`, leaving
// `hidden` pixels alone.
void PaintDrawing(PixelTarget& target, const IntRect& clip, const DrawingPixels& drawing, const Affine2& toPixels,
                  const Rect& local, Color32 tint, BlendMode mode, const HiddenRows* hidden = nullptr);

}  // namespace engine
