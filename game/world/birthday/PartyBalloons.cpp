/*
 * Runs the party's balloons from rise to pop. BalloonGroupManager takes its groups in turn, and
 * switching a group's balloons off and on restarts each through OnEnable. From there tween
 * callbacks drive a balloon: it rises, then PickRandomState lets it float and choose again, or
 * drop, bob and explode. A touch or PopBalloons can cut in at any point, and Explode lets only the
 * first pop count.
 */
#include "game/world/birthday/PartyBalloons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/rooms/RoomBase.h"

using engine::Ease;
using engine::LoopType;
using engine::Random;
using engine::Tweens;
using engine::Vector3;

namespace {
constexpr float POP_LINGER_SECONDS = 1.5f;  // without confetti, how long a popped balloon stays
}

// --- a balloon ------------------------------------------------------------------------------

void BirthdayBalloon::Awake() {
    awoken_ = true;
    initialPosition_ = GetTransform().LocalPosition();
}

void BirthdayBalloon::SetSprite(const engine::PlaceholderLook& look) {
    if (engine::SpriteRenderer* sprite = balloonRenderer.Get()) sprite->SetLook(look);
}

void BirthdayBalloon::CancelMoves() {
    Tweens::Kill(GetTransform());
}

// Restarts the balloon for each use. Awake has to have stored the initial position before the
// local position is zeroed here, because the rise from zero ends at that stored spot.
void BirthdayBalloon::OnEnable() {
    if (!awoken_) Awake();
    popped_ = false;
    popTimer_ = -1.0f;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition({});
    t.SetLocalRotation(engine::Quaternion::Identity());
    if (balloonRenderer) balloonRenderer->SetEnabled(true);
    if (stringRenderer) stringRenderer->SetEnabled(true);
    if (circleCollider) circleCollider->SetEnabled(true);
    engine::Ref<BirthdayBalloon> self = this;
    Tweens::LocalMove(t, initialPosition_, Random::Range(1.0f, INITIAL_MOVE_DURATION)).SetEase(Ease::OutSine).OnComplete([self] {
        if (self) self->PickRandomState();
    });
    if (Random::Range(0, 2) == 1) {
        ShowString(true);
    } else if (engine::SpriteRenderer* string = stringRenderer.Get()) {
        const float s = Random::Range(0.7f, 1.0f);
        engine::Transform& st = string->GetTransform();
        st.SetLocalScale({Random::Range(0, 2) == 1 ? -s : s, s, 1.0f});
        const Vector3 at = st.LocalPosition();
        st.SetLocalPosition({0.0f, at.y + 0.95f - s, at.z});
    }
}

// Clears the ground offset too, so SetBalloonsOffsetY has to be called after the balloons were
// last switched off, or its value is lost.
void BirthdayBalloon::OnDisable() {
    groundOffsetY = 0.0f;
    CancelMoves();
    if (awoken_) GetTransform().SetLocalPosition(initialPosition_);
}

// The flag is inverted against the name: true hides the string, false shows it.
void BirthdayBalloon::ShowString(bool isHidden) {
    if (engine::SpriteRenderer* string = stringRenderer.Get()) string->SetEnabled(!isHidden);
}

// A random value of 0.6 lies under the 0.75 threshold and floats; 0.8 drops.
void BirthdayBalloon::PickRandomState() {
    ChangeState(Random::Value() < FLOAT_THRESHOLD ? BalloonState::FloatingInAir : BalloonState::Dropping);
}

// The old tweens go first, so two states never pull at the same transform; this is also what ends
// the endless tilt started by FloatInAir.
void BirthdayBalloon::ChangeState(BalloonState state) {
    CancelMoves();
    state_ = state;
    switch (state) {
        case BalloonState::FloatingInAir: FloatInAir(); break;
        case BalloonState::Dropping: DropOnGround(); break;
        case BalloonState::Exploding: Explode(); break;
        case BalloonState::Idle: break;
    }
}

