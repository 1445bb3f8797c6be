// Rasterizer: anti-aliased filling of convex polygon pieces and alpha-mask blits into
// an RGBA8 pixel buffer. Both back ends draw every frame with it, so the window, a
// headless run and a test see the same pixels.
//
//   PixelTarget target{pixels.data(), width, height};
//   Vector2 quad[4] = {{10, 10}, {10, 50}, {90, 50}, {90, 10}};
//   PolygonPiece piece{quad, 4};
//   Rasterizer::FillShape(target, target.Bounds(), {&piece, 1}, {}, Paint::Flat(red), {},
//                         BlendMode::Alpha);
//
// Coordinates are pixels with y up; pixel (x, y) covers [x, x+1) x [y, y+1) and is stored
// at x + y * width. Coverage is exact horizontally and sampled on four sub-rows
// vertically, which is plenty for flat placeholder shapes.
// Hand-written: the few Debian 2D libraries (cairo, pixman) would need their own surface
// and path types between our draw items and the pixels; the shapes here are all convex
// pieces, which a span filler handles in a few hundred lines at the speed we need.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct IntRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;  // exclusive
    int y1 = 0;  // exclusive

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect Intersect(const IntRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

struct PixelTarget {
    Color32* pixels = nullptr;
    int width = 0;
    int height = 0;

    IntRect Bounds() const { return {0, 0, width, height}; }
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class BlendMode : std::uint8_t { Alpha, Additive };

// The colour of a filled area: flat, or computed per pixel centre by `shade`.
struct Paint {
    Color32 color;
    Color32 (*shade)(const void* context, float x, float y) = nullptr;
    const void* context = nullptr;

    static Paint Flat(Color32 c) { return Paint{c}; }
};

// A coverage mask stored by rows as spans: runs of whole fill pixels, and runs of edge
// pixels each with its coverage and the share of it that is fill (0..255, the rest is
// outline). Pixels in no span are not covered. See ShapeMasks.
struct MaskSpan {
    static constexpr std::uint32_t WHOLE = 0xFFFFFFFFu;
    std::uint16_t start = 0;  // mask columns [start, end)
    std::uint16_t end = 0;
    std::uint32_t data = WHOLE;  // edge spans: index of the first pixel's pair in `edges`
};

struct CoverageSpans {
    const MaskSpan* spans = nullptr;
    const std::uint32_t* rowSpans = nullptr;  // height + 1 offsets into spans
    const std::uint8_t* edges = nullptr;      // coverage, fill share; coverage, fill share; ...
    int height = 0;
};

// Columns of target rows that later items paint over with an opaque colour whatever
// lies below: drawing may leave them alone. A row holds a few stretches from left to
// right, apart from each other (not touching); the unused ones are empty, at the end.
struct HiddenSpan {
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;  // exclusive
};

struct HiddenRow {
    static constexpr int MAX = 4;
    HiddenSpan spans[MAX];

    // Whether [s, e) is hidden; stretches never touch, so only inside one of them.
    bool Covers(int s, int e) const {
        for (const HiddenSpan& span : spans) {
            if (span.x1 <= span.x0 || span.x0 > s) return false;
            if (span.x1 >= e) return true;
        }
        return false;
    }
    // Whether any of [s, e) is hidden.
    bool Overlaps(int s, int e) const {
        for (const HiddenSpan& span : spans) {
            if (span.x1 <= span.x0 || span.x0 >= e) return false;
            if (span.x1 > s) return true;
        }
        return false;
    }
};

struct HiddenRows {
    const HiddenRow* rows = nullptr;  // row y0 first
    int y0 = 0;
    int y1 = 0;

    const HiddenRow* At(int y) const { return rows && y >= y0 && y < y1 ? rows + (y - y0) : nullptr; }
};

// A convex polygon in pixel coordinates, in either winding.
struct PolygonPiece {
    const Vector2* points = nullptr;
    int count = 0;
};

class Rasterizer {
public:
    static void Clear(PixelTarget& target, const IntRect& area, Color32 color, const HiddenRows* hidden = nullptr);

    // Fills the union of the disjoint convex `outer` pieces. With `inner` pieces (the
    // same shape inset), the area between gets `outline` and only the inner area gets
    // `fill`: an outlined shape in one pass, correct for translucent colours too.
    // Pixels in `hidden` (when given) are left as they are, here and in the blits below.
    static void FillShape(PixelTarget& target, const IntRect& clip, std::span<const PolygonPiece> outer,
                          std::span<const PolygonPiece> inner, const Paint& fill, Color32 outline,
                          BlendMode mode, const HiddenRows* hidden = nullptr);

    // Blends `tint` through an 8-bit coverage mask whose bottom-left pixel lands on
    // (x, y); `rows` of the mask are stored top row first (as fonts render them).
    static void BlitMask(PixelTarget& target, const IntRect& clip, const std::uint8_t* alpha, int width,
                         int height, int stride, int x, int y, Color32 tint, BlendMode mode,
                         const HiddenRows* hidden = nullptr);

    // Blends a cached shape whose mask row 0 lies on target row y and column 0 on x.
    static void BlitCoverage(PixelTarget& target, const IntRect& clip, const CoverageSpans& mask, int x, int y,
                             Color32 fill, Color32 outline, BlendMode mode, const HiddenRows* hidden = nullptr);

    // One pixel, `coverage` 0..1 times the colour's alpha.
    static void BlendPixel(Color32& destination, Color32 source, float coverage, BlendMode mode);
};

}  // namespace engine
