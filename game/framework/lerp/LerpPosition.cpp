/*
 * Drives a position along a ping-pong timer, with the state machine in PositionLerpBase and the
 * subclasses deciding what moves. Update works out the point and passes it to Place; RandomArea is
 * asked when a random target is picked. Lerp finishes through EndLerp, while Random just stops
 * placing once its periods are counted.
 */
#include "game/framework/lerp/LerpPosition.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void PositionLerpBase::StartLerp() {
    lerpState = LerpState::Lerp;
    lerpTimer = defaultTimer;
}

void PositionLerpBase::StartWithDelay(float delay, LerpState next) {
    delayTime = delay;
    delayTimer = 0.0f;
    lerpState = LerpState::Delay;
    nextLerpState = next;
}

void PositionLerpBase::PickRandomEnd() {
    // Targets lie around the local origin, not around startPos: an area of 200 by 100 gives x from
    // -100 to 100 and y from -50 to 50.
    const engine::Vector2 area = RandomArea();
    randomEndPos = {engine::Random::Range(-area.x / 2.0f, area.x / 2.0f),
                    engine::Random::Range(-area.y / 2.0f, area.y / 2.0f), 0.0f};
}

void PositionLerpBase::StartRandomLerp() {
    PickRandomEnd();
    lerpState = LerpState::Random;
}

void PositionLerpBase::StartDelayedLerp() {
    if (nextLerpState == LerpState::Random) StartRandomLerp();
}

void PositionLerpBase::Update() {
    const float dt = engine::Time::DeltaTime();
    switch (lerpState) {
        case LerpState::Lerp:
            if (Advance(lerpTimer, lerpCounter, dt * lerpSpeed, 2.0f * lerpDuration, defaultTimer) &&
                Finished(lerpCounter, lerpCount)) {
                EndLerp();
                // Placing after EndLerp would pull a world object off the startPos it was just put
                // back to.
                return;
            }
            Place(engine::Vector3::LerpUnclamped(startPos, endPos, PingPongFactor(lerpTimer)));
            break;
        case LerpState::Random:
            if (Finished(lerpCounter, lerpCount)) return;  // done: it rests, still in Random
            if (Advance(lerpTimer, lerpCounter, dt * lerpSpeed, 2.0f * lerpDuration, defaultTimer)) {
                // Swapped at the wrap, where the factor is back near 0 and the object near
                // startPos, so the change of target makes no visible jump.
                PickRandomEnd();
                if (Finished(lerpCounter, lerpCount)) return;
            }
            Place(engine::Vector3::LerpUnclamped(startPos, randomEndPos, PingPongFactor(lerpTimer)));
            break;
        case LerpState::Delay:
            delayTimer += dt;
            if (delayTime <= delayTimer) StartDelayedLerp();
            break;
        default:
            break;
    }
}

void LerpPosition::EndLerp() { lerpState = LerpState::Neutral; }

void LerpPosition::Place(const engine::Vector3& position) {
    if (!obj) return;
    obj->SetAnchoredPosition({position.x, position.y});
    // Read after the anchored move, so that writing z back keeps the x and y which that move
    // produced.
    engine::Vector3 local = obj->GetTransform().LocalPosition();
    local.z = position.z;
    obj->GetTransform().SetLocalPosition(local);
}

engine::Vector2 LerpPosition::RandomArea() const { return bounds ? bounds->Size() : engine::Vector2{}; }

void LerpWorldPosition::Place(const engine::Vector3& position) { GetTransform().SetLocalPosition(position); }

void LerpWorldPosition::Awake() { startPos = GetTransform().LocalPosition(); }

void LerpWorldPosition::EndLerp() {
    lerpState = LerpState::Neutral;
    GetTransform().SetLocalPosition(startPos);
    lerpCounter = 0;
    lerpTimer = defaultTimer;
}
