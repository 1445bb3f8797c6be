// ShapeMasks: coverage masks of flat placeholder shapes, kept between frames so that a
// shape that does not change is rasterised once and then only blended.
//
//   ShapeMasks masks;                                  // one per painting thread
//   if (const CoverageMask* m = masks.Get(key, build)) Rasterizer::BlitCoverage(...);
//   masks.EndPaint();                                  // forgets masks unused for a while
//
// A mask holds, per covered pixel, the shape's coverage and the share of it that is fill
// (the rest is outline), for one size, outline width and sub-pixel offset. Offsets are held
// to quarter pixels, so a sprite that moves by less keeps its mask; its picture then
// lies up to an eighth of a pixel from the exact place, everywhere alike whether the
// mask was cached or not.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderQueue.h"

namespace engine {

struct CoverageMask {
    int width = 0;
    int height = 0;
    int originX = 0;  // the mask's bottom-left pixel, relative to the quantised origin
    int originY = 0;
    // By rows, bottom first: spans of whole fill pixels and of edge pixels (Rasterizer.h).
    // Only the covered pixels are stored, so drawing reads little memory.
    std::vector<MaskSpan> spans;
    std::vector<std::uint32_t> rowSpans;
    std::vector<std::uint8_t> edges;
    // Per row, the widest span of whole fill pixels (start == end: none): what an opaque
    // fill certainly covers.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> solid;

    // Builds the spans from a picture of the shape drawn white (fill) and black
    // (outline) over nothing: alpha is the coverage, red the fill's share. The picture's
    // first width x height pixels are read (the buffer may be larger).
    void FromPicture(const std::vector<Color32>& picture);
    CoverageSpans View() const { return {spans.data(), rowSpans.data(), edges.data(), height}; }
};

struct ShapeMaskKey {
    Shape shape = Shape::Rectangle;
    float width = 0.0f;  // the item's size, pivot, corner and outline in local units
    float height = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;  // 0: no outline
    float scaleX = 0.0f;        // local -> pixels, axis-aligned (negative when flipped)
    float scaleY = 0.0f;
    std::uint8_t quarterX = 0;  // sub-pixel offset in quarter pixels, 0..3
    std::uint8_t quarterY = 0;

    friend bool operator==(const ShapeMaskKey&, const ShapeMaskKey&) = default;
};

struct ShapeMaskKeyHash {
    std::size_t operator()(const ShapeMaskKey& k) const;
};

class ShapeMasks {
public:
    // The mask for `key`, built by `build` when it is not cached. It stays valid until
    // the next EndPaint, whatever else is asked for in between.
    const CoverageMask& Get(const ShapeMaskKey& key, const std::function<void(CoverageMask&)>& build);
    // The cached mask for `key` or nullptr, marked as used. Safe on several threads at
    // once while nothing is added.
    const CoverageMask* Find(const ShapeMaskKey& key) const;
    // Keeps a mask built elsewhere; when `key` already has one (built twice in one
    // picture), that one is kept and returned.
    const CoverageMask& Add(const ShapeMaskKey& key, std::unique_ptr<CoverageMask> mask);
    // Ends one painting of a picture: masks unused for many paintings are dropped.
    void EndPaint();
    std::size_t Size() const { return masks_.size(); }

    // Masks above this many pixels are not worth keeping: such shapes are drawn directly.
    static constexpr int MAX_PIXELS = 256 * 256;

private:
    struct Entry {
        std::unique_ptr<CoverageMask> mask;
        std::unique_ptr<std::atomic<std::uint64_t>> lastUsed;  // written by Find on any thread
    };
    std::unordered_map<ShapeMaskKey, Entry, ShapeMaskKeyHash> masks_;
    std::uint64_t paint_ = 0;
};

}  // namespace engine
