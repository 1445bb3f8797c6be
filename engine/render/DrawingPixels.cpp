#include "engine/render/DrawingPixels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/SvgLibrary.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr std::uint32_t LOW = 0x00FF00FFu;  // red and blue lanes of a word
constexpr std::uint32_t HIGH = 0xFF00FF00u;  // green and alpha lanes

// The bytes of a Color32 in a word, whatever the machine's byte order.
inline std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::bit_cast<std::uint32_t>(Color32{r, g, b, a});
}
inline Color32 Unpack(std::uint32_t word) { return std::bit_cast<Color32>(word); }

// Each of the four bytes times f / 256 (f 0..256).
inline std::uint32_t ScaleWord(std::uint32_t p, std::uint32_t f) {
    return (((p & LOW) * f >> 8) & LOW) | ((((p >> 8) & LOW) * f) & HIGH);
}

// p * (256 - f) / 256 + q * f / 256 for every byte; no lane overflows (255 * 256 < 2^16).
inline std::uint32_t LerpWord(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t low = (((p & LOW) * g + (q & LOW) * f) >> 8) & LOW;
    const std::uint32_t high = (((p >> 8) & LOW) * g + ((q >> 8) & LOW) * f) & HIGH;
    return low | high;
}

// Premultiplied `s` over an opaque `d`: d = s + d * (255 - sa) / 255, rounded as the
// rasterizer's Div255. Every channel stays within its byte, since s's are at most sa.
inline void OverOpaque(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) {
        d = s;
        return;
    }
    if (s == 0) return;
    const std::uint32_t ia = 255 - sa;
    std::uint32_t low = (d & LOW) * ia + 0x00800080u;
    low = ((low + ((low >> 8) & LOW)) >> 8) & LOW;
    std::uint32_t high = ((d >> 8) & LOW) * ia + 0x00800080u;
    high = (high + ((high >> 8) & LOW)) & HIGH;
    d = s + low + high;
}

// Anything but an opaque target in alpha mode: through the rasterizer's own blend, in
// straight alpha.
inline void BlendSlow(Color32& d, std::uint32_t s, BlendMode mode) {
    const Color32 p = Unpack(s);
    if (p.a == 0) return;
    const std::uint32_t a = p.a, half = a / 2;
    const Color32 straight{static_cast<std::uint8_t>(std::min<std::uint32_t>((p.r * 255u + half) / a, 255u)),
                           static_cast<std::uint8_t>(std::min<std::uint32_t>((p.g * 255u + half) / a, 255u)),
                           static_cast<std::uint8_t>(std::min<std::uint32_t>((p.b * 255u + half) / a, 255u)), p.a};
    Rasterizer::BlendPixel(d, straight, 1.0f, mode);
}

// How a sampled texel is tinted: not at all, by one factor for every byte (alpha-only
// tints, fades), or per channel.
struct Tint {
    enum class Kind : std::uint8_t { None, Uniform, Channels } kind = Kind::None;
    std::uint32_t uniform = 256;
    std::uint32_t r = 256, g = 256, b = 256, a = 256;

    explicit Tint(Color32 t) {
        if (t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) return;
        a = t.a + (t.a > 0 ? 1u : 0u);
        if (t.r == 255 && t.g == 255 && t.b == 255) {
            kind = Kind::Uniform;
            uniform = a;
            return;
        }
        kind = Kind::Channels;
        // Premultiplied: each colour channel also carries the tint's alpha.
        auto channel = [&](std::uint8_t c) {
            const std::uint32_t v = (static_cast<std::uint32_t>(c) * t.a + 127) / 255;
            return v + (v > 0 ? 1u : 0u);
        };
        r = channel(t.r);
        g = channel(t.g);
        b = channel(t.b);
    }
    template <Kind K>
    [[gnu::always_inline]] std::uint32_t Apply(std::uint32_t s) const {
        if constexpr (K == Kind::None) {
            return s;
        } else if constexpr (K == Kind::Uniform) {
            return ScaleWord(s, uniform);
        } else {
            const Color32 p = Unpack(s);
            return Pack(static_cast<std::uint8_t>(p.r * r >> 8), static_cast<std::uint8_t>(p.g * g >> 8),
                        static_cast<std::uint8_t>(p.b * b >> 8), static_cast<std::uint8_t>(p.a * a >> 8));
        }
    }
};