void BirthdayBalloon::FloatInAir() {
    engine::Transform& t = GetTransform();
    const float z = t.LocalPosition().z;
    // The path starts and ends at the initial position, so repeated loops join without a jump. The
    // upper bound of the loop count is exclusive, giving 1 to 9 rounds of 8 to 27 s each.
    std::vector<Vector3> path{initialPosition_,
                              {Random::Range(-1.0f, 1.0f) * 2.0f, Random::Range(-1.0f, 1.0f) + groundOffsetY, z},
                              {Random::Range(-2.0f, 2.0f), Random::Range(-0.95f, 0.45f) + groundOffsetY, z},
                              initialPosition_};
    const float seconds = Random::Range(RANDOM_MIN_MOVE_DURATION, RANDOM_MAX_MOVE_DURATION);
    const float tilt = Random::Range(-RANDOM_ROTATION_Z, RANDOM_ROTATION_Z);
    Tweens::LocalRotate(t, {0.0f, 0.0f, tilt}, seconds).SetLoops(-1, LoopType::Yoyo);
    engine::Ref<BirthdayBalloon> self = this;
    Tweens::LocalPath(t, std::move(path), seconds, engine::PathType::CubicBezier)
        .SetEase(Ease::Linear)
        .SetLoops(Random::Range(1, FLOAT_TWEEN_LOOP_MAX))
        .OnComplete([self] {
            if (self) self->PickRandomState();
        });
}

// Works in world space, unlike the floating. The depth is drawn first and the height derived from
// it, so the balloon lands on the floor line of its own depth plus GROUND_OFFSET. From x 4 it
// comes down between 1 and 7.
void BirthdayBalloon::DropOnGround() {
    ShowString(true);
    const float depth = Random::Range(-1.2f, -0.55f) + RoomBase::GetYFromZ(groundOffsetY);
    const Vector3 at = GetTransform().Position();
    groundPosition = {at.x + Random::Range(-RANDOM_X_POSITION, RANDOM_X_POSITION), RoomBase::GetYFromZ(depth) + GROUND_OFFSET, depth};
    engine::Ref<BirthdayBalloon> self = this;
    Tweens::Rotate(GetTransform(), {0.0f, 0.0f, Random::Range(-48.0f, 48.0f)}, IDLE_MOVE_DURATION);
    Tweens::Move(GetTransform(), groundPosition, IDLE_MOVE_DURATION).OnComplete([self] {
        if (self) self->Bob();
    });
}

// Starts once the drop has reached groundPosition and returns there on every loop. After the last
// loop the balloon pops by itself.
void BirthdayBalloon::Bob() {
    const Vector3 at = GetTransform().Position();
    std::vector<Vector3> path{groundPosition,
                              {at.x + Random::Range(-0.9f, 1.4f), at.y + Random::Range(0.16f, 1.3f), at.z},
                              {at.x + Random::Range(0.0f, 0.8f), at.y + Random::Range(0.09f, 0.84f), at.z},
                              groundPosition};
    engine::Ref<BirthdayBalloon> self = this;
    Tweens::Path(GetTransform(), std::move(path), Random::Range(RANDOM_MIN_MOVE_DURATION, RANDOM_MAX_MOVE_DURATION),
                 engine::PathType::CubicBezier)
        .SetEase(Ease::Linear)
        .SetLoops(Random::Range(1, FLOAT_TWEEN_LOOP_MAX))
        .OnComplete([self] {
            if (self) self->Explode();
        });
}

// Can be called on a whole group at any time: a balloon already popped, with its collider off or
// inactive in the hierarchy is left alone. Only the renderers and collider are switched off here,
// since deactivating the object at once would cut off the confetti.
void BirthdayBalloon::Explode() {
    engine::Collider2D* collider = circleCollider.Get();
    if (popped_ || (collider && !collider->Enabled()) || !GetGameObject().ActiveInHierarchy()) return;
    popped_ = true;
    state_ = BalloonState::Exploding;
    if (engine::ParticleSystem* confetti = confettiEffect.Get()) confetti->Play();
    CancelMoves();
    if (balloonRenderer) balloonRenderer->SetEnabled(false);
    ShowString(true);
    if (collider) collider->SetEnabled(false);
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        params.isSpatial = true;
        params.positionX = GetTransform().Position().x;
        sounds->PlayBirthdaySound(BirthdaySounds::BalloonPop, params);
    }
    popTimer_ = POP_LINGER_SECONDS;
}

