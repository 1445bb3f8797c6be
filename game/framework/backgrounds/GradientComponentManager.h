// GradientComponentManager: a keyed colour and alpha gradient drawn over a renderer (the
// bath water's two layers). It moves to another gradient over a time, or a step at a time
// toward one (shampoo tinting the water each frame).
//
//   water->gradient = colors.defaultWaterColor;
//   water->SetGradient(purple, 1.0f, /*force*/ true);   // eases into purple over a second
//   water->LerpGradient(colors.defaultWaterColor, 0.02f); // 2 % of the way back, now
//
// The key arrays (colours, colour times, alphas, alpha times) are what is drawn. A
// transition moves each value by the share of the time gone (value += (target - value) * t)
// every frame, so it closes in faster than linearly and the arrays end near, not exactly
// on, the target; `gradient` itself becomes the target when the time is up. Two gradients
// with different numbers of keys pair each key with the other's key at the same index, or
// its last one. The placeholder renderer draws a two-colour vertical blend: the arrays'
// colour at time 0 on top, at time 1 at the bottom (a horizontal gradient is drawn the same
// way); the material also gets "_ColorCount", "_AlphaCount" and "_Horizontal".
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
class Renderer;
}

class GradientComponentManager : public engine::Behaviour {
public:
    engine::Gradient gradient;
    engine::Renderer* mat = nullptr;  // the renderer whose material draws the gradient
    bool horizontal = false;
    std::vector<engine::Color> colors;
    std::vector<float> alphas;
    std::vector<float> colorAnchors;
    std::vector<float> alphaAnchors;

    bool AnimationRunning() const { return isTransitioning; }
    const engine::Gradient& TargetGradient() const { return targetGradient; }

    // Ignored while a transition runs unless forced.
    void SetGradient(const engine::Gradient& next, float transitionDuration, bool force);
    // Refused (warned) during a transition, with a step outside (0, 1), or before any SetGradient.
    void LerpGradient(const engine::Gradient& required, float step);
    // The drawn colour (with alpha) at a time 0..1 of the arrays; the gradient's own before any set-up.
    engine::Color DrawnColor(float time) const;

    void OnDisable() override;

private:
    engine::Routine Transition(float duration);
    void StepToward(const engine::Gradient& target, float share);
    void Send();

    bool isTransitioning = false;
    engine::Gradient targetGradient;
    engine::RoutineHandle transition_;
};
