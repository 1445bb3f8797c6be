// Gradient: colors along 0..1 from up to eight color keys and eight alpha keys.
//
//   Gradient sky;
//   sky.SetKeys({{Color::Blue(), 0.0f}, {Color::White(), 1.0f}},
//               {{1.0f, 0.0f}, {0.0f, 1.0f}});
//   Color c = sky.Evaluate(0.25f);
//
// Blend mode interpolates between neighbouring keys; Fixed mode holds each key's value
// from the previous key up to its own time. Outside the keys the end keys' values hold.
// A new gradient is opaque white.
// Hand-written: no Debian library models keyed color gradients.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    static constexpr int MAX_KEYS = 8;

    Gradient();

    // Sorts the keys by time. Returns false, keeping the old keys, when either list is
    // empty or longer than MAX_KEYS.
    bool SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
