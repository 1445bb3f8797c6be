/*
 * Sorts placed draw items, gives each the bitmaps, masks and bounds it needs, and paints them onto
 * a target in horizontal bands. Paint runs the steps in a fixed order: sort, resolve text and
 * drawings, prepare commands in chunks, merge new masks, assign commands to bands, paint the
 * bands. commands_, bounds_, solids_ and shapes_ share one index, the position in the sorted list.
 * While bands run they read these arrays and write only their own painter, Hidden entry and rows
 * of the target.
 */
#include "engine/render/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/BandWorkers.h"
#include "engine/render/TextRaster.h"

namespace engine {

// Rounds outward, so a partly touched pixel counts; x1 and y1 are exclusive. x 1.2 with width 2
// gives 1 to 4, which is pixels 1, 2 and 3.
IntRect PixelBounds(const Rect& rect) {
    return {static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.x + rect.width)), static_cast<int>(std::ceil(rect.y + rect.height))};
}

namespace {

// The first key that differs decides. Depth alone compares the other way round, so the larger
// depth is drawn first and ends up underneath.
bool DrawsBefore(const PlacedItem& a, const PlacedItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.group != b.group) return a.group < b.group;
    if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
    if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
    return a.sequence < b.sequence;
}

// Rounds to the nearest whole pixel, halves away from zero: 12.5 gives 13. A result of 0 is
// possible; Resolve skips such text but raises such glyphs to 1.
int PixelSize(float size, float scale) { return static_cast<int>(std::lround(size * scale)); }

// A pixel box that holds everything a command can touch.
IntRect CommandBounds(const DrawCommand& c) {
    const DrawItem& item = *c.item;
    // Starts inside out, so the first point sets both ends. If no point is added, x1 stays below
    // x0 and the check at the end returns an empty box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](Vector2 local) {
        const Vector2 p = c.toPixels.Apply(local);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    // All four corners are transformed, since under a rotation any of them can be the outermost.
    auto addRect = [&](const Rect& r) {
        add({r.x, r.y});
        add({r.x + r.width, r.y});
        add({r.x, r.y + r.height});
        add({r.x + r.width, r.y + r.height});
    };
    float margin = 1.0f;
    switch (item.kind) {
        case DrawKind::Shape:
        case DrawKind::Texture: addRect(LocalRect(item)); break;
        case DrawKind::Text: addRect(c.labelRect); break;
        case DrawKind::Line:
            add(item.lineFrom);
            add(item.lineTo);
            margin += std::max(item.outlineWidth * c.toPixels.MeanScale(), 1.0f);
            break;
        case DrawKind::Quad:
            for (const Vector2& corner : item.corners) add(corner);
            break;
        case DrawKind::Glyphs:
            if (!c.glyphs) return {};
            for (std::uint32_t i = 0; i < item.glyphCount; ++i) {
                for (const Vector2& corner : c.glyphs[i].corners) add(corner);
            }
            break;
    }
    if (x1 < x0) return {};
    const IntRect box{static_cast<int>(std::floor(x0 - margin)), static_cast<int>(std::floor(y0 - margin)),
                      static_cast<int>(std::ceil(x1 + margin)), static_cast<int>(std::ceil(y1 + margin))};
    return box.Intersect(c.clip);
}

}  // namespace

