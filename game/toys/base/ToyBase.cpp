/*
 * Runs a toy's cycle with two nested state machines: Update picks the step from `state`, and while
 * a creature enters or leaves, `jumpState` picks the phase of its jump. Both directions share
 * StartOfJump and AnimateFromTo, so BeginEquip and BeginRemove store a start point and zero the
 * progress before the first step. A phase change made in one Update is acted on in the next.
 * EndRemove gives the creature back its physics, shadow and walking, then frees the toy.
 */
#include "game/toys/base/ToyBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// The room's controllers; without a room (a test room, a mini-game), the scene's own.
HoverFeedbackController* RoomHoverFeedbackController() {
    if (RoomBase* room = RoomBase::instance()) return room->hoverFeedbackController.Get();
    return engine::FindObjectOfType<HoverFeedbackController>();
}

ShopController* RoomShopController() {
    if (RoomBase* room = RoomBase::instance()) return room->shopController.Get();
    return engine::FindObjectOfType<ShopController>();
}

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

}  // namespace

// --- touches and set-up -----------------------------------------------------------------

void ToyBase::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
}

void ToyBase::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    if (animal) {
        inactivityTimer = 0.0f;
        if (!toyInteractFX.empty()) {
            const engine::Vector3 at = animal->GetTransform().Position() + engine::Vector3{0.0f, INTERACT_FX_HEIGHT, 0.0f};
            engine::Prefabs::Instantiate(toyInteractFX, at, engine::Quaternion::Identity());
        }
        return;
    }
    if (hoverFeedback) {
        hoverFeedback->hoverTouch = touch;
        hoverFeedback->SetHovering(true);
        hoverFeedback->hoveringTouch = true;
    }
}

// --- hooks ----------------------------------------------------------------------------------

engine::Vector3 ToyBase::OutOfToyPos() const {
    // By default the creature returns to the point stored on entry. With the override only x and z
    // of the offset count, since the height follows from the depth: a toy at z = -1 with an offset
    // z of -0.5 gives an exit at z = -1.5.
    if (!overrideOutOfToyPos) return beginPos;
    const engine::Vector3 toy = GetTransform().Position();
    const float z = toy.z + outOfToyPosOffset.z;
    return {toy.x + outOfToyPosOffset.x, RoomBase::GetYFromZ(z), z};
}

void ToyBase::BeginToyAnimation() {
    engine::Log::Error(GetGameObject().Name() + ": BeginToyAnimation is not implemented for this toy");
}

void ToyBase::StopToyAnimation() {
    engine::Log::Error(GetGameObject().Name() + ": StopToyAnimation is not implemented for this toy");
}

bool ToyBase::EquipToy(AnimalBehaviour* creature, bool /*selfEquipped*/, bool instant) {
    // The refusals come before the first write, so a refused creature leaves the toy as it was. An
    // instant entry skips CanInteract but still has to pass CanUseObject.
    if (state != ToyState::Empty || creature == nullptr) return false;
    if (!instant && !creature->CanInteract()) return false;
    if (!creature->CanUseObject(*this)) return false;

    animal = creature;
    equipType = EquipType::Auto;
    // A creature in GetBackUp goes straight into flight. Otherwise `jump` keeps its earlier value,
    // so a caller that wants the wind-up sets it before this call.
    if (creature->State() == AnimalState::GetBackUp) {
        equipType = EquipType::Force;
        jump = false;
    }
    creature->UseToy(this);
    BeginEquip(creature, instant);
    return true;
}

bool ToyBase::TakeDroppedAnimal(AnimalBehaviour& creature) { return EquipToy(&creature, false, false); }

void ToyBase::TryHideHat() {
    if (animal && animal->animalClothingWrapper) animal->animalClothingWrapper->HideClothType(ClothType::Hat);
}

void ToyBase::TryShowHiddenHat() {
    if (animal && animal->animalClothingWrapper) animal->animalClothingWrapper->ShowHiddenClothType(ClothType::Hat);
}