// One texel onto a target pixel: over an opaque pixel in alpha mode with integer steps,
// anything else through the rasterizer.
template <bool ALPHA>
[[gnu::always_inline]] inline void Put(Color32& d, std::uint32_t s, BlendMode mode) {
    if (ALPHA && d.a == 255) {
        std::uint32_t word = std::bit_cast<std::uint32_t>(d);
        OverOpaque(word, s);
        d = Unpack(word);
    } else {
        BlendSlow(d, s, mode);
    }
}

// A stretch of a row copied texel for pixel: texel sx * (x - originX) of `row`.
template <Tint::Kind K, bool ALPHA>
void CopyRun(Color32* out, const std::uint32_t* row, int s, int e, int sx, int originX, const Tint& tint,
             BlendMode mode) {
    for (int x = s; x < e; ++x) {
        const std::uint32_t texel = tint.Apply<K>(row[sx * (x - originX)]);
        if (texel != 0) Put<ALPHA>(out[x], texel, mode);
    }
}

// A stretch of a row sampled bilinearly: (u, v) the 16.16 sample point of pixel s, moving
// by (du, dv) a pixel; samples whose four texels are not all inside are skipped.
template <Tint::Kind K, bool ALPHA>
void SampleRun(Color32* out, const std::uint32_t* tex, int W, int H, int s, int e, std::int64_t u, std::int64_t v,
               std::int64_t du, std::int64_t dv, const Tint& tint, BlendMode mode) {
    for (int x = s; x < e; ++x, u += du, v += dv) {
        const std::int64_t ix = u >> 16, iy = v >> 16;
        if (static_cast<std::uint64_t>(ix) >= static_cast<std::uint64_t>(W - 1) ||
            static_cast<std::uint64_t>(iy) >= static_cast<std::uint64_t>(H - 1)) {
            continue;
        }
        const std::uint32_t* p = tex + static_cast<std::size_t>(iy) * W + ix;
        // The walk goes along the texture's rows: ask for the lines a few texels on early.
        __builtin_prefetch(p + 24);
        __builtin_prefetch(p + W + 24);
        const std::uint32_t p00 = p[0], p10 = p[1], p01 = p[W], p11 = p[W + 1];
        if ((p00 | p10 | p01 | p11) == 0) continue;
        std::uint32_t texel = p00;
        // Inside a flat area the one colour needs no blend of four.
        if (p00 != p10 || p00 != p01 || p00 != p11) {
            const std::uint32_t fx = (static_cast<std::uint32_t>(u) >> 8) & 0xFF;
            const std::uint32_t fy = (static_cast<std::uint32_t>(v) >> 8) & 0xFF;
            texel = LerpWord(LerpWord(p00, p10, fx), LerpWord(p01, p11, fx), fy);
        }
        texel = tint.Apply<K>(texel);
        if (texel != 0) Put<ALPHA>(out[x], texel, mode);
    }
}

// Calls f with the run functions for the tint's kind and the blend mode.
template <typename F>
void WithRuns(const Tint& tint, BlendMode mode, F&& f) {
    const bool alpha = mode == BlendMode::Alpha;
    switch (tint.kind) {
        case Tint::Kind::None:
            return alpha ? f(CopyRun<Tint::Kind::None, true>, SampleRun<Tint::Kind::None, true>)
                         : f(CopyRun<Tint::Kind::None, false>, SampleRun<Tint::Kind::None, false>);
        case Tint::Kind::Uniform:
            return alpha ? f(CopyRun<Tint::Kind::Uniform, true>, SampleRun<Tint::Kind::Uniform, true>)
                         : f(CopyRun<Tint::Kind::Uniform, false>, SampleRun<Tint::Kind::Uniform, false>);
        case Tint::Kind::Channels:
            return alpha ? f(CopyRun<Tint::Kind::Channels, true>, SampleRun<Tint::Kind::Channels, true>)
                         : f(CopyRun<Tint::Kind::Channels, false>, SampleRun<Tint::Kind::Channels, false>);
    }
}

