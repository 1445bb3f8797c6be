/*
 * Runs a creature's stay on the trampoline as a chain of bounces. EndEquip starts the first
 * through StartJump, which settles the bounce's height and turn and presses the mat; the
 * skeleton's "up" event then calls OnJumpUp, which sets canAnimate. From there EquipedUpdate
 * carries jumpAnimPhase from 0 to 1 and calls StartJump for the next bounce. jumpCounter decides
 * when the stay ends, and both BeginRemove and TryForceRemove straighten the creature through
 * ResetPose.
 */
#include "game/toys/simple/ToyTrampoline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/Physics.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Animation.h"
#include "engine/tween/Tweens.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToySkeleton.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

}  // namespace

void ToyTrampoline::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    bonusPairs = {{BonusAction::Rotate180, 180},
                  {BonusAction::Rotate360, 360},
                  {BonusAction::RotateNegative360, -360},
                  {BonusAction::Rotate720, 720}};
    bonusAction = BonusAction::None;
    canAnimate = false;
    PlayIdle(false);
}

void ToyTrampoline::PlayIdle(bool queued) { ToySkeleton::Play(skeletonAnimation, 0, idleAnim, true, queued); }

void ToyTrampoline::EndEquip() {
    ToyBase::EndEquip();
    if (AnimalBehaviour* creature = animal.Get()) {
        // The creature and the toy ignore each other's colliders during the stay, since
        // PlaceAtPhase sets the position directly; EndRemove restores the collision.
        if (creature->sphereCollider && toyCollider) engine::Physics::IgnoreCollision(*creature->sphereCollider, *toyCollider);
        if (creature->sphereCollider) creature->sphereCollider->SetEnabled(true);
        engine::Log::Info(GetGameObject().Name() + ": " + EnumName(creature->AnimalType()) + " bounces");
    }
    StartJump();
}

void ToyTrampoline::StartJump() {
    AnimalBehaviour* creature = animal.Get();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::TrampolineHit,
                                     {.isSpatial = true, .positionX = GetTransform().Position().x});
    }
    rotate = false;
    currentRotation = 0.0f;
    finalJumpHeight = trampolineJumpHeight;
    // A half turn takes two bounces. The first goes from 0 to 180 degrees and leaves
    // prevBonusAction at Rotate180; this one starts at -180, the same pose, and ends at 0. It
    // replaces a bonus that was already waiting in bonusAction.
    if (prevBonusAction == BonusAction::Rotate180) {
        currentRotation = -180.0f;
        bonusAction = BonusAction::Rotate180;
    }
    // None has no pair, so a plain bounce keeps the old bonusRotation, which goes unread while
    // rotate is false.
    for (const auto& [action, degrees] : bonusPairs) {
        if (action == bonusAction) bonusRotation = degrees;
    }
    if (bonusAction != BonusAction::None) {
        if (SoundController* sounds = SoundController::Instance(); sounds && creature) {
            sounds->PlayAnimalSound(AnimalSounds::AnimalHappy,
                                    {.isSpatial = true, .positionX = creature->GetTransform().Position().x});
        }
        // Clearing Rotate180 here ends the half turn; otherwise the test above would start another
        // one on each bounce.
        prevBonusAction = prevBonusAction == BonusAction::Rotate180 ? BonusAction::None : bonusAction;
        if (creature) creature->EnableRotation();
        rotate = true;
        finalJumpHeight += bonusJumpHeight;
        // A bonus restarts the count, and the increment at the end makes it bounce 1 of jumpCount.
        jumpCounter = 0;
        bonusAction = BonusAction::None;
    }
    // The mat is pressed; its "up" moment lets the creature fly.
    if (auto entry = ToySkeleton::Play(skeletonAnimation, 0, jumpAnim, false)) {
        // The handler holds a Ref so that it can tell when the toy is gone, and the state test
        // drops an "up" that comes after the creature has begun to leave.
        engine::Ref<ToyTrampoline> self(this);
        entry->OnEvent().Subscribe(this, [self](engine::TrackEntry&, const engine::SkeletonEvent& event) {
            ToyTrampoline* toy = self.Get();
            if (toy && event.name == UP_EVENT && toy->state == ToyState::Equipped) toy->OnJumpUp();
        });
    }
    // The phase stands still until "up" arrives, so the creature stays on the mat while it is
    // pressed.
    canAnimate = false;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->squat, false);
    if (jumpCounter >= jumpCount) {
        BeginRemove(creature);
        jumpCounter = 0;
    }
    ++jumpCounter;
}

