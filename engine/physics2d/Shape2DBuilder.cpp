/*
 * Maps collider outlines through map_ and hands finished Box2D shapes to sink_, counting them in
 * made_. Input is checked in the collider's own space first, and bad descriptions are logged
 * through Reject; shapes that only become too small once mapped are dropped silently. Boxes and
 * polygon pieces share EmitConvex as their last gate, and capsules are assembled from circles and
 * a box. Each shape passed to the sink is a local that dies after the call, so a sink must copy
 * what it keeps.
 */
#include "engine/physics2d/Shape2DBuilder.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/PolygonOutline.h"

namespace engine {
namespace {

// Box2D welds corners closer than half its linear slop; keep well clear of that.
constexpr float MIN_EDGE = 0.005f;
// Below this a mapped shape has no area worth simulating (a transform scaled to zero).
constexpr float MIN_AREA = 1e-5f;

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Measures the length of each column, so rotation does not affect it: columns (0, 2) and (-3, 0)
// give 3.
float Affine2D::RadiusScale() const {
    return std::sqrt(std::fmax(a * a + b * b, c * c + d * d));
}

// The tolerance is absolute and applies to each component. A NaN fails its comparison, so such
// maps count as different.
bool Affine2D::ApproximatelyEquals(const Affine2D& o, float tolerance) const {
    return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance && std::fabs(c - o.c) <= tolerance &&
           std::fabs(d - o.d) <= tolerance && std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
}

Affine2D Affine2D::Pose(const Vector2& position, float radians) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs, sn, -sn, cs, position.x, position.y};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the all-zero result sends every point to the
    // origin instead of dividing by almost nothing.
    if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is undone after the inverted linear part, which must be filled in already.
    // Scale 2 with tx 4 gives a = 0.5 and tx = -2, so x = 6 returns to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Applies the right-hand map first: (o * i).Apply(p) equals o.Apply(i.Apply(p)), so the operands
// cannot be swapped.
Affine2D operator*(const Affine2D& o, const Affine2D& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b, o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

Shape2DBuilder::Shape2DBuilder(const Affine2D& map, Sink sink, std::string owner)
    : map_(map), sink_(std::move(sink)), owner_(std::move(owner)) {}

void Shape2DBuilder::Reject(const std::string& why) const {
    Log::Error("2D collider of '" + owner_ + "': " + why + "; the shape is left out");
}

void Shape2DBuilder::AddCircle(const Vector2& center, float radius) {
    if (!Finite(center) || !std::isfinite(radius) || radius <= 0.0f) {
        Reject("a circle needs a positive radius");
        return;
    }
    const float mapped = radius * map_.RadiusScale();
    // Not logged, since the description was valid and only the scale made it vanish: radius 0.5 at
    // scale 0.004 maps to 0.002, under the 0.0025 limit. The negated test drops NaN too.
    if (!(mapped > MIN_EDGE * 0.5f)) return;
    b2CircleShape circle;
    const Vector2 c = map_.Apply(center);
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = mapped;
    sink_(circle);
    ++made_;
}

void Shape2DBuilder::AddBox(const Vector2& center, const Vector2& size, float angleDegrees) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees) || size.x <= 0.0f || size.y <= 0.0f) {
        Reject("a box needs a positive width and height");
        return;
    }
    const float cs = std::cos(angleDegrees * Mathf::Deg2Rad);
    const float sn = std::sin(angleDegrees * Mathf::Deg2Rad);
    const Vector2 half = size * 0.5f;
    const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    Vector2 mapped[4];
    for (int i = 0; i < 4; ++i) {
        // Turns the corner about the box's own centre before mapping. A non-uniform scale may then
        // shear the box into a parallelogram, which is still convex.
        const Vector2 local{center.x + corners[i].x * cs - corners[i].y * sn,
                            center.y + corners[i].x * sn + corners[i].y * cs};
        mapped[i] = map_.Apply(local);
    }
    EmitConvex(mapped);
}

void Shape2DBuilder::AddCapsule(const Vector2& center, const Vector2& size, CapsuleDirection2D direction,
                                float angleDegrees) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees) || size.x <= 0.0f || size.y <= 0.0f) {
        Reject("a capsule needs a positive width and height");
        return;
    }
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    // A vertical capsule of size (1, 3) gets radius 0.5 and halfStraight 1: circles 1 above and
    // below the centre, joined by a box 1 wide and 2 tall.
    const float radius = (vertical ? size.x : size.y) * 0.5f;
    // The straight part between the two round ends; none when the capsule is no longer
    // than it is wide, which leaves a circle.
    const float halfStraight = std::fmax(0.0f, (vertical ? size.y : size.x) * 0.5f - radius);
    if (halfStraight <= MIN_EDGE) {
        AddCircle(center, radius);
        return;
    }
    const float cs = std::cos(angleDegrees * Mathf::Deg2Rad);
    const float sn = std::sin(angleDegrees * Mathf::Deg2Rad);
    // The long axis after rotation, using the same turn as AddBox so that the circles sit on the
    // box's ends.
    const Vector2 along = vertical ? Vector2{-sn, cs} : Vector2{cs, sn};
    AddCircle(center + along * halfStraight, radius);
    AddCircle(center - along * halfStraight, radius);
    AddBox(center, vertical ? Vector2{radius * 2, halfStraight * 2} : Vector2{halfStraight * 2, radius * 2},
           angleDegrees);
}