void ToyBase::BeginEquip(AnimalBehaviour* creature, bool instant) {
    creature->SetSortingGroup(usingSortingGroup);

    animalObject = creature;
    animPhase = 0.0f;
    creature->GetTransform().SetRotation(engine::Quaternion::Identity());
    // The toy writes the position itself from here on, so the body must be kinematic or physics
    // would pull the creature off its path.
    if (creature->rb) creature->rb->SetIsKinematic(true);
    creature->DisableRagdoll();
    creature->toy = this;

    // beginPos is the default landing point on the way out, so its depth is held to -4..1.5 and
    // its height recomputed to match: a creature that enters at z = 3 gets an exit at z = 1.5.
    // startPos stays unclamped, so the jump in starts where the creature really is.
    beginPos = instant && toySnapPosition ? toySnapPosition->Position() : creature->GetTransform().Position();
    beginPos.z = std::clamp(beginPos.z, MIN_BEGIN_DEPTH, MAX_BEGIN_DEPTH);
    beginPos.y = RoomBase::GetYFromZ(beginPos.z);
    startPos = creature->GetTransform().Position();

    if (hoverFeedback) {
        hoverFeedback->SetCanHover(false);
        if (HoverFeedbackController* controller = RoomHoverFeedbackController()) controller->StopActiveHover();
    }
    if (dropOtherDraggingAnimalsOnEquip) StartCoroutine(DropAnyDraggingAnimals());

    // The instant path finishes within this call and does not reach JumpEnded. A toy that needs a
    // step on both paths has to put it in EndEquip.
    if (instant) {
        animationTrack.reset();
        squatTimer = 0.0f;
        jumpState = AnimalJumpState::End;
        if (toySnapPosition) PlaceCreature(toySnapPosition->Position());
        EndEquip();
        return;
    }
    jumpTime = 0.0f;
    jumpState = AnimalJumpState::Start;
    if (jump) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            animationTrack = creature->PlayAnimation(animations->squat, false);
        }
    }
    state = ToyState::Equipping;
}

void ToyBase::UpdateInAir() {
    if (!animalObject) return;
    const engine::Vector3 target = toySnapPosition ? toySnapPosition->Position() : GetTransform().Position();
    const float angle = toySnapPosition ? toySnapPosition->EulerAngles().z : 0.0f;

    // StartOfJump empties animationTrack as the flight begins, and the entry stored here then
    // blocks a repeat. With the default 0.85 and 1.5 progress per second, the clip starts about
    // 0.57 s into a 0.67 s flight.
    if (playEquipLand && !animationTrack && jumpTime >= landingClipAt) {
        if (const AnimalAnimationsData* animations = AnimationsOf(animalObject.Get())) {
            animationTrack = animalObject->PlayAnimation(LandingClip(*animations), false);
        }
    }
    // The last step can overshoot, for example 0.99 + 0.02 s * 1.5 = 1.02, so the creature is put
    // exactly on the target. JumpEnded runs now, EndEquip on the next Update.
    if (AnimateFromTo(target, angle)) {
        PlaceCreature(target);
        engine::Physics::SyncTransforms();
        jumpState = AnimalJumpState::End;
        JumpEnded();
    }
}

const SpineAni& ToyBase::LandingClip(const AnimalAnimationsData& animations) const { return animations.squat; }

void ToyBase::EndEquip() {
    // EndRemove enables this collider again under the same flag, so the flag must not change while
    // the toy is occupied.
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    if (animal) {
        if (const AnimalAnimationsData* animations = AnimationsOf(animal.Get())) {
            animal->PlayAnimation(animations->neutral, true);
            animal->PlayAnimation(animations->idle0, true);
        }
    }
    state = ToyState::Equipped;
    if (animal) {
        if (animal->coolDownTimer) animal->coolDownTimer->StartTimer(*this);
        animal->EnableShadow(false);
    }
    if (shouldHideHatWhileInUse) TryHideHat();
    equipedTimer = 0.0f;
    inactivityTimer = 0.0f;
}

