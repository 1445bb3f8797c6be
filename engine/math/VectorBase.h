// VectorBase: the operations that Vector2, Vector3 and Vector4 share, written once over
// their components. Use the vector types; this header is what they inherit.
//
//   Vector3 v = Vector3::Lerp(a, b, 0.5f) * 2.0f;
//   if (Vector3::Distance(p, q) < 0.1f) { ... }
//   if (Vector3::Approximately(p, q)) { ... }   // == and != compare exactly
//
// A vector type V derives from VectorBase<V>, declares `static constexpr int SIZE` and a
// constexpr `operator[]` over its fields, and is default-constructible to zero.
// Hand-written rather than taken from glm: game code expects the C#-engine conventions
// (left-handed, degrees, clamped Lerp) and these names.
#pragma once

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"
#include "engine/math/SmoothDamp.h"

namespace engine {

template <typename V>
struct VectorBase {
    static constexpr V Zero() { return Filled(0.0f); }
    static constexpr V One() { return Filled(1.0f); }

    constexpr float SqrMagnitude() const { return Dot(Self(), Self()); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero for a vector too short to have a direction.
    V Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Self() / m : Zero();
    }
    void Normalize() { static_cast<V&>(*this) = Normalized(); }

    static constexpr float Dot(const V& a, const V& b) {
        float sum = 0.0f;
        for (int i = 0; i < V::SIZE; ++i) sum += a[i] * b[i];
        return sum;
    }
    static float Distance(const V& a, const V& b) { return (a - b).Magnitude(); }
    // Component-wise product.
    static constexpr V Scale(const V& a, const V& b) {
        return Zip(a, b, [](float p, float q) { return p * q; });
    }
    static constexpr V Min(const V& a, const V& b) {
        return Zip(a, b, [](float p, float q) { return p < q ? p : q; });
    }
    static constexpr V Max(const V& a, const V& b) {
        return Zip(a, b, [](float p, float q) { return p > q ? p : q; });
    }
    static constexpr V Lerp(const V& a, const V& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    // Steps from current towards target by at most maxDistanceDelta, never past it.
    static V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
        const V delta = target - current;
        const float sq = delta.SqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta * (maxDistanceDelta / std::sqrt(sq));
    }
    static V ClampMagnitude(const V& v, float maxLength) {
        const float sq = v.SqrMagnitude();
        return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
    }
    // Unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
    static float Angle(const V& from, const V& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // Mirrors inDirection on the plane whose normal is inNormal (unit length).
    static constexpr V Reflect(const V& inDirection, const V& inNormal) {
        return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
    }
    // The part of vector along onNormal (any length); zero for a zero onNormal.
    static constexpr V Project(const V& vector, const V& onNormal) {
        const float sq = Dot(onNormal, onNormal);
        return sq < Mathf::Epsilon ? Zero() : onNormal * (Dot(vector, onNormal) / sq);
    }
    // See Mathf::SmoothDamp; the speed limit applies to the vector's length.
    static V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
        return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // Equal within tolerance in distance (the usual float noise of a few operations).
    static bool Approximately(const V& a, const V& b, float tolerance = 1e-5f) {
        return (a - b).SqrMagnitude() < tolerance * tolerance;
    }

    friend constexpr V operator+(const V& a, const V& b) {
        return Zip(a, b, [](float p, float q) { return p + q; });
    }
    friend constexpr V operator-(const V& a, const V& b) {
        return Zip(a, b, [](float p, float q) { return p - q; });
    }
    friend constexpr V operator-(const V& a) { return a * -1.0f; }
    friend constexpr V operator*(const V& a, float s) {
        return Zip(a, a, [s](float p, float) { return p * s; });
    }
    friend constexpr V operator*(float s, const V& a) { return a * s; }
    friend constexpr V operator/(const V& a, float s) {
        return Zip(a, a, [s](float p, float) { return p / s; });
    }
    friend constexpr V& operator+=(V& a, const V& b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, const V& b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, float s) { return a = a * s; }
    friend constexpr V& operator/=(V& a, float s) { return a = a / s; }
    friend constexpr bool operator==(const V& a, const V& b) {
        for (int i = 0; i < V::SIZE; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    friend std::ostream& operator<<(std::ostream& out, const V& v) {
        out << '(';
        for (int i = 0; i < V::SIZE; ++i) out << (i ? ", " : "") << v[i];
        return out << ')';
    }

private:
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
    static constexpr V Filled(float value) {
        V r{};
        for (int i = 0; i < V::SIZE; ++i) r[i] = value;
        return r;
    }
    template <typename F>
    static constexpr V Zip(const V& a, const V& b, F f) {
        V r{};
        for (int i = 0; i < V::SIZE; ++i) r[i] = f(a[i], b[i]);
        return r;
    }
};

}  // namespace engine
