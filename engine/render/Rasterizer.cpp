#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int SUB = 4;  // vertical sub-rows per pixel row
constexpr float SUB_WEIGHT = 1.0f / SUB;
constexpr float FAR = 1e30f;

inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// floor and ceil to int without a library call; far-off coordinates are held inside
// int range first.
inline int FloorInt(float v) {
    v = std::clamp(v, -1e9f, 1e9f);
    const int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}
inline int CeilInt(float v) {
    v = std::clamp(v, -1e9f, 1e9f);
    const int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i) ? 1 : 0);
}

inline std::uint8_t Byte(std::uint32_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// `a` is the effective alpha 0..255 (colour alpha times coverage). Inlined: it is the
// innermost step of every edge pixel.
[[gnu::always_inline]] inline void BlendInt(Color32& d, Color32 s, std::uint32_t a, BlendMode mode) {
    if (a == 0) return;
    if (mode == BlendMode::Additive) {
        d.r = Byte(d.r + Div255(s.r * a));
        d.g = Byte(d.g + Div255(s.g * a));
        d.b = Byte(d.b + Div255(s.b * a));
        d.a = Byte(a + Div255(d.a * (255 - a)));
        return;
    }
    if (a >= 255) {
        d = Color32{s.r, s.g, s.b, 255};
        return;
    }
    const std::uint32_t ia = 255 - a;
    if (d.a == 255) {
        d.r = static_cast<std::uint8_t>(Div255(s.r * a + d.r * ia));
        d.g = static_cast<std::uint8_t>(Div255(s.g * a + d.g * ia));
        d.b = static_cast<std::uint8_t>(Div255(s.b * a + d.b * ia));
        return;
    }
    // Translucent destination (render textures cleared to transparent): straight-alpha
    // "over", so stamping into an empty mask keeps the stamp's own colour.
    const std::uint32_t dw = Div255(d.a * ia);
    const std::uint32_t outA = a + dw;
    if (outA == 0) {
        d = Color32{};
        return;
    }
    d.r = static_cast<std::uint8_t>((s.r * a + d.r * dw + outA / 2) / outA);
    d.g = static_cast<std::uint8_t>((s.g * a + d.g * dw + outA / 2) / outA);
    d.b = static_cast<std::uint8_t>((s.b * a + d.b * dw + outA / 2) / outA);
    d.a = static_cast<std::uint8_t>(outA);
}

// Runs of pixels in one colour, each at its own coverage: glyph rows, shape edges and
// translucent fills. Over an opaque destination in alpha mode, four pixels are blended at
// once in 16-bit lanes with the same integer steps as BlendInt, so the pixels are those of
// the one-at-a-time path; anything else (additive, translucent destinations) takes that
// path. GCC and Clang vector types lower to SSE2 on x86-64 and to NEON or plain code
// elsewhere.
#if defined(__GNUC__)
#define BIBBLES_VECTOR_BLEND 1
// The 32-byte vectors below never cross a call boundary that another unit sees.
#pragma GCC diagnostic ignored "-Wpsabi"
using U8x4 = std::uint8_t __attribute__((vector_size(4)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));

// Div255 per lane; every intermediate stays below 65536 for products of two bytes.
[[gnu::always_inline]] inline U16x16 Div255x(U16x16 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

constexpr std::uint32_t OPAQUE_BITS = std::bit_cast<std::uint32_t>(Color32{0, 0, 0, 255});
#endif

// Pixel i gets alpha coverage[i * STRIDE] (times the colour's own alpha when that is not
// 255); STRIDE 0 gives every pixel the same coverage.
template <int STRIDE>
void BlendCoverageRun(Color32* d, int count, Color32 s, const std::uint8_t* coverage, BlendMode mode) {
    int i = 0;
#if BIBBLES_VECTOR_BLEND
    if (mode == BlendMode::Alpha) {
        const U16x16 src = {s.r, s.g, s.b, 255, s.r, s.g, s.b, 255, s.r, s.g, s.b, 255, s.r, s.g, s.b, 255};
        const std::uint16_t colourAlpha = s.a;
        for (; i + 4 <= count; i += 4) {
            const std::uint8_t* c = coverage + i * STRIDE;
            const U8x4 cov = {c[0], c[STRIDE], c[2 * STRIDE], c[3 * STRIDE]};
            if (std::bit_cast<std::uint32_t>(cov) == 0) continue;  // nothing drawn here
            std::uint32_t w[4];
            std::memcpy(w, static_cast<const void*>(d + i), sizeof w);
            if ((w[0] & w[1] & w[2] & w[3] & OPAQUE_BITS) != OPAQUE_BITS) {
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t m = c[k * STRIDE];
                    BlendInt(d[i + k], s, colourAlpha == 255 ? m : Div255(m * colourAlpha), mode);
                }
                continue;
            }
            U32x4 a = __builtin_convertvector(cov, U32x4);
            a |= a << 8;
            a |= a << 16;
            U16x16 a16 = __builtin_convertvector(reinterpret_cast<U8x16&>(a), U16x16);
            if (colourAlpha != 255) a16 = Div255x(a16 * colourAlpha);
            U8x16 dv;
            std::memcpy(&dv, static_cast<const void*>(d + i), sizeof dv);
            const U16x16 d16 = __builtin_convertvector(dv, U16x16);
            // Alpha lanes: 255 * a + 255 * (255 - a) comes out as 255 again.
            const U16x16 out = Div255x(src * a16 + d16 * (U16x16{} + 255 - a16));
            dv = __builtin_convertvector(out, U8x16);
            std::memcpy(static_cast<void*>(d + i), &dv, sizeof dv);
        }
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t m = coverage[i * STRIDE];
        if (m == 0) continue;
        BlendInt(d[i], s, s.a == 255 ? m : Div255(m * s.a), mode);
    }
}

void FillPixels(Color32* d, int count, Color32 color) {
    const std::uint32_t word = std::bit_cast<std::uint32_t>(color);
    auto* out = reinterpret_cast<std::uint32_t*>(d);
    int i = 0;
#if BIBBLES_VECTOR_BLEND
    // Eight pixels a step in two 16-byte stores: fills are most of what a frame writes.
    const U32x4 four = {word, word, word, word};
    for (; i + 8 <= count; i += 8) {
        std::memcpy(static_cast<void*>(out + i), &four, sizeof four);
        std::memcpy(static_cast<void*>(out + i + 4), &four, sizeof four);
    }
#endif
    for (; i < count; ++i) out[i] = word;
}

// Calls f(s, e) for the parts of [s, e) outside the hidden stretches of `h` (none when null).
template <typename F>
inline void ForVisible(int s, int e, const HiddenRow* h, F&& f) {
    if (h) {
        for (const HiddenSpan& span : h->spans) {
            if (span.x1 <= span.x0 || span.x0 >= e) break;
            if (span.x1 <= s) continue;
            if (span.x0 > s) f(s, span.x0);
            s = span.x1;
            if (s >= e) return;
        }
    }
    if (e > s) f(s, e);
}

inline bool Covers(const HiddenRow* h, int s, int e) { return h && h->Covers(s, e); }

inline const HiddenRow* HiddenAt(const HiddenRows* hidden, int y) { return hidden ? hidden->At(y) : nullptr; }

inline std::uint32_t AlphaOf(float coverage, std::uint8_t alpha) {
    const float a = coverage * alpha;
    return a <= 0.0f ? 0u : a >= 255.0f ? 255u : static_cast<std::uint32_t>(a + 0.5f);
}

// Walks the left and right chains of a convex polygon for rising y.
class ConvexScanner {
public:
    bool Init(const PolygonPiece& piece) {
        a_.clear();
        b_.clear();
        ia_ = ib_ = 0;
        const int n = piece.count;
        if (n < 3 || !piece.points) return false;
        int iMin = 0;
        int iMax = 0;
        for (int i = 1; i < n; ++i) {
            if (piece.points[i].y < piece.points[iMin].y) iMin = i;
            if (piece.points[i].y > piece.points[iMax].y) iMax = i;
        }
        yMin = piece.points[iMin].y;
        yMax = piece.points[iMax].y;
        if (!(yMax > yMin)) return false;
        for (int i = iMin;; i = (i + 1) % n) {
            a_.push_back(piece.points[i]);
            if (i == iMax) break;
        }
        for (int i = iMin;; i = (i - 1 + n) % n) {
            b_.push_back(piece.points[i]);
            if (i == iMax) break;
        }
        InverseRises(a_, invA_);
        InverseRises(b_, invB_);
        xMin = FAR;
        xMax = -FAR;
        for (int i = 0; i < n; ++i) {
            xMin = std::min(xMin, piece.points[i].x);
            xMax = std::max(xMax, piece.points[i].x);
        }
        return true;
    }

    // Extent at height y; y must not decrease between calls.
    bool At(float y, float& xl, float& xr) {
        if (y < yMin || y > yMax) return false;
        const float xa = X(a_, invA_, ia_, y);
        const float xb = X(b_, invB_, ib_, y);
        xl = std::min(xa, xb);
        xr = std::max(xa, xb);
        return true;
    }

    // When heights y0 < y1 both lie on one edge of each chain, gives each chain's x at
    // y0 and its change per unit of height; false otherwise (a vertex in between).
    bool Linear(float y0, float y1, float& xa, float& slopeA, float& xb, float& slopeB) {
        return Edge(a_, invA_, ia_, y0, y1, xa, slopeA) && Edge(b_, invB_, ib_, y0, y1, xb, slopeB);
    }

    float yMin = 0.0f;
    float yMax = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;

private:
    static bool Edge(const std::vector<Vector2>& c, const std::vector<float>& inv, std::size_t& i, float y0, float y1,
                     float& x, float& slope) {
        if (c.size() < 2) return false;
        while (i + 2 < c.size() && c[i + 1].y < y0) ++i;
        if (c[i + 1].y < y1 || inv[i] == 0.0f || y0 < c[i].y) return false;
        slope = (c[i + 1].x - c[i].x) * inv[i];
        x = c[i].x + (y0 - c[i].y) * slope;
        return true;
    }

    // 1 / (rise of each edge), or 0 for flat edges: the walk then needs no division.
    static void InverseRises(const std::vector<Vector2>& c, std::vector<float>& inv) {
        inv.resize(c.size());
        for (std::size_t i = 0; i + 1 < c.size(); ++i) {
            const float dy = c[i + 1].y - c[i].y;
            inv[i] = dy > 1e-9f ? 1.0f / dy : 0.0f;
        }
    }

    static float X(const std::vector<Vector2>& c, const std::vector<float>& inv, std::size_t& i, float y) {
        if (c.size() < 2) return c.empty() ? 0.0f : c[0].x;
        while (i + 2 < c.size() && c[i + 1].y < y) ++i;
        const Vector2& p = c[i];
        const Vector2& q = c[i + 1];
        if (inv[i] == 0.0f) return y <= p.y ? p.x : q.x;
        const float t = std::clamp((y - p.y) * inv[i], 0.0f, 1.0f);
        return p.x + (q.x - p.x) * t;
    }

    std::vector<Vector2> a_;
    std::vector<Vector2> b_;
    std::vector<float> invA_;
    std::vector<float> invB_;
    std::size_t ia_ = 0;
    std::size_t ib_ = 0;
};

// One piece's extent on the sub-rows of one pixel row.
struct RowSpan {
    float xl[SUB];
    float xr[SUB];
    int eMin = 0;  // pixels [eMin, eMax) may be touched
    int eMax = 0;
    int fMin = 0;  // pixels [fMin, fMax) all have coverage fCoverage
    int fMax = 0;
    float fCoverage = 1.0f;  // 1 unless the row is the shape's top or bottom

    bool Touches() const { return eMax > eMin; }

    float Coverage(int x) const {
        float sum = 0.0f;
        const float fx = static_cast<float>(x);
        for (int k = 0; k < SUB; ++k) {
            const float w = std::min(fx + 1.0f, xr[k]) - std::max(fx, xl[k]);
            sum += std::clamp(w, 0.0f, 1.0f);
        }
        return sum * SUB_WEIGHT;
    }
    // 1 or 0 when the whole run [s, e) has that coverage, else -1.
    float Constant(int s, int e) const {
        if (s >= fMin && e <= fMax) return fCoverage;
        if (e <= eMin || s >= eMax) return 0;
        return -1;
    }
};

void ComputeRow(ConvexScanner& scanner, int row, RowSpan& span) {
    if (static_cast<float>(row + 1) <= scanner.yMin || static_cast<float>(row) >= scanner.yMax) {
        span.eMin = span.eMax = span.fMin = span.fMax = 0;
        return;
    }
    int valid = 0;
    float minL = FAR, maxL = -FAR, minR = FAR, maxR = -FAR;
    const float yFirst = static_cast<float>(row) + 0.5f * SUB_WEIGHT;
    const float yLast = static_cast<float>(row) + (SUB - 0.5f) * SUB_WEIGHT;
    float xa, sa, xb, sb;
    // Most rows lie on one edge of each side: the sub-rows follow by adding the slopes.
    if (yFirst >= scanner.yMin && yLast <= scanner.yMax && scanner.Linear(yFirst, yLast, xa, sa, xb, sb)) {
        sa *= SUB_WEIGHT;
        sb *= SUB_WEIGHT;
        for (int k = 0; k < SUB; ++k, xa += sa, xb += sb) {
            const float xl = std::min(xa, xb), xr = std::max(xa, xb);
            span.xl[k] = xl;
            span.xr[k] = xr;
            minL = std::min(minL, xl);
            maxL = std::max(maxL, xl);
            minR = std::min(minR, xr);
            maxR = std::max(maxR, xr);
        }
        valid = SUB;
    } else {
        for (int k = 0; k < SUB; ++k) {
            const float y = static_cast<float>(row) + (k + 0.5f) * SUB_WEIGHT;
            float xl, xr;
            if (scanner.At(y, xl, xr)) {
                span.xl[k] = xl;
                span.xr[k] = xr;
                ++valid;
                minL = std::min(minL, xl);
                maxL = std::max(maxL, xl);
                minR = std::min(minR, xr);
                maxR = std::max(maxR, xr);
            } else {
                span.xl[k] = FAR;
                span.xr[k] = -FAR;
            }
        }
    }
    if (valid == 0) {
        span.eMin = span.eMax = span.fMin = span.fMax = 0;
        return;
    }
    span.eMin = FloorInt(minL);
    span.eMax = CeilInt(maxR);
    span.fMin = span.fMax = span.eMin;
    // Between the innermost edges every covered sub-row spans the whole pixel.
    const int f0 = CeilInt(maxL);
    const int f1 = FloorInt(minR);
    if (f1 > f0) {
        span.fMin = f0;
        span.fMax = f1;
        span.fCoverage = static_cast<float>(valid) * SUB_WEIGHT;
    }
}

struct RowContext {
    Color32* row;
    int y;
    const Paint* fill;
    Color32 outline;
    BlendMode mode;
};

inline Color32 FillAt(const RowContext& c, int x) {
    return c.fill->shade ? c.fill->shade(c.fill->context, x + 0.5f, c.y + 0.5f) : c.fill->color;
}

// Composite of the fill (weight ci) and the outline (weight co - ci) over one pixel.
inline void CompositePixel(const RowContext& c, int x, float co, float ci) {
    ci = std::min(ci, co);
    if (co <= 0.0f) return;
    const Color32 f = ci > 0.0f ? FillAt(c, x) : Color32{};
    const float af = f.a * ci;
    const float ao = c.outline.a * (co - ci);
    const float a = af + ao;
    if (a <= 0.0f) return;
    if (ao <= 0.0f) {
        BlendInt(c.row[x], f, AlphaOf(ci, f.a), c.mode);
        return;
    }
    const float inv = 1.0f / a;
    const Color32 mixed{Byte(static_cast<std::uint32_t>((f.r * af + c.outline.r * ao) * inv + 0.5f)),
                        Byte(static_cast<std::uint32_t>((f.g * af + c.outline.g * ao) * inv + 0.5f)),
                        Byte(static_cast<std::uint32_t>((f.b * af + c.outline.b * ao) * inv + 0.5f)), 255};
    BlendInt(c.row[x], mixed, a >= 254.5f ? 255u : static_cast<std::uint32_t>(a + 0.5f), c.mode);
}

void FlatRun(Color32* row, int s, int e, Color32 color, BlendMode mode) {
    if (e <= s) return;
    if (color.a == 255 && mode == BlendMode::Alpha) {
        FillPixels(row + s, e - s, color);
        return;
    }
    static constexpr std::uint8_t FULL = 255;
    BlendCoverageRun<0>(row + s, e - s, color, &FULL, mode);
}

void FillRun(const RowContext& c, int s, int e) {
    if (!c.fill->shade) {
        FlatRun(c.row, s, e, c.fill->color, c.mode);
        return;
    }
    for (int x = s; x < e; ++x) {
        const Color32 f = FillAt(c, x);
        BlendInt(c.row[x], f, f.a, c.mode);
    }
}

// The fill over [s, e) at one coverage for the whole run (a shape's top or bottom row).
void FillRunCovered(const RowContext& c, int s, int e, float coverage) {
    if (!c.fill->shade) {
        // The run's alpha as the coverage of a colour taken as opaque: the same alpha.
        const std::uint8_t a = static_cast<std::uint8_t>(AlphaOf(coverage, c.fill->color.a));
        Color32 color = c.fill->color;
        color.a = 255;
        if (e > s) BlendCoverageRun<0>(c.row + s, e - s, color, &a, c.mode);
        return;
    }
    for (int x = s; x < e; ++x) {
        const Color32 f = FillAt(c, x);
        BlendInt(c.row[x], f, AlphaOf(coverage, f.a), c.mode);
    }
}

// One row of a single convex piece, optionally with its inset for an outline.
void SingleRow(const RowContext& c, int xs, int xe, const RowSpan& o, const RowSpan* in) {
    int cuts[10];
    int n = 0;
    auto add = [&](int v) {
        if (v > xs && v < xe) cuts[n++] = v;
    };
    cuts[n++] = xs;
    add(o.fMin);
    add(o.fMax);
    add(o.eMin);
    add(o.eMax);
    if (in) {
        add(in->eMin);
        add(in->eMax);
        add(in->fMin);
        add(in->fMax);
    }
    for (int i = 2; i < n; ++i) {  // at most nine values: insertion sort
        const int v = cuts[i];
        int j = i - 1;
        while (j >= 1 && cuts[j] > v) {
            cuts[j + 1] = cuts[j];
            --j;
        }
        cuts[j + 1] = v;
    }
    cuts[n++] = xe;
    for (int k = 0; k + 1 < n; ++k) {
        const int s = cuts[k];
        const int e = cuts[k + 1];
        if (s >= e) continue;
        const float oc = o.Constant(s, e);
        const float ic = in ? in->Constant(s, e) : oc;
        if (oc == 0.0f) continue;
        if (oc == 1.0f && ic == 1.0f) {
            FillRun(c, s, e);
        } else if (oc == 1.0f && ic == 0.0f) {
            FlatRun(c.row, s, e, c.outline, c.mode);
        } else if (!in && oc > 0.0f) {
            FillRunCovered(c, s, e, oc);
        } else if (!in && !c.fill->shade) {
            // Edge pixels of one flat colour: their alphas first, then blended as a run
            // (the colour's own alpha is in those, so it blends as opaque).
            Color32 color = c.fill->color;
            color.a = 255;
            std::uint8_t alphas[64];
            for (int from = s; from < e; from += 64) {
                const int count = std::min(64, e - from);
                for (int k = 0; k < count; ++k) {
                    const float co = oc >= 0.0f ? oc : o.Coverage(from + k);
                    alphas[k] = co > 0.0f ? static_cast<std::uint8_t>(AlphaOf(co, c.fill->color.a)) : 0;
                }
                BlendCoverageRun<1>(c.row + from, count, color, alphas, c.mode);
            }
        } else {
            for (int x = s; x < e; ++x) {
                const float co = oc >= 0.0f ? oc : o.Coverage(x);
                const float ci = in ? (ic >= 0.0f ? ic : in->Coverage(x)) : co;
                CompositePixel(c, x, co, ci);
            }
        }
    }
}

// Adds a piece's coverage on one row into a buffer that starts at pixel `base`.
void Accumulate(const RowSpan& span, int xs, int xe, int base, float* buffer) {
    const int s = std::max(xs, span.eMin);
    const int e = std::min(xe, span.eMax);
    for (int x = s; x < e; ++x) {
        buffer[x - base] += (x >= span.fMin && x < span.fMax) ? span.fCoverage : span.Coverage(x);
    }
}

struct Scratch {
    std::vector<ConvexScanner> outer;
    std::vector<ConvexScanner> inner;
    std::vector<float> covOuter;
    std::vector<float> covInner;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

int InitScanners(std::span<const PolygonPiece> pieces, std::vector<ConvexScanner>& scanners, float& yMin,
                 float& yMax, float& xMin, float& xMax) {
    if (scanners.size() < pieces.size()) scanners.resize(pieces.size());
    int live = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!scanners[live].Init(pieces[i])) continue;
        yMin = std::min(yMin, scanners[live].yMin);
        yMax = std::max(yMax, scanners[live].yMax);
        xMin = std::min(xMin, scanners[live].xMin);
        xMax = std::max(xMax, scanners[live].xMax);
        ++live;
    }
    return live;
}

}  // namespace