// Fetches the bitmaps for text and glyph items at their final pixel size; other kinds pass through
// unchanged. The command gets raw pointers, and keep_ holds the shared ownership until Paint has
// finished.
void FramePainter::Resolve(const PlacedItem& placed, DrawCommand& command) {
    const DrawItem& item = *placed.item;
    const float scale = placed.toPixels.MeanScale();
    if (item.kind == DrawKind::Text) {
        const int px = PixelSize(item.fontSize, scale);
        // Leaves the label unset when there is nothing to draw. The scale test also protects the
        // divisions by scale below.
        if (px < 1 || item.text.empty() || scale <= 0.0f) return;
        // 0 stands for no wrapping, so a wrapped box narrower than one pixel is raised to 1 rather
        // than turning wrapping off.
        const int wrap = item.wrap ? std::max(1, static_cast<int>(item.size.x * scale)) : 0;
        const int tall = item.wrap ? std::max(1, static_cast<int>(item.size.y * scale)) : 0;
        auto label = TextRaster::Label(item.text, px, item.bold, wrap, item.align, tall);
        if (!label || label->width == 0) return;
        const Rect box = LocalRect(item);
        // Converts the bitmap's size back to the item's own units, so that toPixels brings it to
        // its pixel size again. At scale 100 a label 50 pixels wide is 0.5 units; centred in a box
        // from -1 to 1 it starts at -0.25.
        const float w = label->width / scale, h = label->height / scale;
        float x = box.x + (box.width - w) * 0.5f;
        if (item.align == TextAlign::Left) x = box.x;
        if (item.align == TextAlign::Right) x = box.x + box.width - w;
        // y points up here: the top alignment puts the label's lower edge at the box's upper edge
        // minus the label height.
        float y = box.y + (box.height - h) * 0.5f;
        if (item.verticalAlign == TextVerticalAlign::Top) y = box.y + box.height - h;
        if (item.verticalAlign == TextVerticalAlign::Bottom) y = box.y;
        command.label = label.get();
        command.labelRect = {x, y, w, h};
        keep_.push_back(std::move(label));
        return;
    }
    if (item.kind == DrawKind::Glyphs && placed.glyphs && item.glyphCount > 0) {
        // Pointers into glyphBitmaps_ are taken after every item has been resolved.
        for (std::uint32_t i = 0; i < item.glyphCount; ++i) {
            const GlyphQuad& g = placed.glyphs[i];
            auto bitmap = TextRaster::Glyph(g.codepoint, std::max(1, PixelSize(g.fontSize, scale)), g.bold);
            // A null bitmap is stored too, so that entry k of the item's run still belongs to
            // glyph k.
            glyphBitmaps_.push_back(bitmap.get());
            if (bitmap) keep_.push_back(std::move(bitmap));
        }
    }
}

void OpaqueCovers::Add(const DrawCommand& command, std::int64_t minPixels) {
    // Covers are limited to MAX; leaving one out only means that less is found hidden, never that
    // something visible is dropped.
    if (covers_.size() >= MAX || command.item->kind != DrawKind::Shape) return;
    const IntRect bounds = CommandBounds(command);
    // The first factor is widened to 64 bits before the product, so large boxes do not overflow.
    // These bounds include the margin, so Hides still checks the exact rows.
    if (bounds.Empty() ||
        static_cast<std::int64_t>(bounds.x1 - bounds.x0) * (bounds.y1 - bounds.y0) < std::max<std::int64_t>(minPixels, 1)) {
        return;
    }
    Cover cover;
    if (!cover.area.From(command)) return;
    cover.bounds = bounds;
    covers_.push_back(cover);
}

bool OpaqueCovers::Hides(const IntRect& box) const {
    if (fill_) {
        // The callback is taken out and cleared before it runs, so it runs once, even if it asks
        // Hides itself. This changes the object despite const, so the first question must not
        // overlap with another thread's.
        auto fill = std::move(fill_);
        fill_ = nullptr;
        fill(const_cast<OpaqueCovers&>(*this));
    }
    if (box.Empty()) return true;
    std::vector<HiddenSpan> rows;
    for (const Cover& cover : covers_) {
        const IntRect& b = cover.bounds;
        // One cover must hold the whole box; two that hide it only together do not count. The
        // cheap bounds test comes before the rows are worked out.
        if (box.x0 < b.x0 || box.y0 < b.y0 || box.x1 > b.x1 || box.y1 > b.y1) continue;
        rows.resize(static_cast<std::size_t>(box.y1 - box.y0));
        cover.area.Rows(box.y0, box.y1, rows.data());
        // Each row has one covered span, which must reach across the box's full width.
        if (std::all_of(rows.begin(), rows.end(), [&](const HiddenSpan& s) { return s.x0 <= box.x0 && s.x1 >= box.x1; })) {
            return true;
        }
    }
    return false;
}

