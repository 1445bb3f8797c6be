/*
 * Keeps a creature flying up and down above the octopus during its stay. BeginEquip picks the
 * clips and starts JumpStart, which waits, plays the first catch and calls JumpUp. From there
 * JumpUp and JumpDown start each other from the completion callbacks of their tweens; they check
 * for a missing creature but not for the end of the stay. BeginRemove and TryForceRemove therefore
 * call StopThrows before anything else. A tap sets playSpecialAnim, which the next JumpUp reads,
 * and turns equipedTimer back.
 */
#include "game/toys/simple/ToyOctopus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tweens.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToySkeleton.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {

constexpr float TIME_SCALE_FAST = 1.7f;  // the catch plays faster than the throw
constexpr float LEAVE_NEAR = 0.5f;       // a creature this close to its seat is thrown out with a sound

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

}  // namespace

// --- the octopus's own moves ------------------------------------------------------------------

void ToyOctopus::PlayJumpOn() {
    if (auto entry = ToySkeleton::Play(skeletonAnimation, 0, jumpOnAnim, false)) entry->SetTimeScale(TIME_SCALE_FAST);
}

void ToyOctopus::PlayJumpOff() {
    if (auto entry = ToySkeleton::Play(skeletonAnimation, 0, jumpOffAnim, false)) entry->SetTimeScale(1.0f);
}

void ToyOctopus::PlayIdle() { ToySkeleton::Play(skeletonAnimation, 0, idleAnim, false); }

// Has no end condition of its own. The state is read after the wait, not before it, so that a
// creature that came in meanwhile does not have its catch or throw cut off by an idle on the same
// track.
engine::Routine ToyOctopus::IdleRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(MIN_IDLE_ANIM_TIME, MAX_IDLE_ANIM_TIME));
        if (state == ToyState::Empty) PlayIdle();
    }
}

// --- set-up and the way in ------------------------------------------------------------------

void ToyOctopus::Init() {
    specialAnims.clear();
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    PlayIdle();
    StartCoroutine(IdleRoutine());
}

// The clips are chosen once for the whole stay: `jump` or `playIdle` at about even odds for the
// plain throws, `youWon` for the special one. A creature without animation data is thrown all the
// same, with no clip.
void ToyOctopus::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    ToyBase::BeginEquip(creature, false);
    throws_ = 0;
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        animalJumpAnim = engine::Random::Value() > 0.5f ? animations->jump : animations->playIdle;
        // Added at each entry, so the list has to be emptied between stays. EndRemove does that;
        // otherwise clips of earlier creatures would stay in the draw.
        specialAnims.push_back(animations->youWon);
    }
    jumpStartRoutine = StartCoroutine(JumpStart());
}

engine::Routine ToyOctopus::JumpStart() {
    co_await engine::WaitForSeconds(equipType == EquipType::Auto ? JUMP_DELAY_WHEN_AUTO_EQUIPED
                                                                  : JUMP_DELAY_WHEN_MANUALLY_EQUIPED);
    PlayJumpOn();
    jumpOnPlayed = true;
    co_await engine::WaitForSeconds(JUMP_ON_WAIT);
    if (AnimalBehaviour* creature = animalObject.Get()) {
        if (creature->animController) creature->animController->ClearTrack(0);
        creature->EnableShadow(false);
    }
    JumpUp();
}

// Lands in its plain idle rather than a squat.
const SpineAni& ToyOctopus::LandingClip(const AnimalAnimationsData& animations) const { return animations.idle0; }

// Does not call ToyBase::EndEquip but sets the state, cooldown and hat itself, so a step added
// there has to be added here too. The throws do not wait for this method: BeginEquip has already
// started them.
void ToyOctopus::EndEquip() {
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    AnimalBehaviour* creature = animal.Get();
    if (creature && creature->animController) {
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    if (const AnimalAnimationsData* animations = AnimationsOf(creature); animations && creature->animController) {
        creature->animController->AddToPlaySequence(animations->neutral, true, 0.0f);
    }
    state = ToyState::Equipped;
    if (creature && creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this);
    if (shouldHideHatWhileInUse) TryHideHat();
    if (creature) {
        creature->EnableShadow(false);
        engine::Log::Info(GetGameObject().Name() + ": " + EnumName(creature->AnimalType()) + " is tossed about");
    }
}

// --- throws ----------------------------------------------------------------------------------

void ToyOctopus::JumpUp() {
    AnimalBehaviour* creature = animalObject.Get();
    if (creature == nullptr) return;
    ++throws_;
    const float x = GetTransform().Position().x;
    // The flag is cleared only when a special move is played. With no special clips it stays set
    // and the throw is a plain one.
    if (playSpecialAnim && !specialAnims.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(specialAnims.size()));
        if (SoundController* sounds = SoundController::Instance()) {
            // The first special move has the first happy clip; the others any clip.
            const int clip = pick == 0 ? 0 : -1;
            sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, {.isSpatial = true, .positionX = x}, clip);
        }
        creature->PlayAnimation(specialAnims[static_cast<std::size_t>(pick)], false);
        playSpecialAnim = false;
    } else if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation(animations->neutral, true);
        creature->PlayAnimation(animalJumpAnim, true);
    }
    creature->EnableShadow(false);
    // The callback looks the toy up through this Ref when the tween ends, so a toy destroyed in
    // mid-throw is not called.
    engine::Ref<ToyOctopus> self = this;
    engine::Tweens::MoveY(creature->GetTransform(), jumpTarget, THROW_TIME)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            if (ToyOctopus* toy = self.Get()) toy->JumpDown();
        });
    PlayJumpOff();
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::OctopusJump,
                                       {.isSpatial = true, .positionX = x, .customPitch = engine::Random::Range(1.0f, 1.15f)});
    }
}

