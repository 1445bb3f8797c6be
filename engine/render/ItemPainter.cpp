/*
 * Paints one draw command at a time into a clipped pixel target, and separately works out which
 * pixels an opaque command fully covers. Prepare and PrepareShape can run ahead and leave a
 * coverage mask or finished geometry in the command. Draw then takes the first route that applies:
 * a drawing, a ready mask, or painting by the item's kind. Without preparation PaintShape builds
 * the same things itself, using the painter's own cache and buffers. Those buffers are shared by
 * the painting calls, so one painter must not be used by two threads at once. SolidArea stands
 * apart: From chooses a description of the opaque region, and Rows turns it into pixel spans.
 */
#include "engine/render/ItemPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DrawingPixels.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Moves each channel from the grey value towards the colour by the saturation and leaves alpha
// alone. With grey 0.4, red 0.8 and saturation 0.5, red becomes 0.6. A negative saturation counts
// as 0, and 1 or more returns the colour untouched.
Color Desaturate(const Color& c, float saturation) {
    if (saturation >= 1.0f) return c;
    const float grey = c.Grayscale();
    const float s = std::max(saturation, 0.0f);
    return {grey + (c.r - grey) * s, grey + (c.g - grey) * s, grey + (c.b - grey) * s, c.a};
}

// The greyscale flag wins over the item's own saturation. Painting and SolidArea both ask here, so
// they agree on the final colour.
float SaturationOf(const DrawItem& item) {
    return (item.effects & EFFECT_GREYSCALE) ? 0.0f : item.saturation;
}

BlendMode ModeOf(const DrawItem& item) {
    return (item.effects & EFFECT_ADDITIVE) ? BlendMode::Additive : BlendMode::Alpha;
}

// 0..1 up the item, bent so that `middle` is half-way.
float GradientPosition(float v, float middle) {
    // Clamping keeps positions just outside the item, as at edge pixels, on the end colours
    // instead of running past them.
    v = std::clamp(v, 0.0f, 1.0f);
    // Keeps both divisions below away from zero. With middle 0.25, v = 0.125 gives 0.25, v = 0.25
    // gives 0.5 and v = 0.625 gives 0.75.
    middle = std::clamp(middle, 0.001f, 0.999f);
    return v < middle ? 0.5f * v / middle : 0.5f + 0.5f * (v - middle) / (1.0f - middle);
}

// Everything a textured or effect-carrying fill needs per pixel.
struct SurfaceShade {
    Affine2 pixelToUv;  // target pixel -> 0..1 over the item's rectangle
    Color tint;
    const Texture* texture = nullptr;
    // The part of the texture that the item's 0..1 range is spread over.
    Rect uvRect;
    const Texture* mask = nullptr;
    bool maskInvert = false;
    bool maskFlipX = false;
    const Texture* colorTexture = nullptr;
    float saturation = 1.0f;
    bool gradient = false;
    Color bottom;
    Color top;
    float middle = 0.5f;
    bool reveal = false;
    Vector2 revealCenter;  // target pixels
    // Kept squared so that the test for each pixel needs no square root.
    float revealRadiusSquared = 0.0f;

    // Called through Paint's function pointer, so the context must point to a SurfaceShade that
    // lives until the fill ends. The order matters: colours are multiplied first, then desaturated
    // together, so texture and gradient colours turn grey along with the tint. The mask comes last
    // and changes alpha only.
    static Color32 Shade(const void* context, float x, float y) {
        const auto& s = *static_cast<const SurfaceShade*>(context);
        const Vector2 uv = s.pixelToUv.Apply({x, y});
        Color c = s.tint;
        if (s.texture) {
            c = c * Color(s.texture->Sample(s.uvRect.x + uv.x * s.uvRect.width, s.uvRect.y + uv.y * s.uvRect.height));
        }
        // Sampled over the item's whole 0..1 range; uvRect applies to the main texture only.
        if (s.colorTexture) c = c * Color(s.colorTexture->Sample(uv.x, uv.y));
        if (s.gradient) c = c * Color::LerpUnclamped(s.bottom, s.top, GradientPosition(uv.y, s.middle));
        if (s.reveal) {
            const float dx = x - s.revealCenter.x, dy = y - s.revealCenter.y;
            // A hard edge: a pixel exactly on the radius is still shown, and one beyond it skips
            // the remaining steps.
            if (dx * dx + dy * dy > s.revealRadiusSquared) return Color32{};
        }
        c = Desaturate(c, s.saturation);
        if (s.mask) {
            // Only the mask's alpha counts. The flip mirrors the mask alone, while the texture
            // keeps its direction.
            const float m = s.mask->Sample(s.maskFlipX ? 1.0f - uv.x : uv.x, uv.y).a / 255.0f;
            c.a *= s.maskInvert ? 1.0f - m : m;
        }
        return Color32(c);
    }
};

