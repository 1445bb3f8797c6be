/*
 * Runs a basketball creature as a state machine advanced once per physics step, with collisions
 * and triggers changing its state and flags in between. InitOffSreenPosition comes first, as it
 * sets both off-screen ends of the walk; SetTarget and GoToTarget then bring the creature to its
 * queue spot, and ShootFromCannon marks it as flying. From there Step walks it off to the right
 * after a miss, or back to its target after a score. Walks set the transform of a kinematic body,
 * while flight is left to physics.
 */
#include "game/minigames/basketball/BasketballAnimals.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collision.h"
#include "game/framework/sound/SoundController.h"

using engine::Vector3;

namespace {

// The clamp lets a walk timer run past its end without carrying the creature beyond b.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = engine::Mathf::Clamp01(t);
    return a + (b - a) * t;
}

}  // namespace

// The list owns the controller through actions, and the returned pointer and both track pointers
// are views into it, so they must not outlive it. IsInitialized is set on success only, so a later
// call can try again after a missing skeleton.
SpineAnimationsController* BasketballAnimalAnimationListBase::Init() {
    engine::SkeletonComponent* target = skeleton.Get();
    if (target == nullptr) {
        engine::Log::Error("Basketball: " + GetGameObject().Name() + " has no skeleton to animate");
        return nullptr;
    }
    target->Initialize(false);
    actions = std::make_unique<SpineAnimationsController>(*target);
    TrackMovement = &actions->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement));
    TrackEmotion = &actions->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion));
    IsInitialized = true;
    return actions.get();
}

void BasketballAnimalBase::Play(const SpineAni& ani, bool loop) {
    if (animController != nullptr && ani.IsSet()) animController->PlayAnimation(ani, loop);
}

void BasketballAnimalBase::Queue(const SpineAni& ani, bool loop, float delay) {
    if (animController != nullptr && ani.IsSet()) animController->AddToPlaySequence(ani, loop, delay);
}

void BasketballAnimalBase::Init() {
    BasketballAnimalAnimationListBase* list = AnimationList();
    // Guards against building a second controller, which would replace the one animController
    // points to. If Init fails the controller is null, and Play and Queue then do nothing.
    if (list != nullptr && !list->IsInitialized) {
        animController = list->Init();
        Play(list->idle, true);
        Queue(list->neutral, true, engine::Random::Range(RANDOM_NEUTRAL_ANIM_DELAY_MIN, RANDOM_NEUTRAL_ANIM_DELAY_MAX));
    }
    IsInitiated = true;
}

// --- shadow ---------------------------------------------------------------------------------

void BasketballAnimalShadow::Awake() { initialScale = GetTransform().LocalScale(); }

void BasketballAnimalShadow::LateUpdate() {
    engine::Transform* followed = transformToFollow.Get();
    if (followed == nullptr) return;
    engine::Transform& own = GetTransform();
    const Vector3 at = followed->LocalPosition();
    own.SetLocalPosition({at.x, own.LocalPosition().y, at.z});
    // The scale follows the height difference. With the shadow at y -1, a creature at y 0 gives f
    // = 0.6 / 15 = 0.04 and scale 0.96, and one at y 6 gives f = -0.36 and scale 1.36. Working
    // from initialScale keeps the change from adding up frame by frame.
    const float f = (own.LocalPosition().y + 0.6f - at.y + 1.0f) / 15.0f;
    own.SetLocalScale(initialScale * (1.0f - f));
}

// --- player ---------------------------------------------------------------------------------

void BasketballPlayer::Init() {
    BasketballAnimalBase::Init();
    state = BasketballAnimalState::Ready;
}

// With halfWidth 5 and index 2 the creature starts at x = -1 - 5 - 3.6 = -9.6, and its exit lies
// at x = 7. The closing Init call moves the state on to Ready, so Init doesn't outlast this
// method.
void BasketballPlayer::InitOffSreenPosition(int index, float halfWidth) {
    state = BasketballAnimalState::Init;
    isClearShot = false;
    isRewardTaken = false;
    const Vector3 at = GetTransform().Position();
    screenLeftPos = {-1.0f - halfWidth - static_cast<float>(index) * 1.8f, at.y, at.z};
    screenRightPos = {halfWidth + 2.0f, at.y, at.z};
    GetTransform().SetPosition(screenLeftPos);
    // The body is moved along with the transform so that both agree on the new place before
    // physics next runs.
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetPosition(screenLeftPos);
        body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    beginPos = screenLeftPos;
    Init();
}

// Hands the creature from physics to scripted walking: with no speed, no gravity and a kinematic
// body, nothing competes with the positions WalkStep sets. SetReadyState turns physics back on.
void BasketballPlayer::StopBody() {
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    GetTransform().SetRotation(engine::Quaternion::Identity());
}

void BasketballPlayer::SetWalkMaterial() {
    if (engine::Collider* collider = myCollider.Get()) collider->SetMaterial(animal);
    if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(WALK_MODE);
}

