/*
 * Wraps, rounds and damps numbers and computes gradient noise. The angle functions work in degrees
 * and rest on Repeat: DeltaAngle finds the shortest turn, and the others apply it to the current
 * angle without wrapping the result. The conversions to int share one saturating cast. PerlinNoise
 * reads a permutation table that is built on first use and constant afterwards.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <climits>

#include "engine/math/SmoothDamp.h"

namespace engine {

namespace {

int SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    // Casting an out-of-range double to int is undefined, so the limits are handled first.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Independent of the floating-point rounding mode, unlike std::nearbyint. Exact for
// every float: value + 0.5 is exact in double.
double RoundHalfEven(double value) {
    double r = std::floor(value + 0.5);
    // 2.5 becomes 3, which is odd, so it steps back to 2; 3.5 becomes 4 and stays.
    if (r - value == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    // Keeps the sign of zero: -0.25 gives -0.
    return std::copysign(r, value);
}

// The permutation table of the noise, built once from a fixed seed so that it is the
// same everywhere (no library generator, whose output is not guaranteed).
std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    std::uint64_t state = 0x5EED0F5EEDULL;
    for (int i = 255; i > 0; --i) {
        // Changing the seed, these constants or the loop order changes the noise everywhere. The
        // upper bits are used because the low bits of such a generator repeat after few steps.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int j = static_cast<int>((state >> 33) % static_cast<std::uint64_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    for (int i = 0; i < 256; ++i) table[i + 256] = table[i];
    return table;
}

const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = MakePermutation();
    return table;
}

// Runs from 0 to 1 with zero slope at both ends, so neighbouring noise cells join without a
// crease.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Dot product of one of eight unit-ish gradients with the offset (x, y).
double Gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float Mathf::Repeat(float t, float length) {
    // -1 with length 3 gives -1 + 3 = 2. The clamp catches rounding error, and the result can
    // equal length. length must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One period is a rise and a fall: 3 with length 2 stays 3 here and folds back to 1.
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Half a turn stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, even from another turn: from 725 towards 0 the delta is -5, so a
    // maxDelta of 10 returns 0.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Restates target as the equivalent angle nearest to current, so that the damping takes the
    // short way round.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                      maxSpeed, deltaTime);
}

float Mathf::Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
int Mathf::RoundToInt(float f) { return SaturatingToInt(RoundHalfEven(f)); }
int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(static_cast<double>(f))); }

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    // This also keeps p from overflowing in the loop below.
    if (value > (1 << 30)) return 1 << 30;  // the largest power of two an int holds
    int p = 1;
    while (p < value) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    const int upper = NextPowerOfTwo(value);
    const int lower = upper == value ? upper : upper >> 1;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8. Above 1 << 30, upper - value is
    // negative, so upper wins.
    return (value - lower) < (upper - value) ? lower : upper;
}

float Mathf::PerlinNoise(float xf, float yf) {
    const auto& p = Permutation();
    const double x = xf;
    const double y = yf;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // The mask repeats the pattern every 256 cells and also works for negative cells: -1 & 255 is
    // 255.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);

    // At most 255 + 255, so a + 1 and b + 1 reach 511 at most, which the doubled table holds
    // without another wrap.
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const double n00 = Gradient(p[a], dx, dy);
    const double n10 = Gradient(p[b], dx - 1.0, dy);
    const double n01 = Gradient(p[a + 1], dx, dy - 1.0);
    const double n11 = Gradient(p[b + 1], dx - 1.0, dy - 1.0);
    const double nx0 = n00 + u * (n10 - n00);
    const double nx1 = n01 + u * (n11 - n01);
    const double n = nx0 + v * (nx1 - nx0);  // within about [-1, 1]
    // At whole coordinates dx, dy, u and v are 0, so n is 0 and the result is 0.5.
    return Clamp01(static_cast<float>(0.5 + 0.5 * n));
}

}  // namespace engine
