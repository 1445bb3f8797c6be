/*
 * Drives the vacuum through its points in shuffled order, collects what it runs into and carries a
 * creature whose taps make it faster. InitPath supplies the points and has to come before Init,
 * which copies them into the first path and lets FixedUpdate start moving. FixedUpdate also
 * decides when a target is done, and NextTarget then advances or reshuffles. Riding shares the
 * speed field with driving: BeginEquip and BeginRemove set it to zero for the jump, EndEquip and
 * EndRemove set it back to REGULAR_SPEED. Dust, pitch and speed rise together with taps, and
 * BeginRemove undoes them.
 */
#include "game/toys/machines/vacuum/ToyVacuum.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/framework/lerp/SimpleAnimations.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/rooms/VacuumCollectable.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace {

const AnimalAnimationsData* AnimationsOf(const AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

}  // namespace

// --- the path ---------------------------------------------------------------------------

void ToyVacuum::InitPath(std::vector<engine::Transform*> points) {
    destinationPoints = std::move(points);
    StartCoroutine(AdjustPathPoints());
}

// Pulls points beyond the room's right edge back inside, after waiting a frame. With the edge at
// 10 and a point at 12, the overshoot is 2, the shift is 2.5 to 4, and the point lands between 8
// and 9.5. PreparePath copies positions, so a point moved here counts from the next shuffle on.
engine::Routine ToyVacuum::AdjustPathPoints() {
    co_await engine::NextFrame();
    RoomBase* room = RoomBase::instance();
    if (room == nullptr) co_return;
    const float right = room->RoomWidthRight();
    for (engine::Transform* point : destinationPoints) {
        if (point == nullptr) continue;
        engine::Vector3 at = point->Position();
        const float overshoot = at.x - right;
        if (overshoot <= 0.0f) continue;
        at.x -= engine::Random::Range(1.25f * overshoot, 2.0f * overshoot);
        point->SetPosition(at);
    }
}

// Reads the points afresh and starts a new round, in which each is targeted once. Rounds are
// independent, so a new one may begin with the point just reached; FixedUpdate then finds it
// within the threshold and moves on.
void ToyVacuum::PreparePath() {
    path.clear();
    for (const engine::Transform* point : destinationPoints) {
        if (point) path.push_back(point->Position());
    }
    // A random permutation: every position gets a random key and the list is sorted by it.
    std::vector<std::pair<std::uint32_t, engine::Vector3>> keyed;
    keyed.reserve(path.size());
    for (const engine::Vector3& point : path) {
        keyed.emplace_back(static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)), point);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) path[i] = keyed[i].second;
    targetIndex = 0;
    SetTarget();
}

void ToyVacuum::SetTarget() {
    if (targetIndex < 0 || targetIndex >= static_cast<int>(path.size())) {
        // Nothing to drive to: the vacuum stands where it is.
        hasTarget_ = false;
        moveVelocity = engine::Vector3::Zero();
        // Logged once per vacuum. Without a target FixedUpdate returns before NextTarget, so the
        // vacuum does not retry by itself; only another PreparePath can give it a path.
        if (!emptyPathLogged_) {
            emptyPathLogged_ = true;
            engine::Log::Error(GetGameObject().Name() + ": the vacuum cleaner has no path points; it stays where it is");
        }
        return;
    }
    hasTarget_ = true;
    currentTarget = path[static_cast<std::size_t>(targetIndex)];
    // The vector is not normalised: its length is the distance at this moment. A far target is
    // therefore approached faster than a near one, and at a given speed each undisturbed leg takes
    // the same time.
    moveVelocity = currentTarget - GetTransform().Position();
}

void ToyVacuum::NextTarget() {
    // Distances and travel time belong to the old target. Kept, they would make the new one look
    // stalled or overdue.
    distanceToTargetRecord.clear();
    timer = 0.0f;
    ++targetIndex;
    if (targetIndex >= static_cast<int>(path.size())) {
        PreparePath();
    } else {
        SetTarget();
    }
}

// Detects a blocked vacuum by comparing progress in the last quarter of the record with half of
// that in the first. With a capacity of 24 it reads entries 0, 5, 17 and 23. If the distance first
// fell from 10 to 8, the last quarter must gain more than 1: 4 to 2.5 passes, 4 to 3.5 fails.
// Standing still gives 0 > 0, which also fails. A record that is not yet full counts as closing
// in.
bool ToyVacuum::IsClosingIn(const std::vector<float>& record) {
    if (record.size() < DISTANCE_RECORD_CAPACITY) return true;
    const float d0 = record[0];
    const float d5 = record[DISTANCE_RECORD_CAPACITY / 4 - 1];
    const float d17 = record[3 * DISTANCE_RECORD_CAPACITY / 4 - 1];
    const float last = record.back();
    return d17 - last > (d0 - d5) * 0.5f;
}

// --- set-up and driving -------------------------------------------------------------------

