/*
 * Runs a masked creature through two coroutines in turn: MaskRemoval moves and shrinks the mask
 * prop, then AnimalRemoval makes the coin and hops the creature out. PutAnimalInPod starts the
 * run, and the handle of the running coroutine marks the phase, which is how TryForceRemove knows
 * what is left to finish. The normal end and a forced removal both go through ReleaseAnimal, which
 * frees the pod for the next creature. The creature and the coin are held as followed references,
 * so they are looked up again after a wait rather than kept as pointers.
 */
#include "game/toys/machines/demasking/DemaskingMachine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/TrashBehaviour.h"
#include "game/world/rooms/TrashManager.h"

namespace {

// Null for a null creature as well as for one without animation data, so callers need a single
// check before they play anything.
const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

constexpr engine::Color WORKING_TINT{0.85f, 0.95f, 1.0f, 1.0f};

}  // namespace

// --- the pod -----------------------------------------------------------------------------

engine::Vector3 DemaskingPod::SnapPoint() const { return podSnap ? podSnap->Position() : engine::Vector3::Zero(); }

void DemaskingPod::TryForceRemove(AnimalBehaviour& creature) {
    if (machine) machine->TryForceRemove(&creature);
}

// True during the mask removal but not during the hop, because FinishMaskRemoval clears `working`
// while the creature is still in the pod.
bool DemaskingPod::IsMatching() const { return machine != nullptr && machine->working; }

void DemaskingPod::EnablePodTouchCollider(bool enabled) {
    if (boxCol) boxCol->SetEnabled(enabled);
}

// --- set-up --------------------------------------------------------------------------------

void DemaskingMachine::Init() {
    UnlockableItem::Init();
    SavedDataHelper::SetBool(ClothesRackClaimedKey, true);
    pod.machine = this;
    if (smoke) {
        smoke->GetTransform().SetLocalPosition(smokeFXPosition);
        smoke->Stop();
    }
    if (hat) {
        // The set-up pose must be read before the first run moves the prop: MaskRemoval
        // interpolates from it and HideAndResetMask restores it.
        engine::Transform& mask = hat->GetTransform();
        initialMaskPosition = mask.LocalPosition();
        initialMaskRotation = mask.LocalEulerAngles();
        initialMaskScale = mask.LocalScale();
    }
    StopToyAnimation();
    if (hoverFeedback) hoverFeedback->SetCanHover(false);
}

void DemaskingMachine::OnEnable() {
    // The handler holds a followed reference instead of a bare `this`, so a drag that ends after
    // the machine is gone does nothing.
    engine::Ref<DemaskingMachine> self(this);
    dragEndSubscription_ = InputManager::OnAnimalDragEnd += [self] {
        if (self && self->hoverFeedback) self->hoverFeedback->SetHovering(false);
    };
}

void DemaskingMachine::OnDisable() {
    if (dragEndSubscription_ != 0) InputManager::OnAnimalDragEnd -= dragEndSubscription_;
    // Zero means not subscribed, so a second disable does not unsubscribe again.
    dragEndSubscription_ = 0;
}

// The machine has no skeleton: working, it takes a cool tint and its smoke.
void DemaskingMachine::BeginToyAnimation() {
    if (body) body->SetColor(WORKING_TINT);
}

void DemaskingMachine::StopToyAnimation() {
    // The idle colour is plain white, not a remembered one, so another tint given to the body is
    // lost here.
    if (body) body->SetColor(engine::Color::White());
}

// --- a creature in the pod --------------------------------------------------------------------

void DemaskingMachine::PutAnimalInPod(AnimalBehaviour& creature) {
    if (!creature.DoesMaskExist() || animal) return;
    // Set before BeginMatching, which reads the creature from this field and gives up when it is
    // empty.
    animal = &creature;
    creature.PutInsidePod(pod);
    if (const AnimalAnimationsData* animations = AnimationsOf(&creature)) creature.PlayAnimation(animations->eyesClose, true);
    // The pod's own collider stays off while it is occupied; ReleaseAnimal turns it on again.
    pod.EnablePodTouchCollider(false);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalDrop,
                                {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
    BeginMatching();
}

void DemaskingMachine::BeginMatching() {
    AnimalBehaviour* creature = animal.Get();
    if (working || creature == nullptr) return;
    if (engine::Collider2D* touch = creature->TouchCollider()) touch->SetEnabled(false);
    BeginToyAnimation();
    // The prop shows again for every run, from where it was set up.
    if (hat) {
        // Reset while hidden, then shown, so the prop appears in its set-up pose.
        HideAndResetMask();
        hat->GetGameObject().SetActive(true);
    }
    hatRemovalRoutine_ = StartCoroutine(MaskRemoval());
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::BuildingBlocks);
        sounds->PlayMainRoomToySound(MainRoomToysSounds::DemaskingMachine);
    }
}

engine::Routine DemaskingMachine::MaskRemoval() {
    working = true;
    float t = 0.0f;
    if (smoke) smoke->Play();
    while (t < workingTime) {
        co_await engine::NextFrame();
        // Capped at workingTime so that the last step lands exactly on x = 1, with the mask at its
        // final position and scale zero.
        t = std::min(t + engine::Time::DeltaTime(), workingTime);
        const float x = workingTime > 0.0f ? t / workingTime : 1.0f;
        // With no curve set this is smoothstep: at 1.5 s of 3 s, x = 0.5 and c = 0.25 * 2 = 0.5,
        // so the mask is halfway along and half its size; at 0.75 s, c is about 0.16. The clamp
        // keeps a custom curve from overshooting the path or turning the scale negative.
        const float c = std::clamp(interpolationCurve ? interpolationCurve(x) : x * x * (3.0f - 2.0f * x), 0.0f, 1.0f);
        if (hat) {
            engine::Transform& mask = hat->GetTransform();
            mask.SetLocalPosition(initialMaskPosition + (finalMaskPosition - initialMaskPosition) * c);
            mask.SetLocalScale(initialMaskScale * (1.0f - c));
        }
    }
    // Cleared before the hop starts, so a forced removal from here on takes the hop branch and
    // does not make a second coin.
    hatRemovalRoutine_ = {};
    FinishMaskRemoval();
}

