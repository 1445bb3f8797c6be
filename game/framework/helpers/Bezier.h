// Bezier: points of quadratic and cubic Bézier curves; t is clamped to 0..1.
//
//   Vector2 p = Utility::Bezier::EvaluateCubic(a, b, c, d, 0.5f);
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Utility::Bezier {

engine::Vector2 EvaluateQuadratic(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c, float t);
engine::Vector2 EvaluateCubic(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                              const engine::Vector2& d, float t);
engine::Vector3 EvaluateQuadratic3D(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                    float t);
engine::Vector3 EvaluateCubic3D(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                const engine::Vector3& d, float t);

}  // namespace Utility::Bezier
