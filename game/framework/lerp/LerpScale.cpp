#include "game/framework/lerp/LerpScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float CURVE_SMOOTH_TIME = 0.02f;
constexpr float SAME_SCALE = 9.99999944e-11f;
constexpr float RANDOM_FACTOR = 0.2f;

}  // namespace

void CurveOffsetStep::Run(engine::Transform& transform, const engine::AnimationCurve& curve, float animationSpeed,
                          float amplitude, float& animationTime, float& lastOffset, float& velocity, float& offset) {
    const float dt = engine::Time::DeltaTime();
    animationTime = std::clamp(animationTime + dt * animationSpeed, 0.0f, 1.0f);
    const float value = curve.Evaluate(animationTime);
    transform.SetLocalScale(transform.LocalScale() - engine::Vector3::One() * lastOffset);
    offset = engine::Mathf::SmoothDamp(offset, value * amplitude, velocity, CURVE_SMOOTH_TIME, engine::Mathf::Infinity, dt);
    transform.SetLocalScale(transform.LocalScale() + engine::Vector3::One() * offset);
    lastOffset = offset;
}

const engine::AnimationCurve* CurveOffsetStep::CurveOf(const engine::GameObject* curvesObject, AnimationCurves type) {
    if (!curvesObject) return nullptr;
    const auto* curves = curvesObject->GetComponent<AnimationCurvesPrefab>();
    return curves ? &curves->GetCurveByType(type) : nullptr;
}

void LerpScale::Awake() {
    startScale = GetTransform().LocalScale();
    endScale = startScale + engine::Vector3::One() * scaleIncrease;
    SetUpForState(true);
}

void LerpScale::OnEnable() { SetUpForState(false); }

void LerpScale::OnDisable() { GetTransform().SetLocalScale(engine::Vector3::One()); }

void LerpScale::SetUpForState(bool created) {
    switch (lerpState) {
        case LerpState::LoopToCurve:
            if (const auto* chosen = CurveOffsetStep::CurveOf(animationCurvePrefab, curve)) selectedCurve = *chosen;
            if (created) startScale = GetTransform().LocalScale();
            break;
        case LerpState::ScaleToCurve:
            if (const auto* chosen = CurveOffsetStep::CurveOf(animationCurvePrefab, curve)) selectedCurve = *chosen;
            startScale = engine::Vector3::Zero();
            GetTransform().SetLocalScale(engine::Vector3::Zero());  // it grows in by the curve
            isComplete = false;
            break;
        case LerpState::CustomScale:
            startScale = customStartScale;
            endScale = customEndScale;
            GetTransform().SetLocalScale(startScale);
            return;
        default:
            return;
    }
    delayTimer = 0.0f;
    animationTime = 0.0f;
    lastScale = 0.0f;
    scaleVelocity = 0.0f;
    scale = 0.0f;
}

void LerpScale::StartLerp() {
    lerpTimer = DEFAULT_TIMER;
    lerpState = LerpState::Lerp;
}

void LerpScale::StartLerp(float delay) {
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    delayTime = delay;
    delayTimer = 0.0f;
    lerpTimer = DEFAULT_TIMER;
    lerpState = LerpState::Delay;
}

void LerpScale::EndLerp() {
    lerpState = LerpState::Neutral;
    lerpTimer = DEFAULT_TIMER;
    lerpCounter = 0;
}

void LerpScale::StartCustomLerp(LerpState state, float speed, int count, float increase, float delay) {
    pulsateSpeed = speed;
    scaleIncrease = increase;
    lerpState = state;
    lerpCount = count;
    delayTime = delay;
    endScale = startScale + engine::Vector3::One() * increase;
    delayTimer = 0.0f;
}

void LerpScale::StartCustomlerp(const engine::Vector3& start, const engine::Vector3& end, float delay) {
    delayTime = delay;
    startScale = start;
    endScale = end;
    lerpState = LerpState::CustomScale;
}

void LerpScale::StartRandomScaleLerp() {
    lerpTimer = DEFAULT_TIMER;
    lerpState = LerpState::Random;
}

void LerpScale::PingPong(float dt, bool random) {
    if (Advance(lerpTimer, lerpCounter, dt * pulsateSpeed, static_cast<float>(PING_PONG) * LERP_DURATION,
                DEFAULT_TIMER)) {
        if (Finished(lerpCounter, lerpCount)) {
            EndLerp();
            return;
        }
        if (random) {
            // A new target near the pulse's own: the same random change on every axis.
            const float factor = engine::Random::Range(-RANDOM_FACTOR, RANDOM_FACTOR);
            endScale = (startScale + engine::Vector3::One() * scaleIncrease) * (1.0f + factor);
        }
    }
    GetTransform().SetLocalScale(engine::Vector3::LerpUnclamped(startScale, endScale, PingPongFactor(lerpTimer)));
}

void LerpScale::Update() {
    const float dt = engine::Time::DeltaTime();
    if (lerpState == LerpState::Neutral) return;
    if (lerpState == LerpState::Random) {
        PingPong(dt, true);
        return;
    }
    delayTimer += dt;
    if (delayTimer < delayTime) return;
    switch (lerpState) {
        case LerpState::Lerp:
            PingPong(dt, false);
            break;
        case LerpState::Delay:
            lerpTimer = DEFAULT_TIMER;
            lerpState = LerpState::Random;
            break;
        case LerpState::CustomScale: {
            engine::Vector3 velocity = engine::Vector3::One() * customSpeed;  // not carried over
            const engine::Vector3 next = engine::Vector3::SmoothDamp(GetTransform().LocalScale(), endScale, velocity,
                                                                     customSpeed, engine::Mathf::Infinity, dt);
            GetTransform().SetLocalScale(next);
            if ((next - endScale).SqrMagnitude() < SAME_SCALE) EndLerp();
            break;
        }
        case LerpState::ScaleToCurve:
            CurveOffsetStep::Run(GetTransform(), selectedCurve, animationSpeed, amplitude, animationTime, lastScale,
                                 scaleVelocity, scale);
            if (animationTime >= 1.0f && !isComplete) {
                isComplete = true;
                onComplete();
            }
            break;
        case LerpState::LoopToCurve:
            CurveOffsetStep::Run(GetTransform(), selectedCurve, animationSpeed, amplitude, animationTime, lastScale,
                                 scaleVelocity, scale);
            if (animationTime >= 1.0f) animationTime = 0.0f;
            break;
        default:
            break;
    }
}
