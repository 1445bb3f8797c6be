/*
 * Loads a creature into the cannon, lets the player aim it and fires it. BeginEquip starts the
 * sequence, and Update then drives it by state: JumpStep carries the creature along an arc to the
 * muzzle, AimStep turns the pivot and keeps the creature on the muzzle, and the end of the touch
 * calls EndRemove, which launches it and leaves the cannon Empty. DrawTajectory previews the shot
 * with the same muzzle direction and shootForce that EndRemove uses, so the two must change
 * together.
 */
#include "game/minigames/basketball/BasketballCannon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"

using engine::Vector3;

// Turns the shorter way round: from 350 to 10 the difference becomes 20 and the damping aims at
// 370, not back through 340 degrees. The result can therefore lie outside 0 to 360. The caller
// keeps velocity between frames for the smoothing to work.
float BasketballCannon::DampedAngleStep(float current, float target, float& velocity, float smooth, float dt) {
    float d = std::fmod(target - current, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return engine::Mathf::SmoothDamp(current, current + d, velocity, smooth, engine::Mathf::Infinity, dt);
}

// Up is 0 and angles grow to the left: an offset of (-1, 1) gives 45, and (1, 1) gives -45,
// returned as 315.
float BasketballCannon::UpAngle(float dx, float dy) {
    // Up of a transform turned by z degrees is (-sin z, cos z).
    float z = std::atan2(-dx, dy) * engine::Mathf::Rad2Deg;
    if (z < 0.0f) z += 360.0f;
    return z;
}

float BasketballCannon::PivotAngle() const {
    engine::Transform* pivot = pivotRotTransform.Get();
    return pivot ? pivot->LocalEulerAngles().z : 0.0f;
}

void BasketballCannon::SetPivotAngle(float z) {
    if (engine::Transform* pivot = pivotRotTransform.Get()) pivot->SetLocalEulerAngles({0.0f, 0.0f, z});
}

void BasketballCannon::Start() {
    // DrawTajectory places dots from index 1 on and doesn't activate any, so these two stay hidden
    // when the parent object is shown.
    for (std::size_t i = 0; i < 2 && i < trajectoryPoints.size(); ++i) {
        if (engine::Transform* dot = trajectoryPoints[i].Get()) dot->GetGameObject().SetActive(false);
    }
    if (engine::GameObject* dots = trajectoryObj.Get()) dots->SetActive(false);
}

void BasketballCannon::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Touches before the creature is seated, or outside play, are dropped here and so never start
    // a drag.
    if (state != ToyState::Equipped || currentGameState != BasketballGameState::Gameplay) return;
    Touchable::OnTouch(touch);
    dragging = true;
}

// False when there is no touch at all, so callers that need one must also check activeTouch.
bool BasketballCannon::TouchEnded() const {
    return activeTouch && (!activeTouch->active || activeTouch->touch.phase == engine::TouchPhase::Ended ||
                           activeTouch->touch.phase == engine::TouchPhase::Canceled);
}

void BasketballCannon::BeginEquip(BasketballPlayer& creature) {
    animal = &creature;
    creature.SetBallMaterial();
    creature.SetCannonMode();
    // Kinematic while loaded, because JumpStep and AimStep place the creature directly; EndRemove
    // releases it.
    if (engine::Rigidbody* body = creature.RigidBody()) body->SetIsKinematic(true);
    startPos = creature.GetTransform().Position();
    jumpTime = 0.0f;
    jumpState = AnimalJumpState::Start;
    state = ToyState::Equipping;
    if (BasketballAnimalShadow* shadow = creature.Shadow()) shadow->GetGameObject().SetActive(false);
}

void BasketballCannon::Update() {
    const float dt = engine::Time::DeltaTime();
    if (state == ToyState::Equipped) {
        AimStep(dt);
    } else if (state == ToyState::Equipping) {
        JumpStep(dt);
        if (BasketballPlayer* creature = animal.Get()) {
            // Repeated each frame because a ground contact during the jump would make the creature
            // show its shadow again.
            if (BasketballAnimalShadow* shadow = creature->Shadow()) shadow->GetGameObject().SetActive(false);
        }
    }
}

