/*
 * Holds the scale steps that LerpScale and LerpRotation share: a ping-pong pulse, a damped ease
 * and a smoothed curve offset. The subclass's Update picks the step and passes in its own start,
 * end and offset fields, some by reference, so that results carry over to the next frame.
 * PulseScale finishes a run through the subclass's EndLerp.
 */
#include "game/framework/lerp/PulseLerpBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float CURVE_SMOOTH_TIME = 0.02f;
constexpr float RANDOM_FACTOR = 0.2f;

}  // namespace

void CurveOffsetStep::Run(engine::Transform& transform, const engine::AnimationCurve& curve, float animationSpeed,
                          float amplitude, float& animationTime, float& lastOffset, float& velocity, float& offset) {
    const float dt = engine::Time::DeltaTime();
    animationTime = std::clamp(animationTime + dt * animationSpeed, 0.0f, 1.0f);
    const float value = curve.Evaluate(animationTime);
    // Last frame's offset comes off before the new one goes on, so offsets do not pile up: with
    // base 1, going from 0.2 to 0.25 runs 1.2, 1.0, 1.25.
    transform.SetLocalScale(transform.LocalScale() - engine::Vector3::One() * lastOffset);
    offset = engine::Mathf::SmoothDamp(offset, value * amplitude, velocity, CURVE_SMOOTH_TIME, engine::Mathf::Infinity, dt);
    transform.SetLocalScale(transform.LocalScale() + engine::Vector3::One() * offset);
    lastOffset = offset;
}

void PulseLerpBase::OnDisable() { GetTransform().SetLocalScale(engine::Vector3::One()); }

// With no prefab, or no curves component on it, selectedCurve keeps what it had.
void PulseLerpBase::TakeCurve() {
    if (!animationCurvePrefab) return;
    if (const auto* curves = animationCurvePrefab->GetComponent<AnimationCurvesPrefab>()) {
        selectedCurve = curves->GetCurveByType(curve);
    }
}

void PulseLerpBase::PulseScale(float dt, float periodLength, float resetTimer, const engine::Vector3& start,
                               engine::Vector3& end, float increase, bool random) {
    if (Advance(lerpTimer, lerpCounter, dt * pulsateSpeed, periodLength, resetTimer)) {
        if (Finished(lerpCounter, lerpCount)) {
            EndLerp();
            return;
        }
        if (random) {
            const float factor = engine::Random::Range(-RANDOM_FACTOR, RANDOM_FACTOR);
            // Written back to the caller's field: start 1 and increase 0.05 give 1.05 times 0.8 to
            // 1.2, so 0.84 to 1.26.
            end = (start + engine::Vector3::One() * increase) * (1.0f + factor);
        }
    }
    GetTransform().SetLocalScale(engine::Vector3::LerpUnclamped(start, end, PingPongFactor(lerpTimer)));
}

engine::Vector3 PulseLerpBase::DampedStep(const engine::Vector3& from, const engine::Vector3& to, float dt) const {
    // customSpeed is both the starting velocity on each axis and, below, the smoothing time.
    engine::Vector3 velocity = engine::Vector3::One() * customSpeed;  // not carried over
    return engine::Vector3::SmoothDamp(from, to, velocity, customSpeed, engine::Mathf::Infinity, dt);
}

void PulseLerpBase::CurveStep(float& lastOffset, float& offset) {
    CurveOffsetStep::Run(GetTransform(), selectedCurve, animationSpeed, amplitude, animationTime, lastOffset,
                         scaleVelocity, offset);
}
