/*
 * Runs one state machine over two jobs, turning the object and pulsing its scale. startRot and
 * endRot serve both, holding scales in the Lerp and Random states and degrees in ScaleToCurve, so
 * what they hold must suit the state. Update deals with Neutral and Random first, then holds the
 * other states until DelayOver lets them through. EndLerp goes to Neutral and rewinds lerpTimer
 * and animationTime but leaves the transform as it is.
 */
#include "game/framework/lerp/LerpRotation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace {

// The dot of two unit quaternions is the cosine of half the angle between them, so this is met
// within about 0.16 degrees.
constexpr float SAME_ROTATION = 0.999999f;

}  // namespace

void LerpRotation::Awake() {
    // The pulsing states need a scale here: from scale 1, a rotIncrease of 0.05 makes endRot 1.05.
    startRot = GetTransform().LocalScale();
    endRot = startRot + engine::Vector3::One() * rotIncrease;
    SetUpForState(true);
    // The aim along a curve is usually started later by StartCustomlerp: have the curve ready.
    if (selectedCurve.Length() == 0) TakeCurve();
}

void LerpRotation::OnEnable() { SetUpForState(false); }

void LerpRotation::SetUpForState(bool created) {
    switch (lerpState) {
        case LerpState::LoopToCurve:
            TakeCurve();
            if (created) startRot = GetTransform().LocalScale();
            break;
        case LerpState::ScaleToCurve:
            TakeCurve();
            startRot = engine::Vector3::Zero();
            GetTransform().SetLocalScale(engine::Vector3::Zero());
            isComplete = false;
            break;
        case LerpState::CustomScale:
            startRot = customStartRot;
            endRot = customEndRot;
            GetTransform().SetLocalEulerAngles(startRot);
            return;
        default:
            return;
    }
    // Disabling sets the scale to 1 and so drops the curve's offset; lastRotation must be 0 again,
    // or CurveStep would subtract an offset that is no longer there.
    delayTimer = 0.0f;
    animationTime = 0.0f;
    lastRotation = 0.0f;
    scaleVelocity = 0.0f;
    rotation = 0.0f;
}

void LerpRotation::StartLerp() {
    lerpState = LerpState::ScaleToCurve;
    lerpTimer = defaultTimer;
}

void LerpRotation::StartLerp(float delay) {
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    delayTime = delay;
    delayTimer = 0.0f;
    lerpTimer = defaultTimer;
    lerpState = LerpState::Delay;
}

void LerpRotation::EndLerp() {
    lerpCounter = 0;
    lerpState = LerpState::Neutral;
    animationTime = 0.0f;
    lerpTimer = defaultTimer;
}

// Differs from StartCustomlerp by one capital letter: this one derives endRot from startRot and an
// increase, the other takes both ends and turns along the curve.
void LerpRotation::StartCustomLerp(LerpState state, float speed, int count, float increase, float delay) {
    pulsateSpeed = speed;
    delayTime = delay;
    lerpState = state;
    lerpCount = count;
    endRot = startRot + engine::Vector3::One() * increase;
    rotIncrease = increase;
    delayTimer = 0.0f;
}

void LerpRotation::StartCustomlerp(const engine::Vector3& start, const engine::Vector3& end, float delay) {
    startRot = start;
    endRot = end;
    delayTime = delay;
    lerpTimer = defaultTimer;
    lerpState = LerpState::ScaleToCurve;
}

void LerpRotation::StartRandomScaleLerp() {
    lerpState = LerpState::Random;
    lerpTimer = defaultTimer;
}

void LerpRotation::Update() {
    const float dt = engine::Time::DeltaTime();
    if (lerpState == LerpState::Neutral) return;
    if (lerpState == LerpState::Random) {
        PulseScale(dt, 2.0f * lerpDuration, defaultTimer, startRot, endRot, rotIncrease, true);
        return;
    }
    if (!DelayOver(dt)) return;
    switch (lerpState) {
        case LerpState::Lerp:
            PulseScale(dt, 2.0f * lerpDuration, defaultTimer, startRot, endRot, rotIncrease, false);
            break;
        case LerpState::Delay:
            lerpTimer = defaultTimer;
            lerpState = LerpState::Random;
            break;
        case LerpState::CustomScale: {
            GetTransform().SetLocalEulerAngles(DampedStep(GetTransform().LocalScale(), endRot, dt));
            const float dot = engine::Quaternion::Dot(GetTransform().LocalRotation(), engine::Quaternion::Euler(endRot));
            if (dot > SAME_ROTATION) EndLerp();
            break;
        }
        case LerpState::ScaleToCurve: {
            animationTime = std::clamp(animationTime + dt * animationSpeed, 0.0f, 1.0f);
            // Clamped, so a curve that overshoots cannot turn past endRot: from 0 to 90 degrees, a
            // value of 0.5 gives 45 and 1.2 gives 90.
            const float a = std::clamp(selectedCurve.Evaluate(animationTime), 0.0f, 1.0f);
            GetTransform().SetLocalEulerAngles(startRot + (endRot - startRot) * a);
            if (animationTime >= 1.0f) {
                if (!isComplete) {
                    isComplete = true;
                    onComplete();
                }
                EndLerp();
            }
            break;
        }
        case LerpState::LoopToCurve:
            CurveStep(lastRotation, rotation);
            // Only the time rewinds; lastRotation stays, since that offset is still in the scale
            // and the next CurveStep must take it off.
            if (animationTime >= 1.0f) animationTime = 0.0f;
            break;
        default:
            break;
    }
}
