// PulseLerpBase: what the scale and rotation lerps share: the counted pulse of the local
// scale, the delay, the damped step toward a set value, the shared curve and the reset
// of the scale to (1, 1, 1) when the component is disabled.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/lerp/BaseLerp.h"

namespace engine {
class GameObject;
}

class PulseLerpBase : public BaseLerp {
public:
    int lerpCount = 1;
    float pulsateSpeed = 5.0f;
    LerpState lerpState = LerpState::Neutral;
    float delayTime = 0.0f;
    float customSpeed = 0.0f;
    float delayTimer = 0.0f;
    engine::Event<> onComplete;
    engine::GameObject* animationCurvePrefab = nullptr;  // carries the AnimationCurvesPrefab
    AnimationCurves curve = AnimationCurves::Spring;
    engine::AnimationCurve selectedCurve;
    float animationSpeed = 2.0f;
    float amplitude = 1.0f;
    float animationTime = 0.0f;
    float scaleVelocity = 0.0f;
    float lerpTimer = 0.0f;
    int lerpCounter = 0;
    bool isComplete = false;

    void OnDisable() override;

protected:
    // One frame of the counted pulse of the local scale from `start` to `end`; at the end
    // of the run EndLerp. With `random`, each new period aims at a target near
    // start + increase (one random change for all axes).
    void PulseScale(float dt, float periodLength, float resetTimer, const engine::Vector3& start, engine::Vector3& end,
                    float increase, bool random);
    // The delay has passed (the timer counts on).
    bool DelayOver(float dt) {
        delayTimer += dt;
        return delayTimer >= delayTime;
    }
    // One damped step from `from` toward `to` that starts from a velocity of customSpeed
    // on every axis each frame.
    engine::Vector3 DampedStep(const engine::Vector3& from, const engine::Vector3& to, float dt) const;
    // Adds the curve's offset to the scale (see CurveOffsetStep), with this lerp's curve.
    void CurveStep(float& lastOffset, float& offset);
    void TakeCurve();
};

// The curve offset step: advances the curve time, takes last frame's offset off the scale,
// smooths the offset toward the curve's value and adds it back, so other changes of the
// base scale survive it.
struct CurveOffsetStep {
    static void Run(engine::Transform& transform, const engine::AnimationCurve& curve, float animationSpeed,
                    float amplitude, float& animationTime, float& lastOffset, float& velocity, float& offset);
};
