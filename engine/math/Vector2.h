// Vector2: a 2D point or direction (screen positions, UV, 2D physics).
//
//   Vector2 p{1.0f, 2.0f};
//   float a = Vector2::SignedAngle(Vector2::Right(), p);   // degrees, counter-clockwise > 0
//   Vector3 world{p};                                      // z = 0
//
// Shared operations (Lerp, Distance, MoveTowards, ...) come from VectorBase.
#pragma once

#include "engine/math/VectorBase.h"

namespace engine {

struct Vector3;

struct Vector2 : VectorBase<Vector2> {
    static constexpr int SIZE = 2;
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Drops z; defined in Vector3.h.
    explicit constexpr Vector2(const Vector3& v);

    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Signed angle in degrees from `from` to `to`, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        const float sign = from.x * to.y - from.y * to.x < 0.0f ? -1.0f : 1.0f;
        return Angle(from, to) * sign;
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

}  // namespace engine
