/*
 * Turns one stream of 32-bit draws into integers, floats, points, rotations and colors. InitState
 * expands a seed into the four state words, NextUInt steps them, and the shaped draws are built on
 * it. How many draws a function takes is part of its result: changing that shifts what later calls
 * on the same stream return. The Random functions share one Rng and remember the seed given to
 * InitState, from which OwnStream derives separate streams.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586476925;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// [0, 1): for angles, where 0 and 1 are the same point and must not both be drawn.
double HalfOpenUnit(Rng& rng) { return rng.NextUInt() * (1.0 / 4294967296.0); }

}  // namespace

void Rng::InitState(std::int64_t seed) {
    std::uint64_t x = static_cast<std::uint64_t>(seed);
    // Each 64-bit word fills two state words, low half first. SplitMix64 maps different inputs to
    // different outputs, so the two words cannot both be zero.
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t word = SplitMix64(x);
        state_[i] = static_cast<std::uint32_t>(word);
        state_[i + 1] = static_cast<std::uint32_t>(word >> 32);
    }
}

void Rng::SetState(const State& state) {
    if (state == State{}) {
        InitState(0);
    } else {
        state_ = state;
    }
}

std::uint32_t Rng::NextUInt() {
    // xoshiro128**
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    // Saved before state_[1] changes. The steps below read words already updated above them, so
    // their order matters.
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the stream does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-and-shift with rejection of the few low products that would bias it.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span, which is below span, so the division is needed only when low <
        // span. For Range(1, 7) span is 6 and the threshold 4: low halves 0..3 are drawn again.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // The high half is 0..span-1. For Range(1, 7) a draw of 0xC0000000 gives 4.5 * 2^32, hence 4,
    // and the result is 5.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Rng::Range(float min, float max) {
    const double t = Value();
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

Vector2 Rng::InsideUnitCircle() {
    const double angle = HalfOpenUnit(*this) * TWO_PI;
    // Area grows with the square of the radius, so the root keeps points from crowding the centre:
    // 0.25 gives radius 0.5, which encloses a quarter of the disc.
    const double radius = std::sqrt(static_cast<double>(Value()));
    return {static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius)};
}

Vector3 Rng::OnUnitSphere() {
    const double z = Range(-1.0f, 1.0f);
    const double angle = HalfOpenUnit(*this) * TWO_PI;
    const double ring = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(ring * std::cos(angle)), static_cast<float>(ring * std::sin(angle)),
            static_cast<float>(z)};
}

Vector3 Rng::InsideUnitSphere() {
    // Volume grows with the cube of the radius, hence the cube root: 0.125 gives 0.5.
    return OnUnitSphere() * static_cast<float>(std::cbrt(static_cast<double>(Value())));
}

Quaternion Rng::RotationUniform() {
    // Shoemake's method: uniform over the unit 3-sphere of quaternions.
    const double u1 = HalfOpenUnit(*this);
    const double a = HalfOpenUnit(*this) * TWO_PI;
    const double b = HalfOpenUnit(*this) * TWO_PI;
    const double s1 = std::sqrt(1.0 - u1);
    const double s2 = std::sqrt(u1);
    return Quaternion{static_cast<float>(s1 * std::sin(a)), static_cast<float>(s1 * std::cos(a)),
                      static_cast<float>(s2 * std::sin(b)), static_cast<float>(s2 * std::cos(b))}
        .Normalized();
}

Color Rng::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                    float valueMin, float valueMax, float alphaMin, float alphaMax) {
    // One statement per draw fixes their order. A range with equal ends still takes its draw, so
    // each call uses four.
    const float h = Mathf::Lerp(hueMin, hueMax, Value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    const float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return c;
}

namespace {
std::optional<std::int64_t> g_chosenSeed;
}

void Random::InitState(std::int64_t seed) {
    Shared().InitState(seed);
    g_chosenSeed = seed;
}

std::optional<std::int64_t> Random::ChosenSeed() { return g_chosenSeed; }

namespace {
std::int64_t ClockSeed() {
    return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                     std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

Rng Random::OwnStream(std::int64_t salt) {
    // The same salt gives the same stream on each call, so callers that need different streams
    // must pass different salts.
    if (g_chosenSeed) return Rng(*g_chosenSeed ^ salt);
    // Two streams asked for within one clock tick still differ.
    static std::uint64_t asked = 0;
    std::uint64_t mix = static_cast<std::uint64_t>(ClockSeed()) ^ ++asked;
    return Rng(static_cast<std::int64_t>(SplitMix64(mix)) ^ salt);
}

Rng& Random::Shared() {
    // Built on first use. InitState reseeds this same object, so references to it stay valid.
    static Rng shared{ClockSeed()};
    return shared;
}

}  // namespace engine
