/*
 * Computes points on Bézier curves in two and three dimensions. Both quadratic forms share one
 * template, while both cubic forms go through BezierUtils::GetPoint, which works on 3D points.
 */
#include "game/framework/helpers/Bezier.h"

#include <algorithm>

#include "splines/BezierUtils.h"

namespace Utility::Bezier {

namespace {

template <class V>
V Quadratic(const V& a, const V& b, const V& c, float t) {
    // Clamping comes before u is taken, so the three weights add up to 1 and the point stays on
    // the curve. At t = 0.5 they are 0.25, 0.5 and 0.25.
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * t * u) + c * (t * t);
}

}  // namespace

engine::Vector2 EvaluateQuadratic(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                                  float t) {
    return Quadratic(a, b, c, t);
}

engine::Vector2 EvaluateCubic(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                              const engine::Vector2& d, float t) {
    // The flat points are lifted to z = 0 for the 3D routine, and z is dropped again from the
    // result.
    const engine::Vector3 p = BezierUtils::GetPoint({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f}, {c.x, c.y, 0.0f},
                                                    {d.x, d.y, 0.0f}, t);
    return {p.x, p.y};
}

engine::Vector3 EvaluateQuadratic3D(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                    float t) {
    return Quadratic(a, b, c, t);
}

engine::Vector3 EvaluateCubic3D(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                const engine::Vector3& d, float t) {
    return BezierUtils::GetPoint(a, b, c, d, t);
}

}  // namespace Utility::Bezier
