/*
 * Moves four ride toys and keeps the creature on them. Hold copies a snap point's position and
 * rotation onto the creature, so it has to be repeated after the toy moves. The crocodile swings
 * in Update, with or without a rider, while the slide and the walker move in EquipedUpdate. Taps
 * mostly work by resetting `equipedTimer`, which starts the stay again. The slide is the exception
 * in how it ends: it has its own `timer` and lets go at the bottom.
 */
#include "game/toys/simple/RideToys.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/StopAndRelease.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {

constexpr float DEG_PER_RAD = 57.29578f;
constexpr float SETTLED_ANGLE = 1.0f;    // degrees: the empty crocodile's rest
constexpr float LOAD_ROCK_TIME = 3.0f;   // the empty crocodile rocks this long after loading
// Counted from the tap. Whatever is left when the rider goes keeps the empty body rocking for that
// long.
constexpr float TAP_ROCK_TIME = 5.0f;
constexpr float DOUBLE_SWING_TIMER = 2.0f;  // falls at twice the frame time: 1 s
constexpr float KNOCK_SHARE = 0.5f;      // a swing knocks when it turns beyond this share of its reach

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

// Takes a pointer to member, so callers name the animation pair without having to check for
// missing data first. The chosen animation loops.
void PlayDirectional(AnimalBehaviour* creature, const AnimalDirectionalAnimationData AnimalAnimationsData::*pair,
                     Direction direction) {
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
        creature->PlayAnimation((animations->*pair).GetDirectionAnimation(direction), true);
    }
}

void PlaySingle(AnimalBehaviour* creature, const SpineAni AnimalAnimationsData::*single, bool loop) {
    if (const AnimalAnimationsData* animations = AnimationsOf(creature)) creature->PlayAnimation(animations->*single, loop);
}

void LogRide(const ToyBase& toy, const char* what) {
    if (toy.animal) engine::Log::Info(toy.GetGameObject().Name() + ": " + EnumName(toy.animal->AnimalType()) + " " + what);
}

SoundParams Spatial(float x, float volume = 1.0f) { return {.volume = volume, .isSpatial = true, .positionX = x}; }

// The creature held at a point of the toy, turned as it is.
void Hold(AnimalBehaviour* creature, const engine::Transform* snap) {
    if (!creature || !snap) return;
    creature->GetTransform().SetPosition(snap->Position());
    creature->GetTransform().SetRotation(snap->Rotation());
}

}  // namespace

// --- the rocking crocodile ------------------------------------------------------------------

float ToyRockingHorse::BodyAngle() const {
    if (!pivotTransform) return 0.0f;
    float z = pivotTransform->LocalEulerAngles().z;
    z -= 360.0f * std::floor((z + 180.0f) / 360.0f);
    return z;
}

void ToyRockingHorse::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    // Makes the empty body rock for a while after loading; Update counts this down and then lets
    // it settle.
    touchTimer = LOAD_ROCK_TIME;
}

void ToyRockingHorse::EndEquip() {
    ToyBase::EndEquip();
    // Keeps the swing going for the whole ride, independently of `touchTimer`.
    rocking = true;
    PlayDirectional(animal.Get(), &AnimalAnimationsData::rideDirectional01, Direction::Right);
    LogRide(*this, "rides");
}

void ToyRockingHorse::EquipedUpdate() {
    ToyBase::EquipedUpdate();
    if (state == ToyState::Equipped) Hold(animal.Get(), toySnapPosition);
}

