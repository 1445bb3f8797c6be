// Matrix4x4: a 4x4 float matrix for transforms and projections, applied to column
// vectors (M * v), so A * B applies B first.
//
//   Matrix4x4 local = Matrix4x4::TRS(position, rotation, scale);
//   Matrix4x4 world = parentWorld * local;
//   Vector3 p = world.MultiplyPoint3x4(Vector3::Zero());
//   Vector3 back = world.Inverse().MultiplyPoint3x4(p);
//   float e = world(1, 3);                           // row 1, column 3: the y translation
//
// Storage is column-major: m[column * 4 + row], so the four columns lie one after the
// other and m[12], m[13], m[14] hold the translation. A default matrix is all zero.
// Projections use the OpenGL clip convention (depth from -1 at near to 1 at far).
// Hand-written rather than taken from glm, to work with this layer's vector types.
#pragma once

#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Zero() { return Matrix4x4{}; }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation,
                         const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& translation) {
        return TRS(translation, Quaternion::Identity(), Vector3::One());
    }
    static Matrix4x4 Rotate(const Quaternion& rotation) {
        return TRS(Vector3::Zero(), rotation, Vector3::One());
    }
    static Matrix4x4 Scale(const Vector3& scale) {
        return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
    }
    // Maps the box left..right, bottom..top, -near..-far (looking down -z) to clip space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // Vertical field of view in degrees; looks down -z.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);

    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;
    bool IsIdentity() const { return *this == Identity(); }

    Vector4 GetColumn(int index) const {
        return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
    }
    void SetColumn(int index, const Vector4& column) {
        for (int row = 0; row < 4; ++row) m[index * 4 + row] = column[row];
    }
    Vector4 GetRow(int index) const { return {m[index], m[4 + index], m[8 + index], m[12 + index]}; }
    void SetRow(int index, const Vector4& row) {
        for (int column = 0; column < 4; ++column) m[column * 4 + index] = row[column];
    }

    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform of a point (the bottom row taken as 0 0 0 1); cheaper.
    Vector3 MultiplyPoint3x4(const Vector3& point) const { return MultiplyVector(point) + GetPosition(); }
    // Direction transform: no translation.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // For a TRS matrix: its translation, rotation and (positive-axis) scale.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Quaternion Rotation() const;
    Vector3 LossyScale() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i) {
            if (a.m[i] != b.m[i]) return false;
        }
        return true;
    }
    friend std::ostream& operator<<(std::ostream& out, const Matrix4x4& a);
};

}  // namespace engine