// Calls f(start, end) for the parts of [s, e) that `hidden` leaves visible.
template <typename F>
inline void ForVisible(int s, int e, const HiddenRow* hidden, F&& f) {
    if (hidden) {
        for (const HiddenSpan& span : hidden->spans) {
            if (span.x1 <= span.x0 || span.x0 >= e) break;
            if (span.x1 <= s) continue;
            if (span.x0 > s) f(s, span.x0);
            s = std::max(s, span.x1);
            if (s >= e) return;
        }
    }
    if (e > s) f(s, e);
}

// Rounded to int, with far-off values held inside int range first.
inline int Whole(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

}  // namespace

DrawingPixels::DrawingPixels() = default;
DrawingPixels::~DrawingPixels() = default;

namespace {

// A cairo ARGB32 word (0xAARRGGBB in the machine's order) as a Color32's bytes in a word:
// red and blue change places.
inline std::uint32_t FromCairo(std::uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        return (w & HIGH) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
    } else {
        return Pack(static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w),
                    static_cast<std::uint8_t>(w >> 24));
    }
}

// Turns `count` cairo words into ours, in place.
void ConvertRow(std::uint32_t* row, int count) {
    for (int x = 0; x < count; ++x) row[x] = FromCairo(row[x]);
}

// A row's columns with ink and its longest run of opaque texels (both empty when none).
void RowSpans(const std::uint32_t* row, int width, HiddenSpan& solid, HiddenSpan& ink) {
    int first = 0;
    while (first < width && row[first] == 0) ++first;
    if (first == width) return;
    int last = width - 1;
    while (row[last] == 0) --last;
    ink = {first, last + 1};
    int runStart = first, bestStart = 0, bestEnd = 0;
    for (int x = first; x <= last; ++x) {
        // Alpha is the top byte in either layout.
        if (row[x] < 0xFF000000u) {
            runStart = x + 1;
        } else if (x + 1 - runStart > bestEnd - bestStart) {
            bestStart = runStart;
            bestEnd = x + 1;
        }
    }
    solid = {bestStart, bestEnd};
}

}  // namespace

std::shared_ptr<DrawingPixels> DrawingPixels::Render(const SvgDocument& document, int width, int height, bool& drawn,
                                                     std::string* error) {
    drawn = false;
    auto out = std::make_shared<DrawingPixels>();
    if (width <= 0 || height <= 0) return out;
    out->width = width + 2;
    out->height = height + 2;
    out->pixels.assign(static_cast<std::size_t>(out->width) * out->height, 0u);
    out->solid.assign(static_cast<std::size_t>(out->height), HiddenSpan{});
    out->ink.assign(static_cast<std::size_t>(out->height), HiddenSpan{});
    // Rendered straight into the picture inside its border, top row first; then the rows
    // are turned over (ours run bottom first) and their words converted, in place.
    std::uint32_t* inner = out->pixels.data() + out->width + 1;
    drawn = SvgLibrary::Render(document, width, height, inner, error, out->width);
    const auto row = [&](int y) { return inner + static_cast<std::size_t>(y) * out->width; };
    for (int top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        std::uint32_t* a = row(top);
        if (top == bottom) {
            ConvertRow(a, width);
            break;
        }
        std::uint32_t* b = row(bottom);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t t = a[x];
            a[x] = FromCairo(b[x]);
            b[x] = FromCairo(t);
        }
    }
    for (int y = 0; y < height; ++y) {
        HiddenSpan solid, ink;
        RowSpans(row(y), width, solid, ink);
        // In texels of the whole picture: one column and one row of border.
        out->solid[static_cast<std::size_t>(y + 1)] = {solid.x0 + 1, solid.x1 + 1};
        if (ink.x1 > ink.x0) out->ink[static_cast<std::size_t>(y + 1)] = {ink.x0 + 1, ink.x1 + 1};
    }
    // The core: the largest rectangle whose rows all hold one opaque run across it.
    const int rows = out->height;
    long long best = 0;
    for (int top = 0; top < rows; ++top) {
        int left = out->solid[static_cast<std::size_t>(top)].x0, right = out->solid[static_cast<std::size_t>(top)].x1;
        for (int bottom = top; bottom < rows && right > left; ++bottom) {
            left = std::max(left, out->solid[static_cast<std::size_t>(bottom)].x0);
            right = std::min(right, out->solid[static_cast<std::size_t>(bottom)].x1);
            if (right <= left) break;
            const long long area = static_cast<long long>(right - left) * (bottom - top + 1);
            if (area > best) {
                best = area;
                out->core = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                             static_cast<float>(bottom - top + 1)};
            }
            // No taller rectangle from this top can beat the best any more.
            if (static_cast<long long>(right - left) * (rows - top) <= best) break;
        }
    }
    return out;
}

