// MathHelper: a jump arc and range maths shared by the game's features.
//
//   Vector3 p = MathHelper::Parabola(from, to, 1.5f, t);   // 1.5 above the line at t = 0.5
//   float x = MathHelper::Remap(v, 0, 1, -10, 10);         // not clamped
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MathHelper {

// x and z follow the straight line by t clamped to 0..1; y adds the arc 4 h t (1 - t) with
// the unclamped t, so past the end the point keeps falling below it.
engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float height, float t);
// The arc term alone: 4 h x - 4 h x².
float ParabolaHelper(float x, float height);
// min <= pos <= max, with bounds = (min, max).
bool IsInAreaBounds(const engine::Vector2& bounds, float pos);
// (value - from1) / (to1 - from1) x (to2 - from2) + from2; from1 = to1 divides by zero.
float Remap(float value, float from1, float to1, float from2, float to2);

}  // namespace MathHelper
