/*
 * Moves the pinwheel between three conditions: outside a bath, held and idle. The pointer events
 * and bath calls set usingBath, usingTool and pointerWorld and start tweens; Update reads these
 * each frame to place, aim and spin the pinwheel and to run its loops and sparkles. Once a
 * released pinwheel has slowed to its minimum, Update starts IdleMove, which drifts it around
 * initialPosition until it is held or the bath ends. Start has to run before a bath begins,
 * because it records that position.
 */
#include "game/activities/bath/tools/BathPinwheel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/bath/ToyBathtub.h"
#include "game/activities/bath/tools/BathShowerHead.h"
#include "game/framework/draggable/TrayServices.h"
#include "game/framework/sound/SoundController.h"

namespace Activity::Bathtub {

// Gives x as a share of the way from left to right: with the points at -2 and 2, an x of 1 gives 3
// / 4 = 0.75. Missing points, or two at the same x, give 0, which also avoids a division by zero.
float BathPinwheel::WindMixAt(float x) const {
    if (leftBabyAnimTransform == nullptr || rightBabyAnimTransform == nullptr) return 0.0f;
    const float left = leftBabyAnimTransform->Position().x;
    const float right = rightBabyAnimTransform->Position().x;
    if (left == right) return 0.0f;
    return engine::Mathf::Clamp01((x - left) / (right - left));
}

bool BathPinwheel::Sparkling() const {
    for (const engine::ParticleSystem* sparkles : particleSystems) {
        if (sparkles != nullptr && sparkles->IsEmitting()) return true;
    }
    return false;
}

void BathPinwheel::Start() {
    windStrength = 0.0f;
    initialPosition = GetTransform().Position();
    Place(false);
}

void BathPinwheel::Place(bool shown) {
    // Counts from the stored place and not the current one, so repeated baths don't push it
    // further out. The first idle move then brings it in from here.
    GetTransform().SetPosition({initialPosition.x + ENTER_OFFSET_X, initialPosition.y, initialPosition.z});
    if (pivot != nullptr) pivot->SetActive(shown);
    if (collider2D != nullptr) collider2D->SetEnabled(shown);
}

void BathPinwheel::OnBathEntered() {
    usingBath = true;
    Place(true);
}

void BathPinwheel::OnBathExited() {
    StopSounds();
    usingBath = false;
    usingTool = false;
    SetSparkles(false);
    if (pivot != nullptr) pivot->SetActive(false);
    if (collider2D != nullptr) collider2D->SetEnabled(false);
}

void BathPinwheel::OnApplicationFocus(bool focus) {
    if (!focus && usingBath) usingTool = false;
}

void BathPinwheel::TweenWind(float to) {
    // Killing the old tween and starting from the current strength lets a quick press and release
    // turn the wind around without a jump.
    windTween_.Kill();
    engine::Ref<BathPinwheel> self(this);
    windTween_ = engine::Tweens::Value(windStrength, to, windTransitionTime, [self](const float& v) {
                     if (self) self->windStrength = v;
                 }).SetTarget(this);
}

void BathPinwheel::Press() {
    if (!usingBath || (showerHead != nullptr && showerHead->IsPlaying())) return;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMinigameSound(MinigameSounds::BathWindmillClick,
                                  {.volume = engine::Random::Range(0.5f, 1.0f), .customPitch = engine::Random::Range(0.0f, 0.5f)});
    }
    usingTool = true;
    // Holds the pinwheel where it is until a pointer position arrives; otherwise Update would snap
    // it to the point of the last hold.
    pointerWorld = GetTransform().Position();
    if (bathtub != nullptr) bathtub->StartedDraggingPinwheel();
    TweenWind(windStrengthMax);
}

void BathPinwheel::Release() {
    if (!usingBath || !usingTool) return;
    usingTool = false;
    moveTween_.Kill(true);
    engine::Tweens::Kill(GetTransform(), true);
    moveTween_ = engine::Tweens::Move(GetTransform(), initialPosition, RETURN_TIME).SetEase(engine::Ease::OutQuad);
    TweenWind(0.0f);
}

void BathPinwheel::OnPointerDown(engine::ui::PointerEventData& e) {
    Press();
    engine::Vector3 world;
    if (usingTool && Draggable::TrayServices::ScreenToWorld(e.position, world)) pointerWorld = world;
}

void BathPinwheel::OnBeginDrag(engine::ui::PointerEventData& e) { OnDrag(e); }

void BathPinwheel::OnDrag(engine::ui::PointerEventData& e) {
    engine::Vector3 world;
    if (usingTool && Draggable::TrayServices::ScreenToWorld(e.position, world)) pointerWorld = world;
}

void BathPinwheel::SetSparkles(bool on) {
    for (engine::ParticleSystem* sparkles : particleSystems) {
        if (sparkles == nullptr || sparkles->IsEmitting() == on) continue;
        if (on) {
            sparkles->Play();
        } else {
            sparkles->Stop();
        }
    }
}

