// Quaternion: a rotation. Angles are in degrees, the world is left-handed (x right,
// y up, z forward), and Euler angles turn about z first, then x, then y.
//
//   Quaternion q = Quaternion::Euler(0, 90, 0);
//   Vector3 dir = q * Vector3::Forward();                  // (1, 0, 0)
//   Quaternion both = parent * child;                      // child's rotation first
//   q = Quaternion::RotateTowards(q, goal, 180.0f * dt);
//   Vector3 angles = q.EulerAngles();                      // each in [0, 360)
//
// == compares components exactly; use Approximately (or Angle) for "same rotation",
// which also treats q and -q as equal.
// Hand-written rather than taken from glm, whose Euler order and handedness differ.
#pragma once

#include <ostream>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;

    // Rotation by degrees about axis (any non-zero length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Splits the rotation into degrees (0..360) about a unit axis.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation that turns Forward() to forward and keeps up as close to up as it can.
    // A zero forward gives identity; an up parallel to forward is replaced by another.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest rotation that turns direction `from` into direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation that turns the x, y and z axes into right, up and forward, which must
    // be orthonormal (the columns of a rotation matrix).
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);

    // Spherical interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; cheaper, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // The angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    Quaternion Inverse() const { return Inverse(*this); }
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Same rotation within maxDegrees (q and -q are the same rotation).
    static bool Approximately(const Quaternion& a, const Quaternion& b, float maxDegrees = 1e-3f);

    // a * b rotates by b first, then by a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector (the quaternion is taken as unit length).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    friend constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
        return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
    }
};

}  // namespace engine
