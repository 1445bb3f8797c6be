// LerpRotation: turns its object from startRot to endRot (Euler degrees) along a curve
// (ScaleToCurve, the basketball cannon's aim) or eases it to endRot (CustomScale); its
// Lerp, Random and LoopToCurve states pulse the object's scale the way LerpScale does.
// Disabling the component puts the scale back to (1, 1, 1).
#pragma once

#include "engine/math/Vector3.h"
#include "game/framework/lerp/PulseLerpBase.h"

class LerpRotation : public PulseLerpBase {
public:
    engine::Vector3 customStartRot;
    engine::Vector3 customEndRot;
    engine::Vector3 startRot{1.0f, 1.0f, 1.0f};
    engine::Vector3 endRot;
    float rotIncrease = 0.05f;
    float defaultTimer = -0.01f;
    float lerpDuration = 1.0f;
    float lastRotation = 0.0f;
    float rotation = 0.0f;

    void StartLerp() override;
    void StartLerp(float delay);
    void EndLerp() override;
    void StartCustomLerp(LerpState state, float pulsateSpeed, int pulsateCount, float increase, float delay);
    void StartCustomlerp(const engine::Vector3& start, const engine::Vector3& end, float delay);
    void StartRandomScaleLerp();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetUpForState(bool created);
};
