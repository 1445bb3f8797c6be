// Overdraw: pixels a later opaque item paints over are not painted by the items before
// it. The pictures must be those of painting every item in full.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/FramePainter.h"
#include "engine/render/ItemPainter.h"
#include "engine/render/ShapeMasks.h"
#include "tests/engine/render/PaintedInBands.h"

namespace {

using namespace engine;

// Builds the unit-to-pixel transform from its two axes, turned by the angle and stretched by the
// scale. At 90 degrees and scale 30, one unit along x becomes (0, 30) and one along y becomes
// (-30, 0).
Affine2 Placed(Vector2 at, float scale, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Affine2::FromBasis(at, Vector2{std::cos(a), std::sin(a)} * scale, Vector2{-std::sin(a), std::cos(a)} * scale);
}

DrawItem Flat(Shape shape, Vector2 size, Color fill) {
    DrawItem item = DrawItem::ShapeItem(shape, size, fill);
    return item;
}

// Holds the item by value. Draw commands point at it, so the case has to outlive the commands made
// from it.
struct SolidCase {
    const char* name;
    DrawItem item;
    Affine2 toPixels;
    bool masked;  // prepared through the mask cache, as upright shapes are
    bool solid;   // expected to hide what lies below
};

std::vector<SolidCase> SolidCases() {
    DrawItem outlined = Flat(Shape::Ellipse, {4.0f, 2.5f}, Color(0.2f, 0.6f, 0.3f));
    outlined.outlineColor = Color::Black();
    outlined.outlineWidth = 0.3f;
    // Differs from the opaque outline in alpha alone, so the translucent edge is what must stop
    // the shape from counting as solid.
    DrawItem thinOutline = outlined;
    thinOutline.outlineColor = Color(0, 0, 0, 0.5f);
    DrawItem flipped = Flat(Shape::Rectangle, {3.0f, 1.0f}, Color::Red());
    // A flip with an off-centre pivot moves the shape to one side, and the covered rows have to
    // follow it.
    flipped.flipX = true;
    flipped.pivot = {0.1f, 0.8f};
    DrawItem additive = Flat(Shape::Ellipse, {3.0f, 3.0f}, Color::White());
    // Additive colour is added to what lies below, so the result depends on the background even
    // with an opaque fill.
    additive.effects = EFFECT_ADDITIVE;
    DrawItem partial = Flat(Shape::Rectangle, {3.0f, 3.0f}, Color::White());
    partial.fillMethod = FillMethod::Horizontal;
    // Half of the rectangle stays unpainted, so its full outline must not be taken as covered.
    partial.fillAmount = 0.5f;
    DrawItem gradient = Flat(Shape::Rectangle, {3.0f, 3.0f}, Color::White());
    gradient.gradient = true;
    return {
        {"upright rectangle, fractional edges", Flat(Shape::Rectangle, {3.3f, 2.1f}, Color::Blue()),
         Placed({100.3f, 99.6f}, 37.0f, 0.0f), false, true},
        {"turned rectangle", Flat(Shape::Rectangle, {3.0f, 1.5f}, Color::Blue()), Placed({100, 100}, 40.0f, 27.0f),
         false, true},
        {"turned, flipped, off-centre rectangle", flipped, Placed({90, 110}, 30.0f, 151.0f), false, true},
        {"small turned ellipse", Flat(Shape::Ellipse, {1.0f, 0.6f}, Color::Green()), Placed({100, 100}, 20.0f, 12.0f),
         false, true},
        {"large turned ellipse", Flat(Shape::Ellipse, {4.0f, 1.5f}, Color::Green()), Placed({100, 100}, 45.0f, 71.0f),
         false, true},
        {"turned ellipse with an opaque outline", outlined, Placed({100, 100}, 40.0f, 200.0f), false, true},
        {"upright ellipse from a mask", Flat(Shape::Ellipse, {2.0f, 3.0f}, Color::Green()),
         Placed({100.4f, 100.7f}, 30.0f, 0.0f), true, true},
        {"upright star from a mask", Flat(Shape::Star, {3.0f, 3.0f}, Color::Yellow()), Placed({100, 100}, 30.0f, 0.0f),
         true, true},
        {"outlined ellipse from a mask", outlined, Placed({100.2f, 100.1f}, 30.0f, 0.0f), true, true},
        {"translucent outline", thinOutline, Placed({100, 100}, 40.0f, 33.0f), false, false},
        {"translucent fill", Flat(Shape::Ellipse, {3.0f, 3.0f}, Color(1, 0, 0, 0.6f)), Placed({100, 100}, 30.0f, 5.0f),
         false, false},
        {"translucent fill from a mask", Flat(Shape::Ellipse, {3.0f, 3.0f}, Color(1, 0, 0, 0.6f)),
         Placed({100, 100}, 30.0f, 0.0f), true, false},
        {"additive", additive, Placed({100, 100}, 30.0f, 5.0f), false, false},
        {"half filled", partial, Placed({100, 100}, 30.0f, 5.0f), false, false},
        {"gradient", gradient, Placed({100, 100}, 30.0f, 5.0f), false, false},
        {"turned star (pieces)", Flat(Shape::Star, {3.0f, 3.0f}, Color::Yellow()), Placed({100, 100}, 30.0f, 5.0f), false,
         false},
    };
}

// Paints one command onto a fresh 200 by 200 picture. The command is copied, but the item and mask
// it points to must still be alive.
std::vector<Color32> PaintAlone(DrawCommand command, Color32 background) {
    constexpr int SIZE = 200;
    std::vector<Color32> pixels(SIZE * SIZE, background);
    PixelTarget target{pixels.data(), SIZE, SIZE};
    ItemPainter painter;
    painter.Draw(target, command, target.Bounds());
    return pixels;
}

// Every pixel a command says it covers comes out the same over black and over white,
// and opaque: nothing below shows there.
TEST(SolidAreaTest, CoveredPixelsArePaintedOpaqueOverAnyBackground) {
    for (const SolidCase& c : SolidCases()) {
        SCOPED_TRACE(c.name);
        DrawCommand command{&c.item, c.toPixels, {0, 0, 200, 200}};
        // Owns the mask that command.mask points to, so it is declared outside the block below and
        // lives until both pictures are painted.
        ShapeMasks masks;
        if (c.masked) {
            ItemPainter preparer;
            ItemPainter::FreshMask fresh;
            // The cache is new for this case, so a maskable shape must come back as a fresh mask.
            // It is then moved into the cache, and the command refers to the stored one.
            preparer.Prepare(command, masks, fresh);
            ASSERT_TRUE(fresh.mask) << "expected a mask";
            command.mask = &masks.Add(fresh.key, std::move(fresh.mask));
        }
        SolidArea solid;
        ASSERT_EQ(solid.From(command), c.solid);
        // For see-through items the refusal is the whole test; there are no covered rows to check.
        if (!c.solid) continue;
        // Two backgrounds expose any blending: half-transparent red would give a dark red over
        // black but a pink over white.
        const std::vector<Color32> overBlack = PaintAlone(command, Color32(0, 0, 0, 255));
        const std::vector<Color32> overWhite = PaintAlone(command, Color32(255, 255, 255, 255));
        int covered = 0, painted = 0;
        for (int y = 0; y < 200; ++y) {
            const HiddenSpan row = solid.Row(y);
            for (int x = 0; x < 200; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 200 + x;
                // A pixel counts as painted if either picture changed there. Black outlines leave
                // the black background as it was and are noticed only over white.
                painted += overBlack[i] == Color32(0, 0, 0, 255) && overWhite[i] == Color32(255, 255, 255, 255) ? 0 : 1;
                // A row covers x0 up to but not including x1, so equal ends mean an empty row.
                if (x < row.x0 || x >= row.x1) continue;
                ++covered;
                ASSERT_EQ(overBlack[i], overWhite[i]) << "pixel " << x << ", " << y;
                ASSERT_EQ(overBlack[i].a, 255);
            }
        }
        // Most of the shape counts, not just a sliver of it.
        EXPECT_GT(covered, painted * 6 / 10) << covered << " of " << painted;
    }
}

// A clip cuts the covered rows too.
TEST(SolidAreaTest, ClipLimitsTheCoveredRows) {
    const DrawItem item = Flat(Shape::Rectangle, {4.0f, 4.0f}, Color::Blue());
    SolidArea solid;
    // The square is 160 pixels wide and contains the whole clip even when turned by 10 degrees, so
    // the covered rows must equal the clip.
    ASSERT_TRUE(solid.From({&item, Placed({100, 100}, 40.0f, 10.0f), {90, 95, 120, 130}}));
    // The clip holds rows 95 to 129, so 94 and 130 are the nearest rows outside it and must be
    // empty.
    EXPECT_EQ(solid.Row(94).x1, solid.Row(94).x0);
    EXPECT_EQ(solid.Row(130).x1, solid.Row(130).x0);
    const HiddenSpan row = solid.Row(100);
    EXPECT_EQ(row.x0, 90);
    EXPECT_EQ(row.x1, 120);
}

// Crowded, overlapping items of every sort painted by the frame painter (on one thread
// and in bands on several) give the picture of painting each item in full, in order.
TEST(OverdrawTest, SkippingHiddenPixelsKeepsThePicture) {
    constexpr int W = 300, H = 420;
    // The fixed seed gives the same crowd of items on each run, so a failure can be repeated.
    Rng rng(11);
    std::vector<DrawItem> items;
    items.reserve(400);
    items.push_back(Flat(Shape::Rectangle, {W + 20.0f, H + 20.0f}, Color(0.8f, 0.8f, 0.7f)));  // a backdrop
    std::vector<Affine2> placements{Placed({W / 2.0f, H / 2.0f}, 1.0f, 0.0f)};
    for (int i = 0; i < 400; ++i) {
        // Cycles through the shape values 0 to 7, while the other remainders below mix in
        // translucency, outlines and effects at different rhythms.
        const Shape shape = static_cast<Shape>(i % 8);
        DrawItem item = Flat(shape, {rng.Range(0.5f, 3.0f), rng.Range(0.5f, 3.0f)},
                             Color(rng.Value(), rng.Value(), rng.Value(), i % 5 == 0 ? 0.5f : 1.0f));
        if (i % 3 == 0) {
            // Of the outlined items, the even ones get an opaque black outline and the odd ones,
            // such as 3 and 9, a translucent one.
            item.outlineColor = i % 6 == 0 ? Color::Black() : Color(0, 0, 0, 0.4f);
            item.outlineWidth = 0.1f;
        }
        if (i % 17 == 0) item.effects = EFFECT_ADDITIVE;
        if (i % 23 == 0) item.gradient = true;
        items.push_back(item);
        // Even items stay upright and odd ones are turned, since the two kinds are prepared in
        // different ways.
        const float turn = i % 2 ? rng.Range(0.0f, 360.0f) : 0.0f;
        placements.push_back(Placed({rng.Range(0.0f, float(W)), rng.Range(0.0f, float(H))}, rng.Range(10.0f, 60.0f), turn));
    }
    std::vector<PlacedItem> placed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PlacedItem p;
        // Pointers into `items` are taken only now that the vector has stopped growing; a later
        // push_back could move the items.
        p.item = &items[i];
        p.toPixels = placements[i];
        // Index 0 is the backdrop, so it too gets the small clip, and outside that clip the
        // background colour can show between the items.
        p.clip = i % 13 == 0 ? IntRect{40, 60, 250, 300} : IntRect{0, 0, W, H};
        // The sequence number records the painting order, which must match the plain loop that
        // makes the expected picture.
        p.sequence = i;
        placed.push_back(p);
    }