// A coverage bitmap drawn through an arbitrary affine map, sampled bilinearly.
struct MaskShade {
    Affine2 pixelToTexel;  // target pixel -> bitmap texel, y up from the bottom row
    const LabelBitmap* bitmap = nullptr;
    Color32 tint;

    static Color32 Shade(const void* context, float x, float y) {
        const auto& s = *static_cast<const MaskShade*>(context);
        const Vector2 t = s.pixelToTexel.Apply({x, y});
        // Texel centres lie at half coordinates, so after this shift a whole number means exactly
        // on a centre and the fraction is the blend weight.
        const float fx = t.x - 0.5f, fy = t.y - 0.5f;
        // floor by conversion: a library call a pixel otherwise.
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        // Conversion cuts towards zero, so negative values need one less: -0.3 converts to 0,
        // becomes -1 here, and the weight is then 0.7.
        const int x0 = ix - (fx < static_cast<float>(ix) ? 1 : 0), y0 = iy - (fy < static_cast<float>(iy) ? 1 : 0);
        const float ax = fx - x0, ay = fy - y0;
        auto at = [&](int px, int py) -> float {
            // Texels outside count as empty, so the bitmap's border fades out over a pixel instead
            // of repeating its last row or column.
            if (px < 0 || py < 0 || px >= s.bitmap->width || py >= s.bitmap->height) return 0.0f;
            // Rows are stored top first while py counts from the bottom: in a bitmap 10 high, py 0
            // reads row 9.
            return s.bitmap->alpha[static_cast<std::size_t>(s.bitmap->height - 1 - py) * s.bitmap->width + px];
        };
        const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ax;
        const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ax;
        const float m = (bottom + (top - bottom) * ay) / 255.0f;
        Color32 out = s.tint;
        out.a = static_cast<std::uint8_t>(std::lround(out.a * std::clamp(m, 0.0f, 1.0f)));
        return out;
    }
};

// Drawings with these are painted through the per-pixel shade, as textures.
bool PaintedPerPixel(const DrawItem& item) {
    // Reduced saturation belongs here because the direct route in PaintDrawn passes on the item's
    // plain colour, and a partial fill because that route does not cut the item's geometry.
    return item.mask || item.colorTexture || item.gradient || item.reveal || SaturationOf(item) < 1.0f ||
           (item.fillMethod != FillMethod::None && item.fillAmount < 1.0f);
}

bool NearlyUnitScale(const Affine2& m) {
    // Both scales must be close to +1, so a mirrored mapping with -1 fails and goes through
    // resampling.
    return m.AxisAligned() && std::fabs(m.a - 1.0f) < 0.02f && std::fabs(m.d - 1.0f) < 0.02f;
}

}  // namespace

// The pivot is the local origin: a size of 100 by 40 with pivot 0.5, 0.5 gives a rectangle
// starting at -50, -20. Painting and SolidArea both build on this rectangle.
Rect LocalRect(const DrawItem& item) {
    return {-item.pivot.x * item.size.x, -item.pivot.y * item.size.y, item.size.x, item.size.y};
}

namespace {

// The command's mapping with the item's own mirroring.
Affine2 ItemToPixels(const DrawCommand& command) {
    const DrawItem& item = *command.item;
    if (!item.flipX && !item.flipY) return command.toPixels;
    const Rect r = LocalRect(item);
    const Vector2 c = r.Center();
    // Mirrors about the rectangle's centre, x becoming 2c - x, so the rectangle stays in place
    // whatever the pivot. For 0..100 the centre is 50 and x = 10 goes to 90.
    const Affine2 flip{item.flipX ? -1.0f : 1.0f, 0, 0, item.flipY ? -1.0f : 1.0f,
                       item.flipX ? 2 * c.x : 0.0f, item.flipY ? 2 * c.y : 0.0f};
    // The flip stands on the right, so it acts in local space before the command's mapping.
    return command.toPixels * flip;
}

}  // namespace

// Only looks up in the shared masks and never adds to them. A missing mask is built into `fresh`,
// which owns it, so `fresh` must outlive the use of command.mask. Building uses this painter's
// scratch buffer and geometry.
void ItemPainter::Prepare(DrawCommand& command, const ShapeMasks& masks, FreshMask& fresh) {
    // Cleared before the early return, so a reused command cannot keep the mask of an earlier
    // item.
    command.mask = nullptr;
    if (command.item->kind != DrawKind::Shape || command.clip.Empty()) return;
    FindCachedShape(command, ItemToPixels(command),
                    [&](const ShapeMaskKey& key, const std::function<void(CoverageMask&)>& build) -> const CoverageMask& {
                        if (const CoverageMask* found = masks.Find(key)) return *found;
                        fresh.key = key;
                        fresh.mask = std::make_unique<CoverageMask>();
                        build(*fresh.mask);
                        return *fresh.mask;
                    });
}

