// LerpScale: pulses its object's scale between startScale and endScale (Lerp, Random),
// eases it to a set scale (CustomScale) or adds a curve's offset to it (ScaleToCurve once,
// with onComplete at the end; LoopToCurve for ever). The curve offset is added on top of
// the scale, so other changes of the base scale survive it. Disabling the component puts
// the scale back to (1, 1, 1).
#pragma once

#include "engine/math/Vector3.h"
#include "game/framework/lerp/PulseLerpBase.h"

class LerpScale : public PulseLerpBase {
public:
    static constexpr float DEFAULT_TIMER = -0.01f;
    static constexpr float LERP_DURATION = 1.0f;

    engine::Vector3 customStartScale;
    engine::Vector3 customEndScale;
    float scaleIncrease = 0.05f;
    float lastScale = 0.0f;
    float scale = 0.0f;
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
    void Update() override;

private:
    void SetUpForState(bool created);
};