void BasketballPlayer::SetBallMaterial() {
    if (engine::Collider* collider = myCollider.Get()) collider->SetMaterial(ball);
}

void BasketballPlayer::SetCannonMode() {
    if (engine::Rigidbody* body = rb.Get()) body->SetConstraints(CANNON_MODE);
}

void BasketballPlayer::SetMovementTimeScale(float scale) {
    // TrackMovement stays null until the list's Init has succeeded, so the speed change is skipped
    // before that.
    if (BasketballPlayerAnimationList* list = animList.Get(); list && list->TrackMovement) {
        list->TrackMovement->setTimeScale(scale);
    }
}

void BasketballPlayer::SetShadowVisible(bool visible) {
    if (BasketballAnimalShadow* own = shadow.Get()) own->GetGameObject().SetActive(visible);
}

void BasketballPlayer::GoToTarget() {
    const Vector3 at = GetTransform().Position();
    // Height comes from the target rather than from the creature, so the walk runs level even if
    // it begins slightly above or below the queue spot.
    startPos = {at.x, target.y, -0.019f};
    StopBody();
    SetWalkMaterial();
    if (BasketballPlayerAnimationList* list = animList.Get()) {
        Play(target.x < startPos.x ? list->walkLeft : list->walkRight, true);
    }
    // Duration follows distance, so walking speed is constant: 12 units take 2 seconds. A distance
    // of zero gives 0, which WalkStep treats as already arrived.
    moveTime = std::fabs(target.x - startPos.x) / WALK_SPEED;
    moveTimer = 0.0f;
    // The default moveForce of 40 plays the walk at four times normal speed; SetReadyState sets it
    // back to 1.
    SetMovementTimeScale(moveForce / 10.0f);
    state = BasketballAnimalState::MoveToTarget;
}

void BasketballPlayer::SetReadyState() {
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    if (BasketballPlayerAnimationList* list = animList.Get()) {
        Play(list->idle, true);
        // The emotion plays once, and the neutral and idle animations queued below follow it. The
        // empty check keeps the index valid.
        if (animController != nullptr && !list->playerEmotionAnimations.empty()) {
            const auto& pick = list->playerEmotionAnimations[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(list->playerEmotionAnimations.size())))];
            Play(pick, false);
        }
        Queue(list->neutral, true, 0.0f);
        Queue(list->idle, true, 0.0f);
    }
    SetMovementTimeScale(1.0f);
    state = BasketballAnimalState::Ready;
}

void BasketballPlayer::ShootFromCannon() {
    if (BasketballPlayerAnimationList* list = animList.Get()) Play(list->inAir, true);
    // Armed here and cleared at the first ground contact, so the landing sound and effect come
    // once per shot.
    spawnPoofParticles = true;
    // Subscribers run before the state changes, so they still see the old state, and a state they
    // set on this creature is overwritten by InAir.
    OnNextAnimalMount.Invoke(this);
    state = BasketballAnimalState::InAir;
}

// Starts the exit walk from wherever the creature landed, at the height of its queue spot. The
// duration is measured to screenRightPos, the same point Step later passes to WalkStep.
void BasketballPlayer::MoveFromScreen() {
    isRewardTaken = false;
    if (engine::Rigidbody* body = rb.Get()) body->SetAngularVelocity({});
    const Vector3 at = GetTransform().Position();
    startPos = {at.x, target.y, at.z};
    StopBody();
    SetWalkMaterial();
    if (BasketballPlayerAnimationList* list = animList.Get()) Play(list->walkRight, true);
    moveTime = std::fabs(at.x - screenRightPos.x) / WALK_SPEED;
    moveTimer = 0.0f;
    SetMovementTimeScale(moveForce / 10.0f);
    OnMoveFromScreen.Invoke();
    state = BasketballAnimalState::MoveOffScreen;
}

void BasketballPlayer::RemovedFromStage() {
    StopBody();
    isRewardTaken = false;
    // InitOffSreenPosition switches interpolation on again when the creature is next brought in.
    if (engine::Rigidbody* body = rb.Get()) body->SetInterpolation(engine::RigidbodyInterpolation::None);
    GetTransform().SetPosition(beginPos);
    state = BasketballAnimalState::Removed;
}

// Relies on the caller having set startPos, moveTime and a zero moveTimer. With moveTime 2, one
// second of steps puts the creature halfway. The timer is cleared on arrival because the falling
// states count with the same field.
bool BasketballPlayer::WalkStep(float seconds, const Vector3& to) {
    moveTimer += seconds;
    GetTransform().SetPosition(Lerp(startPos, to, moveTime > 0.0f ? moveTimer / moveTime : 1.0f));
    if (moveTimer < moveTime) return false;
    moveTimer = 0.0f;
    return true;
}

void BasketballPlayer::FixedUpdate() { Step(engine::Time::FixedDeltaTime()); }

