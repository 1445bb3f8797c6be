/*
 * Turns a shape into a polygon outline in pixels, then into convex pieces by lists of outline
 * indices. Build or BuildConvex must come first; Inset then derives the inner pieces from the
 * stored outline, and ClipFill cuts both sets in place. Inset has to run before ClipFill, because
 * it starts from the uncut outline and would replace clipped inner pieces with whole ones.
 * OuterPieces and InnerPieces return views into this object's storage, so a later build, inset or
 * clip makes them stale.
 */
#include "engine/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

float Cross(Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; }

// Shoelace sum: positive for a counter-clockwise outline with y up, negative for a clockwise one.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

// Keeps the part of a convex polygon where f(p) <= 0 (Sutherland-Hodgman, one plane).
template <typename F>
void ClipConvex(std::vector<Vector2>& poly, F f, std::vector<Vector2>& scratch) {
    // The caller passes the same scratch to many cuts, and the swap below lets the buffers be
    // reused. A polygon wholly outside comes out empty.
    scratch.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % n];
        const float fa = f(a);
        const float fb = f(b);
        if (fa <= 0.0f) scratch.push_back(a);
        if ((fa <= 0.0f) != (fb <= 0.0f)) {
            // f must be linear along the edge for this to find the crossing: fa -1 and fb 3 give t
            // 0.25. The ends lie on different sides of the test, so fa - fb cannot be zero.
            const float t = fa / (fa - fb);
            scratch.push_back(a + (b - a) * t);
        }
    }
    poly.swap(scratch);
}

int ArcSegments(float radiusPixels, float degrees) {
    // Aims at about 5 pixels of arc per segment: radius 50 over 90 degrees is 78.5 pixels, hence
    // 16 segments. The clamp keeps tiny arcs bent and limits the points of huge ones.
    const int n = static_cast<int>(std::ceil(radiusPixels * degrees / 360.0f * 2.0f * PI / 5.0f));
    return std::clamp(n, 2, 24);
}

}  // namespace

void ShapeGeometry::PieceSet::FromOutline(const std::vector<Vector2>& outline,
                                          const std::vector<std::vector<int>>& split) {
    // An empty split means the outline is itself convex and forms the only piece.
    if (split.empty()) {
        pieces.resize(1);
        pieces[0] = outline;
        return;
    }
    pieces.resize(split.size());
    for (std::size_t i = 0; i < split.size(); ++i) {
        pieces[i].clear();
        for (int index : split[i]) pieces[i].push_back(outline[static_cast<std::size_t>(index)]);
    }
}

std::span<const PolygonPiece> ShapeGeometry::PieceSet::Views() {
    views.clear();
    for (const auto& piece : pieces) {
        // Clipping can leave a piece with fewer than three points, which has no area and is left
        // out. The views point into pieces, so they hold only while pieces is unchanged.
        if (piece.size() >= 3) views.push_back({piece.data(), static_cast<int>(piece.size())});
    }
    return views;
}

void ShapeGeometry::BuildConvex(std::span<const Vector2> pixels) {
    outline_.assign(pixels.begin(), pixels.end());
    split_.clear();
    outer_.FromOutline(outline_, split_);
    // inner_ may still hold an earlier shape's pieces; this flag is what hides them.
    hasInner_ = false;
}

