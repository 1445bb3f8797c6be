/*
 * Geometry for closed outlines given as corner lists, where the last corner joins back to the
 * first. Nearly every test rests on one signed cross product, whose sign tells a left turn from a
 * right one. CleanOutline drops bad, crowded and straight-line corners, which the exact
 * comparisons with zero in the other functions do not forgive; IsConvex and Triangulate both
 * reject outlines that cross themselves. There is no shared state, and inputs are never modified.
 */
#include "engine/physics2d/PolygonOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when all three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsIntersect(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2) {
    const float d1 = Cross(q1, q2, p1);
    const float d2 = Cross(q1, q2, p2);
    const float d3 = Cross(p1, p2, q1);
    const float d4 = Cross(p1, p2, q2);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other's line.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](const Vector2& a, const Vector2& b, const Vector2& p) {
        return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
               p.y <= std::fmax(a.y, b.y);
    };
    // A zero means an end lies on the other's line, so the box test decides whether it is within
    // the segment. Touching therefore counts as intersecting.
    return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
           (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

bool InsideTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Counter-clockwise triangle; points on its edges count as inside, so an ear never
    // swallows a corner that merely touches it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Shoelace sum, positive for counter-clockwise outlines: the unit square from (0,0) via (1,0) sums
// to 2 and returns 1, reversed it returns -1. An empty outline gives 0.
float SignedArea(std::span<const Vector2> outline) {
    double twice = 0.0;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& p = outline[i];
        const Vector2& q = outline[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(twice * 0.5);
}

// The result can have fewer than three corners, which IsConvex and Triangulate answer with false.
std::vector<Vector2> CleanOutline(std::span<const Vector2> outline, float minDistance) {
    std::vector<Vector2> kept;
    const float minSq = minDistance * minDistance;
    for (const Vector2& p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last kept point, not the last input point, so a run of tiny steps
        // still yields a corner once it adds up to minDistance.
        if (!kept.empty() && (p - kept.back()).SqrMagnitude() < minSq) continue;
        kept.push_back(p);
    }
    while (kept.size() > 1 && (kept.back() - kept.front()).SqrMagnitude() < minSq) kept.pop_back();
    // Remove corners lying on the line between their neighbours, until none is left.
    bool removed = true;
    while (removed && kept.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < kept.size() && kept.size() >= 3; ++i) {
            const Vector2& prev = kept[(i + kept.size() - 1) % kept.size()];
            const Vector2& next = kept[(i + 1) % kept.size()];
            const float span = (next - prev).Magnitude();
            // Distance of the corner from the neighbours' line.
            if (span > 0 && std::fabs(Cross(prev, next, kept[i])) / span < minDistance * 0.1f) {
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // Removing a corner gives its neighbours a new line to be judged by, so the scan
                // starts over.
                break;
            }
        }
    }
    return kept;
}

bool IsConvex(std::span<const Vector2> outline) {
    const std::size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float turn = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        // Straight corners have no direction and don't count against either winding.
        if (turn == 0) continue;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // Turning one way throughout is not enough: a five-pointed star drawn in one stroke does so
    // too, yet crosses itself. A sign of 0 means all corners are in line.
    return sign != 0 && !SelfIntersects(outline);
}

bool SelfIntersects(std::span<const Vector2> outline) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& a1 = outline[i];
        const Vector2& a2 = outline[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner by construction.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsIntersect(a1, a2, outline[j], outline[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Ear clipping: n corners give at most n - 2 triangles, so a square gives two. They are appended
// to out, which stays untouched when the result is false.
bool Triangulate(std::span<const Vector2> outline, std::vector<Triangle2D>& out) {
    if (outline.size() < 3 || SelfIntersects(outline)) return false;
    std::vector<Vector2> ring(outline.begin(), outline.end());
    // The corner and inside tests below assume counter-clockwise order.
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());

    std::vector<Triangle2D> pieces;
    // Each pass cuts one ear; a simple polygon always has one, so the guard only stops
    // numerically hopeless input.
    std::size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        const std::size_t n = ring.size();
        bool cut = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2& a = ring[(i + n - 1) % n];
            const Vector2& b = ring[i];
            const Vector2& c = ring[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                blocked = InsideTriangle(ring[k], a, b, c);
            }
            if (blocked) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            // a, b, c and n no longer match the ring after the erase, so the search restarts.
            break;
        }
        if (!cut) return false;
    }
    // A last triangle without area is dropped.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) pieces.push_back({ring[0], ring[1], ring[2]});
    out.insert(out.end(), pieces.begin(), pieces.end());
    return !pieces.empty();
}

}  // namespace engine