void ItemPainter::Draw(PixelTarget& target, const DrawCommand& command, const IntRect& band,
                       const HiddenRows* hidden) {
    const DrawItem& item = *command.item;
    // The band limits painting to a slice of the target, so one command can be drawn in several
    // calls with different bands.
    const IntRect clip = command.clip.Intersect(band).Intersect(target.Bounds());
    if (clip.Empty()) return;
    if (command.drawing) {
        PaintDrawn(target, command, clip, hidden);
        return;
    }
    // The mask already carries its position and final colours, so neither the mapping nor the tint
    // below is needed.
    if (command.mask) {
        Rasterizer::BlitCoverage(target, clip, command.mask->View(), command.maskX, command.maskY, command.maskFill,
                                 command.maskOutline, ModeOf(item), hidden);
        return;
    }
    const Affine2 toPixels = ItemToPixels(command);
    const BlendMode mode = ModeOf(item);
    const Color32 tint{Desaturate(item.color, SaturationOf(item))};

    switch (item.kind) {
        case DrawKind::Shape:
        case DrawKind::Texture:
            PaintShape(target, command, toPixels, clip, hidden);
            return;
        case DrawKind::Line:
        case DrawKind::Quad: {
            Vector2 corners[4];
            if (item.kind == DrawKind::Quad) {
                for (int i = 0; i < 4; ++i) corners[i] = toPixels.Apply(item.corners[i]);
            } else {
                const Vector2 a = toPixels.Apply(item.lineFrom);
                const Vector2 b = toPixels.Apply(item.lineTo);
                Vector2 dir = b - a;
                const float length = dir.Magnitude();
                // A line without length has no direction, and dividing by it would give invalid
                // corners.
                if (length < 1e-6f) return;
                dir = dir / length;
                // A line is at least one pixel wide: width 3 at scale 2 gives 6 pixels, 3 on each
                // side, while 0.2 at scale 1 is raised to 1.
                const float half = std::max(item.outlineWidth * toPixels.MeanScale(), 1.0f) * 0.5f;
                const Vector2 n{-dir.y * half, dir.x * half};
                // The corners go round the outline; crossing them over would no longer describe a
                // convex shape.
                corners[0] = a - n, corners[1] = a + n, corners[2] = b + n, corners[3] = b - n;
            }
            geometry_.BuildConvex(corners);
            Rasterizer::FillShape(target, clip, geometry_.OuterPieces(), {}, Paint::Flat(tint), {}, mode, hidden);
            return;
        }
        case DrawKind::Text: {
            if (!command.label || command.label->width == 0) return;
            const LabelBitmap& bitmap = *command.label;
            // Stretches the bitmap over the label's rectangle: 200 texels across 100 local units
            // make each texel 0.5 wide. The bitmap may thus be finer than the local units.
            const Affine2 bitmapToLocal{command.labelRect.width / bitmap.width, 0, 0,
                                        command.labelRect.height / bitmap.height, command.labelRect.x,
                                        command.labelRect.y};
            PaintMask(target, bitmap, toPixels * bitmapToLocal, tint, mode, clip, hidden);
            return;
        }
        case DrawKind::Glyphs: {
            if (!command.glyphs || !command.glyphBitmaps) return;
            for (std::uint32_t i = 0; i < item.glyphCount; ++i) {
                const LabelBitmap* bitmap = command.glyphBitmaps[i];
                // A glyph without a bitmap, or with an empty one, is skipped, which also avoids
                // dividing by a zero width below.
                if (!bitmap || bitmap->width == 0) continue;
                const GlyphQuad& g = command.glyphs[i];
                const Vector2 bl = g.corners[0];
                // Corner 0 is the bitmap's origin, corner 3 lies along its width and corner 1
                // along its height. Dividing by the bitmap's size gives the step for one texel, so
                // slanted quads work too.
                const Vector2 xAxis = (g.corners[3] - bl) / static_cast<float>(bitmap->width);
                const Vector2 yAxis = (g.corners[1] - bl) / static_cast<float>(bitmap->height);
                // Multiplied before desaturating, so that a coloured glyph also turns grey.
                const Color32 glyphTint{Desaturate(g.color * item.color, SaturationOf(item))};
                PaintMask(target, *bitmap, toPixels * Affine2::FromBasis(bl, xAxis, yAxis), glyphTint, mode, clip,
                          hidden);
            }
            return;
        }
    }
}

bool ItemPainter::PaintCachedShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels,
                                   const IntRect& clip, const HiddenRows* hidden) {
    // Works on a copy, since the lookup writes the mask and its colours into the command and the
    // caller's command is const.
    DrawCommand found = command;
    const MaskSource own = [this](const ShapeMaskKey& key,
                                  const std::function<void(CoverageMask&)>& build) -> const CoverageMask& {
        return masks_.Get(key, build);
    };
    if (!FindCachedShape(found, toPixels, own)) return false;
    Rasterizer::BlitCoverage(target, clip, found.mask->View(), found.maskX, found.maskY, found.maskFill,
                             found.maskOutline, ModeOf(*command.item), hidden);
    return true;
}

