// PolygonOutline: the plane geometry that 2D colliders need and Box2D does not ship:
// cleaning an outline, telling convex from concave, and cutting a simple polygon into
// triangles (ear clipping), since Box2D only takes convex pieces of up to eight corners.
//
//   std::vector<Vector2> outline = CleanOutline(points, 0.005f);
//   if (!IsConvex(outline)) {
//       std::vector<Triangle2D> pieces;
//       if (!Triangulate(outline, pieces)) { /* self-crossing */ }
//   }
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

using Triangle2D = std::array<Vector2, 3>;

// Positive for counter-clockwise outlines.
float SignedArea(std::span<const Vector2> outline);
// Drops points closer than `minDistance` to the previous kept one (the last against the
// first too) and points on a straight line between their neighbours.
std::vector<Vector2> CleanOutline(std::span<const Vector2> outline, float minDistance);
// Convex in either winding; false for fewer than three points.
bool IsConvex(std::span<const Vector2> outline);
// Whether two edges that do not share a corner cross or touch.
bool SelfIntersects(std::span<const Vector2> outline);
// Counter-clockwise triangles covering a simple polygon (either winding). False, with
// nothing added, for fewer than three points or a self-crossing outline.
bool Triangulate(std::span<const Vector2> outline, std::vector<Triangle2D>& out);

}  // namespace engine