void ToyBase::BeginRemove(AnimalBehaviour* creature) {
    animPhase = 0.0f;
    if (creature) {
        creature->SetSortingGroup(true);
        if (creature->animController) {
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
        }
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            animationTrack = creature->PlayAnimation(animations->squat, false);
        }
    }
    // Read afresh, because the toy may have moved the creature since it sat down.
    if (animalObject) startPos = animalObject->GetTransform().Position();
    jumpTime = 0.0f;
    // Unless it was set again during the stay, `jump` still holds its value from the entry: a
    // creature that came in without the wind-up also leaves without waiting for it.
    jumpState = jump ? AnimalJumpState::Start : AnimalJumpState::InAir;
    state = ToyState::Removing;
}

void ToyBase::Removing() {
    switch (jumpState) {
        case AnimalJumpState::Start: StartOfJump(); break;
        case AnimalJumpState::InAir: {
            if (!animalObject) break;
            if (!animationTrack && jumpTime >= LANDING_SQUAT_AT) {
                if (const AnimalAnimationsData* animations = AnimationsOf(animalObject.Get())) {
                    animationTrack = animalObject->PlayAnimation(animations->squat, false);
                }
            }
            const engine::Vector3 exit = OutOfToyPos();
            if (AnimateFromTo(exit, 0.0f)) {
                PlaceCreature(exit);
                engine::Physics::SyncTransforms();
                jumpState = AnimalJumpState::End;
            }
            break;
        }
        case AnimalJumpState::End:
            animationTrack.reset();
            squatTimer = 0.0f;
            EndRemove();
            jumpState = AnimalJumpState::InAir;
            break;
        case AnimalJumpState::Neutral: break;
    }
}

void ToyBase::EndRemove() {
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(true);
    }
    // The creature that was moved is the one released, even if `animal` changed during the jump.
    // The local pointer keeps it reachable after animalObject is cleared below.
    animal = animalObject;
    jump = false;
    state = ToyState::Removed;
    AnimalBehaviour* creature = animal.Get();
    if (creature) {
        creature->GetTransform().SetEulerAngles(engine::Vector3::Zero());
        creature->SetWalkstate();
        if (creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this);
        if (creature->sphereCollider) creature->sphereCollider->SetEnabled(true);
        if (creature->rb) {
            creature->rb->SetUseGravity(true);
            creature->rb->SetIsKinematic(false);
        }
    }
    animalObject = nullptr;
    if (hoverFeedback) hoverFeedback->SetCanHover(true);
    if (creature) {
        if (shouldHideHatWhileInUse && creature->animalClothingWrapper) creature->animalClothingWrapper->ShowHeadGear();
        creature->EnableShadow(true);
    }
    inactivityTimer = 0.0f;
    if (creature) {
        creature->toy = nullptr;
        if (ShopController* shop = RoomShopController()) shop->UpdateTeleportStatus(creature->AnimalType());
    }
    animal = nullptr;
}

void ToyBase::EquipedUpdate() {
    const float dt = engine::Time::DeltaTime();
    inactivityTimer += dt;
    equipedTimer += dt;
    // Only equipedTimer ends the stay; a tap resets inactivityTimer and does not prolong it.
    if (equipedTimer >= timeInToy) {
        BeginRemove(animal.Get());
        equipedTimer = 0.0f;
    }
}

// Removed lasts until this Update, and EquipToy accepts only Empty, so a creature still touching
// the toy cannot be taken back in the frame it is released.
void ToyBase::RemovedUpdate() { state = ToyState::Empty; }

void ToyBase::Update() {
    CheckForTouchEnd();
    switch (state) {
        case ToyState::Equipping: Equiping(); break;
        case ToyState::Equipped: EquipedUpdate(); break;
        case ToyState::Removing: Removing(); break;
        case ToyState::Removed: RemovedUpdate(); break;
        case ToyState::Empty: break;
    }
}