void BasketballPlayer::Step(float seconds) {
    engine::Transform& own = GetTransform();
    // Measured once, before the state acts, and on the local height, so moves made during this
    // step count from the next one.
    const bool down = own.LocalPosition().y <= GROUND_POSITION_Y;
    switch (state) {
        case BasketballAnimalState::MoveToTarget:
            if (WalkStep(seconds, target)) {
                own.SetPosition(target);
                SetReadyState();
            }
            break;
        case BasketballAnimalState::InAir:
            // Reaching the ground while still InAir is a miss, since a score would already have
            // changed the state to AddToRow in OnTriggerEnter.
            if (down) {
                isRewardTaken = false;
                OnRemoveFromStage.Invoke(this);
                state = BasketballAnimalState::RemoveFromScreen;
            }
            break;
        case BasketballAnimalState::RemoveFromScreen:
            moveTimer += seconds;
            // Both conditions must hold: a creature still above the ground after 2 seconds waits
            // until it is down.
            if (down && moveTimer > FALLING_SEQUENCE_DURATION) {
                moveTimer = 0.0f;
                MoveFromScreen();
            }
            break;
        case BasketballAnimalState::AddToRow:
            // Clearing isRewardTaken makes OnLevelIncrease fire once per score, although the
            // creature may lie on the ground for many steps.
            if (down && isRewardTaken) {
                isClearShot = false;
                isRewardTaken = false;
                OnLevelIncrease.Invoke(this);
            }
            moveTimer += seconds;
            // This wait starts at the score, not at the landing, and ends with a walk back to the
            // queue spot.
            if (moveTimer > FALLING_SEQUENCE_DURATION) {
                moveTimer = 0.0f;
                if (engine::Rigidbody* body = rb.Get()) {
                    body->SetVelocity({});
                    body->SetAngularVelocity({});
                }
                GoToTarget();
            }
            break;
        case BasketballAnimalState::MoveOffScreen:
            if (WalkStep(seconds, screenRightPos)) {
                own.SetPosition(beginPos);
                // Removed has no case here, so the creature stays at beginPos until something
                // outside Step changes its state.
                RemovedFromStage();
            }
            break;
        default:
            break;
    }
}

void BasketballPlayer::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    const std::string& other = collision.gameObject->Name();
    // May be null, so each sound is guarded separately and the physical reactions below still
    // happen without it.
    SoundController* sounds = SoundController::Instance();
    if (state == BasketballAnimalState::InAir) {
        if (other == BOARD_NAME && sounds) sounds->PlayMinigameSound(MinigameSounds::WoodBoardhit);
        if (other == RIM_NAME) {
            if (sounds) sounds->PlayMinigameSound(MinigameSounds::BasketballHitRim);
            // The body is looked up through the parents, so the collider can sit on a child of the
            // rim. The push spreads from the creature's position.
            if (auto* rim = collision.gameObject->GetComponentInParent<engine::Rigidbody>()) {
                rim->AddExplosionForce(500.0f, GetTransform().Position(), 5.0f);
            }
        }
    }
    // Applies to a hit on anything, so a board or rim hit in flight plays this sound as well as
    // its own.
    if ((state == BasketballAnimalState::InAir || state == BasketballAnimalState::RemoveFromScreen ||
         state == BasketballAnimalState::AddToRow) &&
        sounds) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::BallHit);
    }
    if (other == GROUND_NAME) {
        Vector3 at = GetTransform().Position();
        // Puts the creature back on the depth that GoToTarget starts from, undoing sideways drift
        // from the flight.
        at.z = -0.019f;
        GetTransform().SetPosition(at);
        // The cannon hides the shadow while loading the creature, and touching the ground brings
        // it back.
        SetShadowVisible(true);
        if (spawnPoofParticles) {
            if (sounds) sounds->PlayAnimalSpatialSoundOnce(AnimalSounds::AnimalDrop, {.isSpatial = true, .positionX = at.x});
            if (!poofFX.empty() && engine::Prefabs::Has(poofFX)) {
                engine::Prefabs::Instantiate(poofFX, at + Vector3{0.0f, -1.0f, -1.0f}, engine::Quaternion::Identity());
            }
            spawnPoofParticles = false;
        }
    }
}

// A score takes two triggers in order: BasketLarge sets isClearShot, then Reward counts if the
// creature is still InAir. Leaving InAir here keeps a second Reward contact from scoring again and
// stops Step from treating the landing as a miss.
void BasketballPlayer::OnTriggerEnter(engine::Collider& other) {
    const std::string& name = other.GetGameObject().Name();
    if (name == BASKET_LARGE_NAME) isClearShot = true;
    if (name == REWARD_NAME && state == BasketballAnimalState::InAir && isClearShot) {
        OnClearShot.Invoke(other.GetTransform().Position());
        state = BasketballAnimalState::AddToRow;
        isClearShot = false;
        isRewardTaken = true;
    }
}

void BasketballPlayer::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject().Name() == CANNON_NAME && state == BasketballAnimalState::InAir) {
        Vector3 at = GetTransform().LocalPosition();
        // Only depth changes as the creature leaves the barrel; its velocity is untouched, so the
        // flight goes on.
        at.z = -0.1f;
        GetTransform().SetLocalPosition(at);
    }
}