const Texture& DrawingPixels::Straight() const {
    std::call_once(straightOnce_, [this] {
        straight_ = std::make_unique<Texture2D>(std::max(width, 1), std::max(height, 1));
        std::vector<Color32>& raw = straight_->MutableRawPixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Color32 p = Unpack(pixels[i]);
            if (p.a == 0) {
                raw[i] = Color32{};
                continue;
            }
            const std::uint32_t a = p.a, half = a / 2;
            raw[i] = Color32{static_cast<std::uint8_t>(std::min<std::uint32_t>((p.r * 255u + half) / a, 255u)),
                             static_cast<std::uint8_t>(std::min<std::uint32_t>((p.g * 255u + half) / a, 255u)),
                             static_cast<std::uint8_t>(std::min<std::uint32_t>((p.b * 255u + half) / a, 255u)), p.a};
        }
        straight_->Apply(false);
    });
    return *straight_;
}

Rect DrawingPixels::StraightUv() const {
    if (width <= 2 || height <= 2) return {0, 0, 1, 1};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {1.0f / w, 1.0f / h, (w - 2.0f) / w, (h - 2.0f) / h};
}

DrawingPlacement DrawingPlacement::Of(const DrawingPixels& drawing, const Affine2& toPixels, const Rect& local) {
    DrawingPlacement out;
    const int W = drawing.width, H = drawing.height;
    if (W <= 2 || H <= 2 || local.width == 0.0f || local.height == 0.0f) return out;
    if (std::fabs(toPixels.Determinant()) < 1e-12f) return out;
    const Affine2 localToTexel{(W - 2) / local.width, 0, 0, (H - 2) / local.height,
                               1.0f - local.x * (W - 2) / local.width, 1.0f - local.y * (H - 2) / local.height};
    out.toTexel = localToTexel * toPixels.Inverse();
    out.valid = true;
    const Affine2& m = out.toTexel;
    // One texel a pixel, to within the rounding of a size to whole pixels: copied, the
    // drawing ends at most half a pixel from where its rectangle does.
    const float spanX = static_cast<float>(W - 2), spanY = static_cast<float>(H - 2);
    out.unit = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f &&
               std::fabs(std::fabs(m.a) - 1.0f) * spanX <= 0.501f && std::fabs(std::fabs(m.d) - 1.0f) * spanY <= 0.501f;
    if (out.unit) {
        out.stepX = m.a > 0 ? 1 : -1;
        out.stepY = m.d > 0 ? 1 : -1;
        // The pixel the centre of texel (0, 0) falls in, from the drawing's own corner, so
        // that the offset does not depend on which part of the target is painted.
        const Vector2 centre = m.Inverse().Apply({0.5f, 0.5f});
        out.originX = Whole(std::floor(centre.x));
        out.originY = Whole(std::floor(centre.y));
    }
    return out;
}

bool SolidCore(const DrawingPixels& drawing, const DrawingPlacement& placement, Vector2 corners[4]) {
    // A texel in from every side: a bilinear sample of a pixel inside it reads core
    // texels alone even when the drawing is stretched up to twice its size.
    const Rect& c = drawing.core;
    if (!placement.valid || c.width <= 2.0f || c.height <= 2.0f) return false;
    const Affine2 toPixels = placement.toTexel.Inverse();
    const float x0 = c.x + 1.0f, y0 = c.y + 1.0f, x1 = c.x + c.width - 1.0f, y1 = c.y + c.height - 1.0f;
    corners[0] = toPixels.Apply({x0, y0});
    corners[1] = toPixels.Apply({x0, y1});
    corners[2] = toPixels.Apply({x1, y1});
    corners[3] = toPixels.Apply({x1, y0});
    return true;
}