void ToyBase::OnTriggerEnter(engine::Collider& other) {
    auto* creature = other.GetGameObject().GetComponent<AnimalBehaviour>();
    // The state is tested before `jump` is written: BeginRemove reads that flag, so a second
    // creature brushing an occupied toy would otherwise change how the first one leaves.
    if (creature == nullptr || !creature->CanEnterToys() || state != ToyState::Empty) return;
    jump = creature->State() != AnimalState::GetBackUp;
    EquipToy(creature, true, false);
}

void ToyBase::OnTriggerStay(engine::Collider& /*other*/) {}

void ToyBase::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) OnTriggerEnter(*collision.collider);
}

void ToyBase::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider) OnTriggerStay(*collision.collider);
}

void ToyBase::OnDisable() {
    // Puts a seated creature back at its entry point; the toy's state and references stay as they
    // are.
    if (animal && animal->State() == AnimalState::InToy) animal->GetTransform().SetPosition(beginPos);
}

// --- the jump -----------------------------------------------------------------------------------

void ToyBase::Equiping() {
    switch (jumpState) {
        case AnimalJumpState::Start: StartOfJump(); break;
        case AnimalJumpState::InAir: UpdateInAir(); break;
        case AnimalJumpState::End:
            animationTrack.reset();
            squatTimer = 0.0f;
            EndEquip();
            break;
        case AnimalJumpState::Neutral: break;
    }
}

void ToyBase::StartOfJump() {
    const AnimalAnimationsData* animations = AnimationsOf(animalObject.Get());
    if (animationTrack) {
        // The timer is tested before it grows, so the pass that starts the flight leaves one
        // frame's time in squatTimer. The End phases have to zero it, or the next wind-up would be
        // shorter.
        if (squatTimer >= AnimalBehaviour::SQUAT_DURATION) {
            squatTimer = 0.0f;
            if (animations) animalObject->PlayAnimation(animations->inTheAir, true);
            animationTrack.reset();
            jumpState = AnimalJumpState::InAir;
        }
        squatTimer += engine::Time::DeltaTime();
        return;
    }
    if (animations) animalObject->PlayAnimation(animations->inTheAir, true);
    jumpState = AnimalJumpState::InAir;
}

bool ToyBase::AnimateFromTo(const engine::Vector3& target, float angle) {
    if (!animalObject) return true;
    // Zero progress marks the first step, so jumpTime must be zeroed before each jump or the
    // take-off sound is skipped.
    if (jumpTime <= 0.0f) PlayJumpSound(AnimalSounds::AnimalJump, JUMP_SOUND_VOLUME);
    const float dt = engine::Time::DeltaTime();
    jumpTime += dt * JUMP_SPEED;

    engine::Transform& creature = animalObject->GetTransform();
    creature.SetPosition(MathHelper::Parabola(startPos, target, jumpHeight, jumpTime));

    const float current = creature.EulerAngles().z;
    const float desired = freezeRotation ? 0.0f : angle;
    // Finds the shorter way round. From 350 to 10 the difference is -340, which the floor step
    // turns into 20, so the angle is smoothed toward 370; from 10 to 350 it is 340, which becomes
    // -20.
    float difference = desired - current;
    difference -= 360.0f * std::floor(difference / 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    const float z = engine::Mathf::SmoothDamp(current, current + difference, smoothAngleVelocity, smoothTime,
                                              engine::Mathf::Infinity, dt);
    creature.SetEulerAngles({0.0f, 0.0f, z});

    if (jumpTime >= 1.0f) {
        PlayJumpSound(AnimalSounds::AnimalDrop, DROP_SOUND_VOLUME);
        return true;
    }
    return false;
}

engine::Routine ToyBase::DropAnyDraggingAnimals() {
    // The wait lets the BeginEquip call that started this return before other creatures are let
    // go.
    co_await engine::NextFrame();
    if (InputManager* router = InputManager::Instance()) router->DropAllDraggingAnimals();
}

void ToyBase::PlayJumpSound(AnimalSounds sound, float volume) const {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(sound, {.volume = volume, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
}

void ToyBase::PlaceCreature(const engine::Vector3& position) {
    if (animalObject) animalObject->GetTransform().SetPosition(position);
}
