// DrawingCache: drawings rendered at the sizes they are painted at, kept by drawing and
// size. A painter keeps one (FramePainter) and, before painting a picture, asks it for
// the pixels of every command whose item carries a drawing:
//
//   DrawingCache cache;
//   cache.Resolve(commands, keep);    // command.drawing set; keep holds them meanwhile
//   ... paint ...
//
// Sizes: an item is rendered at its own size in whole pixels (the axes of its mapping
// times its size). A drawing whose size changed lately (a scale tween, a camera zoom)
// is rendered on a ladder of sizes instead, about 4 % apart above 32 pixels, and
// stretched to the size it is drawn at: a tween then renders a few sizes, not one a
// frame. Once it has kept still for a while it is rendered at its own size again. These
// choices follow from the pictures painted alone, so a run painted again paints the same
// pixels.
//
// The renders of one picture happen before it is painted, spread over a few threads
// (each drawing on one of them); parsing a drawing's file is part of its first render. A
// size kept by the DrawingStore from an earlier run is read from it instead (the drawing
// is then not parsed at all), and a rendered one is kept there.
// Pixels unused for a few hundred pictures are let go. A drawing covered by something
// opaque (a scene under the transition's cover) is rendered in the background instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class BandWorkers;
class WorkerPool;
class VectorDrawing;
struct DrawCommand;
struct DrawingPixels;

class DrawingCache {
public:
    DrawingCache();
    ~DrawingCache();
    DrawingCache(const DrawingCache&) = delete;
    DrawingCache& operator=(const DrawingCache&) = delete;

    // Sets `drawing` on every command whose item has one: its pixels at the size it is
    // painted, or an empty picture when it is too small to see. A drawing that cannot be
    // rendered leaves the command as it was (its shape is painted). `keep` is given the
    // sizes rendered or taken from the background for this picture; the sizes the cache
    // had already stay in it until the next Resolve or Clear, so paint before either.
    // `covered(i)`, asked only of a command whose size is not kept, says that nothing of
    // command i shows (something opaque is painted over all of it): that size is then
    // rendered in the background and the command gets the empty picture meanwhile; a
    // later picture that shows it waits for it. The sizes chosen and the pixels painted
    // are those of rendering everything at once.
    void Resolve(std::span<DrawCommand> commands, std::vector<std::shared_ptr<const DrawingPixels>>& keep,
                 const std::function<bool(std::size_t)>& covered = {});
    // Waits until the background has rendered every size handed to it (benchmarks).
    void Settle();
    // Forgets every rendered size, as when a new run starts.
    void Clear();
    // Makes every cache forget its sizes at its next picture (a cold start of the drawings,
    // for benchmarks).
    static void ForgetEverywhere();

    struct Stats {
        std::size_t entries = 0;
        std::size_t bytes = 0;
        std::uint64_t renders = 0;  // since made or cleared
        std::uint64_t stored = 0;   // of those, read from the DrawingStore
    };
    Stats GetStats() const;

    // Sizes above this many pixels a side are rendered smaller and stretched.
    static constexpr int MAX_SIDE = 2048;
    // A size on the ladder: whole pixels up to 32, then steps of 2^(1/16).
    static int LadderSize(float pixels);

private:
    struct Key {
        const VectorDrawing* drawing = nullptr;
        int width = 0;
        int height = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::shared_ptr<const DrawingPixels> pixels;
        std::uint64_t lastUsed = 0;
    };
    // Per drawing: the last picture one of its sizes was rendered in.
    struct DrawingState {
        std::uint64_t lastRender = 0;
        bool failed = false;
    };
    struct Later;
    void Evict();
    // Renders one size of a drawing (or reads it from the store); false when the drawing
    // cannot be had. The caller holds the drawing's lock.
    static bool RenderSize(const VectorDrawing& drawing, int width, int height,
                           std::shared_ptr<const DrawingPixels>& out, bool& stored);
    void Take(const Later& later, std::uint64_t lastUsed);
    void DropLater();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<const VectorDrawing*, DrawingState> states_;
    std::uint64_t picture_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t renders_ = 0;
    std::uint64_t stored_ = 0;
    std::unique_ptr<BandWorkers> workers_;
    std::unordered_map<Key, std::shared_ptr<Later>, KeyHash> later_;
    std::unique_ptr<WorkerPool> background_;  // last: joined first
};

}  // namespace engine