HiddenSpan SolidColumns(const DrawingPixels& drawing, const DrawingPlacement& placement, int y) {
    const int H = drawing.height;
    if (!placement.valid || drawing.solid.size() != static_cast<std::size_t>(H)) return {};
    const Affine2& m = placement.toTexel;
    if (placement.unit) {
        const int ty = placement.stepY * (y - placement.originY);
        if (ty < 0 || ty >= H) return {};
        const HiddenSpan run = drawing.solid[static_cast<std::size_t>(ty)];
        if (run.x1 <= run.x0) return {};
        // Texel t is painted by pixel originX + stepX * t.
        int a = placement.originX + placement.stepX * run.x0, b = placement.originX + placement.stepX * (run.x1 - 1);
        if (a > b) std::swap(a, b);
        return {a, b + 1};
    }
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || std::fabs(m.a) < 1e-9f) return {};
    // Bilinear: a pixel is opaque when all four texels around its sample are, on the two
    // texel rows below and above the sample point.
    const float sy = m.d * (static_cast<float>(y) + 0.5f) + m.ty - 0.5f;
    const int iy = Whole(std::floor(sy));
    if (iy < 0 || iy + 1 >= H) return {};
    const HiddenSpan r0 = drawing.solid[static_cast<std::size_t>(iy)], r1 = drawing.solid[static_cast<std::size_t>(iy + 1)];
    const int start = std::max(r0.x0, r1.x0), end = std::min(r0.x1, r1.x1);
    if (end - start < 2) return {};
    // Sample columns s in [start, end - 1), with s = m.a * (x + 0.5) + m.tx - 0.5; kept a
    // hundredth of a texel inside for rounding.
    float lo = (static_cast<float>(start) + 0.01f - m.tx + 0.5f) / m.a - 0.5f;
    float hi = (static_cast<float>(end - 1) - 0.01f - m.tx + 0.5f) / m.a - 0.5f;
    if (lo > hi) std::swap(lo, hi);
    const int a = Whole(std::ceil(lo)), b = Whole(std::floor(hi));
    if (b < a) return {};
    return {a, b + 1};
}