void BirthdayBalloon::Update() {
    if (!popped_ || popTimer_ < 0.0f) return;
    popTimer_ -= engine::Time::DeltaTime();
    engine::ParticleSystem* confetti = confettiEffect.Get();
    // Without confetti, the frame that brings the timer to zero or below switches the object off,
    // 1.5 s after the pop.
    if ((confetti && confetti->IsStopped()) || (!confetti && popTimer_ <= 0.0f) || popTimer_ <= -POP_LINGER_SECONDS) {
        popTimer_ = -1.0f;
        GetGameObject().SetActive(false);
    }
}

// --- groups ---------------------------------------------------------------------------------

void BalloonGroupWrapper::SetAnchorPosition(const Vector3& point) {
    if (engine::Transform* anchor = groupAnchor.Get()) anchor->SetPosition(point);
}

void BalloonGroupWrapper::PopBalloons() {
    for (const auto& balloon : balloons) {
        if (balloon) balloon->Explode();
    }
}

void BalloonGroupWrapper::SetBalloonsOffsetY(float y) {
    for (const auto& balloon : balloons) {
        if (balloon) balloon->SetGroundOffsetY(y);
    }
}

void BalloonGroupWrapper::InitBalloons() {
    for (const auto& balloon : balloons) {
        if (balloon) balloon->GetGameObject().SetActive(false);
    }
}

void BalloonGroupWrapper::SetSprites(const std::vector<engine::PlaceholderLook>& sprites) {
    if (sprites.empty()) return;
    for (const auto& balloon : balloons) {
        // The upper bound is exclusive, so three looks give index 0 to 2. Looks may repeat within
        // a group.
        if (balloon) balloon->SetSprite(sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))]);
    }
}

void BalloonGroupManager::ResetBalloons() {
    index_ = 0;
    for (BalloonGroupWrapper& group : balloonGroup.balloonGroups) {
        // Popping comes before the anchor is switched off, because Explode ignores balloons that
        // are inactive in the hierarchy.
        group.PopBalloons();
        if (engine::Transform* anchor = group.GroupAnchor()) anchor->GetGameObject().SetActive(false);
    }
}

// Brings up the next group and wraps around: with three groups, index 2 is followed by 0. The
// early return for an empty list also protects the modulo at the end from dividing by zero.
void BalloonGroupManager::SpawnBirthdayBalloons(float x) {
    if (balloonGroup.balloonGroups.empty()) return;
    BalloonGroupWrapper& group = balloonGroup.balloonGroups[static_cast<std::size_t>(index_)];
    group.PopBalloons();
    group.SetSprites(balloonGroup.BaloonSprites);
    if (engine::Transform* anchor = group.GroupAnchor()) {
        anchor->GetGameObject().SetActive(true);
        // A group used again gets its popped balloons back.
        group.InitBalloons();
        // InitBalloons has just switched every balloon off, so this runs OnEnable even for those
        // that were still active.
        for (const auto& balloon : group.balloons) {
            if (balloon) balloon->GetGameObject().SetActive(true);
        }
        const float z = GetTransform().Position().z;
        anchor->SetPosition({x, yOffset, z});
        // The offset's x is added to the given x, but its y is the final height itself, not a
        // distance from yOffset. With x 4 and an offset of (1, 2), the anchor goes from (4, -3) to
        // (5, 2). A moveSpeed of 0.5 takes 2 s; zero or less gives a duration of 0.
        Tweens::Move(*anchor, {x + group.positionOffset.x, group.positionOffset.y, z}, moveSpeed > 0.0f ? 1.0f / moveSpeed : 0.0f)
            .SetEase(Ease::InOutSine);
    }
    index_ = (index_ + 1) % static_cast<int>(balloonGroup.balloonGroups.size());
}