void BasketballCannon::JumpStep(float dt) {
    BasketballPlayer* creature = animal.Get();
    engine::Transform* muzzle = toySnapPosition.Get();
    // If the creature or the muzzle is gone, the cannon returns to Empty rather than staying stuck
    // in Equipping.
    if (creature == nullptr || muzzle == nullptr) {
        state = ToyState::Empty;
        return;
    }
    BasketballPlayerAnimationList* list = creature->animList.Get();
    switch (jumpState) {
        case AnimalJumpState::Start:
            if (list && creature->animController && list->inAir.IsSet()) creature->animController->PlayAnimation(list->inAir, true);
            jumpState = AnimalJumpState::InAir;
            break;
        case AnimalJumpState::InAir: {
            // The muzzle is read afresh each frame, so the arc still ends on it if it moves.
            const Vector3 target = muzzle->Position();
            const float targetAngle = muzzle->EulerAngles().z;
            // jumpTime is the fraction of the arc covered, so the jump lasts 1 / 1.5, about 0.67
            // seconds, whatever the distance.
            jumpTime += dt * 1.5f;
            engine::Transform& body = creature->GetTransform();
            body.SetPosition(MathHelper::Parabola(startPos, target, jumpHeight, jumpTime));
            const float angle = DampedAngleStep(body.EulerAngles().z, targetAngle, smoothAngleVelocity, smoothTime, dt);
            body.SetEulerAngles({0.0f, 0.0f, angle});
            if (jumpTime >= 1.0f) {
                // The last step usually passes 1, so the creature is set exactly on the muzzle.
                body.SetPosition(target);
                jumpState = AnimalJumpState::End;
            }
            break;
        }
        case AnimalJumpState::End:
            if (list && creature->animController && list->idle.IsSet()) creature->animController->PlayAnimation(list->idle, true);
            state = ToyState::Equipped;
            // The dots are placed before they are shown, so they don't appear at the positions of
            // the previous shot.
            DrawTajectory();
            if (engine::GameObject* dots = trajectoryObj.Get()) dots->SetActive(true);
            break;
    }
}

void BasketballCannon::AimStep(float dt) {
    switch (controlType) {
        case ControllType::UserButtonClick: {
            if (activeTouch && TouchEnded()) {
                EndRemove();
                OnTouchEnd(false);
                dragging = false;
                // Returns at once because EndRemove has let go of the creature and hidden the
                // dots.
                return;
            }
            lerpTimer += dt;
            if (lerpTimer > SWING_PERIOD) lerpTimer = 0.0f;
            // Swings across 40 degrees and back. At lerpTimer 2 the angle is 20 - startRotation,
            // at 4 it is 40 - startRotation, and at 6 it is back to 20 - startRotation.
            SetPivotAngle(engine::Mathf::PingPong(lerpTimer * 0.25f, 1.0f) * 40.0f - startRotation);
            break;
        }
        case ControllType::UserRotateCannon: {
            if (!dragging) {
                DrawTajectory();
                return;
            }
            if (TouchEnded()) {
                dragging = false;
                EndRemove();
                OnTouchEnd(false);
                return;
            }
            engine::Transform* pivot = pivotRotTransform.Get();
            if (pivot == nullptr || !activeTouch) break;
            const Vector3 from = pivot->Position();
            // Each axis is limited separately, so a far touch also changes direction: an offset of
            // (20, 10) counts as (10, 10) and aims at 315.
            const float dx = engine::Mathf::Clamp(activeTouch->pos.x - from.x, -10.0f, 10.0f);
            const float dy = engine::Mathf::Clamp(activeTouch->pos.y - from.y, -10.0f, 10.0f);
            const float c = UpAngle(dx, dy);
            float z = DampedAngleStep(PivotAngle(), c, rotationVelocity, smoothTime, dt);
            // Brings a negative angle into the range the limits below expect, so -10 becomes 350.
            if (z < 0.0f) z += 360.0f;
            // Keeps the barrel within 60 degrees of upright on either side: 90 is held at 60, and
            // 200 at 300.
            if (z > 180.0f) z = std::max(z, 300.0f);
            else z = std::min(z, 60.0f);
            SetPivotAngle(z);
            break;
        }
        default:
            DrawTajectory();
            return;
    }
    engine::Transform* muzzle = toySnapPosition.Get();
    if (BasketballPlayer* creature = animal.Get(); creature && muzzle) {
        // The creature is moved after the pivot has turned, so it sits on the muzzle's new pose in
        // the same frame.
        creature->GetTransform().SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
    }
    DrawTajectory();
}

