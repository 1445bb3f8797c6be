/*
 * Builds a strip in three passes: the distance along the line at each point, a mitred sideways
 * offset for each point, then one quad per segment. Quads that meet at a point share its offset
 * and width, so they join without a gap; only where a loop closes may the widths differ, as t = 1
 * meets t = 0 there.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

// The unit normal to the left of the direction: going along (1, 0) gives (0, 1). Points that
// coincide give zero, which Build takes as having no direction.
Vector2 NormalOf(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    if (length < 1e-9f) return {0.0f, 0.0f};
    return {-d.y / length, d.x / length};
}

}  // namespace

void LineStrip::Build(RenderQueue& queue, const DrawItem& base, std::span<const Vector3> points, bool loop,
                      const WidthAt& widthAt, const ColorAt& colorAt) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Closing a line of two points would only draw the same segment back again.
    const bool closed = loop && n > 2;
    std::vector<Vector2> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = Flat(points[i]);

    // Distance along the line at each point (and at the closing point of a loop).
    std::vector<float> along(n + 1, 0.0f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).Magnitude();
    along[n] = along[n - 1] + (closed ? (p[0] - p[n - 1]).Magnitude() : 0.0f);
    const float total = closed ? along[n] : along[n - 1];
    // When all points coincide the length is zero, and t stays 0 instead of dividing by it.
    auto tAt = [&](std::size_t i) { return total > 0.0f ? along[i] / total : 0.0f; };

    // Mitred offset direction at each point.
    std::vector<Vector2> miter(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        const Vector2 before = hasPrev ? NormalOf(p[(i + n - 1) % n], p[i]) : Vector2{};
        const Vector2 after = hasNext ? NormalOf(p[i], p[(i + 1) % n]) : Vector2{};
        Vector2 m = !hasPrev ? after : !hasNext ? before : before + after;
        const float length = m.Magnitude();
        // The normals cancel where the line turns straight back, or are both zero among repeated
        // points, so there is no bisector to use and one side's normal stands in.
        if (length < 1e-6f) {
            miter[i] = after.Magnitude() > 0.0f ? after : before;
            continue;
        }
        m = m / length;
        const Vector2 reference = after.Magnitude() > 0.0f ? after : before;
        const float cosHalf = m.x * reference.x + m.y * reference.y;
        // Dividing by the cosine of half the turn keeps the strip's width through a corner: a
        // right angle gives 1 / 0.707 = 1.41. The limit of 2 takes over for turns sharper than 120
        // degrees.
        miter[i] = m * std::min(1.0f / std::max(cosHalf, 1e-3f), 2.0f);
    }

    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t a = s, b = (s + 1) % n;
        // The closing segment ends at point 0, but at the full length, so its t is 1 and not 0.
        const float ta = tAt(s), tb = closed && b == 0 ? 1.0f : tAt(s + 1);
        const float wa = widthAt(ta) * 0.5f, wb = widthAt(tb) * 0.5f;
        DrawItem quad = base;
        quad.kind = DrawKind::Quad;
        quad.corners[0] = p[a] - miter[a] * wa;
        quad.corners[1] = p[a] + miter[a] * wa;
        quad.corners[2] = p[b] + miter[b] * wb;
        quad.corners[3] = p[b] - miter[b] * wb;
        // Each quad has a single colour, taken at its middle: three equal segments sample t at
        // 1/6, 1/2 and 5/6.
        quad.color = base.color * colorAt((ta + tb) * 0.5f);
        // A quad with width at just one end is kept, so a line can taper to a point.
        if (quad.color.a <= 0.0f || (wa <= 0.0f && wb <= 0.0f)) continue;
        queue.Add(std::move(quad));
    }
}

Bounds LineStrip::BoundsOf(std::span<const Vector3> points, float maxWidth) {
    if (points.empty()) return {};
    Bounds bounds(points[0], Vector3::Zero());
    for (const Vector3& point : points) bounds.Encapsulate(point);
    bounds.Expand(std::max(maxWidth, 0.0f));
    return bounds;
}

}  // namespace engine
