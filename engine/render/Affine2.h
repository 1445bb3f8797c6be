// Affine2: a 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty), used to place a
// draw item's local rectangle on the pixels of a target.
//
//   Affine2 toPixels = Affine2::FromBasis(origin, xAxis, yAxis);
//   Vector2 p = toPixels.Apply({0.5f, 0.5f});
//   Affine2 back = toPixels.Inverse();
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // The map that sends (0,0) to origin, (1,0) to origin + xAxis, (0,1) to origin + yAxis.
    static Affine2 FromBasis(Vector2 origin, Vector2 xAxis, Vector2 yAxis) {
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }
    static Affine2 Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Pixels per local unit, on average over directions.
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
    bool AxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }

    // Identity-like when singular, so a degenerate item maps nowhere harmful.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // This map applied after `o`.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace engine