void DemaskingMachine::FinishMaskRemoval() {
    animalRemovalRoutine_ = StartCoroutine(AnimalRemoval());
    StopToyAnimation();
    HideAndResetMask();
    working = false;
}

void DemaskingMachine::HideAndResetMask() {
    if (hat == nullptr) return;
    engine::Transform& mask = hat->GetTransform();
    hat->GetGameObject().SetActive(false);
    mask.SetLocalPosition(initialMaskPosition);
    mask.SetLocalEulerAngles(initialMaskRotation);
    mask.SetLocalScale(initialMaskScale);
}

engine::Vector3 DemaskingMachine::CoinPosition() const { return GetTransform().TransformPoint(initialLocalCoinPosition); }

// Takes about 3.3 s with the default lengths: 2 s of idling, 0.3 s of squatting and 1 s in the
// air.
engine::Routine DemaskingMachine::AnimalRemoval() {
    const engine::Vector3 p = CoinPosition();
    RoomBase* room = RoomBase::instance();
    TrashManager* trash = room ? room->trashManager.Get() : nullptr;
    coin = trash ? trash->CreateCoinTrash(p) : nullptr;
    // The coin is made now but kept hidden until the jump, so a removal during the wait still has
    // a coin to show.
    if (TrashBehaviour* piece = coin.Get()) piece->GetGameObject().SetActive(false);
    if (smoke) smoke->Stop();

    AnimalBehaviour* creature = animal.Get();
    const engine::Vector3 start = creature ? creature->GetTransform().Position() : pod.SnapPoint();
    // Keeps the landing on the floor's depth range: a start at z = 1.5 lands at 0, one at -4 lands
    // at -3. The height then follows from that depth.
    const float z = std::clamp(start.z, MIN_LANDING_DEPTH, MAX_LANDING_DEPTH);
    const engine::Vector3 end{start.x + engine::Random::Range(-LANDING_SPREAD, LANDING_SPREAD), RoomBase::GetYFromZ(z), z};
    if (creature) {
        if (creature->animController) {
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
        }
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            creature->PlayAnimation(animations->idle0, true);
            creature->PlayAnimation(animations->happy, true);
        }
    }
    co_await engine::WaitForSeconds(WAIT_BEFORE_JUMP);

    // Looked up again after the wait, since the creature may have gone meanwhile; the sequence
    // runs on without it, so the coin still appears and the pod is still freed.
    creature = animal.Get();
    if (creature) {
        if (creature->animController) creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->squat, false);
    }
    co_await engine::WaitForSeconds(squatLength);

    creature = animal.Get();
    if (creature) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->inTheAir, true);
    }
    ShowCoin();
    float timer = 0.0f;
    while (timer < removeAnimalTimer) {
        co_await engine::NextFrame();
        // Capped so that the last frame puts the creature exactly on the landing point.
        timer = std::min(timer + engine::Time::DeltaTime(), removeAnimalTimer);
        if (AnimalBehaviour* flyer = animal.Get()) {
            flyer->GetTransform().SetPosition(MathHelper::Parabola(start, end, JUMP_HEIGHT, timer / removeAnimalTimer));
        }
    }
    animalRemovalRoutine_ = {};
    ReleaseAnimal();
}

void DemaskingMachine::ShowCoin() {
    // Does nothing once the coin is visible or gone, so a forced removal late in the hop does not
    // repeat the puff.
    if (TrashBehaviour* piece = coin.Get(); piece && !piece->GetGameObject().ActiveSelf()) {
        engine::Log::Info("DemaskingMachine: a coin pops out");
        piece->GetGameObject().SetActive(true);
        if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(poofFx, CoinPosition());
    }
}

void DemaskingMachine::ReleaseAnimal() {
    // The creature is told first, while the machine still refers to it; clearing `animal` is what
    // makes IsPodOcupied false.
    if (AnimalBehaviour* creature = animal.Get()) creature->RemovedFromPod();
    pod.EnablePodTouchCollider(true);
    animal = nullptr;
    animalRemovalRoutine_ = {};
}

// --- taken away ------------------------------------------------------------------------------------

void DemaskingMachine::TryForceRemove(AnimalBehaviour* /*creature*/) {
    if (hatRemovalRoutine_) {
        // Taken during the mask removal: the run ends at once and still pays its coin.
        StopAllCoroutines();
        // Stopping the coroutines skips their own clean-up, so the handle, tint, mask, flag and
        // smoke are put back by hand here.
        hatRemovalRoutine_ = {};
        StopToyAnimation();
        HideAndResetMask();
        working = false;
        if (smoke) smoke->Stop();
        RoomBase* room = RoomBase::instance();
        TrashManager* trash = room ? room->trashManager.Get() : nullptr;
        coin = trash ? trash->CreateCoinTrash(CoinPosition()) : nullptr;
        ShowCoin();
        ReleaseAnimal();
        return;
    }
    if (animalRemovalRoutine_) {
        // Taken during the hop: the coin the hop made shows now.
        StopAllCoroutines();
        animalRemovalRoutine_ = {};
        ShowCoin();
        if (smoke) smoke->Stop();
    }
    ReleaseAnimal();
}