void ShapeGeometry::Build(Shape shape, const Rect& local, float cornerRadius, const Affine2& toPixels) {
    outline_.clear();
    split_.clear();
    hasInner_ = false;
    const float x0 = local.XMin(), x1 = local.XMax(), y0 = local.YMin(), y1 = local.YMax();
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    // Pixel lengths of one local unit along each axis. They only choose how finely curves are
    // divided; the points themselves go through the full transform.
    const float sx = toPixels.ApplyVector({1, 0}).Magnitude();
    const float sy = toPixels.ApplyVector({0, 1}).Magnitude();
    const float pixelScale = std::max(sx, sy);
    auto put = [&](float x, float y) { outline_.push_back(toPixels.Apply({x, y})); };
    auto arc = [&](float ox, float oy, float rx, float ry, float fromDeg, float toDeg, bool includeEnd) {
        const int n = ArcSegments(std::max(rx, ry) * pixelScale, std::fabs(toDeg - fromDeg));
        // Leaving out the end avoids a doubled point where the next part of the outline already
        // supplies it.
        const int last = includeEnd ? n : n - 1;
        for (int i = 0; i <= last; ++i) {
            const float a = (fromDeg + (toDeg - fromDeg) * i / n) * PI / 180.0f;
            put(ox + std::cos(a) * rx, oy + std::sin(a) * ry);
        }
    };

    switch (shape) {
        case Shape::Rectangle:
            put(x0, y0), put(x0, y1), put(x1, y1), put(x1, y0);
            break;
        case Shape::RoundedRectangle:
        case Shape::Capsule: {
            const float maxR = std::min(hw, hh);
            const float r = shape == Shape::Capsule ? maxR : std::clamp(cornerRadius, 0.0f, maxR);
            if (r <= 0.0f) {
                put(x0, y0), put(x0, y1), put(x1, y1), put(x1, y0);
                break;
            }
            // The four arcs run counter-clockwise and the gaps between them become the straight
            // sides. In a capsule two neighbouring arcs share a centre, so their touching ends
            // coincide; Inset allows for such very short edges.
            arc(x1 - r, y1 - r, r, r, 0, 90, true);
            arc(x0 + r, y1 - r, r, r, 90, 180, true);
            arc(x0 + r, y0 + r, r, r, 180, 270, true);
            arc(x1 - r, y0 + r, r, r, 270, 360, true);
            break;
        }
        case Shape::Ellipse: {
            // Uses the circle of the larger pixel radius, so a flat ellipse gets more points than
            // it needs. A radius of 50 gives 314 / 5, rounded up to 63 points.
            const float perimeter = 2.0f * PI * std::max(hw * sx, hh * sy);
            const int n = std::clamp(static_cast<int>(std::ceil(perimeter / 5.0f)), 8, 128);
            for (int i = 0; i < n; ++i) {
                const float a = 2.0f * PI * i / n;
                put(cx + std::cos(a) * hw, cy + std::sin(a) * hh);
            }
            break;
        }
        case Shape::Triangle:
            put(x0, y0), put(cx, y1), put(x1, y0);
            break;
        case Shape::Diamond:
            put(cx, y0), put(x0, cy), put(cx, y1), put(x1, cy);
            break;
        case Shape::Star: {
            // The unit star spans y -0.809..1; stretch it over the rectangle.
            constexpr float BOTTOM = 0.809017f;
            for (int i = 0; i < 10; ++i) {
                const float a = (90.0f + 36.0f * i) * PI / 180.0f;
                const float r = (i % 2 == 0) ? 1.0f : 0.381966f;
                const float ux = std::cos(a) * r;
                const float uy = (std::sin(a) * r + BOTTOM) / (1.0f + BOTTOM) * 2.0f - 1.0f;
                put(cx + ux * hw, cy + uy * hh);
            }
            // Odd indices are the inner corners and form the pentagon; each even index is a tip,
            // joined to its two neighbours. Tip 0 gives {9, 0, 1}, where adding 9 modulo 10 steps
            // back by one without going negative.
            split_.push_back({1, 3, 5, 7, 9});
            for (int i = 0; i < 10; i += 2) split_.push_back({(i + 9) % 10, i, (i + 1) % 10});
            break;
        }
        case Shape::Heart: {
            // Two lobes of radius 0.5 at (+-0.5, 0.5) and a point at (0, -1), in a unit
            // box; the tangent from the point meets each lobe at 216.87 / 323.13 degrees.
            constexpr float TANGENT = 216.8699f;
            const float rx = 0.5f * hw, ry = 0.5f * hh;
            put(cx, cy + 0.5f * hh);  // the dip, index 0
            arc(cx - 0.5f * hw, cy + 0.5f * hh, rx, ry, 0, TANGENT, true);
            outline_.erase(outline_.begin() + 1);  // the arc starts at the dip again
            const int bottom = static_cast<int>(outline_.size());
            put(cx, cy - hh);
            // The right lobe mirrors the left one: from 180 - TANGENT up to the dip.
            arc(cx + 0.5f * hw, cy + 0.5f * hh, rx, ry, 180.0f - TANGENT, 180.0f, false);
            // Both halves contain the dip (index 0) and the bottom point, so they share the edge
            // between them and meet without a gap.
            std::vector<int> left, right;
            for (int i = 0; i <= bottom; ++i) left.push_back(i);
            for (int i = bottom; i < static_cast<int>(outline_.size()); ++i) right.push_back(i);
            right.push_back(0);
            split_.push_back(std::move(left));
            split_.push_back(std::move(right));
            break;
        }
    }
    outer_.FromOutline(outline_, split_);
}