void ToyTrampoline::OnJumpUp() {
    AnimalBehaviour* creature = animal.Get();
    if (const AnimalAnimationsData* animations = AnimationsOf(creature); animations && creature->animController) {
        creature->PlayAnimation(animations->squat, false);
        creature->animController->AddToPlaySequence(animations->inTheAir, true, 0.0f);
    }
    canAnimate = true;
    // Counting from 0 with jumpCount 5 and no bonus, the fifth StartJump raises the counter to 5,
    // so its "up" begins the removal.
    if (jumpCounter >= jumpCount) {
        BeginRemove(creature);
        jumpCounter = 0;
    }
}

void ToyTrampoline::PlaceAtPhase() {
    AnimalBehaviour* creature = animal.Get();
    if (!creature || !toySnapPosition) return;
    const engine::Vector3 snap = toySnapPosition->Position();
    // The creature turns about its middle, BODY_LIFT above its feet.
    const engine::Vector3 middle =
        MathHelper::Parabola(snap, snap, finalJumpHeight, jumpAnimPhase) + engine::Vector3{0.0f, BODY_LIFT, 0.0f};
    const engine::Quaternion turn = creature->GetTransform().Rotation();
    // Upright, the two lifts cancel and the feet follow the parabola. Turned by 180 degrees, the
    // position lies 1.2 above it, which keeps the middle on the same curve.
    creature->GetTransform().SetPosition(middle + turn * engine::Vector3{0.0f, -BODY_LIFT, 0.0f});
}

void ToyTrampoline::EquipedUpdate() {
    if (!canAnimate) return;
    AnimalBehaviour* creature = animal.Get();
    if (!creature) return;
    jumpAnimPhase += engine::Time::DeltaTime() * trampolineJumpSpeed;
    if (rotate) {
        const engine::Quaternion target =
            engine::Quaternion::Euler(0.0f, 0.0f, jumpAnimPhase * static_cast<float>(bonusRotation) + currentRotation);
        // The weight reaches 1 at phase 0.5, so the first half eases into the target turn. The
        // rotation must be set before PlaceAtPhase, which reads it.
        creature->GetTransform().SetRotation(
            engine::Quaternion::Slerp(creature->GetTransform().Rotation(), target, 2.0f * jumpAnimPhase));
    }
    PlaceAtPhase();
    if (jumpAnimPhase >= 1.0f) {
        jumpAnimPhase = 0.0f;
        if (toySnapPosition) creature->GetTransform().SetPosition(toySnapPosition->Position());
        StartJump();
        // StartJump has just set rotate for the coming bounce: a turning one keeps the present
        // pose to go on from, a plain one starts upright.
        if (!rotate) creature->GetTransform().SetRotation(engine::Quaternion::Identity());
    }
}

void ToyTrampoline::ResetPose(AnimalBehaviour* creature) {
    jumpAnimPhase = 0.0f;
    if (creature) {
        creature->GetTransform().SetRotation(engine::Quaternion::Identity());
        creature->DisableRotation();
    }
}

void ToyTrampoline::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    ResetPose(creature);
    // Queued, so that the mat's running jump animation can finish; TryForceRemove switches to idle
    // at once instead.
    PlayIdle(true);
}

void ToyTrampoline::EndRemove() {
    if (AnimalBehaviour* creature = animalObject.Get()) {
        if (creature->sphereCollider && toyCollider) {
            engine::Physics::IgnoreCollision(*creature->sphereCollider, *toyCollider, false);
        }
    }
    canAnimate = false;
    ToyBase::EndRemove();
}

void ToyTrampoline::TryForceRemove() {
    ResetPose(animal.Get());
    PlayIdle(false);
    EndRemove();
}
