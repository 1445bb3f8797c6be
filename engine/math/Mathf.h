// Mathf: the float helpers that game code reaches for everywhere.
//
//   float t = Mathf::InverseLerp(minZoom, maxZoom, zoom);
//   int slot = Mathf::RoundToInt(x / cellSize);        // halves go to the even neighbour
//   angle = Mathf::MoveTowardsAngle(angle, goal, 90.0f * dt);
//   pos = Mathf::SmoothDamp(pos, goal, speed, 0.3f, Mathf::Infinity, dt);
//
// Behaviour follows the conventions game designers expect from C# engines: Sign(0) is
// 1, Round/RoundToInt round half to even, Repeat and PingPong work for negative input,
// angles are in degrees. The math layer knows no clock, so everything that moves over
// time takes deltaTime explicitly. Conversions to int saturate instead of overflowing
// (NaN gives 0).
// Hand-written: these semantics (Sign(0) = 1, half-to-even rounding, degrees) are the
// C#-engine ones that no C++ library offers.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as C# engines define it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // The integer overloads are templates so that mixed calls such as Clamp(speed, 0, 1)
    // pick the float version instead of being ambiguous.
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    template <std::integral T>
    static constexpr T Abs(T v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    template <std::integral T>
    static constexpr T Min(T a, T b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::integral T>
    static constexpr T Max(T a, T b) { return a > b ? a : b; }
    // Of an empty list: 0, as the C# engines do.
    static constexpr float Min(std::initializer_list<float> values) { return Pick(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Pick(values, false); }
    static constexpr int Min(std::initializer_list<int> values) { return Pick(values, true); }
    static constexpr int Max(std::initializer_list<int> values) { return Pick(values, false); }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    template <std::integral T>
    static constexpr T Clamp(T value, T min, T max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        return Abs(target - current) <= maxDelta ? target
                                                 : current + (target > current ? maxDelta : -maxDelta);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Hermite ease between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }
    // A critically damped spring towards target reaching it in about smoothTime seconds;
    // velocity carries the spring's state between calls. maxSpeed may be Infinity.
    // All six arguments are required so that a deltaTime is never taken for a maxSpeed.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // t wrapped into [0, length), also for negative t.
    static float Repeat(float t, float length);
    // t bouncing between 0 and length.
    static float PingPong(float t, float length);

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // Equal within a small relative tolerance (1e-6 of the larger) or a few denormals.
    static constexpr bool Approximately(float a, float b) {
        const float scale = Max(Abs(a), Abs(b));
        return Abs(b - a) < Max(1e-6f * scale, Epsilon * 8.0f);
    }

    // Half-way values round to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
    static float Round(float f);
    static int RoundToInt(float f);
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The power of two nearest to value (the larger one on a tie); 0 for value <= 0.
    static int ClosestPowerOfTwo(int value);
    // The smallest power of two >= value; 0 for value <= 0.
    static int NextPowerOfTwo(int value);

    // Smooth 2D gradient noise in 0..1, the same for the same input on every run and
    // machine. Whole-number coordinates give 0.5.
    static float PerlinNoise(float x, float y);

private:
    template <typename T>
    static constexpr T Pick(std::initializer_list<T> values, bool smallest) {
        if (values.size() == 0) return T{};
        T best = *values.begin();
        for (T v : values) {
            if (smallest ? v < best : v > best) best = v;
        }
        return best;
    }
};

}  // namespace engine