// Works out a target angle, eases the body towards it, then places the rider and checks for a
// knock. The order matters: the rider needs the new angle, and the knock check needs the angles
// from before and after the step.
void ToyRockingHorse::Update() {
    ToyBase::Update();
    const float dt = engine::Time::DeltaTime();
    if (rotationMultiplierTimer > 0.0f) {
        // Falling at twice the frame time, a value of 2 lasts one second. At zero the swing
        // returns to its normal reach.
        rotationMultiplierTimer -= 2.0f * dt;
        if (rotationMultiplierTimer <= 0.0f) {
            rotationMultiplierTimer = 0.0f;
            rotationMultiplierMultiplier = 1.0f;
        }
    }
    if (touchTimer > 0.0f) touchTimer -= dt;
    if (!pivotTransform) return;
    // While rocking, the target is a sine wave of the running time. With a `rotationMultiplier` of
    // 10 it swings between -10 and 10, or between -20 and 20 just after a tap. Otherwise the
    // target is the fixed rest angle.
    const float target = rocking || touchTimer > 0.0f
                             ? rotationMultiplierMultiplier * rotationMultiplier *
                                   std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * speedMultiplier)
                             : SETTLED_ANGLE;
    const float previous = BodyAngle();
    // The smoothing lets the body glide when the target jumps, for example when the rocking ends.
    // `velocity` carries over between frames and should not be reset in the middle of a movement.
    const float angle = engine::Mathf::SmoothDampAngle(previous, target, velocity, smoothTime, engine::Mathf::Infinity, dt);
    pivotTransform->SetLocalEulerAngles({0.0f, 0.0f, angle});
    // The rider moves with this frame's body, not last frame's.
    if (state == ToyState::Equipped) Hold(animal.Get(), toySnapPosition);
    CheckKnock(previous, angle);
}

// Detects the end of a swing by a change of direction between frames, then plays the sound for
// that side. With a `rotationMultiplier` of 10, going from 6 to 5.8 after a rise is a turn at 6,
// beyond the limit of 5, so the back sound plays.
void ToyRockingHorse::CheckKnock(float previousAngle, float angle) {
    const float move = angle - previousAngle;
    // Near the turning point the body hardly moves. Returning before `lastSwing_` is updated keeps
    // the old direction, so the turn is still noticed on a later frame.
    if (std::abs(move) < 1e-4f) return;
    const float swing = move > 0.0f ? 1.0f : -1.0f;
    // A `lastSwing_` of zero means no direction is known yet, so the first movement does not count
    // as a turn.
    const bool turned = lastSwing_ != 0.0f && swing != lastSwing_;
    lastSwing_ = swing;
    // The limit uses the normal reach, not the doubled one after a tap. Small turns, such as those
    // while settling, stay silent.
    if (!turned || std::abs(previousAngle) < KNOCK_SHARE * rotationMultiplier) return;
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    const float x = GetTransform().Position().x;
    // Tipped forward (nose down, negative angle) is the right end; back is the left.
    const bool right = previousAngle < 0.0f;
    sounds->PlayMainRoomToySound(right ? MainRoomToysSounds::RockingCrocForth : MainRoomToysSounds::RockingCrocBack,
                                 Spatial(x));
    if (animal) sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, Spatial(x));
}

void ToyRockingHorse::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    // Without a rider a tap does not set the rocking going.
    if (!animal) return;
    equipedTimer = 0.0f;
    rotationMultiplierMultiplier = 2.0f;
    rotationMultiplierTimer = DOUBLE_SWING_TIMER;
    touchTimer = TAP_ROCK_TIME;
}

void ToyRockingHorse::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    rocking = false;
}

void ToyRockingHorse::TryForceRemove() {
    EndRemove();
    // This path does not pass through BeginRemove, so the flag is cleared here; otherwise the
    // empty body would rock on.
    rocking = false;
}

// --- the tiger -------------------------------------------------------------------------------

void ToyTiger::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
}

void ToyTiger::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    ToyBase::BeginEquip(creature, false);
    // A creature that jumped on by itself and one that was put there have separate stay times;
    // `jump` tells them apart.
    timeInToy = jump ? timeInToySelf : timeInToyDragged;
    if (engine::Transform* parent = creature ? creature->GetTransform().Parent() : nullptr) {
        // Index 2 is the third place among the siblings, so it exists only when the parent has at
        // least three children, this creature included.
        if (parent->ChildCount() > 2) creature->GetTransform().SetSiblingIndex(2);
    }
}

void ToyTiger::EndEquip() {
    ToyBase::EndEquip();
    OnToyEnter.Invoke();
    BeginToyAnimation();
    LogRide(*this, "rides");
}