void Shape2DBuilder::AddPolygon(std::span<const Vector2> points) {
    std::vector<Vector2> local = CleanOutline(points, MIN_EDGE);
    if (local.size() < 3 || std::fabs(SignedArea(local)) < MIN_AREA) {
        Reject("a polygon needs at least three distinct corners around an area");
        return;
    }
    if (SelfIntersects(local)) {
        Reject("the polygon's outline crosses itself");
        return;
    }
    std::vector<Vector2> mapped;
    mapped.reserve(local.size());
    for (const Vector2& p : local) mapped.push_back(map_.Apply(p));
    // Cleaned again because scaling can pull corners together: an edge of 0.03 at scale 0.1
    // becomes 0.003, below MIN_EDGE, and EmitConvex would refuse its piece.
    mapped = CleanOutline(mapped, MIN_EDGE);
    if (mapped.size() < 3 || std::fabs(SignedArea(mapped)) < MIN_AREA) return;
    if (IsConvex(mapped)) {
        // A fan from the first corner cuts a large convex outline into few convex pieces.
        const std::size_t maxCorners = static_cast<std::size_t>(b2_maxPolygonVertices);
        std::vector<Vector2> piece;
        // Each piece is corner 0 plus up to seven consecutive corners, and stepping by six repeats
        // the last one so that neighbours share an edge. Twelve corners give 0,1-7 and 0,7-11. The
        // loop condition guarantees at least three corners per piece.
        for (std::size_t start = 1; start + 1 < mapped.size(); start += maxCorners - 2) {
            piece.assign(1, mapped[0]);
            for (std::size_t i = start; i < mapped.size() && piece.size() < maxCorners; ++i) piece.push_back(mapped[i]);
            EmitConvex(piece);
        }
        return;
    }
    std::vector<Triangle2D> triangles;
    // The crossing test ran before mapping and the second cleaning, which may have removed
    // corners, so a failure is still possible here.
    if (!Triangulate(mapped, triangles)) {
        Reject("the polygon could not be cut into convex pieces");
        return;
    }
    for (const Triangle2D& t : triangles) EmitConvex(t);
}

void Shape2DBuilder::AddEdges(std::span<const Vector2> points, bool closed) {
    if (points.size() < 2) {
        Reject("an edge needs at least two points");
        return;
    }
    // Closing two points would only lay the same edge twice, so it takes at least three. Four
    // points give four edges closed and three open.
    const std::size_t segments = closed && points.size() > 2 ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector2& p = points[i];
        const Vector2& q = points[(i + 1) % points.size()];
        if (!Finite(p) || !Finite(q)) {
            Reject("an edge point is not a finite number");
            return;
        }
        const Vector2 a = map_.Apply(p);
        const Vector2 b = map_.Apply(q);
        // Length is judged after mapping, and only this segment is skipped; the rest of the line
        // carries on.
        if ((b - a).SqrMagnitude() < MIN_EDGE * MIN_EDGE) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        sink_(edge);
        ++made_;
    }
}

void Shape2DBuilder::EmitConvex(std::span<const Vector2> bodyPoints) {
    // Box2D's own checks are debug asserts that fall back to a unit box in a release
    // build, so everything it would refuse is caught here first.
    if (bodyPoints.size() < 3 || bodyPoints.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return;
    // A mirroring map reverses the winding and makes the area negative, hence fabs. Either winding
    // will do, because Box2D's Set builds the hull itself.
    if (std::fabs(SignedArea(bodyPoints)) < MIN_AREA) return;
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < bodyPoints.size(); ++i) {
        // A NaN area is not less than MIN_AREA and slips past the test above, so each corner is
        // checked here as well.
        if (!Finite(bodyPoints[i])) return;
        // The modulo pairs the last corner with the first, so the closing edge is measured too.
        const Vector2& next = bodyPoints[(i + 1) % bodyPoints.size()];
        if ((next - bodyPoints[i]).SqrMagnitude() < MIN_EDGE * MIN_EDGE) return;
        vertices[i].Set(bodyPoints[i].x, bodyPoints[i].y);
    }
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(bodyPoints.size()));
    sink_(polygon);
    ++made_;
}

}  // namespace engine