// Describes the shape by a key that leaves out its colours and whole-pixel position, asks `masks`
// for the matching mask, and fills in the command's mask fields. On false the command is unchanged
// and the shape must be painted from geometry. The reference that `masks` returns must stay valid
// as long as command.mask is used.
bool ItemPainter::FindCachedShape(DrawCommand& command, const Affine2& toPixels, const MaskSource& masks) {
    const DrawItem& item = *command.item;
    // A mask holds only coverage and the share of the fill, so anything that varies colour across
    // the shape, cuts it or turns it cannot use one.
    if (item.kind != DrawKind::Shape || item.texture || item.mask || item.colorTexture || item.gradient || item.reveal ||
        (item.fillMethod != FillMethod::None && item.fillAmount < 1.0f) || !toPixels.AxisAligned()) {
        return false;
    }
    // The origin is held to quarter pixels; the rest of the offset is the mask's own.
    auto split = [](float v, int& whole, std::uint8_t& quarter) {
        whole = static_cast<int>(std::floor(v));
        int q = static_cast<int>(std::lround((v - static_cast<float>(whole)) * 4.0f));
        // Rounding can reach a full pixel: 10.9 splits into 10 and 3.6 quarters, rounds to 4 and
        // becomes 11 and 0. Likewise 10.3 becomes 10 and 1.
        if (q == 4) {
            ++whole;
            q = 0;
        }
        quarter = static_cast<std::uint8_t>(q);
    };
    int ix = 0, iy = 0;
    ShapeMaskKey key;
    split(toPixels.tx, ix, key.quarterX);
    split(toPixels.ty, iy, key.quarterY);
    // The scale comes out of a camera's mapping with rounding noise that changes as the
    // camera moves; held to 1/4096 it stays the same key (and is drawn as held).
    auto steady = [](float v) { return std::round(v * 4096.0f) / 4096.0f; };
    key.scaleX = steady(toPixels.a);
    key.scaleY = steady(toPixels.d);
    // Uses the held scale, not the original one, so that equal keys lead to equal masks.
    const float outlinePixels = item.outlineWidth * std::sqrt(std::fabs(key.scaleX * key.scaleY));
    const bool outlined = item.outlineColor.a > 0.0f && outlinePixels > 0.0f;
    key.shape = item.shape;
    key.width = item.size.x;
    key.height = item.size.y;
    key.pivotX = item.pivot.x;
    key.pivotY = item.pivot.y;
    key.cornerRadius = item.cornerRadius;
    // An outline that would not show is keyed as 0, so shapes differing only in that share one
    // mask.
    key.outlineWidth = outlined ? item.outlineWidth : 0.0f;

    const Rect local = LocalRect(item);
    // Leaves out the whole-pixel offset, which returns in maskX and maskY; one mask thus serves
    // the shape at many positions.
    const Affine2 place{key.scaleX, 0, 0, key.scaleY, key.quarterX * 0.25f, key.quarterY * 0.25f};
    const Vector2 p0 = place.Apply({local.x, local.y});
    const Vector2 p1 = place.Apply({local.x + local.width, local.y + local.height});
    // A negative scale swaps the corners, hence min and max. One spare pixel is added on each
    // side: -5.25..5.25 becomes -7..7, 14 pixels wide.
    const int bx0 = static_cast<int>(std::floor(std::min(p0.x, p1.x))) - 1;
    const int by0 = static_cast<int>(std::floor(std::min(p0.y, p1.y))) - 1;
    const int bx1 = static_cast<int>(std::ceil(std::max(p0.x, p1.x))) + 1;
    const int by1 = static_cast<int>(std::ceil(std::max(p0.y, p1.y))) + 1;
    const long long area = static_cast<long long>(bx1 - bx0) * (by1 - by0);
    // Larger shapes are left to direct painting, which keeps big masks out of the cache and the
    // scratch buffer.
    if (bx1 <= bx0 || by1 <= by0 || area > ShapeMasks::MAX_PIXELS) return false;

    // The builder captures locals by reference, so `masks` must run it during this call and not
    // keep it for later.
    const CoverageMask& mask = masks(key, [&](CoverageMask& m) {
        m.width = bx1 - bx0;
        m.height = by1 - by0;
        m.originX = bx0;
        m.originY = by0;
        // The buffer only grows, and is cleared as bytes: filling a four-byte pixel type
        // is not turned into memset.
        const std::size_t pixels = static_cast<std::size_t>(m.width) * m.height;
        if (scratch_.size() < pixels) scratch_.resize(pixels);
        std::memset(static_cast<void*>(scratch_.data()), 0, pixels * sizeof(Color32));
        PixelTarget canvas{scratch_.data(), m.width, m.height};
        // Moves the box's lowest corner to pixel 0, 0 of the canvas.
        const Affine2 toMask{place.a, 0, 0, place.d, place.tx - bx0, place.ty - by0};
        geometry_.Build(item.shape, local, item.cornerRadius, toMask);
        // White fill and black outline over nothing: alpha is the coverage, red the fill's share.
        const bool inner = outlined && geometry_.Inset(outlinePixels);
        // When the inset fails, the outline swallows the whole shape, so all of it is painted in
        // the outline's black.
        if (outlined && !inner) {
            Rasterizer::FillShape(canvas, canvas.Bounds(), geometry_.OuterPieces(), {}, Paint::Flat(Color32(0, 0, 0, 255)),
                                  {}, BlendMode::Alpha);
        } else {
            Rasterizer::FillShape(canvas, canvas.Bounds(), geometry_.OuterPieces(),
                                  inner ? geometry_.InnerPieces() : std::span<const PolygonPiece>{},
                                  Paint::Flat(Color32(255, 255, 255, 255)), Color32(0, 0, 0, 255), BlendMode::Alpha);
        }
        m.FromPicture(scratch_);
    });
    const float saturation = SaturationOf(item);
    command.mask = &mask;
    // Places the mask's first column in the target: whole part 11 with origin -7 gives 4.
    command.maskX = ix + mask.originX;
    command.maskY = iy + mask.originY;
    command.maskFill = Color32(Desaturate(item.color, saturation));
    command.maskOutline = Color32(Desaturate(item.outlineColor, saturation));
    return true;
}