// Simulates the flight in fixed physics steps, moving first and then adding gravity. Dots are
// placed at every fourth step from i = 4: with a step of 0.02 seconds, dot 1 shows the position
// after 5 steps, or 0.1 seconds, and dot 2 after 9. Spare steps without a dot are skipped.
void BasketballCannon::DrawTajectory() {
    engine::Transform* muzzle = toySnapPosition.Get();
    if (muzzle == nullptr) return;
    const Vector3 up = muzzle->Up();
    Vector3 v = up * shootForce;
    const Vector3 at = muzzle->Position();
    Vector3 p{at.x + up.x * 0.6f, at.y + up.y * 0.6f, -2.0f};
    const float dt = engine::Time::FixedDeltaTime();
    const Vector3 gravity = engine::Physics::Gravity();
    for (int i = 0; i < TRAJECTORY_STEPS; ++i) {
        p = p + v * dt;
        if (i >= 4 && i % 4 == 0) {
            const std::size_t dot = static_cast<std::size_t>(i / 4);
            if (dot < trajectoryPoints.size()) {
                if (engine::Transform* point = trajectoryPoints[dot].Get()) {
                    point->SetPosition(p);
                    point->SetLocalScale({3.0f, 3.0f, 3.0f});
                }
            }
        }
        v = v + gravity * dt;
    }
}

void BasketballCannon::EndRemove() {
    engine::Transform* muzzle = toySnapPosition.Get();
    if (!shootFx.empty() && muzzle && engine::Prefabs::Has(shootFx)) engine::Prefabs::Instantiate(shootFx, muzzle);
    // From here on the shot happens once, since the state becomes Empty below and a repeated call
    // stops at this test.
    if (state != ToyState::Equipped) return;
    if (LerpRotation* swing = lerp.Get()) {
        engine::Transform* pivot = pivotRotTransform.Get();
        swing->StartCustomlerp(pivot ? pivot->LocalEulerAngles() : Vector3{}, {0.0f, 0.0f, REST_ANGLE}, 0.0f);
    }
    if (CameraShake* shake = cameraShake.Get()) shake->shakeDuration = CAMERA_SHAKE_SECONDS;
    if (engine::GameObject* dots = trajectoryObj.Get()) dots->SetActive(false);
    // Set before ShootFromCannon, so subscribers to the creature's OnNextAnimalMount find the
    // cannon already Empty.
    state = ToyState::Empty;

    BasketballPlayer* creature = animal.Get();
    if (creature != nullptr) {
        creature->GetTransform().SetRotation(engine::Quaternion::Identity());
        creature->ShootFromCannon();
    }
    // An exactly upright barrel is tipped by half a degree before the launch direction is read, so
    // a muzzle mounted on the pivot doesn't shoot straight up and straight back down.
    if (PivotAngle() == 0.0f) SetPivotAngle(0.5f);
    if (creature != nullptr && muzzle != nullptr) {
        if (engine::Rigidbody* body = creature->RigidBody()) {
            // Undoes the kinematic hold from BeginEquip before the speed is given. The velocity is
            // set directly, so the creature's mass doesn't affect the shot.
            body->SetUseGravity(true);
            body->SetIsKinematic(false);
            body->SetVelocity(muzzle->Up() * shootForce);
        }
    }
    // Letting go of the creature keeps later frames from pulling it back to the muzzle.
    animal = nullptr;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(MainRoomToysSounds::ChangingStationEnd);
    if (!cannonShotFX.empty() && muzzle && engine::Prefabs::Has(cannonShotFX)) {
        const Vector3 at = muzzle->Position();
        engine::Prefabs::Instantiate(cannonShotFX, {at.x, at.y, -10.0f}, engine::Quaternion::Identity());
    }
}
