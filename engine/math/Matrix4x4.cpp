/*
 * Builds transform and projection matrices, multiplies and inverts them, and takes a transform
 * apart again. Elements are reached as (row, column), which keeps the column-major storage out of
 * the formulas. Determinant and Inverse both start from MinorsOf, which works in double, and
 * narrow to float at the end. Rotation and LossyScale read back the columns that TRS writes.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Writes rotation times scale straight into the columns. q must be unit length, or the 1 - yy - zz
// terms no longer describe a pure rotation. For 90 degrees about y, yy and wy are 1, so column 0
// becomes (0, 0, -1) * s.x.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.SetColumn(0, {(1.0f - yy - zz) * s.x, (xy + wz) * s.x, (xz - wy) * s.x, 0.0f});
    r.SetColumn(1, {(xy - wz) * s.y, (1.0f - xx - zz) * s.y, (yz + wx) * s.y, 0.0f});
    r.SetColumn(2, {(xz + wy) * s.z, (yz - wx) * s.z, (1.0f - xx - yy) * s.z, 0.0f});
    r.SetColumn(3, {t.x, t.y, t.z, 1.0f});
    return r;
}

// The two values of each pair must differ, as their difference is a divisor. With zNear 1 and zFar
// 11 the z row is -0.2 * z - 1.2, which takes z = -1 to -1 and z = -11 to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so that dividing by w shrinks distant points. With zNear 1 and zFar 3 the z
    // row is -2 * z - 3: z = -3 gives 3 with w = 3, hence depth 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    }
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) r(column, row) = (*this)(row, column);
    }
    return r;
}

namespace {

// The twelve 2x2 minors of the top two rows (s) and the bottom two rows (c), from which
// the determinant and every cofactor follow (Laplace expansion by pairs of rows).
struct Minors {
    // Both arrays run through the column pairs 01, 02, 03, 12, 13, 23, so s[i] and c[5 - i] cover
    // complementary columns.
    double s[6];
    double c[6];
};

Minors MinorsOf(const Matrix4x4& a) {
    // Widening before multiplying matters: the product of two floats is exact in double, so
    // rounding starts only at the subtraction.
    auto e = [&a](int row, int column) { return static_cast<double>(a(row, column)); };
    Minors n{};
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    return n;
}

double DeterminantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] -
           n.s[4] * n.c[1] + n.s[5] * n.c[0];
}

}  // namespace

// The narrowing can give 0 where Inverse still succeeds: a uniform scale of 1e-16 has determinant
// 1e-48, too small for a float.
float Matrix4x4::Determinant() const { return static_cast<float>(DeterminantOf(MinorsOf(*this))); }

// Divides the transposed cofactors by the determinant. Result columns 0 and 1 use the bottom-row
// minors c, columns 2 and 3 the top-row minors s. For a uniform scale of 2, det is 8 and r(0, 0)
// is 2 * 4 / 8... that is, 0.125 * (2 * 2) = 0.5.
Matrix4x4 Matrix4x4::Inverse() const {
    const Minors n = MinorsOf(*this);
    const double det = DeterminantOf(n);
    // The test is for exact zero, so a nearly singular matrix is still inverted, with very large
    // entries. A NaN or infinite determinant also ends here.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    auto e = [this](int row, int column) { return static_cast<double>((*this)(row, column)); };
    const double* s = n.s;
    const double* c = n.c;
    const double k = 1.0 / det;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(k * (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]));
    r(0, 1) = static_cast<float>(k * (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]));
    r(0, 2) = static_cast<float>(k * (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]));
    r(0, 3) = static_cast<float>(k * (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]));
    r(1, 0) = static_cast<float>(k * (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]));
    r(1, 1) = static_cast<float>(k * (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]));
    r(1, 2) = static_cast<float>(k * (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]));
    r(1, 3) = static_cast<float>(k * (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]));
    r(2, 0) = static_cast<float>(k * (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]));
    r(2, 1) = static_cast<float>(k * (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]));
    r(2, 2) = static_cast<float>(k * (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]));
    r(2, 3) = static_cast<float>(k * (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]));
    r(3, 0) = static_cast<float>(k * (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]));
    r(3, 1) = static_cast<float>(k * (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]));
    r(3, 2) = static_cast<float>(k * (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]));
    r(3, 3) = static_cast<float>(k * (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]));
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4{p, 1.0f};
    // An affine matrix gives w = 1. At w = 0 the point has no finite image, and the undivided x,
    // y, z are returned.
    return r.w != 0.0f ? Vector3{r} / r.w : Vector3{r};
}

// Column lengths carry no sign, so a scale of -2 reads back as 2.
Vector3 Matrix4x4::LossyScale() const {
    return {Vector3{GetColumn(0)}.Magnitude(), Vector3{GetColumn(1)}.Magnitude(),
            Vector3{GetColumn(2)}.Magnitude()};
}

// Normalizing the columns removes the scale. Since a mirror is put on x whichever axis it came
// from, a scale of (1, -1, 1) without rotation yields half a turn about z.
Quaternion Matrix4x4::Rotation() const {
    Vector3 right = Vector3{GetColumn(0)}.Normalized();
    const Vector3 up = Vector3{GetColumn(1)}.Normalized();
    const Vector3 forward = Vector3{GetColumn(2)}.Normalized();
    // A mirrored basis is no rotation: take the mirror as a negative x scale.
    if (Vector3::Dot(Vector3::Cross(right, up), forward) < 0.0f) right = -right;
    return Quaternion::FromAxes(right, up, forward);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& a) {
    for (int row = 0; row < 4; ++row) {
        out << (row ? "\n" : "") << a(row, 0) << ' ' << a(row, 1) << ' ' << a(row, 2) << ' '
            << a(row, 3);
    }
    return out;
}

}  // namespace engine
