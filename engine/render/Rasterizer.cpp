#include "engine/render/Rasterizer.h"

#include <cmath>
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

inline std::uint8_t Byte(std::uint32_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// `a` is the effective alpha 0..255 (colour alpha times coverage).
inline void BlendInt(Color32& d, Color32 s, std::uint32_t a, BlendMode mode) {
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
        const float xa = X(a_, ia_, y);
        const float xb = X(b_, ib_, y);
        xl = std::min(xa, xb);
        xr = std::max(xa, xb);
        return true;
    }

    float yMin = 0.0f;
    float yMax = 0.0f;
    float xMin = 0.0f;
    float xMax = 0.0f;

private:
    static float X(const std::vector<Vector2>& c, std::size_t& i, float y) {
        if (c.size() < 2) return c.empty() ? 0.0f : c[0].x;
        while (i + 2 < c.size() && c[i + 1].y < y) ++i;
        const Vector2& p = c[i];
        const Vector2& q = c[i + 1];
        const float dy = q.y - p.y;
        if (dy <= 1e-9f) return y <= p.y ? p.x : q.x;
        const float t = std::clamp((y - p.y) / dy, 0.0f, 1.0f);
        return p.x + (q.x - p.x) * t;
    }

    std::vector<Vector2> a_;
    std::vector<Vector2> b_;
    std::size_t ia_ = 0;
    std::size_t ib_ = 0;
};

// One piece's extent on the sub-rows of one pixel row.
struct RowSpan {
    float xl[SUB];
    float xr[SUB];
    int eMin = 0;  // pixels [eMin, eMax) may be touched
    int eMax = 0;
    int fMin = 0;  // pixels [fMin, fMax) are fully covered
    int fMax = 0;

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
    int Constant(int s, int e) const {
        if (s >= fMin && e <= fMax) return 1;
        if (e <= eMin || s >= eMax) return 0;
        return -1;
    }
};

void ComputeRow(ConvexScanner& scanner, int row, RowSpan& span) {
    int valid = 0;
    float minL = FAR, maxL = -FAR, minR = FAR, maxR = -FAR;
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
    if (valid == 0) {
        span.eMin = span.eMax = span.fMin = span.fMax = 0;
        return;
    }
    span.eMin = static_cast<int>(std::floor(minL));
    span.eMax = static_cast<int>(std::ceil(maxR));
    span.fMin = span.fMax = span.eMin;
    if (valid == SUB) {
        const int f0 = static_cast<int>(std::ceil(maxL));
        const int f1 = static_cast<int>(std::floor(minR));
        if (f1 > f0) {
            span.fMin = f0;
            span.fMax = f1;
        }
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
    if (color.a == 255 && mode == BlendMode::Alpha) {
        std::fill(row + s, row + e, color);
        return;
    }
    for (int x = s; x < e; ++x) BlendInt(row[x], color, color.a, mode);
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
        const int oc = o.Constant(s, e);
        const int ic = in ? in->Constant(s, e) : oc;
        if (oc == 0) continue;
        if (oc == 1 && ic == 1) {
            FillRun(c, s, e);
        } else if (oc == 1 && ic == 0) {
            FlatRun(c.row, s, e, c.outline, c.mode);
        } else {
            for (int x = s; x < e; ++x) {
                const float co = oc >= 0 ? static_cast<float>(oc) : o.Coverage(x);
                const float ci = in ? (ic >= 0 ? static_cast<float>(ic) : in->Coverage(x)) : co;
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
        buffer[x - base] += (x >= span.fMin && x < span.fMax) ? 1.0f : span.Coverage(x);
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

void Rasterizer::Clear(PixelTarget& target, const IntRect& area, Color32 color) {
    const IntRect r = area.Intersect(target.Bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        Color32* row = target.pixels + static_cast<std::size_t>(y) * target.width;
        std::fill(row + r.x0, row + r.x1, color);
    }
}

void Rasterizer::BlendPixel(Color32& destination, Color32 source, float coverage, BlendMode mode) {
    BlendInt(destination, source, AlphaOf(coverage, source.a), mode);
}

void Rasterizer::FillShape(PixelTarget& target, const IntRect& clip, std::span<const PolygonPiece> outer,
                           std::span<const PolygonPiece> inner, const Paint& fill, Color32 outline,
                           BlendMode mode) {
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

    const int rowStart = std::max(area.y0, static_cast<int>(std::floor(yMin)));
    const int rowEnd = std::min(area.y1, static_cast<int>(std::ceil(yMax)));
    const int xs = std::max(area.x0, static_cast<int>(std::floor(xMin)));
    const int xe = std::min(area.x1, static_cast<int>(std::ceil(xMax)));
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
            SingleRow(ctx, std::max(xs, o.eMin), std::min(xe, o.eMax), o, innerSpan);
        }
        return;
    }

    const int width = xe - xs;
    scratch.covOuter.assign(static_cast<std::size_t>(width), 0.0f);
    scratch.covInner.assign(static_cast<std::size_t>(width), 0.0f);
    RowSpan span;
    for (int y = rowStart; y < rowEnd; ++y) {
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
        for (int x = xs; x < xe; ++x) {
            const float co = std::min(1.0f, scratch.covOuter[x - xs]);
            if (co <= 0.0f) continue;
            const float ci = ring ? std::min(co, scratch.covInner[x - xs]) : co;
            CompositePixel(ctx, x, co, ci);
        }
    }
}

void Rasterizer::BlitMask(PixelTarget& target, const IntRect& clip, const std::uint8_t* alpha, int width,
                          int height, int stride, int x, int y, Color32 tint, BlendMode mode) {
    const IntRect area = clip.Intersect(target.Bounds()).Intersect({x, y, x + width, y + height});
    if (area.Empty() || !alpha) return;
    for (int ty = area.y0; ty < area.y1; ++ty) {
        const std::uint8_t* src = alpha + static_cast<std::size_t>(height - 1 - (ty - y)) * stride - x;
        Color32* row = target.pixels + static_cast<std::size_t>(ty) * target.width;
        for (int tx = area.x0; tx < area.x1; ++tx) {
            const std::uint32_t m = src[tx];
            if (m == 0) continue;
            BlendInt(row[tx], tint, tint.a == 255 ? m : Div255(m * tint.a), mode);
        }
    }
}

}  // namespace engine
