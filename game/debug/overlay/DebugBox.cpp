/*
 * Draws wire boxes, and the path of a box cast, as world lines. A Box holds its centre and its
 * four front corners as offsets from that centre; the back corners are read as negated front ones.
 * The cast helpers work out where the centre goes, place a Box there and pass it on to be drawn
 * edge by edge. DrawBounds needs no Box, since its edges stay parallel to the axes.
 */
#include "game/debug/overlay/DebugBox.h"

#include "engine/render/DebugDraw.h"

namespace {

using engine::Color;
using engine::Vector3;

// Directions of this length or less count as no direction, so Unit does not try to normalise them.
constexpr float ZERO_DIRECTION = 0.00001f;

void Line(const Vector3& a, const Vector3& b, const Color& color, float duration) {
    engine::DebugDraw::WorldLine(a, b, color, duration);
}

// A zero result keeps a cast with no direction at its origin, whatever its distance.
Vector3 Unit(const Vector3& direction) {
    return direction.Magnitude() <= ZERO_DIRECTION ? Vector3{} : direction.Normalized();
}

}  // namespace

// Front is the -z side, and h runs from the centre to each face. With h = (1, 2, 3) the box
// measures 2 x 4 x 6, its front top left offset is (-1, 2, -3), and the back bottom right one is
// the negation, (1, -2, 3).
DebugBox::Box::Box(const Vector3& origin, const Vector3& h)
    : LocalFrontTopLeft{-h.x, h.y, -h.z},
      LocalFrontTopRight{h.x, h.y, -h.z},
      LocalFrontBottomLeft{-h.x, -h.y, -h.z},
      LocalFrontBottomRight{h.x, -h.y, -h.z},
      Origin(origin) {}

DebugBox::Box::Box(const Vector3& origin, const Vector3& halfExtents, const engine::Quaternion& orientation)
    : Box(origin, halfExtents) {
    Rotate(orientation);
}

// Turns the offsets about zero, which is the box's own centre, so Origin stays put. The back
// corners follow by themselves, because rotating a negated vector gives the negated result. A
// second call adds to the first turn instead of replacing it.
void DebugBox::Box::Rotate(const engine::Quaternion& orientation) {
    for (Vector3* corner : {&LocalFrontTopLeft, &LocalFrontTopRight, &LocalFrontBottomLeft, &LocalFrontBottomRight}) {
        *corner = RotatePointAroundPivot(*corner, Vector3{}, orientation);
    }
}

void DebugBox::DrawBounds(const engine::Bounds& bounds, float duration) {
    const Vector3 c = bounds.center, e = bounds.extents;
    const Color blue(0, 0, 1, 1), red(1, 0, 0, 1), yellow(1, 0.92156863f, 0.015686275f, 1), magenta(1, 0, 1, 1);
    // sx and sz are signs that pick a side, while y is already a world height. With centre x 5 and
    // extent 2, sx = -1 gives x 3.
    auto corner = [&](float sx, float y, float sz) { return Vector3{c.x + sx * e.x, y, c.z + sz * e.z}; };
    // Bottom ring first, then top. A side keeps its colour in both: blue at -z, red at +x, yellow
    // at +z, magenta at -x.
    for (const float y : {c.y - e.y, c.y + e.y}) {
        Line(corner(-1, y, -1), corner(1, y, -1), blue, duration);
        Line(corner(1, y, -1), corner(1, y, 1), red, duration);
        Line(corner(1, y, 1), corner(-1, y, 1), yellow, duration);
        Line(corner(-1, y, 1), corner(-1, y, -1), magenta, duration);
    }
    // Each upright has a colour of its own, so a corner can be told apart from any viewing angle.
    const float bottom = c.y - e.y, top = c.y + e.y;
    Line(corner(-1, bottom, -1), corner(-1, top, -1), Color(1, 1, 1, 1), duration);
    Line(corner(1, bottom, -1), corner(1, top, -1), Color(0.5f, 0.5f, 0.5f, 1), duration);
    Line(corner(1, bottom, 1), corner(1, top, 1), Color(0, 1, 0, 1), duration);
    Line(corner(-1, bottom, 1), corner(-1, top, 1), Color(0, 1, 1, 1), duration);
}