void BathPinwheel::StopSounds() {
    if (SoundController* sounds = SoundController::Instance()) {
        for (const SoundHandle* loop : {&spinningLoop, &sparklesLoop}) sounds->StopAudioSourceWithFade(*loop, LOOP_FADE);
    }
    // Empty handles make Update start fresh loops at the next hold, even while the old ones still
    // fade.
    spinningLoop.Reset();
    sparklesLoop.Reset();
}

void BathPinwheel::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    if (usingTool && usingBath) {
        if (SoundController* sounds = SoundController::Instance()) {
            const float x = t.Position().x;
            if (!spinningLoop || !spinningLoop.IsPlaying()) {
                spinningLoop = sounds->PlayMinigameSound(MinigameSounds::BathSpinningLoop, {.isSpatial = true, .positionX = x, .isLooping = true});
            }
            if (!sparklesLoop || !sparklesLoop.IsPlaying()) {
                sparklesLoop = sounds->PlayMinigameSound(MinigameSounds::BathWindmillSparkles, {.isSpatial = true, .positionX = x, .isLooping = true});
            }
        }
        const float z = bathTransform != nullptr ? bathTransform->Position().z + HELD_Z_OFFSET : t.Position().z;
        t.SetPosition({pointerWorld.x, pointerWorld.y, z});
        if (target != nullptr) {
            const engine::Vector3 blades = pivot != nullptr ? pivot->GetTransform().Position() : t.Position();
            const engine::Vector3 aim = target->Position();
            const float dx = aim.x - blades.x;
            const float dy = aim.y - blades.y;
            // Very near the target the direction would swing widely with small moves, so the last
            // angle stays. Taking off 180 degrees makes left the zero direction: a target straight
            // to the left gives atan2 = 180 and so a rotation of 0.
            if (std::sqrt(dx * dx + dy * dy) > closestDistanceToTarget) {
                t.SetEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * engine::Mathf::Rad2Deg - 180.0f});
            }
        }
        // With the defaults, spinning up from 0.5 to 10 takes 0.95 s and slowing down again 0.475
        // s.
        currentRotationSpeed = std::min(maxRotationSpeed, currentRotationSpeed + dt * rotationUpTransitionSpeed);
        if (bathtub != nullptr) bathtub->SetWindMix(WindMixAt(t.Position().x));
    } else {
        currentRotationSpeed = std::max(minimumRotationSpeed, currentRotationSpeed - dt * rotationDownTransitionSpeed);
    }
    const float span = maxRotationSpeed - minimumRotationSpeed;
    if (spinningLoop && span > 0.0f) {
        // Maps the speed range onto a pitch of 0.5 to 2: at 5.25, halfway between 0.5 and 10, the
        // pitch is 1.25.
        spinningLoop.SetPitch(0.5f + 1.5f * engine::Mathf::Clamp01((currentRotationSpeed - minimumRotationSpeed) / span));
    }
    if (pivot != nullptr) {
        engine::Transform& blades = pivot->GetTransform();
        const engine::Vector3 e = blades.LocalEulerAngles();
        blades.SetLocalEulerAngles({e.x, e.y, e.z - currentRotationSpeed});
    }
    if (usingBath) {
        // The idling flag keeps a second routine from starting while one waits. BathShowerHead
        // reads it too and ignores taps while its pinwheel isn't idling.
        if (currentRotationSpeed <= minimumRotationSpeed + 0.001f && !usingTool && !idling) StartCoroutine(IdleMove());
        SetSparkles(currentRotationSpeed > speedToStartParticles);
    } else {
        SetSparkles(false);
    }
}

engine::Routine BathPinwheel::IdleMove() {
    while (!usingTool && usingBath) {
        StopSounds();
        idling = true;
        const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
        // The square root spreads the points evenly over the disc; without it they would crowd the
        // centre. A draw of 0.25 gives half the radius, and that inner disc holds a quarter of the
        // area.
        const float radius = std::sqrt(engine::Random::Range(0.0f, 1.0f)) * idleMovementRadius;
        const engine::Vector3 to{initialPosition.x + std::cos(angle) * radius, initialPosition.y + std::sin(angle) * radius, initialPosition.z};
        moveTween_.Kill();
        // idleMovementSpeed serves as a duration in seconds, so a larger value drifts more slowly.
        // The wait below includes it, so the pause of idleWaitTime begins when the move ends.
        moveTween_ = engine::Tweens::Move(GetTransform(), to, idleMovementSpeed).SetEase(engine::Ease::OutQuad);
        if (bathtub != nullptr) bathtub->WindStop(false);
        co_await engine::WaitForSeconds(idleMovementSpeed + idleWaitTime);
        idling = false;
        if (usingTool || !usingBath) break;
    }
    idling = false;
}

}  // namespace Activity::Bathtub