void ToyTiger::BeginToyAnimation() {
    PlayDirectional(animal.Get(), &AnimalAnimationsData::rideDirectional01, Direction::Left);
    // OnTouch runs this method again during a ride, so the old loop is stopped before its handle
    // is replaced.
    StopBounceSound();
    if (SoundController* sounds = SoundController::Instance()) {
        tigerAudio = sounds->PlayMainRoomToySound(MainRoomToysSounds::TigerBounce, {.isLooping = true});
        sounds->PlayMainRoomToySound(MainRoomToysSounds::TigerLamp);
    }
}

void ToyTiger::EquipedUpdate() {
    ToyBase::EquipedUpdate();
    // The state is tested after the base update, so a creature that is no longer seated is not
    // pulled back to the snap point.
    if (state == ToyState::Equipped) Hold(animal.Get(), toySnapPosition);
}

void ToyTiger::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    // Works once per ride: the first tap turns Auto into Force, and later taps stop at this test.
    // That first tap starts the stay afresh with the length for a dragged creature.
    if (state != ToyState::Equipped || equipType != EquipType::Auto) return;
    BeginToyAnimation();
    equipType = EquipType::Force;
    equipedTimer = 0.0f;
    timeInToy = timeInToyDragged;
}

void ToyTiger::EndRemove() {
    StopBounceSound();
    // LogRide prints nothing without `animal`, so it comes before the base method finishes the
    // removal.
    LogRide(*this, "gets off");
    ToyBase::EndRemove();
    OnToyExit.Invoke();
}

// Goes through EndRemove, so the bounce loop stops and OnToyExit is raised here as well.
void ToyTiger::TryForceRemove() { EndRemove(); }

void ToyTiger::StopBounceSound() { StopAndRelease(tigerAudio); }

// --- the slide ---------------------------------------------------------------------------------

void ToySlide::Init() {
    UnlockableItem::Init();
    state = ToyState::Empty;
    jumpState = AnimalJumpState::InAir;
    if (toySnapPivot) {
        // Remembers the pivot's pose at the top, which BeginEquip restores for the next ride after
        // EquipedUpdate has moved it.
        toySnapInitialLocalPosition = toySnapPivot->LocalPosition();
        toySnapInitialLocalEulerAngles = toySnapPivot->LocalEulerAngles();
    }
}

void ToySlide::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    timer = 0.0f;
    state = ToyState::Equipping;
    // The last ride left the pivot at the bottom. It goes back to the top before the base method
    // runs, so the creature is not led to the wrong end.
    if (toySnapPivot) {
        toySnapPivot->SetLocalPosition(toySnapInitialLocalPosition);
        toySnapPivot->SetLocalEulerAngles(toySnapInitialLocalEulerAngles);
    }
    ToyBase::BeginEquip(creature, false);
}

void ToySlide::EndEquip() {
    ToyBase::EndEquip();
    PlaySingle(animal.Get(), &AnimalAnimationsData::slide, true);
    state = ToyState::Equipped;
    LogRide(*this, "slides down");
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::SlideDown, Spatial(GetTransform().Position().x, 0.7f));
    }
}

// Moves the pivot in a straight line over `slideFor` seconds: with 2 seconds, a timer at 0.5 gives
// t = 0.25, a quarter of the way. The update that passes the end is clamped to 1 and shows the
// creature at the bottom; the following one lets it go. The base update is not called, so the stay
// time plays no part here.
void ToySlide::EquipedUpdate() {
    // The slide's own motion carries the snap pivot from the top to the end of the slide.
    if (timer < slideFor) {
        timer += engine::Time::DeltaTime();
        if (toySnapPivot) {
            const float t = std::clamp(timer / std::max(slideFor, 1e-3f), 0.0f, 1.0f);
            toySnapPivot->SetLocalPosition(toySnapInitialLocalPosition +
                                           (slideEndLocalPosition - toySnapInitialLocalPosition) * t);
        }
    } else if (state == ToyState::Equipped) {
        FollowSnap();
        BeginRemove(animal.Get());
        return;
    }
    FollowSnap();
}