namespace {

void BuildShape(const DrawCommand& command, const Affine2& toPixels, PreparedShape& out) {
    const DrawItem& item = *command.item;
    const Rect local = LocalRect(item);
    // A texture item is a rectangle whatever its shape field says.
    const Shape shape = item.kind == DrawKind::Texture ? Shape::Rectangle : item.shape;
    ShapeGeometry& geometry = out.geometry;
    geometry.Build(shape, local, item.cornerRadius, toPixels);
    const float outlinePixels = item.outlineWidth * toPixels.MeanScale();
    const bool outlined = item.outlineColor.a > 0.0f && outlinePixels > 0.0f;
    const bool inner = outlined && geometry.Inset(outlinePixels);
    // Has to come before the pieces are read below, so that a partial fill is already cut out of
    // them.
    geometry.ClipFill(item.fillMethod, item.fillAmount, item.fillClockwise, local, toPixels);
    out.outer = geometry.OuterPieces();
    out.inner = inner ? geometry.InnerPieces() : std::span<const PolygonPiece>{};
    // Without this flag an item that is all outline would look like one with no outline, as both
    // have no inner pieces.
    out.allOutline = outlined && !inner;
}

}  // namespace

// Run it after Prepare, because a mask found there makes the geometry unnecessary. The command
// then points to `shape`, which must stay alive and unchanged until drawing is done. It writes
// only to its arguments, not to the painter's buffers.
void ItemPainter::PrepareShape(DrawCommand& command, PreparedShape& shape) {
    command.shape = nullptr;
    const DrawKind kind = command.item->kind;
    if (command.mask || (kind != DrawKind::Shape && kind != DrawKind::Texture)) return;
    BuildShape(command, ItemToPixels(command), shape);
    command.shape = &shape;
}

void ItemPainter::PaintShape(PixelTarget& target, const DrawCommand& command, const Affine2& toPixels,
                             const IntRect& clip, const HiddenRows* hidden) {
    // A prepared command already found it has no cached mask.
    if (!command.shape && PaintCachedShape(target, command, toPixels, clip, hidden)) return;
    const PreparedShape* prepared = command.shape;
    if (!prepared) {
        BuildShape(command, toPixels, own_);
        prepared = &own_;
    }
    const DrawItem& item = *command.item;
    const Rect local = LocalRect(item);
    const float saturation = SaturationOf(item);
    const Color32 outline{Desaturate(item.outlineColor, saturation)};
    const bool inner = !prepared->inner.empty();
    const bool outlined = prepared->allOutline || inner;

    const BlendMode mode = ModeOf(item);
    if (outlined && !inner) {
        // Thinner than its outline: all outline.
        Rasterizer::FillShape(target, clip, prepared->outer, {}, Paint::Flat(outline), {}, mode, hidden);
        return;
    }
    Paint paint = Paint::Flat(Color32(Desaturate(item.color, saturation)));
    // Declared outside the block because `paint` keeps a pointer to it that FillShape still
    // follows.
    SurfaceShade shade;
    if (item.texture || item.mask || item.colorTexture || item.gradient || item.reveal) {
        // Maps the local rectangle to 0..1: with x = -50 and width 100, local 10 becomes 0.1 + 0.5
        // = 0.6. A zero size is divided by 1 instead.
        const Affine2 normalise{1.0f / (local.width != 0 ? local.width : 1.0f), 0, 0,
                                1.0f / (local.height != 0 ? local.height : 1.0f), -local.x / (local.width != 0 ? local.width : 1.0f),
                                -local.y / (local.height != 0 ? local.height : 1.0f)};
        // Goes from pixel back to local space and then to 0..1. As toPixels includes the flips,
        // textures are mirrored with the item.
        shade.pixelToUv = normalise * toPixels.Inverse();
        // Not desaturated yet: the shade does that after multiplying in the textures and the
        // gradient.
        shade.tint = item.color;
        shade.texture = item.texture;
        shade.uvRect = item.uvRect;
        shade.mask = item.mask;
        shade.maskInvert = item.maskInvert;
        shade.maskFlipX = item.maskFlipX;
        shade.colorTexture = item.colorTexture;
        shade.saturation = saturation;
        shade.gradient = item.gradient;
        shade.bottom = item.gradientBottom;
        shade.top = item.gradientTop;
        shade.middle = item.gradientMiddle;
        shade.reveal = item.reveal;
        const float w = static_cast<float>(target.width), h = static_cast<float>(target.height);
        // The centre is a fraction of the target, not of the item. The radius is a fraction of the
        // target's diagonal: 0.25 on 800 by 600 is 250 pixels.
        shade.revealCenter = {item.revealCenter.x * w, item.revealCenter.y * h};
        const float radius = std::max(item.revealRadius, 0.0f) * std::sqrt(w * w + h * h);
        shade.revealRadiusSquared = radius * radius;
        paint.shade = &SurfaceShade::Shade;
        paint.context = &shade;
    }
    Rasterizer::FillShape(target, clip, prepared->outer, prepared->inner, paint, outline, mode, hidden);
}