void Rasterizer::Clear(PixelTarget& target, const IntRect& area, Color32 color, const HiddenRows* hidden) {
    const IntRect r = area.Intersect(target.Bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        Color32* row = target.pixels + static_cast<std::size_t>(y) * target.width;
        ForVisible(r.x0, r.x1, HiddenAt(hidden, y), [&](int s, int e) { FillPixels(row + s, e - s, color); });
    }
}

void Rasterizer::BlendPixel(Color32& destination, Color32 source, float coverage, BlendMode mode) {
    BlendInt(destination, source, AlphaOf(coverage, source.a), mode);
}

void Rasterizer::FillShape(PixelTarget& target, const IntRect& clip, std::span<const PolygonPiece> outer,
                           std::span<const PolygonPiece> inner, const Paint& fill, Color32 outline,
                           BlendMode mode, const HiddenRows* hidden) {
    const IntRect area = clip.Intersect(target.Bounds());
    if (area.Empty() || outer.empty()) return;
    Scratch& scratch = ThreadScratch();
    float yMin = FAR, yMax = -FAR, xMin = FAR, xMax = -FAR;
    const int outerCount = InitScanners(outer, scratch.outer, yMin, yMax, xMin, xMax);
    if (outerCount == 0) return;
    float iyMin = FAR, iyMax = -FAR, ixMin = FAR, ixMax = -FAR;
    const int innerCount = inner.empty() ? 0 : InitScanners(inner, scratch.inner, iyMin, iyMax, ixMin, ixMax);
    // An outline whose inset vanished covers the whole shape.
    const bool ring = !inner.empty();

    const int rowStart = std::max(area.y0, FloorInt(yMin));
    const int rowEnd = std::min(area.y1, CeilInt(yMax));
    const int xs = std::max(area.x0, FloorInt(xMin));
    const int xe = std::min(area.x1, CeilInt(xMax));
    if (rowStart >= rowEnd || xs >= xe) return;

    RowContext ctx{nullptr, 0, &fill, outline, mode};
    const bool single = outerCount == 1 && innerCount <= 1;
    if (single) {
        RowSpan o;
        RowSpan in;
        RowSpan none;
        none.eMin = none.eMax = none.fMin = none.fMax = 0;
        for (int k = 0; k < SUB; ++k) {
            none.xl[k] = FAR;
            none.xr[k] = -FAR;
        }
        for (int y = rowStart; y < rowEnd; ++y) {
            // The scanners only walk forwards, so a hidden row can be passed over.
            const HiddenRow* h = HiddenAt(hidden, y);
            if (Covers(h, xs, xe)) continue;
            ComputeRow(scratch.outer[0], y, o);
            if (!o.Touches()) continue;
            const RowSpan* innerSpan = nullptr;
            if (ring) {
                if (innerCount == 1) {
                    ComputeRow(scratch.inner[0], y, in);
                    innerSpan = &in;
                } else {
                    innerSpan = &none;
                }
            }
            ctx.row = target.pixels + static_cast<std::size_t>(y) * target.width;
            ctx.y = y;
            ForVisible(std::max(xs, o.eMin), std::min(xe, o.eMax), h,
                       [&](int s, int e) { SingleRow(ctx, s, e, o, innerSpan); });
        }
        return;
    }

    const int width = xe - xs;
    scratch.covOuter.assign(static_cast<std::size_t>(width), 0.0f);
    scratch.covInner.assign(static_cast<std::size_t>(width), 0.0f);
    RowSpan span;
    for (int y = rowStart; y < rowEnd; ++y) {
        const HiddenRow* h = HiddenAt(hidden, y);
        if (Covers(h, xs, xe)) continue;
        std::fill(scratch.covOuter.begin(), scratch.covOuter.end(), 0.0f);
        bool any = false;
        for (int p = 0; p < outerCount; ++p) {
            ComputeRow(scratch.outer[p], y, span);
            if (!span.Touches()) continue;
            any = true;
            Accumulate(span, xs, xe, xs, scratch.covOuter.data());
        }
        if (!any) continue;
        if (ring) {
            std::fill(scratch.covInner.begin(), scratch.covInner.end(), 0.0f);
            for (int p = 0; p < innerCount; ++p) {
                ComputeRow(scratch.inner[p], y, span);
                if (span.Touches()) Accumulate(span, xs, xe, xs, scratch.covInner.data());
            }
        }
        ctx.row = target.pixels + static_cast<std::size_t>(y) * target.width;
        ctx.y = y;
        const float* outerRow = scratch.covOuter.data() - xs;
        const float* innerRow = ring ? scratch.covInner.data() - xs : outerRow;
        ForVisible(xs, xe, h, [&](int from, int to) {
            for (int x = from; x < to;) {
                // Runs inside the fill are painted whole; only edge pixels are composited.
                if (outerRow[x] >= 0.9999f && innerRow[x] >= 0.9999f) {
                    int e = x + 1;
                    while (e < to && outerRow[e] >= 0.9999f && innerRow[e] >= 0.9999f) ++e;
                    FillRun(ctx, x, e);
                    x = e;
                    continue;
                }
                const float co = std::min(1.0f, outerRow[x]);
                if (co > 0.0f) CompositePixel(ctx, x, co, ring ? std::min(co, innerRow[x]) : co);
                ++x;
            }
        });
    }
}