void DebugBox::DrawBox(const Vector3& origin, const Vector3& halfExtents, const engine::Quaternion& orientation,
                       const Color& color) {
    DrawBox(Box(origin, halfExtents, orientation), color);
}

// Four edges of the front face, four of the back face, then the four that join them.
void DebugBox::DrawBox(const Box& box, const Color& color) {
    const float d = DRAW_DURATION;
    Line(box.FrontTopLeft(), box.FrontTopRight(), color, d);
    Line(box.FrontTopRight(), box.FrontBottomRight(), color, d);
    Line(box.FrontBottomRight(), box.FrontBottomLeft(), color, d);
    Line(box.FrontBottomLeft(), box.FrontTopLeft(), color, d);
    Line(box.BackTopLeft(), box.BackTopRight(), color, d);
    Line(box.BackTopRight(), box.BackBottomRight(), color, d);
    Line(box.BackBottomRight(), box.BackBottomLeft(), color, d);
    Line(box.BackBottomLeft(), box.BackTopLeft(), color, d);
    Line(box.FrontTopLeft(), box.BackTopLeft(), color, d);
    Line(box.FrontTopRight(), box.BackTopRight(), color, d);
    Line(box.FrontBottomRight(), box.BackBottomRight(), color, d);
    Line(box.FrontBottomLeft(), box.BackBottomLeft(), color, d);
}

// Shows only the box's place at the moment of the hit, not the way there; DrawBoxCastBox shows the
// whole sweep.
void DebugBox::DrawBoxCastOnHit(const Vector3& origin, const Vector3& halfExtents, const engine::Quaternion& orientation,
                                const Vector3& direction, float hitDistance, const Color& color) {
    DrawBox(CastCenterOnCollision(origin, direction, hitDistance), halfExtents, orientation, color);
}

void DebugBox::DrawBoxCastBox(const Vector3& origin, const Vector3& halfExtents, const engine::Quaternion& orientation,
                              const Vector3& direction, float distance, const Color& color) {
    const Box start(origin, halfExtents, orientation);
    // The direction may have any length above the threshold: (0, 0, 2) with distance 4 moves the
    // box 4 along z, not 8.
    const Box end(origin + Unit(direction) * distance, halfExtents, orientation);
    const float d = DRAW_DURATION;
    // Both boxes share one orientation, so these eight lines run parallel to the cast and outline
    // the swept volume.
    Line(start.BackBottomLeft(), end.BackBottomLeft(), color, d);
    Line(start.BackBottomRight(), end.BackBottomRight(), color, d);
    Line(start.BackTopLeft(), end.BackTopLeft(), color, d);
    Line(start.BackTopRight(), end.BackTopRight(), color, d);
    Line(start.FrontTopLeft(), end.FrontTopLeft(), color, d);
    Line(start.FrontTopRight(), end.FrontTopRight(), color, d);
    Line(start.FrontBottomLeft(), end.FrontBottomLeft(), color, d);
    Line(start.FrontBottomRight(), end.FrontBottomRight(), color, d);
    DrawBox(start, color);
    DrawBox(end, color);
}

Vector3 DebugBox::CastCenterOnCollision(const Vector3& origin, const Vector3& direction, float hitDistance) {
    return origin + Unit(direction) * hitDistance;
}

// Works on the offset from the pivot, then adds the pivot back. A half turn about y with pivot (1,
// 0, 0) takes (3, 0, 0) to (-1, 0, 0): the offset 2 becomes -2.
Vector3 DebugBox::RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const engine::Quaternion& rotation) {
    return pivot + rotation * (point - pivot);
}
