// Written here: no Debian library offers easing equations for C++.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Plain repeated multiplication, so a negative base works too; InOutBack relies on that when it
// squares 2t - 2. n = 0 gives 1.
float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Polynomial eases of degree n share one shape.
float PolyIn(float t, int n) { return Power(t, n); }
// PolyIn turned by half a turn: 1 - In(1 - t). For n = 2 and t = 0.5 that is 1 - 0.25 = 0.75.
float PolyOut(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// The factor 2^(n-1) makes both halves meet at 0.5. For n = 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625, and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float PolyInOut(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas, of which the last three are shifted to their own lowest point. N equals D
// squared, so the first reaches 1 at t = 1/D. The added constants make the later arcs start and
// end at 1 as well: the second is 0.25 + 0.75 at either edge. Changing N, D or one offset alone
// makes the curve jump.
float BounceOut(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// The order must match the Ease enum, because Name indexes this table and Parse casts the index
// back. A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, Eases::COUNT> NAMES = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char is required: std::tolower is undefined for negative char
        // values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Only the three Back cases read overshoot; the others ignore it.
float Eases::Evaluate(Ease ease, float t, float overshoot) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine: return std::sin(t * PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return PolyIn(t, 2);
        case Ease::OutQuad: return PolyOut(t, 2);
        case Ease::InOutQuad: return PolyInOut(t, 2);
        case Ease::InCubic: return PolyIn(t, 3);
        case Ease::OutCubic: return PolyOut(t, 3);
        case Ease::InOutCubic: return PolyInOut(t, 3);
        case Ease::InQuart: return PolyIn(t, 4);
        case Ease::OutQuart: return PolyOut(t, 4);
        case Ease::InOutQuart: return PolyInOut(t, 4);
        case Ease::InQuint: return PolyIn(t, 5);
        case Ease::OutQuint: return PolyOut(t, 5);
        case Ease::InOutQuint: return PolyInOut(t, 5);
        // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
        // OutExpo has the same gap at t = 1.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // For t slightly outside 0..1 the root's argument would turn negative and yield NaN; max
        // holds it at 0.
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - Power(-2.0f * t + 2.0f, 2))) + 1.0f) / 2.0f;
        // Negative until t = overshoot / (overshoot + 1), about 0.63 by default, then climbs to 1.
        // At t = 0.5 the value is about -0.088.
        case Ease::InBack: return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so a larger coefficient is needed to keep the
            // dip: with the default overshoot c is about 2.595 and the dip stays near 0.1, as in
            // InBack.
            const float c = overshoot * 1.525f;
            return t < 0.5f ? (Power(2.0f * t, 2) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (Power(2.0f * t - 2.0f, 2) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // One swing takes 3 units of t * 10, which is 0.3 of the duration. The phase 10.75
            // puts the sine at -1 when t = 1, so the curve arrives at 1.
            constexpr float C = 2.0f * PI / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * C);
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            constexpr float C = 2.0f * PI / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * C) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // A swing here lasts 4.5 / 20 = 0.225 of the duration. At t = 0.5 the sine is -1 and
            // both branches give 0.5.
            constexpr float C = 2.0f * PI / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * C)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * C)) / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height. At t = 0.25,
            // BounceOut(0.5) is 0.765625, giving about 0.117.
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value outside the enum; it behaves as Linear, the same fallback that Name
    // uses.
    return t;
}

std::string_view Eases::Name(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < NAMES.size() ? NAMES[index] : std::string_view{"Linear"};
}

std::optional<Ease> Eases::Parse(std::string_view text) {
    // The length test keeps a bare "ease" from becoming empty text. No name in the table starts
    // with "ease", so removing the prefix cannot spoil a match.
    if (text.size() > 4 && EqualsIgnoreCase(text.substr(0, 4), "ease")) text.remove_prefix(4);
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (EqualsIgnoreCase(text, NAMES[i])) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