void ToySlide::FollowSnap() { Hold(animal.Get(), toySnapPosition); }

// Finishes within this one call, so the Removing state lasts only until EndRemove takes over. A
// forced removal takes the same way.
void ToySlide::BeginRemove(AnimalBehaviour* /*creature*/) {
    // Let go where the slide ends, without a jump out.
    state = ToyState::Removing;
    LogRide(*this, "is at the bottom");
    EndRemove();
}

void ToySlide::TryForceRemove() { BeginRemove(animal.Get()); }

// --- the baby walker ----------------------------------------------------------------------------

void ToyWalker::Init() {
    ToyBase::Init();
    // Centres the limits on the starting place: x = 2 with a range of 3 gives -1 to 5. Without a
    // positive range, `minX` and `maxX` keep the values they already have.
    if (walkRange > 0.0f) {
        const float x = GetTransform().Position().x;
        minX = x - walkRange;
        maxX = x + walkRange;
    }
}

void ToyWalker::EndEquip() {
    ToyBase::EndEquip();
    OnToyEnter.Invoke();
    LogRide(*this, "drives");
    NewAction(false);
    // Releases loops from an earlier ride before new handles are stored over them.
    StopLoops();
    if (SoundController* sounds = SoundController::Instance()) {
        const SoundParams loop{.isSpatial = true, .positionX = GetTransform().Position().x, .isLooping = true};
        if (rollingLoopClip) rollingLoopSource = sounds->PlayAudioClip(rollingLoopClip, loop);
        if (playingLoopClip) playingLoopSource = sounds->PlayAudioClip(playingLoopClip, loop);
    }
}

// Draws a new length and direction. With `timerChange` the new length is also taken off the time
// already spent, but not below zero: 5 seconds spent and an action of 2 leave 3, while 1 spent
// leaves 0.
void ToyWalker::NewAction(bool timerChange) {
    actionTime = engine::Random::Range(minActionTime, maxActionTime);
    if (timerChange) equipedTimer = std::max(0.0f, equipedTimer - actionTime);
    // The draw gives 0 or 1, where 1 means right. It does not look at the previous direction, so
    // the walker may carry on the same way.
    walkingState = engine::Random::Range(0, 2);
    PlayDirectional(animal.Get(), &AnimalAnimationsData::walkDirectional,
                    walkingState == 1 ? Direction::Right : Direction::Left);
}

void ToyWalker::EquipedUpdate() {
    ToyBase::EquipedUpdate();
    // The base update may have ended the ride, in which case the walker stays where it is.
    if (state != ToyState::Equipped) return;
    const float dt = engine::Time::DeltaTime();
    if (actionTime > 0.0f) {
        actionTime -= dt;
        engine::Vector3 at = GetTransform().Position();
        if (walkingState == 1) {
            // The limit is tested before the step, so the walker can pass it by up to one step. It
            // then stands still and draws again on each update until the direction leads back
            // inside. The left side works the same way.
            if (at.x > maxX) {
                NewAction(false);
            } else {
                at.x += walkingSpeed * dt;
            }
        } else if (at.x < minX) {
            NewAction(false);
        } else {
            at.x -= walkingSpeed * dt;
        }
        GetTransform().SetPosition(at);
    } else {
        NewAction(false);
    }
    // Runs after the walker has moved, so the rider does not trail one frame behind.
    Hold(animal.Get(), toySnapPosition);
}

void ToyWalker::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    if (!animal || state != ToyState::Equipped) return;
    NewAction(true);
    equipedTimer = 0.0f;
}

void ToyWalker::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    StopLoops();
}

void ToyWalker::EndRemove() {
    LogRide(*this, "gets out");
    ToyBase::EndRemove();
    OnToyExit.Invoke();
}

void ToyWalker::TryForceRemove() {
    // BeginRemove is skipped on this path, so both loops have to be stopped here.
    StopLoops();
    EndRemove();
}

void ToyWalker::StopLoops() {
    StopAndRelease(rollingLoopSource);
    StopAndRelease(playingLoopSource);
}
