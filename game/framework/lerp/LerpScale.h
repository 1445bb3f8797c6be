// LerpScale: pulses its object's scale between startScale and endScale (Lerp, Random),
// eases it to a set scale (CustomScale) or adds a curve's offset to it (ScaleToCurve once,
// with onComplete at the end; LoopToCurve for ever). The curve offset is added on top of
// the scale, so other changes of the base scale survive it. Disabling the component puts
// the scale back to (1, 1, 1).
#pragma once

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/framework/animation/AnimationCurvesPrefab.h"
#include "game/framework/lerp/BaseLerp.h"

namespace engine {
class GameObject;
}

// The curve offset step shared by the scale and rotation lerps: advances the curve time,
// takes last frame's offset off the scale, smooths the offset toward the curve's value and
// adds it back.
struct CurveOffsetStep {
    static void Run(engine::Transform& transform, const engine::AnimationCurve& curve, float animationSpeed,
                    float amplitude, float& animationTime, float& lastOffset, float& velocity, float& offset);
    // The curve of `type` on the object's AnimationCurvesPrefab, when it has one.
    static const engine::AnimationCurve* CurveOf(const engine::GameObject* curvesObject, AnimationCurves type);
};

class LerpScale : public BaseLerp {
public:
    static constexpr float DEFAULT_TIMER = -0.01f;
    static constexpr float LERP_DURATION = 1.0f;

    engine::Vector3 customStartScale;
    engine::Vector3 customEndScale;
    float scaleIncrease = 0.05f;
    int lerpCount = 1;
    float pulsateSpeed = 5.0f;
    LerpState lerpState = LerpState::Neutral;
    float delayTime = 0.0f;
    float customSpeed = 0.0f;
    engine::Event<> onComplete;
    engine::GameObject* animationCurvePrefab = nullptr;  // carries the AnimationCurvesPrefab
    AnimationCurves curve = AnimationCurves::Spring;
    engine::AnimationCurve selectedCurve;
    float animationSpeed = 2.0f;
    float amplitude = 1.0f;
    float delayTimer = 0.0f;
    float animationTime = 0.0f;
    float lastScale = 0.0f;
    float scaleVelocity = 0.0f;
    float scale = 0.0f;
    float lerpTimer = 0.0f;
    int lerpCounter = 0;
    bool isComplete = false;
    engine::Vector3 startScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 endScale;

    LerpState GetLerpState() const { return lerpState; }

    void StartLerp() override;
    void StartLerp(float delay);
    void EndLerp() override;
    void StartCustomLerp(LerpState state, float pulsateSpeed, int pulsateCount, float scaleIncrease, float delay);
    void StartCustomlerp(const engine::Vector3& start, const engine::Vector3& end, float delay);
    void StartRandomScaleLerp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetUpForState(bool created);
    void PingPong(float dt, bool random);
};
