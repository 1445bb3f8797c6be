/*
 * Changes the object's scale frame by frame according to the current state, with the shared
 * arithmetic in PulseLerpBase. The start methods set the state and its inputs; Update runs Random
 * at once and holds the other active states until DelayOver lets them through. Delay itself moves
 * no scale: when its wait is over it hands on to Random. EndLerp leaves the scale where the last
 * frame put it.
 */
#include "game/framework/lerp/LerpScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Held against a squared length, so the target counts as reached within about 0.00001 units of
// scale.
constexpr float SAME_SCALE = 9.99999944e-11f;

}  // namespace

void LerpScale::Awake() {
    startScale = GetTransform().LocalScale();
    endScale = startScale + engine::Vector3::One() * scaleIncrease;
    SetUpForState(true);
}

void LerpScale::OnEnable() { SetUpForState(false); }

void LerpScale::SetUpForState(bool created) {
    switch (lerpState) {
        case LerpState::LoopToCurve:
            TakeCurve();
            if (created) startScale = GetTransform().LocalScale();
            break;
        case LerpState::ScaleToCurve:
            TakeCurve();
            startScale = engine::Vector3::Zero();
            GetTransform().SetLocalScale(engine::Vector3::Zero());  // it grows in by the curve
            isComplete = false;
            break;
        case LerpState::CustomScale:
            startScale = customStartScale;
            endScale = customEndScale;
            // Update eases from the live scale, so the object must be put at startScale for the
            // run to begin there.
            GetTransform().SetLocalScale(startScale);
            return;
        default:
            return;
    }
    // Reached by the curve states alone: they start with no offset counted as applied, or the
    // first CurveStep would subtract one.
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
    // Zero scale hides the object during the wait; the Random pulse that follows sets its scale
    // again.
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

// The first period still goes to the present endScale; a random target is picked at the wraps
// after it.
void LerpScale::StartRandomScaleLerp() {
    lerpTimer = DEFAULT_TIMER;
    lerpState = LerpState::Random;
}

void LerpScale::Update() {
    const float dt = engine::Time::DeltaTime();
    const float period = static_cast<float>(PING_PONG) * LERP_DURATION;
    if (lerpState == LerpState::Neutral) return;
    if (lerpState == LerpState::Random) {
        PulseScale(dt, period, DEFAULT_TIMER, startScale, endScale, scaleIncrease, true);
        return;
    }
    if (!DelayOver(dt)) return;
    switch (lerpState) {
        case LerpState::Lerp:
            PulseScale(dt, period, DEFAULT_TIMER, startScale, endScale, scaleIncrease, false);
            break;
        case LerpState::Delay:
            lerpTimer = DEFAULT_TIMER;
            lerpState = LerpState::Random;
            break;
        case LerpState::CustomScale: {
            const engine::Vector3 next = DampedStep(GetTransform().LocalScale(), endScale, dt);
            GetTransform().SetLocalScale(next);
            if ((next - endScale).SqrMagnitude() < SAME_SCALE) EndLerp();
            break;
        }
        case LerpState::ScaleToCurve:
            CurveStep(lastScale, scale);
            // The state stays on after completion: animationTime rests at 1 while CurveStep lets
            // the smoothed offset settle, so isComplete is what keeps onComplete from being raised
            // every frame.
            if (animationTime >= 1.0f && !isComplete) {
                isComplete = true;
                onComplete();
            }
            break;
        case LerpState::LoopToCurve:
            CurveStep(lastScale, scale);
            if (animationTime >= 1.0f) animationTime = 0.0f;
            break;
        default:
            break;
    }
}