void Rasterizer::BlitCoverage(PixelTarget& target, const IntRect& clip, const CoverageSpans& mask, int x, int y,
                              Color32 fill, Color32 outline, BlendMode mode, const HiddenRows* hidden) {
    const IntRect area = clip.Intersect(target.Bounds()).Intersect({x, y, target.width, y + mask.height});
    if (area.Empty() || !mask.spans || !mask.rowSpans) return;
    const Paint paint = Paint::Flat(fill);
    RowContext ctx{nullptr, 0, &paint, outline, mode};
    for (int ty = area.y0; ty < area.y1; ++ty) {
        const int maskRow = ty - y;
        ctx.row = target.pixels + static_cast<std::size_t>(ty) * target.width;
        ctx.y = ty;
        const HiddenRow* h = HiddenAt(hidden, ty);
        for (std::uint32_t i = mask.rowSpans[maskRow]; i < mask.rowSpans[maskRow + 1]; ++i) {
            const MaskSpan& span = mask.spans[i];
            const int s0 = std::max(x + span.start, area.x0);
            const int s1 = std::min(x + span.end, area.x1);
            if (s1 <= s0) continue;
            if (span.data == MaskSpan::WHOLE) {
                ForVisible(s0, s1, h, [&](int s, int e) { FlatRun(ctx.row, s, e, fill, mode); });
                continue;
            }
            // Edge pixels: one colour blends in integers; only where fill and outline
            // meet are they mixed.
            const std::uint8_t* pairs = mask.edges + span.data - 2 * static_cast<std::size_t>(x + span.start);
            ForVisible(s0, s1, h, [&](int from, int to) {
                for (int tx = from; tx < to;) {
                    const std::uint8_t* pair = pairs + 2 * static_cast<std::size_t>(tx);
                    const std::uint32_t f = pair[1];
                    if (f == 255 || f == 0) {
                        // A run of pixels that are all fill or all outline.
                        int end = tx + 1;
                        while (end < to && pairs[2 * static_cast<std::size_t>(end) + 1] == f) ++end;
                        BlendCoverageRun<2>(ctx.row + tx, end - tx, f == 255 ? fill : outline, pair, mode);
                        tx = end;
                        continue;
                    }
                    const float co = static_cast<float>(pair[0]) * (1.0f / 255.0f);
                    CompositePixel(ctx, tx, co, co * static_cast<float>(f) * (1.0f / 255.0f));
                    ++tx;
                }
            });
        }
    }
}

void Rasterizer::BlitMask(PixelTarget& target, const IntRect& clip, const std::uint8_t* alpha, int width,
                          int height, int stride, int x, int y, Color32 tint, BlendMode mode,
                          const HiddenRows* hidden) {
    const IntRect area = clip.Intersect(target.Bounds()).Intersect({x, y, x + width, y + height});
    if (area.Empty() || !alpha) return;
    for (int ty = area.y0; ty < area.y1; ++ty) {
        const std::uint8_t* src = alpha + static_cast<std::size_t>(height - 1 - (ty - y)) * stride - x;
        Color32* row = target.pixels + static_cast<std::size_t>(ty) * target.width;
        ForVisible(area.x0, area.x1, HiddenAt(hidden, ty),
                   [&](int s, int e) { BlendCoverageRun<1>(row + s, e - s, tint, src + s, mode); });
    }
}

}  // namespace engine