// Defined here, where BandWorkers.h is included: the header only declares BandWorkers, and
// destroying the unique_ptr needs the full type.
FramePainter::FramePainter() = default;
FramePainter::~FramePainter() = default;

int FramePainter::ThreadsFor(std::int64_t pixels) {
    const int wanted = threadsWanted_ > 0 ? threadsWanted_ : BandWorkers::ThreadsFor(pixels);
    // The calling thread counts as one, so 4 threads need 3 workers. The pool is rebuilt only when
    // the number changes, and a picture wanting 1 thread leaves it alone. Callers use workers_
    // only after this returned more than 1.
    if (wanted > 1 && (!workers_ || workers_->Threads() != wanted)) workers_ = std::make_unique<BandWorkers>(wanted - 1);
    return wanted;
}

void FramePainter::RunOnPaintThreads(std::int64_t pixels, int count, const std::function<void(int)>& job) {
    // The call also creates the pool used on the next line. Jobs may run at the same time, so they
    // must not rely on the order of their numbers.
    if (ThreadsFor(pixels) > 1) {
        workers_->Run(count, job);
    } else {
        for (int i = 0; i < count; ++i) job(i);
    }
}

void FramePainter::Paint(PixelTarget& target, std::vector<PlacedItem>& items, const IntRect* clear,
                         Color32 clearColor, const OpaqueCovers* above) {
    // The caller's list is reordered in place below, and what its item and glyph pointers refer to
    // must stay alive until Paint returns.
    if (items.empty() && !clear) return;
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    keep_.clear();
    glyphBitmaps_.clear();
    std::vector<DrawCommand>& commands = commands_;
    // Every command starts from defaults, so no label, mask or glyph pointer of the previous
    // picture is carried over.
    commands.assign(items.size(), DrawCommand{});
    std::vector<std::size_t> glyphStart(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        DrawCommand& command = commands[i];
        command.item = items[i].item;
        command.toPixels = items[i].toPixels;
        command.clip = items[i].clip;
        command.glyphs = items[i].glyphs;
        // An index, not a pointer, because glyphBitmaps_ may move in memory while later items add
        // to it.
        glyphStart[i] = glyphBitmaps_.size();
        Resolve(items[i], command);
    }
    // Commands a large opaque shape after them (or `above`) paints over wholly; found on
    // the first question.
    std::vector<std::pair<std::size_t, OpaqueCovers>> inside;
    bool found = false;
    const auto covered = [&](std::size_t i) {
        const IntRect box = CommandBounds(commands[i]);
        if (box.Empty()) return true;
        // A cover must take up at least a quarter of the target: 518400 pixels of a 1920 by 1080
        // picture.
        const std::int64_t large = static_cast<std::int64_t>(target.width) * target.height / 4;
        if (!found) {
            found = true;
            // Searches from the last command, as the later ones can hide the most. Each cover gets
            // its own OpaqueCovers, kept with its index j, so that it is only applied to commands
            // before it.
            for (std::size_t j = commands.size(); j-- > 0 && inside.size() < OpaqueCovers::MAX;) {
                if (commands[j].item->drawing) continue;
                OpaqueCovers one;
                one.Add(commands[j], large);
                if (!one.Empty()) inside.emplace_back(j, std::move(one));
            }
        }
        for (const auto& [j, cover] : inside) {
            if (j > i && cover.Hides(box)) return true;
        }
        return above && above->Hides(box);
    };
    // Runs after all labels are resolved, since covered needs their rectangles, and before the
    // chunks, which treat commands with a drawing differently.
    drawings_.Resolve(commands, keepDrawings_, covered);
    bounds_.resize(items.size());
    // Grown only: the screen's few items after a camera's many would rebuild them all.
    if (solids_.size() < items.size()) solids_.resize(items.size());
    if (shapes_.size() < items.size()) shapes_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (commands[i].item->kind == DrawKind::Glyphs && commands[i].glyphs && glyphStart[i] < glyphBitmaps_.size()) {
            // glyphBitmaps_ no longer grows from here on, so these pointers hold until the bands
            // are done.
            commands[i].glyphBitmaps = glyphBitmaps_.data() + glyphStart[i];
        }
    }

    const int threads = ThreadsFor(static_cast<std::int64_t>(target.width) * target.height);
    // Bands of at most a quarter megabyte of pixels stay in a core's cache while every
    // item over them is blended, on one thread too; with more threads, a few bands a
    // thread even out the work.
    constexpr int BAND_PIXELS = 64 * 1024;
    constexpr int MIN_BAND_ROWS = 16;
    const int height = std::max(target.height, 1);
    // Divides rounding up. At 1920 by 1080 a band may have 65536 / 1920 = 34 rows, which gives 32
    // bands. At 256 by 1080 it is 256 rows and 5 bands, which 4 threads raise to 12.
    int bands = (height + std::max(MIN_BAND_ROWS, BAND_PIXELS / std::max(target.width, 1)) - 1) /
                std::max(MIN_BAND_ROWS, BAND_PIXELS / std::max(target.width, 1));
    if (threads > 1) bands = std::max(bands, std::min(threads * 3, height / MIN_BAND_ROWS));
    bands = std::max(bands, 1);
    const int bandHeight = (height + bands - 1) / bands;
    // Counted again because the rounded-up height may need fewer bands; this way no band starts
    // below the picture.
    bands = (height + bandHeight - 1) / bandHeight;
    // A few hundred commands are prepared faster than threads are woken.
    const int chunks = threads > 1 && commands.size() >= 512 ? threads * 2 : 1;
    // Painters are used first by chunk and then by band, so there must be enough for the larger
    // number before any thread starts.
    if (painters_.size() < static_cast<std::size_t>(std::max(bands, chunks))) {
        painters_.resize(static_cast<std::size_t>(std::max(bands, chunks)));
    }
    auto run = [&](int count, const std::function<void(int)>& job) {
        if (threads == 1 || count == 1) {
            for (int i = 0; i < count; ++i) job(i);
        } else {
            workers_->Run(count, job);
        }
    };

    // Bounds and shape masks, in chunks on every thread; the cache only grows afterwards.
    if (fresh_.size() < static_cast<std::size_t>(chunks)) fresh_.resize(static_cast<std::size_t>(chunks));
    run(chunks, [&](int chunk) {
        // Each chunk ends where the next begins, so every command is prepared exactly once: of
        // 1000 commands in 8 chunks, chunk 3 takes 375 to 499.
        const std::size_t begin = commands.size() * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(chunks);
        const std::size_t end = commands.size() * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(chunks);
        ItemPainter& painter = painters_[static_cast<std::size_t>(chunk)];
        auto& fresh = fresh_[static_cast<std::size_t>(chunk)];
        fresh.clear();
        ItemPainter::FreshMask built;
        for (std::size_t i = begin; i < end; ++i) {
            bounds_[i] = CommandBounds(commands[i]);
            if (bounds_[i].Empty()) {
                // solids_ is kept between pictures, so an old area at this index has to be wiped.
                solids_[i] = SolidArea();
                continue;
            }
            if (commands[i].drawing) {
                solids_[i].From(commands[i]);
                continue;
            }
            painter.Prepare(commands[i], masks_, built);
            // New masks wait in the chunk's own list; adding them to masks_ here would change it
            // while other chunks read it.
            if (built.mask) fresh.emplace_back(static_cast<std::uint32_t>(i), std::move(built));
            built.mask.reset();
            // Shapes filled directly get their pieces once, not once in every band.
            ItemPainter::PrepareShape(commands[i], shapes_[i]);
            solids_[i].From(commands[i]);
        }
    });
    // Back on the calling thread, the masks go into the shared cache. The solid area is worked out
    // again, now that the command has its mask.
    for (auto& fresh : fresh_) {
        for (auto& [index, built] : fresh) {
            commands[index].mask = &masks_.Add(built.key, std::move(built.mask));
            solids_[index].From(commands[index]);
        }
        fresh.clear();
    }
    SortIntoBands(bands, bandHeight);
    if (hidden_.size() < static_cast<std::size_t>(bands)) hidden_.resize(static_cast<std::size_t>(bands));
    run(bands, [&](int band) {
        // The last band is cut at the bottom edge: with 34 rows a band, band 31 of a 1080-row
        // picture covers rows 1054 to 1079.
        const IntRect area{0, band * bandHeight, target.width, std::min(target.height, (band + 1) * bandHeight)};
        PaintBand(target, band, area, clear, clearColor);
    });
    masks_.EndPaint();
    // Released only after the last band; the raw bitmap pointers left in commands_ must not be
    // used after this.
    keep_.clear();
    keepDrawings_.clear();
}