void ItemPainter::PaintDrawn(PixelTarget& target, const DrawCommand& command, const IntRect& clip,
                             const HiddenRows* hidden) {
    const DrawItem& item = *command.item;
    const DrawingPixels& drawing = *command.drawing;
    if (drawing.width == 0) return;
    if (!PaintedPerPixel(item)) {
        PaintDrawing(target, clip, drawing, ItemToPixels(command), LocalRect(item), Color32(item.color), ModeOf(item),
                     hidden);
        return;
    }
    // Effects applied per pixel: the drawing as the texture of a plain textured item.
    DrawItem textured = item;
    textured.kind = DrawKind::Texture;
    textured.texture = &drawing.Straight();
    textured.uvRect = drawing.StraightUv();
    // Keeps PaintShape from adding an outline to the drawing's rectangle.
    textured.outlineColor = Color::Clear();
    textured.drawing = nullptr;
    DrawCommand plain = command;
    plain.item = &textured;
    plain.drawing = nullptr;
    // A shape left here would be painted instead of geometry built for the substitute item.
    plain.shape = nullptr;
    plain.mask = nullptr;
    PaintShape(target, plain, ItemToPixels(plain), clip, hidden);
}

void ItemPainter::PaintMask(PixelTarget& target, const LabelBitmap& bitmap, const Affine2& bitmapToPixels,
                            Color32 tint, BlendMode mode, const IntRect& clip, const HiddenRows* hidden) {
    // At nearly unit scale the alpha is copied texel for pixel at a rounded position, which keeps
    // text crisp. Other mappings are resampled through MaskShade.
    if (NearlyUnitScale(bitmapToPixels)) {
        const int x = static_cast<int>(std::lround(bitmapToPixels.tx));
        const int y = static_cast<int>(std::lround(bitmapToPixels.ty));
        Rasterizer::BlitMask(target, clip, bitmap.alpha.data(), bitmap.width, bitmap.height, bitmap.width, x, y,
                             tint, mode, hidden);
        return;
    }
    const float w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
    const Vector2 corners[4] = {bitmapToPixels.Apply({0, 0}), bitmapToPixels.Apply({0, h}),
                                bitmapToPixels.Apply({w, h}), bitmapToPixels.Apply({w, 0})};
    geometry_.BuildConvex(corners);
    MaskShade shade{bitmapToPixels.Inverse(), &bitmap, tint};
    Paint paint;
    paint.shade = &MaskShade::Shade;
    paint.context = &shade;
    Rasterizer::FillShape(target, clip, geometry_.OuterPieces(), {}, paint, {}, mode, hidden);
}

namespace {

constexpr float PI_F = 3.14159265358979f;
// Kept clear of the exact edges, so that rounding in the scan of a shape never leaves a
// pixel counted here partly uncovered.
constexpr float SOLID_MARGIN = 1.0f / 64.0f;

}  // namespace

