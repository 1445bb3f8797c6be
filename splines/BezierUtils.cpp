/*
 * Evaluates cubic Bezier curves, measures arc length and solves for the handles that make a curve
 * pass through given points. No state is kept, so calls may come in any order. Cubic length is
 * built from GetPoint and two quadratic lengths, while the two-handle solver sets up a 2x2 system
 * and leaves the products to MultiplyMatrices.
 */
#include "splines/BezierUtils.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Points closer than this count as the same point.
constexpr float SAME_POINT_SQR = 1e-10f;

bool Same(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < SAME_POINT_SQR; }

bool AboutZero(float x) { return Mathf::Approximately(x, 0.0f); }

}  // namespace

Vector3 BezierUtils::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    u = Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return p0 * (r * r * r) + p1 * (3.0f * r * r * u) + p2 * (3.0f * r * u * u) + p3 * (u * u * u);
}

// The rate is per unit of u, not of length: at u = 0 it is 3 * (P1 - P0), hence zero when that
// handle sits on its end point.
Vector3 BezierUtils::GetTheFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                           float u) {
    u = Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return (p1 - p0) * (3.0f * r * r) + (p2 - p1) * (6.0f * r * u) + (p3 - p2) * (3.0f * u * u);
}

float BezierUtils::GetQuadraticLength(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    // With equal ends the curve runs halfway to P1 and back, which adds up to the distance to P1.
    if (Same(p0, p2)) return Same(p0, p1) ? 0.0f : Vector3::Distance(p0, p1);
    if (Same(p1, p0) || Same(p1, p2)) return Vector3::Distance(p0, p2);

    const Vector3 a = p0 - p1 * 2.0f + p2;
    // P1 is then the midpoint of P0 and P2, and A below would be a zero divisor.
    if (AboutZero(a.x) && AboutZero(a.y) && AboutZero(a.z)) {
        // Straight and uniformly parametrised.
        return 2.0f * Vector3::Distance(p1, p0);
    }
    const Vector3 b = p1 - p0;
    // Squared speed is A*t^2 + B*t + C, and the length integrates its root over 0..1. For (0,0),
    // (1,0), (1,1): A = 8, B = -8, C = 4, giving 1 from the first part and about 0.623 from the
    // logarithmic part.
    const double A = 4.0 * Vector3::Dot(a, a);
    const double B = 8.0 * Vector3::Dot(a, b);
    const double C = 4.0 * Vector3::Dot(b, b);
    const double sum = std::sqrt(A + B + C);
    const double length = ((2.0 * A + B) * sum - B * std::sqrt(C)) / (4.0 * A);
    const double discriminant = 4.0 * A * C - B * B;
    // Zero means the points lie on one line: the logarithmic part drops out, and skipping it
    // avoids log(0) when B is negative.
    if (AboutZero(static_cast<float>(discriminant))) return static_cast<float>(length);
    const double logs = std::log(B + 2.0 * A + 2.0 * std::sqrt(A * (A + B + C))) - std::log(B + 2.0 * std::sqrt(C * A));
    return static_cast<float>(length + discriminant / (8.0 * std::pow(A, 1.5)) * logs);
}

float BezierUtils::GetCubicLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const Vector3 middle = GetPoint(p0, p1, p2, p3, 0.5f);
    return GetQuadraticLength(p0, p1, middle) + GetQuadraticLength(middle, p2, p3);
}

// Solves the cubic's equation for P1, so u must lie strictly between 0 and 1: at either end P1 has
// zero weight, which is the divisor.
Vector3 BezierUtils::GetInverseCubicPointP1(const Vector3& p0, const Vector3& p2, const Vector3& p3, const Vector3& f,
                                            float u) {
    u = Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return (f - p0 * (r * r * r) - p2 * (3.0f * r * u * u) - p3 * (u * u * u)) / (3.0f * r * r * u);
}

Vector3 BezierUtils::GetInverseCubicPointP2(const Vector3& p0, const Vector3& p1, const Vector3& p3, const Vector3& f,
                                            float u) {
    u = Mathf::Clamp01(u);
    const float r = 1.0f - u;
    return (f - p0 * (r * r * r) - p1 * (3.0f * r * r * u) - p3 * (u * u * u)) / (3.0f * r * u * u);
}

void BezierUtils::GetInverseControlPoints(Vector3& p1, Vector3& p2, const Vector3& p0, const Vector3& p3,
                                          const Vector3& f, const Vector3& g, float u, float v) {
    const float ru = 1.0f - u;
    const float rv = 1.0f - v;
    const float a11 = 3.0f * ru * ru * u;
    const float a12 = 3.0f * ru * u * u;
    const float a21 = 3.0f * rv * rv * v;
    const float a22 = 3.0f * rv * v * v;
    // Equals 9 * u * v * (1 - u) * (1 - v) * (v - u), so u and v must differ and neither may be 0
    // or 1. For 1/3 and 2/3 it is 4/27.
    const float determinant = a11 * a22 - a12 * a21;
    const Matrix inverse = {{a22 / determinant, -a12 / determinant}, {-a21 / determinant, a11 / determinant}};
    const Vector3 rowF = f - p0 * (ru * ru * ru) - p3 * (u * u * u);
    const Vector3 rowG = g - p0 * (rv * rv * rv) - p3 * (v * v * v);
    const Matrix rhs = {{rowF.x, rowF.y, rowF.z}, {rowG.x, rowG.y, rowG.z}};
    const Matrix solution = MultiplyMatrices(inverse, rhs);
    p1 = Vector3(solution[0][0], solution[0][1], solution[0][2]);
    p2 = Vector3(solution[1][0], solution[1][1], solution[1][2]);
}

BezierUtils::Matrix BezierUtils::MultiplyMatrices(const Matrix& a, const Matrix& b) {
    const std::size_t rows = a.size();
    const std::size_t inner = rows > 0 ? a[0].size() : 0;
    const std::size_t columns = b.empty() ? 0 : b[0].size();
    Matrix result(rows, std::vector<float>(columns, 0.0f));
    // The row length comes from the first row of each matrix; on a mismatch the caller gets zeros.
    if (inner != b.size()) {
        engine::Log::Error("Matrix multiplication not possible due to sizes not matching " + std::to_string(inner) +
                           " != " + std::to_string(b.size()));
        return result;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < inner; ++k) sum += a[i][k] * b[k][j];
            result[i][j] = sum;
        }
    }
    return result;
}
