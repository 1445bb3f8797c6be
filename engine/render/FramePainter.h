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
//
// Large pictures are painted in horizontal bands on a few threads (BandWorkers); every
// band paints the items that touch it in the same order, so the pixels do not depend
// on the number of threads. Items are sorted into the bands they touch and the masks of
// flat shapes (or the pieces of shapes filled directly) are found once a picture, before
// the bands start. Each band then walks its items from the last: what an item covers
// with an opaque colour (SolidArea) is left alone by the items before it and the clear.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawingCache.h"
#include "engine/render/ItemPainter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class BandWorkers;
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

// Opaque shapes painted over a picture after the items at hand (a screen overlay over
// what the cameras paint, the transition's cover among them): what lies wholly under one
// of them never shows. Filled on the first question, which only a picture with drawings
// still to render asks.
class OpaqueCovers {
public:
    explicit OpaqueCovers(std::function<void(OpaqueCovers&)> fill = {}) : fill_(std::move(fill)) {}
    // Keeps the command when it is an opaque shape of at least `minPixels` pixels.
    void Add(const DrawCommand& command, std::int64_t minPixels);
    // Every pixel of `box` is painted over by one of them.
    bool Hides(const IntRect& box) const;
    bool Empty() const { return covers_.empty(); }

    static constexpr std::size_t MAX = 8;

private:
    struct Cover {
        SolidArea area;
        IntRect bounds;
    };
    mutable std::function<void(OpaqueCovers&)> fill_;
    std::vector<Cover> covers_;
};

class FramePainter {
public:
    // `clear`, when given, is filled with `clearColor` first (each band clears its part).
    // `above`: what is painted over this picture afterwards (drawings under it are
    // rendered in the background, see DrawingCache::Resolve).
    void Paint(PixelTarget& target, std::vector<PlacedItem>& items, const IntRect* clear = nullptr,
               Color32 clearColor = {}, const OpaqueCovers* above = nullptr);

    FramePainter();
    ~FramePainter();
    // 0: choose by picture size; 1 paints on the calling thread only.
    void SetThreads(int threads) { threadsWanted_ = threads; }
    // Forgets what was kept between pictures (shape masks), as when a new run starts.
    void ForgetCaches() {
        painters_.clear();
        masks_ = ShapeMasks();
        drawings_.Clear();
    }
    const DrawingCache& Drawings() const { return drawings_; }
    DrawingCache& Drawings() { return drawings_; }
    // Calls job(0) .. job(count - 1) on the threads a picture of `pixels` is painted on
    // (work that comes before a picture, such as collecting its items), between pictures.
    void RunOnPaintThreads(std::int64_t pixels, int count, const std::function<void(int)>& job);
    // How many threads a picture of `pixels` is painted on.
    int ThreadsFor(std::int64_t pixels);

private:
    void Resolve(const PlacedItem& placed, DrawCommand& command);
    void SortIntoBands(int bands, int bandHeight);
    void PaintBand(PixelTarget& target, int band, const IntRect& area, const IntRect* clear, Color32 clearColor);

    // Per band: for each of its commands, the pixels of the rows it touches that the
    // commands after it cover opaquely (see SolidArea), and what all of them cover.
    struct Hidden {
        std::vector<HiddenRow> spans;        // the commands' rows, one after another
        std::vector<std::uint32_t> offsets;  // per command of the band: its first row in spans, NONE or SKIP
        std::vector<HiddenRow> covered;      // per row of the band
        std::vector<HiddenSpan> rows;        // one command's own, for a moment
        static constexpr std::uint32_t NONE = 0xFFFFFFFFu;  // nothing of it hidden
        static constexpr std::uint32_t SKIP = 0xFFFFFFFEu;  // all of it hidden
    };

    std::vector<ItemPainter> painters_;  // one per band being painted at once
    ShapeMasks masks_;                   // looked up once a picture, read by every band
    std::vector<std::vector<std::uint32_t>> bandItems_;  // per band: commands touching it, in order
    std::vector<std::vector<std::pair<std::uint32_t, ItemPainter::FreshMask>>> fresh_;  // per chunk: masks built
    std::unique_ptr<BandWorkers> workers_;
    int threadsWanted_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<IntRect> bounds_;
    std::vector<SolidArea> solids_;
    std::vector<PreparedShape> shapes_;  // kept between pictures for their buffers
    std::vector<Hidden> hidden_;
    std::vector<std::shared_ptr<const LabelBitmap>> keep_;
    DrawingCache drawings_;  // drawings rendered at the sizes painted
    std::vector<std::shared_ptr<const DrawingPixels>> keepDrawings_;
    std::vector<const LabelBitmap*> glyphBitmaps_;
};

}  // namespace engine