bool ShapeGeometry::Inset(float width) {
    hasInner_ = false;
    if (width <= 0.0f || outline_.size() < 3) return false;
    // The outline's direction varies: Rectangle runs clockwise and Ellipse counter-clockwise in
    // local space, and a mirroring transform reverses either. The sign makes the normals below
    // point inwards in both cases.
    const float orientation = SignedArea(outline_) >= 0.0f ? 1.0f : -1.0f;
    const std::size_t n = outline_.size();
    std::vector<Vector2> inset(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 p = outline_[i];
        Vector2 e0 = p - outline_[(i + n - 1) % n];
        Vector2 e1 = outline_[(i + 1) % n] - p;
        const float l0 = e0.Magnitude(), l1 = e1.Magnitude();
        if (l0 < 1e-6f && l1 < 1e-6f) {
            inset[i] = p;
            continue;
        }
        // A doubled point has no direction on one side, so it borrows the other edge's and moves
        // straight along that normal.
        if (l0 < 1e-6f) e0 = e1;
        if (l1 < 1e-6f) e1 = e0;
        e0 = e0.Normalized();
        e1 = e1.Normalized();
        // Left of the direction of travel is inside for a counter-clockwise outline.
        const Vector2 n0 = Vector2{-e0.y, e0.x} * orientation;
        const Vector2 n1 = Vector2{-e1.y, e1.x} * orientation;
        // Moves the corner to where the two shifted edges meet. At a right angle the dot product
        // is 0, so the normals (1, 0) and (0, 1) move it by (width, width). The lower bound limits
        // sharp corners to a shift of four widths.
        const float denom = std::max(1.0f + Vector2::Dot(n0, n1), 0.125f);
        inset[i] = p + (n0 + n1) * (width / denom);
    }
    // An edge that shrank to nothing or turned round means the inset passed the opposite side: a
    // 10 pixel side inset by 6 on both ends becomes -2. Edges shorter than 0.0001 pixels are
    // skipped, as their direction is mostly rounding.
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 before = outline_[(i + 1) % n] - outline_[i];
        const Vector2 after = inset[(i + 1) % n] - inset[i];
        if (before.SqrMagnitude() > 1e-8f && Vector2::Dot(before, after) <= 0.0f) return false;
    }
    if (SignedArea(inset) * orientation <= 0.0f) return false;
    // inset keeps the outline's point count and order, so the same index lists split it.
    inner_.FromOutline(inset, split_);
    hasInner_ = true;
    return true;
}

void ShapeGeometry::ClipFill(FillMethod method, float amount, bool clockwise, const Rect& local,
                             const Affine2& toPixels) {
    // A full fill needs no cut. outline_ is left whole by every path here, so OutlinePoints still
    // gives the uncut shape.
    if (method == FillMethod::None || amount >= 1.0f) return;
    std::vector<Vector2> scratch;
    auto clipAll = [&](PieceSet& set, auto f) {
        for (auto& piece : set.pieces) ClipConvex(piece, f, scratch);
    };
    if (amount <= 0.0f) {
        outer_.pieces.clear();
        inner_.pieces.clear();
        return;
    }
    // The pieces are in pixels but the fill follows the item's own axes, so each point is mapped
    // back before it is tested. This keeps the cut right on a rotated item.
    const Affine2 toLocal = toPixels.Inverse();
    const float x0 = local.XMin(), y0 = local.YMin();
    // The lower bound avoids dividing by zero when a radial fill normalises an item with no width
    // or height.
    const float w = std::max(local.width, 1e-6f), h = std::max(local.height, 1e-6f);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        const bool horizontal = method == FillMethod::Horizontal;
        // Fills from the low edge: x0 -50, width 100 and amount 0.25 keep local x up to -25.
        const float limit = horizontal ? x0 + amount * w : y0 + amount * h;
        auto f = [&](Vector2 p) {
            const Vector2 l = toLocal.Apply(p);
            return (horizontal ? l.x : l.y) - limit;
        };
        clipAll(outer_, f);
        if (hasInner_) clipAll(inner_, f);
        return;
    }
    // Radial: wedges of at most 90 degrees from the top, each convex, so every piece
    // cut by one wedge stays convex.
    const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
    // Dividing by the size measures angles as if the item were square, so 45 degrees points at a
    // corner whatever its proportions.
    auto normalised = [&](Vector2 p) {
        const Vector2 l = toLocal.Apply(p);
        return Vector2{(l.x - cx) / w, (l.y - cy) / h};
    };
    const float sign = clockwise ? 1.0f : -1.0f;
    // Zero degrees is straight up. The sign mirrors x, so 90 degrees points right when clockwise
    // and left otherwise.
    auto direction = [&](float degrees) {
        const float a = degrees * PI / 180.0f;
        return Vector2{std::sin(a) * sign, std::cos(a)};
    };
    const float total = amount * 360.0f;
    auto cutSet = [&](PieceSet& set) {
        std::vector<std::vector<Vector2>> result;
        // Amount 0.3 is 108 degrees, giving wedges 0 to 90 and 90 to 108. Two half-plane cuts
        // describe a wedge only below 180 degrees, which is why a larger fill is built from
        // several.
        for (float start = 0.0f; start < total; start += 90.0f) {
            const Vector2 d0 = direction(start);
            const Vector2 d1 = direction(std::min(start + 90.0f, total));
            for (const auto& piece : set.pieces) {
                // Each wedge cuts a fresh copy, since the next wedge needs the whole piece again.
                std::vector<Vector2> part = piece;
                ClipConvex(part, [&](Vector2 p) { return sign * Cross(d0, normalised(p)); }, scratch);
                ClipConvex(part, [&](Vector2 p) { return -sign * Cross(d1, normalised(p)); }, scratch);
                if (part.size() >= 3) result.push_back(std::move(part));
            }
        }
        set.pieces = std::move(result);
    };
    cutSet(outer_);
    if (hasInner_) cutSet(inner_);
}

std::span<const PolygonPiece> ShapeGeometry::OuterPieces() { return outer_.Views(); }

std::span<const PolygonPiece> ShapeGeometry::InnerPieces() {
    if (!hasInner_) return {};
    return inner_.Views();
}

}  // namespace engine