namespace {

// Grows what is known to be covered on a row by one more covered stretch: it swallows
// the stretches it overlaps or touches; past the row's room, the narrowest goes.
void Cover(HiddenRow& row, HiddenSpan more) {
    if (more.x1 <= more.x0) return;
    HiddenSpan kept[HiddenRow::MAX + 1];
    int count = 0;
    bool placed = false;
    for (const HiddenSpan& span : row.spans) {
        // Spans lie in order from the left without touching, and the empty ones come last, so the
        // first empty span ends the row.
        if (span.x1 <= span.x0) break;
        // Strict comparisons make touching spans merge: 0 to 10 and 20 to 30, joined by 10 to 20,
        // become 0 to 30.
        if (span.x1 < more.x0) {
            kept[count++] = span;
        } else if (span.x0 > more.x1) {
            if (!placed) kept[count++] = more;
            placed = true;
            kept[count++] = span;
        } else {
            more = {std::min(span.x0, more.x0), std::max(span.x1, more.x1)};
        }
    }
    if (!placed) kept[count++] = more;
    // Forgetting a span costs only time: its pixels get drawn and are then painted over.
    if (count > HiddenRow::MAX) {
        int narrowest = 0;
        for (int k = 1; k < count; ++k) {
            if (kept[k].x1 - kept[k].x0 < kept[narrowest].x1 - kept[narrowest].x0) narrowest = k;
        }
        for (int k = narrowest; k + 1 < count; ++k) kept[k] = kept[k + 1];
        --count;
    }
    for (int k = 0; k < HiddenRow::MAX; ++k) row.spans[k] = k < count ? kept[k] : HiddenSpan{};
}

}  // namespace