void ToyOctopus::JumpDown() {
    AnimalBehaviour* creature = animalObject.Get();
    if (creature == nullptr || !toySnapPosition) return;
    engine::Ref<ToyOctopus> self = this;
    engine::Tweens::MoveY(creature->GetTransform(), toySnapPosition->Position().y, THROW_TIME)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] {
            if (ToyOctopus* toy = self.Get()) toy->JumpUp();
        });
    // The catch starts 0.275 s into the 0.4 s fall, which leaves 0.125 s until the landing calls
    // JumpUp, the same lead as JUMP_ON_WAIT gives the first throw. Changing THROW_TIME or CATCH_AT
    // alone shifts it.
    pendingCatch_ = engine::Tweens::DelayedCall(CATCH_AT, [self] {
        if (ToyOctopus* toy = self.Get()) toy->PlayJumpOn();
    });
}

// Cuts each link that could start another throw: the wait in JumpStart, the delayed catch, and the
// tween whose completion calls JumpUp or JumpDown. The tween is found through the creature's
// transform, so this must run while animalObject is still set.
void ToyOctopus::StopThrows() {
    if (jumpStartRoutine) StopCoroutine(jumpStartRoutine);
    jumpStartRoutine = {};
    pendingCatch_.Kill();
    if (AnimalBehaviour* creature = animalObject.Get()) engine::Tweens::Kill(creature->GetTransform());
}

void ToyOctopus::LateUpdate() {
    // The creature's shadow stays hidden while it flies about.
    if (state == ToyState::Equipping || state == ToyState::Equipped) {
        if (AnimalBehaviour* creature = animalObject.Get()) creature->EnableShadow(false);
    }
}

// --- taps and the way out ---------------------------------------------------------------------

void ToyOctopus::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    playSpecialAnim = true;
    // The timer counts up to timeInToy, so lowering it lengthens the stay. The clamp at 0 limits
    // the gain: a timer at 5 s goes back to 2.2 s, but one at 1 s only to 0.
    equipedTimer = std::clamp(equipedTimer - TAP_EXTRA_STAY, 0.0f, timeInToy);
}

void ToyOctopus::BeginRemove(AnimalBehaviour* creature) {
    StopThrows();
    ToyBase::BeginRemove(creature);
    // False if the creature leaves before the first catch; there is then no throw to show.
    if (jumpOnPlayed) PlayJumpOff();
    // Only a creature within 0.5 of its seat's height leaves with the sound. With the seat at 1.0,
    // one at 1.4 is heard and one at 1.6 is not.
    if (creature && toySnapPosition &&
        std::abs(creature->GetTransform().Position().y - toySnapPosition->Position().y) <= LEAVE_NEAR) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlaySecondRoomToySound(
                SecondRoomToysSounds::OctopusJump,
                {.isSpatial = true, .positionX = GetTransform().Position().x, .customPitch = engine::Random::Range(1.0f, 1.15f)});
        }
    }
    ToySkeleton::Play(skeletonAnimation, 0, idleAnim, false, true);
    squatTimer = 0.34f;
}

void ToyOctopus::EndRemove() {
    ToyBase::EndRemove();
    equipedTimer = 0.0f;
    playSpecialAnim = false;
    specialAnims.clear();
    jumpOnPlayed = false;
}

// Goes past BeginRemove, so no throw clip or sound is played and the throws have to be stopped
// here.
void ToyOctopus::TryForceRemove() {
    StopThrows();
    PlayIdle();
    squatTimer = 0.34f;
    EndRemove();
}
