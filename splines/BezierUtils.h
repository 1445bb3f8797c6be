// BezierUtils: the mathematics of one cubic Bezier curve given by four control points
// P0..P3 and of quadratic pieces, shared by the spline and its tools.
//
//   Vector3 p = BezierUtils::GetPoint(p0, p1, p2, p3, 0.5f);
//   float length = BezierUtils::GetCubicLength(p0, p1, p2, p3);
#pragma once

#include <vector>

#include "engine/math/Vector3.h"

class BezierUtils {
public:
    using Vector3 = engine::Vector3;
    using Matrix = std::vector<std::vector<float>>;

    // u is clamped to [0, 1].
    static Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u);
    static Vector3 GetTheFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                         float u);

    // Exact arc length of the quadratic Bezier curve P0, P1, P2.
    static float GetQuadraticLength(const Vector3& p0, const Vector3& p1, const Vector3& p2);
    // The cubic split at its middle into two quadratic pieces: an approximation.
    static float GetCubicLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);

    // The P1 (or P2) for which the cubic passes through `f` at u (clamped).
    static Vector3 GetInverseCubicPointP1(const Vector3& p0, const Vector3& p2, const Vector3& p3, const Vector3& f,
                                          float u);
    static Vector3 GetInverseCubicPointP2(const Vector3& p0, const Vector3& p1, const Vector3& p3, const Vector3& f,
                                          float u);
    // The P1 and P2 for which the cubic from P0 to P3 passes through F at u and G at v
    // (neither clamped).
    static void GetInverseControlPoints(Vector3& p1, Vector3& p2, const Vector3& p0, const Vector3& p3,
                                        const Vector3& f, const Vector3& g, float u, float v);

    // Product of two rectangular matrices (rows of columns). Mismatched sizes are logged
    // and still give a rows(A) x columns(B) matrix.
    static Matrix MultiplyMatrices(const Matrix& a, const Matrix& b);
};
