// Vector4: four floats (homogeneous points, matrix columns, shader parameters).
//
//   Vector4 point{position, 1.0f};      // from a Vector3, w = 1
//   Vector3 back{matrix * point};        // drops w
//
// Shared operations come from VectorBase.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/VectorBase.h"

namespace engine {

struct Vector4 : VectorBase<Vector4> {
    static constexpr int SIZE = 4;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    explicit constexpr Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    explicit constexpr Vector4(const Vector2& v, float z = 0.0f, float w = 0.0f)
        : x(v.x), y(v.y), z(z), w(w) {}

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const {
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
};

constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

}  // namespace engine