void ToyVacuum::Init() {
    isInitialized = true;
    path.clear();
    distanceToTargetRecord.reserve(DISTANCE_RECORD_CAPACITY);
    ToyBase::Init();
    PreparePath();
    if (animator) animator->SetBool(ANIM_TRIGGER_ON, true);
    dustIntensity = INITIAL_DUST_INTENSITY;
    ApplyDustIntensity();
    if (dustParticles) dustParticles->Play();
    if (SoundController* sounds = SoundController::Instance()) {
        // The handle is kept because the looping motor sound is moved by FixedUpdate and
        // re-pitched by TweenPitch.
        soundSource = sounds->PlaySecondRoomToySound(
            SecondRoomToysSounds::VacuumCleanerActive,
            {.volume = 1.0f, .isSpatial = false, .positionX = GetTransform().Position().x, .isLooping = true,
             .ignoreSceneTransitionMuting = true});
    }
}

void ToyVacuum::FixedUpdate() {
    if (!isInitialized) return;
    const float step = engine::Time::FixedDeltaTime();
    engine::Vector3 position = GetTransform().Position();
    if (engine::AudioSource* motor = soundSource.Source()) {
        soundPosition.x = position.x;
        motor->GetTransform().SetPosition(soundPosition);
    }
    // The fixed step enters here and again in the move below, so the driving speed depends on its
    // length. With a step of 0.02 and a speed of 5, a leg takes 1 / (5 * 0.02) = 10 s. Changing
    // the physics step means retuning the speeds.
    const engine::Vector3 velocity = hasTarget_ ? moveVelocity * (speed * step) : engine::Vector3::Zero();
    if (rb) {
        rb->MovePosition(position + velocity * step);
    } else {
        GetTransform().SetPosition(position + velocity * step);
    }
    // At speed 0 the parameter is not written, so the animator keeps its last blend value.
    if (speed != 0.0f && animator) animator->SetFloat(ANIM_BLEND_PARAM, velocity.Magnitude());
    // BeginRemove halts the vacuum for the jump. Without this exit the standstill would count as
    // being stuck and its target would be dropped.
    if (state == ToyState::Equipping || state == ToyState::Removing || !hasTarget_) return;

    timer += step;
    distanceToTargetRecord.push_back(engine::Vector3::Distance(position, currentTarget));
    bool closingIn = true;
    if (distanceToTargetRecord.size() >= DISTANCE_RECORD_CAPACITY) {
        closingIn = IsClosingIn(distanceToTargetRecord);
        // Emptied after each verdict, so progress is judged once per full window and not at every
        // step.
        distanceToTargetRecord.clear();
    }
    const bool reached = engine::Vector3::Distance(position, currentTarget) < pathPointDistanceThreshold;
    // A target is given up when reached, when it takes too long, or when the vacuum stops getting
    // nearer, so an obstacle cannot hold it for good.
    if (timer >= MAX_TRAVEL_TIME || reached || !closingIn) NextTarget();
}

void ToyVacuum::OnTriggerEnter(engine::Collider& other) {
    ToyBase::OnTriggerEnter(other);
    engine::GameObject& object = other.GetGameObject();
    if (object.Tag() != VacuumCollectable::TAG) return;
    auto* piece = object.GetComponent<VacuumCollectable>();
    if (piece == nullptr) return;
    // Dirt is collected anywhere; other kinds only while the vacuum's renderer is visible. A
    // missing renderer counts as not visible.
    if (piece->Type() == VacuumPickableType::Dirt || (mRenderer && mRenderer->IsVisible())) {
        engine::Log::Info(GetGameObject().Name() + ": picked up " + std::string(EnumName(piece->Type())));
        piece->Collect();
    }
}

// --- touches and speed --------------------------------------------------------------------

void ToyVacuum::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    ToyBase::OnTouch(touch);
    // Any touch restarts the ride's timer, but only a seated rider makes a touch raise the speed.
    equipedTimer = 0.0f;
    if (animal && state == ToyState::Equipped) RaiseSpeed();
}