// Picks the region that is certain to be painted opaque, erring towards too little, since a pixel
// wrongly claimed would hide what still shows through. On false the kind stays None and Rows
// yields empty spans. It keeps pointers to the command's drawing or mask, so those must outlive
// it.
bool SolidArea::From(const DrawCommand& command) {
    kind_ = Kind::None;
    const DrawItem& item = *command.item;
    // Additive painting lets what lies below show through, so it hides nothing.
    if (command.clip.Empty() || ModeOf(item) != BlendMode::Alpha) return false;
    clip_ = command.clip;
    if (command.drawing) {
        // The opaque texels of an unrotated drawing, painted over with an opaque tint.
        if (PaintedPerPixel(item) || Color32(item.color).a != 255 || command.drawing->width == 0) return false;
        placement_ = DrawingPlacement::Of(*command.drawing, ItemToPixels(command), LocalRect(item));
        if (!placement_.valid) return false;
        if (!placement_.toTexel.AxisAligned()) {
            // Turned: the opaque core, as a parallelogram.
            if (!SolidCore(*command.drawing, placement_, corners_)) return false;
            kind_ = Kind::Parallelogram;
            return true;
        }
        drawing_ = command.drawing;
        kind_ = Kind::Drawing;
        return true;
    }
    if (command.mask) {
        // Whole fill pixels of a mask are written with the fill colour as it is.
        if (command.maskFill.a != 255 || command.mask->solid.size() != static_cast<std::size_t>(command.mask->height)) {
            return false;
        }
        mask_ = command.mask;
        maskX_ = command.maskX;
        maskY_ = command.maskY;
        kind_ = Kind::Mask;
        return true;
    }
    // Textures, masks and gradients may contain transparent pixels, and only rectangles and
    // ellipses have a chord test below.
    if (item.kind != DrawKind::Shape || item.texture || item.mask || item.colorTexture || item.gradient || item.reveal ||
        (item.fillMethod != FillMethod::None && item.fillAmount < 1.0f) ||
        (item.shape != Shape::Rectangle && item.shape != Shape::Ellipse)) {
        return false;
    }
    const float saturation = SaturationOf(item);
    if (Color32(Desaturate(item.color, saturation)).a != 255) return false;
    const Affine2 toPixels = ItemToPixels(command);
    // Inside an opaque outline the fill and the outline mix to an opaque colour.
    const bool outlined = item.outlineColor.a > 0.0f && item.outlineWidth * toPixels.MeanScale() > 0.0f;
    if (outlined && Color32(Desaturate(item.outlineColor, saturation)).a != 255) return false;
    // An item squashed to a line covers no whole pixel, and its mapping has no inverse.
    if (std::fabs(toPixels.Determinant()) < 1e-12f) return false;
    const Rect local = LocalRect(item);
    if (item.shape == Shape::Rectangle) {
        // The corners go round the shape, because Chord takes each one and the next as an edge.
        corners_[0] = toPixels.Apply({local.x, local.y});
        corners_[1] = toPixels.Apply({local.x, local.y + local.height});
        corners_[2] = toPixels.Apply({local.x + local.width, local.y + local.height});
        corners_[3] = toPixels.Apply({local.x + local.width, local.y});
        kind_ = Kind::Parallelogram;
        return true;
    }
    const float hw = std::fabs(local.width) * 0.5f, hh = std::fabs(local.height) * 0.5f;
    if (hw <= 0.0f || hh <= 0.0f) return false;
    // The drawn polygon has its corners on the ellipse, so it holds the ellipse shrunk by
    // cos(pi / corners); one corner fewer than ShapeGeometry counts keeps on the safe side.
    const float sx = toPixels.ApplyVector({1, 0}).Magnitude();
    const float sy = toPixels.ApplyVector({0, 1}).Magnitude();
    const float perimeter = 2.0f * PI_F * std::max(hw * sx, hh * sy);
    // For a radius of 50 pixels the perimeter is about 314, which gives 63 corners, less one is
    // 62. The radius below then comes to about 0.9977 of the full ellipse.
    const int corners = std::clamp(static_cast<int>(std::ceil(perimeter / 5.0f)), 8, 128) - 1;
    const float radius = std::cos(PI_F / static_cast<float>(std::max(corners, 8))) * 0.999f;
    limit_ = radius * radius;
    const Vector2 centre = local.Center();
    // Maps target pixels so that the ellipse becomes the unit circle; being inside is then a
    // comparison of squared length with limit_.
    toUnit_ = Affine2{1.0f / hw, 0, 0, 1.0f / hh, -centre.x / hw, -centre.y / hh} * toPixels.Inverse();
    kind_ = Kind::Ellipse;
    return true;
}

