// Vector3: a 3D point or direction. The world is left-handed: x right, y up, z forward.
//
//   Vector3 p{1, 2, 3};
//   Vector3 right = Vector3::Cross(Vector3::Up(), Vector3::Forward());   // (1, 0, 0)
//   p += Vector3::Forward() * speed * dt;
//
// Shared operations (Lerp, Distance, MoveTowards, SmoothDamp, ...) come from VectorBase.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/VectorBase.h"

namespace engine {

struct Vector4;

struct Vector3 : VectorBase<Vector3> {
    static constexpr int SIZE = 3;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    explicit constexpr Vector3(const Vector2& v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}
    // Drops w; defined in Vector4.h.
    explicit constexpr Vector3(const Vector4& v);

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Angle in degrees from `from` to `to`, its sign that of the turn about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
    // What is left of v after removing its part along planeNormal.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace engine
