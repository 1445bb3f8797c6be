// Random: the game's one seedable random stream, and Rng for independent streams.
//
//   Random::InitState(1234);                 // same seed, same game, on every machine
//   int die = Random::Range(1, 7);           // 1..6: the upper int bound is excluded
//   float f = Random::Range(0.5f, 2.0f);     // both float bounds can come out
//   if (Random::Value() < 0.1f) { ... }
//   Random::Shuffle(cards);
//
//   Rng weather{42};                         // its own state, unaffected by Random
//   Vector2 gust = weather.InsideUnitCircle();
//
// The generator is xoshiro128** seeded through splitmix64, written here rather than
// taken from <random>: std::uniform_*_distribution may give other numbers with another
// standard library, and saved games and replays need the same numbers everywhere.
// Neither Random nor an Rng is safe to share between threads without a lock; Random
// belongs to the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rng {
public:
    // The whole state, to save and restore a stream exactly.
    using State = std::array<std::uint32_t, 4>;

    Rng() : Rng(0) {}
    explicit Rng(std::int64_t seed) { InitState(seed); }

    void InitState(std::int64_t seed);
    State GetState() const { return state_; }
    // An all-zero state, which the generator cannot leave, is replaced by a seeded one.
    void SetState(const State& state);

    // The raw 32 bits of the next step.
    std::uint32_t NextUInt();
    // minInclusive..maxExclusive-1, without bias; minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // min..max with both ends possible; the bounds may come in either order.
    float Range(float min, float max);
    // 0..1 inclusive.
    float Value() { return UnitFromBits(NextUInt()); }
    // The mapping Value() uses: 24 bits spread over 0..1 so that 0 and 1 both occur.
    static float UnitFromBits(std::uint32_t bits) {
        return static_cast<float>(bits >> 8) * (1.0f / 16777215.0f);
    }

    // Uniform over the disc / ball / sphere of radius 1.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // Uniform over all rotations.
    Quaternion RotationUniform();
    // An opaque-by-default color from uniform hue, saturation, value and alpha ranges.
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                   float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                   float alphaMin = 1.0f, float alphaMax = 1.0f);

    // Fisher-Yates: every order equally likely.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    State state_{};
};

class Random {
public:
    static void InitState(std::int64_t seed);
    // The seed last given to InitState, if any: streams of their own that a replay must
    // repeat (an id made once per install) derive from it.
    static std::optional<std::int64_t> ChosenSeed();
    // A stream of its own for draws that must not shift the shared stream's (an id made
    // once per install, the lot of an A/B test): after InitState it starts from that seed
    // and `salt`, so a seeded run draws the same every time; before, from the clocks.
    static Rng OwnStream(std::int64_t salt);
    static Rng::State GetState() { return Shared().GetState(); }
    static void SetState(const Rng::State& state) { Shared().SetState(state); }

    static int Range(int minInclusive, int maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Shared().RotationUniform(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
                          float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f,
                          float alphaMin = 1.0f, float alphaMax = 1.0f) {
        return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax,
                                 alphaMin, alphaMax);
    }
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        Shared().Shuffle(items);
    }

    // The stream behind the static functions; seeded from the clock at start-up.
    static Rng& Shared();
};

}  // namespace engine