// The covered stretch of the line at height y; false when it misses the shape.
bool SolidArea::Chord(float y, float& left, float& right) const {
    if (kind_ == Kind::Parallelogram) {
        // Starts reversed, so that a line crossing no edge ends with hi below lo and returns
        // false. The outputs are written even then and must not be used.
        float lo = 1e30f, hi = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = corners_[i];
            const Vector2 q = corners_[(i + 1) % 4];
            if ((p.y < y && q.y < y) || (p.y > y && q.y > y)) continue;
            // An edge lying on the line counts with its full length; the interpolation below would
            // divide by zero.
            if (p.y == q.y) {
                lo = std::min({lo, p.x, q.x});
                hi = std::max({hi, p.x, q.x});
                continue;
            }
            const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        left = lo;
        right = hi;
        return hi > lo;
    }
    // |toUnit(x, y)|^2 <= limit is a quadratic in x.
    const double wx = toUnit_.a, wy = toUnit_.b;
    // With y fixed, only x is left unknown. Doubles limit the digits lost when the discriminant
    // subtracts nearly equal numbers.
    const double vx = static_cast<double>(toUnit_.c) * y + toUnit_.tx;
    const double vy = static_cast<double>(toUnit_.d) * y + toUnit_.ty;
    const double qa = wx * wx + wy * wy;
    const double qb = 2.0 * (wx * vx + wy * vy);
    const double qc = vx * vx + vy * vy - limit_;
    const double disc = qb * qb - 4.0 * qa * qc;
    // A discriminant of zero or less means that the line misses the ellipse or only touches it.
    if (qa <= 0.0 || disc <= 0.0) return false;
    const double root = std::sqrt(disc);
    left = static_cast<float>((-qb - root) / (2.0 * qa));
    right = static_cast<float>((-qb + root) / (2.0 * qa));
    return right > left;
}

HiddenSpan SolidArea::Span(float left, float right) const {
    left += SOLID_MARGIN;
    right -= SOLID_MARGIN;
    // Written as a negation so that NaN is rejected too; the bounds keep the conversions to int
    // within range.
    if (!(right > left) || left < -1e9f || right > 1e9f) return {};
    // Whole pixels inside [left, right), rounded by conversion (no library call a row).
    const int l = static_cast<int>(left), r = static_cast<int>(right);
    // Rounds the left end up and the right end down. For 2..10 the margin gives about 2.016..9.984
    // and so pixels 3 to 9, the end excluded: exact edges give up a pixel on each side.
    const int x0 = std::max(l + (left > static_cast<float>(l) ? 1 : 0), clip_.x0);
    const int x1 = std::min(r - (right < static_cast<float>(r) ? 1 : 0), clip_.x1);
    if (x1 <= x0) return {};
    return {x0, x1};
}

// Returns the span of row y0 and, when `out` is given, fills one entry for each row from y0 up to
// y1. Without `out` only row y0 is worked out and y1 is ignored.
HiddenSpan SolidArea::Rows(int y0, int y1, HiddenSpan* out) const {
    const int count = out ? y1 - y0 : 1;
    HiddenSpan first;
    if (count <= 0) return first;
    auto put = [&](int y, HiddenSpan span) {
        if (y == y0) first = span;
        if (out) out[y - y0] = span;
    };
    const int from = std::max(y0, clip_.y0), to = std::min(y0 + count, clip_.y1);
    for (int y = y0; y < y0 + count; ++y) {
        // Rows outside the clip are written as empty, so `out` holds no stale entries.
        if (y < from || y >= to) put(y, {});
    }
    if (kind_ == Kind::None || from >= to) return first;
    if (kind_ == Kind::Drawing) {
        for (int y = from; y < to; ++y) {
            const HiddenSpan span = SolidColumns(*drawing_, placement_, y);
            const int x0 = std::max(span.x0, clip_.x0), x1 = std::min(span.x1, clip_.x1);
            put(y, x1 > x0 ? HiddenSpan{x0, x1} : HiddenSpan{});
        }
        return first;
    }
    if (kind_ == Kind::Mask) {
        for (int y = from; y < to; ++y) {
            const int row = y - maskY_;
            if (row < 0 || row >= mask_->height) {
                put(y, {});
                continue;
            }
            const auto [start, end] = mask_->solid[static_cast<std::size_t>(row)];
            // The run already ends on whole pixels, so the margin that Span takes off is added
            // first; otherwise a pixel would be lost at both ends.
            put(y, start < end ? Span(static_cast<float>(maskX_ + start) - SOLID_MARGIN,
                                      static_cast<float>(maskX_ + end) + SOLID_MARGIN)
                               : HiddenSpan{});
        }
        return first;
    }
    // A shape is convex: covering the row's bottom and top lines, it covers the row.
    float l0 = 0.0f, r0 = 0.0f;
    bool below = Chord(static_cast<float>(from), l0, r0);
    for (int y = from; y < to; ++y) {
        float l1 = 0.0f, r1 = 0.0f;
        const bool above = Chord(static_cast<float>(y + 1), l1, r1);
        // Only the part shared by both lines is covered over the row's full height: 2..10 below
        // and 4..12 above give 4..10.
        put(y, below && above ? Span(std::max(l0, l1), std::min(r0, r1)) : HiddenSpan{});
        // The upper line of this row is the lower line of the next, so its chord is worked out
        // once and carried on.
        below = above;
        l0 = l1;
        r0 = r1;
    }
    return first;
}

}  // namespace engine