void ToyVacuum::RaiseSpeed() {
    // Close to the limit nothing changes at all, which keeps dust and pitch in step with speed.
    // With a maximum of 10 and a threshold of 1, a tap at 9.5 is ignored.
    if (MAX_SPEED - speed < speedThreshold) return;
    dustIntensity += DUST_INTENSITY_STEP;
    ApplyDustIntensity();
    speed += SPEED_INCREASE_STEP;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(SecondRoomToysSounds::VacuumCleanerON,
                                       {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
    // Builds on the pitch as it is now, so a tap during a running tween adds its step to the value
    // reached so far.
    if (const engine::AudioSource* motor = soundSource.Source()) TweenPitch(motor->Pitch() + PITCH_STEP);
}

void ToyVacuum::ApplyDustIntensity() {
    if (dustParticles == nullptr) return;
    for (engine::ParticleSystem* system : dustParticles->Particles()) {
        if (system == nullptr) continue;
        auto& bursts = system->Emission().bursts;
        // Only the first burst of each system carries the dust intensity; systems without bursts
        // are left as they are.
        if (!bursts.empty()) bursts.front().probability = dustIntensity;
    }
}

void ToyVacuum::TweenPitch(float to) {
    // Without a motor sound there is no pitch to change.
    const engine::AudioSource* motor = soundSource.Source();
    if (motor == nullptr) return;
    // The old tween must stop first, or two would write different pitches to the same sound.
    pitchTween_.Kill();
    const SoundHandle sound = soundSource;
    pitchTween_ = engine::Tweens::Value(motor->Pitch(), to, PITCH_TWEEN_TIME, [sound](float pitch) {
        sound.SetPitch(pitch);
    }).SetTarget(this);
}

// --- riding ---------------------------------------------------------------------------------

void ToyVacuum::SetFollowing(AnimalBehaviour& creature, engine::Transform* target) {
    auto* follow = creature.GetGameObject().GetComponent<FollowObject>();
    if (follow == nullptr) {
        if (target == nullptr) return;
        follow = creature.GetGameObject().AddComponent<FollowObject>();
    }
    follow->SetObjectToFollow(target);
    follow->SetEnabled(target != nullptr);
}

void ToyVacuum::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    equipedTimer = 0.0f;
    if (creature && creature->sphereCollider && toyCollider) {
        // The creature has to get onto the toy without the two colliders pushing each other apart.
        // EndRemove lifts this again, so a removal has to pass through it.
        engine::Physics::IgnoreCollision(*creature->sphereCollider, *toyCollider, true);
    }
    speed = 0.0f;
    // The base always gets false, whatever the caller asked for, so boarding is not instant.
    ToyBase::BeginEquip(creature, false);
    if (jump && creature) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            animationTrack = creature->PlayAnimation(animations->squat, true);
        }
        jumpState = AnimalJumpState::Start;
    }
}

const SpineAni& ToyVacuum::LandingClip(const AnimalAnimationsData& animations) const { return animations.sit; }

void ToyVacuum::EndEquip() {
    if (shouldDisableCollideableWhileInUse && hoverFeedback) {
        if (engine::Collider2D* collider = hoverFeedback->FeedbackCollider()) collider->SetEnabled(false);
    }
    AnimalBehaviour* creature = animal.Get();
    const AnimalAnimationsData* animations = AnimationsOf(creature);
    if (creature && animations) {
        creature->PlayAnimation(animations->happy, false);
        creature->PlayAnimation(animations->neutral, true);
    }
    state = ToyState::Equipped;
    if (creature && creature->coolDownTimer) creature->coolDownTimer->StartTimer(*this);
    if (shouldHideHatWhileInUse) TryHideHat();
    if (creature) {
        // The rider is carried by following the snap point, so it moves with the vacuum until
        // BeginRemove or TryForceRemove clears the target.
        SetFollowing(*creature, toySnapPosition);
        creature->EnableShadow(false);
    }
    speed = REGULAR_SPEED;
    if (creature && animations) creature->PlayAnimation(animations->sit, true);
    if (creature && creature->animController) {
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    equipedTimer = 0.0f;
    inactivityTimer = 0.0f;
}

void ToyVacuum::BeginRemove(AnimalBehaviour* creature) {
    TweenPitch(1.0f);
    dustIntensity = INITIAL_DUST_INTENSITY;
    ApplyDustIntensity();
    speed = 0.0f;
    // Following ends before the jump, or it would keep pulling the creature back onto the moving
    // snap point.
    if (creature) SetFollowing(*creature, nullptr);
    const engine::Vector3 at = GetTransform().Position();
    const RoomBase* room = RoomBase::instance();
    float x = at.x + LANDING_OFFSET;
    // Lands to the right unless that comes too near the right wall. With an offset of 2 and the
    // wall at 10, a vacuum at 6 drops its rider at 8, while one at 7 would give 9, past the limit
    // of 8, and so uses 5.
    if (room && x > room->RoomWidthRight() - LANDING_OFFSET) x = at.x - LANDING_OFFSET;
    beginPos = {x, RoomBase::GetYFromZ(at.z), at.z};
    if (creature) {
        if (const AnimalAnimationsData* animations = AnimationsOf(creature)) {
            animationTrack = creature->PlayAnimation(animations->squat, false);
        }
    }
    if (animalObject) startPos = animalObject->GetTransform().Position();
    jumpTime = 0.0f;
    // Without a jump the squat phase is skipped and the removal starts in the air.
    jumpState = jump ? AnimalJumpState::Start : AnimalJumpState::InAir;
    state = ToyState::Removing;
}

void ToyVacuum::EndRemove() {
    speed = REGULAR_SPEED;
    // Fetched before the base call, so restoring the collision does not depend on what the base
    // does with the reference.
    AnimalBehaviour* creature = animalObject.Get();
    if (creature && creature->sphereCollider && toyCollider) {
        engine::Physics::IgnoreCollision(*creature->sphereCollider, *toyCollider, false);
    }
    ToyBase::EndRemove();
}

void ToyVacuum::TryForceRemove() {
    if (AnimalBehaviour* creature = animalObject ? animalObject.Get() : animal.Get()) SetFollowing(*creature, nullptr);
    // Takes the creature off at once, with no jump. A seated rider may be held only in animal,
    // while EndRemove works on animalObject, so the reference is copied first; otherwise its
    // collision would stay ignored.
    if (!animalObject) animalObject = animal;
    if (animalObject) EndRemove();
}