namespace {

template <typename Run>
void PaintCopied(PixelTarget& target, const IntRect& area, const DrawingPixels& drawing, const DrawingPlacement& placement,
                 const Tint& tinted, BlendMode mode, const HiddenRows* hidden, Run run) {
    const int W = drawing.width, H = drawing.height;
    const std::uint32_t* tex = drawing.pixels.data();
    const int sx = placement.stepX, sy = placement.stepY;
    for (int y = area.y0; y < area.y1; ++y) {
        const int ty = sy * (y - placement.originY);
        if (ty < 0 || ty >= H) continue;
        const std::uint32_t* row = tex + static_cast<std::size_t>(ty) * W;
        const HiddenSpan ink = drawing.ink[static_cast<std::size_t>(ty)];
        if (ink.x1 <= ink.x0) continue;
        // Columns whose texel lies inside the row's ink.
        int xa = placement.originX + sx * ink.x0, xb = placement.originX + sx * (ink.x1 - 1);
        if (xa > xb) std::swap(xa, xb);
        xa = std::max(xa, area.x0);
        xb = std::min(xb + 1, area.x1);
        Color32* out = &target.At(0, y);
        ForVisible(xa, xb, hidden ? hidden->At(y) : nullptr,
                   [&](int s, int e) { run(out, row, s, e, sx, placement.originX, tinted, mode); });
    }
}

template <typename Run>
void PaintSampled(PixelTarget& target, const IntRect& area, const DrawingPixels& drawing, const Affine2& m,
                  const Tint& tinted, BlendMode mode, const HiddenRows* hidden, Run run) {
    const int W = drawing.width, H = drawing.height;
    const std::uint32_t* tex = drawing.pixels.data();
    // Bilinear: sample point s = texel coordinate - 0.5, in 16.16 fixed point along a row.
    constexpr float ONE = 65536.0f;
    const auto stepX = static_cast<std::int64_t>(std::lround(m.a * ONE));
    const auto stepY = static_cast<std::int64_t>(std::lround(m.b * ONE));
    const float maxX = static_cast<float>(W - 1), maxY = static_cast<float>(H - 1);
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // s(x) = (m.a, m.b) * x + (bx, by) for the pixel centre x + 0.5.
        const float bx = m.a * 0.5f + m.c * cy + m.tx - 0.5f;
        const float by = m.b * 0.5f + m.d * cy + m.ty - 0.5f;
        // Columns where 0 <= s < (W - 1, H - 1), widened by a pixel: the loop checks each.
        float lo = static_cast<float>(area.x0), hi = static_cast<float>(area.x1);
        auto bound = [&](float step, float base, float limit) {
            if (std::fabs(step) < 1e-9f) {
                if (base < 0.0f || base >= limit) hi = lo - 1.0f;
                return;
            }
            float a = -base / step, b = (limit - base) / step;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a - 1.0f);
            hi = std::min(hi, b + 1.0f);
        };
        bound(m.a, bx, maxX);
        bound(m.b, by, maxY);
        if (upright) {
            // Only the columns around the ink of the two texel rows sampled.
            const int iy = Whole(std::floor(by));
            if (iy < 0 || iy + 1 >= H) continue;
            const HiddenSpan a = drawing.ink[static_cast<std::size_t>(iy)], b = drawing.ink[static_cast<std::size_t>(iy + 1)];
            const int first = std::min(a.x1 > a.x0 ? a.x0 : W, b.x1 > b.x0 ? b.x0 : W);
            const int end = std::max(a.x1 > a.x0 ? a.x1 : 0, b.x1 > b.x0 ? b.x1 : 0);
            if (end <= first) continue;
            bound(m.a, bx - static_cast<float>(first - 1), static_cast<float>(end - first + 1));
        }
        if (!(hi > lo)) continue;
        const int xa = std::max(area.x0, Whole(std::floor(lo))), xb = std::min(area.x1, Whole(std::ceil(hi)));
        if (xb <= xa) continue;
        Color32* out = &target.At(0, y);
        // Stepped from column 0 of the row, so that a pixel's sample does not depend on
        // where a visible stretch (or a band) begins.
        const auto u0 = static_cast<std::int64_t>(std::llround(static_cast<double>(bx) * ONE));
        const auto v0 = static_cast<std::int64_t>(std::llround(static_cast<double>(by) * ONE));
        ForVisible(xa, xb, hidden ? hidden->At(y) : nullptr, [&](int s, int e) {
            run(out, tex, W, H, s, e, u0 + static_cast<std::int64_t>(s) * stepX, v0 + static_cast<std::int64_t>(s) * stepY,
                stepX, stepY, tinted, mode);
        });
    }
}

}  // namespace

void PaintDrawing(PixelTarget& target, const IntRect& clipIn, const DrawingPixels& drawing, const Affine2& toPixels,
                  const Rect& local, Color32 tint, BlendMode mode, const HiddenRows* hidden) {
    const int W = drawing.width, H = drawing.height;
    if (tint.a == 0) return;
    const IntRect clip = clipIn.Intersect(target.Bounds());
    if (clip.Empty()) return;
    const DrawingPlacement placement = DrawingPlacement::Of(drawing, toPixels, local);
    if (!placement.valid) return;
    const Affine2& m = placement.toTexel;
    const Tint tinted(tint);

    // The pixels the texture can reach.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    const Affine2 texelToPixels = m.Inverse();
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{static_cast<float>(W), 0}, Vector2{0, static_cast<float>(H)},
                                 Vector2{static_cast<float>(W), static_cast<float>(H)}}) {
        const Vector2 p = texelToPixels.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const IntRect area = clip.Intersect({Whole(std::floor(x0)) - 1, Whole(std::floor(y0)) - 1,
                                         Whole(std::ceil(x1)) + 1, Whole(std::ceil(y1)) + 1});
    if (area.Empty()) return;

    WithRuns(tinted, mode, [&](auto copy, auto sample) {
        if (placement.unit) {
            PaintCopied(target, area, drawing, placement, tinted, mode, hidden, copy);
        } else {
            PaintSampled(target, area, drawing, m, tinted, mode, hidden, sample);
        }
    });
}

}  // namespace engine