// Overdraw: walking the band's commands from the last, each gets the pixels that the ones
// after it cover opaquely, and leaves them alone; a command hidden everywhere in the band
// is not drawn at all. The picture is the same, since every pixel passed over is written
// later with a colour that does not depend on what was below.
void FramePainter::PaintBand(PixelTarget& target, int band, const IntRect& area, const IntRect* clear,
                             Color32 clearColor) {
    ItemPainter& painter = painters_[static_cast<std::size_t>(band)];
    const std::vector<std::uint32_t>& list = bandItems_[static_cast<std::size_t>(band)];
    Hidden& hidden = hidden_[static_cast<std::size_t>(band)];
    const int rows = area.y1 - area.y0;
    hidden.covered.assign(static_cast<std::size_t>(std::max(rows, 0)), HiddenRow{});
    hidden.offsets.assign(list.size(), Hidden::NONE);
    hidden.spans.clear();
    // Spares the row tests until some later command has covered something.
    bool anyCovered = false;
    for (std::size_t j = list.size(); j-- > 0;) {
        const std::uint32_t i = list[j];
        const int y0 = std::max(bounds_[i].y0, area.y0), y1 = std::min(bounds_[i].y1, area.y1);
        if (anyCovered && y1 > y0) {
            // Hidden everywhere: not drawn; hidden somewhere: drawn around what is covered.
            const IntRect& b = bounds_[i];
            bool everywhere = true, somewhere = false;
            for (int y = y0; y < y1; ++y) {
                const HiddenRow& row = hidden.covered[static_cast<std::size_t>(y - area.y0)];
                everywhere = everywhere && row.Covers(b.x0, b.x1);
                somewhere = somewhere || row.Overlaps(b.x0, b.x1);
            }
            if (everywhere) {
                hidden.offsets[j] = Hidden::SKIP;
            } else if (somewhere) {
                // Copied before this command's own solid rows are added below, or it would hide
                // itself. The offset is an index because spans may move as it grows.
                hidden.offsets[j] = static_cast<std::uint32_t>(hidden.spans.size());
                hidden.spans.insert(hidden.spans.end(), hidden.covered.begin() + (y0 - area.y0),
                                    hidden.covered.begin() + (y1 - area.y0));
            }
        }
        const SolidArea& solid = solids_[i];
        if (!solid.Solid()) continue;
        hidden.rows.resize(static_cast<std::size_t>(std::max(y1 - y0, 0)));
        solid.Rows(y0, y1, hidden.rows.data());
        for (int y = y0; y < y1; ++y) {
            Cover(hidden.covered[static_cast<std::size_t>(y - area.y0)], hidden.rows[static_cast<std::size_t>(y - y0)]);
        }
        anyCovered = true;
    }
    // Comes after the backward walk, which has by now found every pixel the clear can leave out.
    if (clear) {
        const HiddenRows all{hidden.covered.data(), area.y0, area.y1};
        Rasterizer::Clear(target, clear->Intersect(area), clearColor, anyCovered ? &all : nullptr);
    }
    // Forward again, so that items blend in their sorted order.
    for (std::size_t j = 0; j < list.size(); ++j) {
        const std::uint32_t i = list[j];
        const std::uint32_t offset = hidden.offsets[j];
        if (offset == Hidden::SKIP) continue;
        if (offset == Hidden::NONE) {
            painter.Draw(target, commands_[i], area);
            continue;
        }
        // Must be the same row range as in the backward walk, because the copied rows start at y0.
        const int y0 = std::max(bounds_[i].y0, area.y0), y1 = std::min(bounds_[i].y1, area.y1);
        const HiddenRows rowsHidden{hidden.spans.data() + offset, y0, y1};
        painter.Draw(target, commands_[i], area, &rowsHidden);
    }
}

void FramePainter::SortIntoBands(int bands, int bandHeight) {
    if (bandItems_.size() < static_cast<std::size_t>(bands)) bandItems_.resize(static_cast<std::size_t>(bands));
    // Clears lists beyond the current number of bands too, left from a picture with more of them.
    for (auto& list : bandItems_) list.clear();
    for (std::size_t i = 0; i < bounds_.size(); ++i) {
        const IntRect& b = bounds_[i];
        if (b.Empty()) continue;
        const int first = std::max(0, b.y0 / bandHeight);
        // y1 is exclusive, hence the minus 1: with 34 rows a band, rows 30 to 67 have y1 = 68 and
        // go into bands 0 and 1, not 2. Going through the commands in ascending order keeps each
        // list in paint order.
        const int last = std::min(bands - 1, (b.y1 - 1) / bandHeight);
        for (int band = first; band <= last; ++band) {
            bandItems_[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

}  // namespace engine