    // Each item in full, in order.
    std::vector<Color32> expected(W * H, Color32(10, 20, 30, 255));
    {
        PixelTarget target{expected.data(), W, H};
        ItemPainter painter;
        for (const PlacedItem& p : placed) painter.Draw(target, {p.item, p.toPixels, p.clip}, target.Bounds());
    }
    // The background must be the same as in the expected picture, because it shows through
    // wherever no item paints.
    render_test::ExpectPaintedInBandsAs(placed, expected, W, H, Color32(10, 20, 30, 255));
}

}  // namespace

namespace {

// A mask read from a picture gives back every pixel: whole fill in whole spans, the
// coverage and fill share of the rest in edge spans, and nothing outside them. Rows of
// odd widths and runs of every length, so the wide steps of the scan meet their ends.
TEST(CoverageMaskTest, SpansGiveBackThePicture) {
    Rng rng(5);
    // The widths lie just below, at and above 8, and include larger odd ones, so rows end at
    // different points of a wide step.
    for (int width : {1, 7, 8, 9, 31, 64, 203}) {
        SCOPED_TRACE(width);
        CoverageMask mask;
        mask.width = width;
        mask.height = 12;
        std::vector<Color32> picture(static_cast<std::size_t>(width) * mask.height);
        for (std::size_t i = 0; i < picture.size();) {
            // Runs are 1 to 19 pixels long and ignore row ends, so one may go on into the next
            // row, where the mask has to start a new span.
            const int run = rng.Range(1, 20);
            const int kind = rng.Range(0, 3);  // nothing, whole fill, edge
            for (int k = 0; k < run && i < picture.size(); ++k, ++i) {
                // Edge pixels are often fully covered outline (alpha 255, red below 255).
                const auto a = static_cast<std::uint8_t>(rng.Range(0, 2) ? 255 : rng.Range(1, 256));
                const auto r = static_cast<std::uint8_t>(rng.Range(0, 256));
                // An edge pixel has an alpha of at least 1, so it is never empty, but it may come
                // out as 255 in both values. The checks below therefore go by the pixel and not by
                // the kind of run.
                picture[i] = kind == 0 ? Color32{} : kind == 1 ? Color32(255, 255, 255, 255) : Color32(r, r, r, a);
            }
        }
        // Width and height are set beforehand, as the picture is a flat list that does not tell
        // where rows end.
        mask.FromPicture(picture);
        // Row y owns the spans from rowSpans[y] up to rowSpans[y + 1]. The one extra entry closes
        // the last row: 12 rows need 13 entries.
        ASSERT_EQ(mask.rowSpans.size(), static_cast<std::size_t>(mask.height) + 1);
        for (int y = 0; y < mask.height; ++y) {
            std::vector<int> seen(static_cast<std::size_t>(width), 0);
            for (std::uint32_t s = mask.rowSpans[y]; s < mask.rowSpans[y + 1]; ++s) {
                const MaskSpan& span = mask.spans[s];
                for (int x = span.start; x < span.end; ++x) {
                    const Color32 p = picture[static_cast<std::size_t>(y) * width + x];
                    ++seen[static_cast<std::size_t>(x)];
                    // The data field either marks the span as whole or gives the offset of its
                    // first pair in `edges`.
                    if (span.data == MaskSpan::WHOLE) {
                        EXPECT_TRUE(p.a == 255 && p.r == 255) << x << ", " << y;
                    } else {
                        // Edge pixels take two bytes each, coverage and then fill share. In a span
                        // starting at 5, pixel 7 is found 4 bytes after the span's data offset.
                        const std::uint8_t* pair = mask.edges.data() + span.data + 2 * (x - span.start);
                        EXPECT_EQ(pair[0], p.a) << x << ", " << y;
                        EXPECT_EQ(pair[1], p.r) << x << ", " << y;
                        EXPECT_FALSE(p.a == 255 && p.r == 255) << "whole pixel in an edge span at " << x;
                    }
                }
            }
            for (int x = 0; x < width; ++x) {
                const Color32 p = picture[static_cast<std::size_t>(y) * width + x];
                // Counting visits catches gaps and overlaps alike: a pixel with any coverage must
                // lie in exactly one span, an empty one in none.
                EXPECT_EQ(seen[static_cast<std::size_t>(x)], p.a == 0 ? 0 : 1) << x << ", " << y;
            }
        }
    }
}

}  // namespace
