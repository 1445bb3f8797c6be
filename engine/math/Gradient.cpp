/*
 * Samples color and alpha from two independent key lists at the same time and joins them into one
 * Color. SetKeys sorts both lists and refuses empty ones, because Sample reads the front and back
 * keys unchecked and searches by time. Keys may share a time, which makes a hard edge there in
 * Blend mode.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// The value of sorted keys at time t: `value` reads a key, `mix` blends two.
template <typename Key, typename Value, typename Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Mix mix) {
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    // The end checks above leave a key on both sides of t. When the blend is reached, prev.time <
    // t < next->time, so its divisor is not zero.
    const auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                       [](const Key& k, float time) { return k.time < time; });
    if (mode == GradientMode::Fixed || next->time == t) return value(*next);
    const Key& prev = *(next - 1);
    // Keys at 0.2 and 0.6 with t at 0.3 blend by 0.25.
    return mix(value(prev), value(*next), (t - prev.time) / (next->time - prev.time));
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

bool Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty() || alphaKeys.empty() || colorKeys.size() > MAX_KEYS ||
        alphaKeys.size() > MAX_KEYS) {
        return false;
    }
    const auto earlier = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys with equal times keep the caller's order, which decides the color on each
    // side of the edge.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), earlier);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), earlier);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    return true;
}

Color Gradient::Evaluate(float time) const {
    const float t = Mathf::Clamp01(time);
    Color c = Sample(
        colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); });
    // Replaces the alpha that came with the color keys; only the alpha keys count.
    c.a = Sample(
        alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float s) { return Mathf::LerpUnclamped(a, b, s); });
    return c;
}

}  // namespace engine
