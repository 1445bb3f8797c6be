/*
 * Moves the ball between two modes: held, where each physics step sets its velocity toward the
 * finger, and free, where the physics moves it and collisions add sounds, depth holding and kicks.
 * OnTouch enters the held mode and Release leaves it, each undoing the other's changes to gravity,
 * material and origin, so they must alternate. Pit balls run on their own timer and put themselves
 * back, and instrument notes answer a tap directly.
 */
#include "game/toys/simple/ToyBall.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/AdultStates.h"

namespace {

// The pit's balls draw their looks and return places from a stream of their own, so the
// room's shared seeded draws (creatures, eggs, trash) are as they would be without them.
engine::Rng& PitStream() {
    // Made once, at the first draw. A chosen seed of 5 gives 5 * 17 + 3 = 88, so the same seed
    // repeats the same pit; with none chosen, one draw from the shared Random supplies it.
    static engine::Rng stream = [] {
        const auto seed = engine::Random::ChosenSeed();
        return engine::Rng(seed ? *seed * 17 + 3 : static_cast<std::int64_t>(engine::Random::Range(0, 1 << 30)));
    }();
    return stream;
}

// A missing or inactive record counts as lifted, which lets Update use activeTouch after this
// check. The input is asked as well, so a record still marked active can't hold the ball once no
// finger and no mouse button is down.
bool FingerLifted(const std::shared_ptr<WrenTouch>& touch) {
    if (!touch || !touch->active) return true;
    return engine::Input::TouchCount() == 0 && !engine::Input::GetMouseButton(0);
}

}  // namespace

// --- the ball ---------------------------------------------------------------------------------

engine::Vector3 ToyBall::BallPosition() const { return rb ? rb->Position() : GetTransform().Position(); }

void ToyBall::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    dragging = true;
    interestTimer = INTEREST_TIME;
    // With gravity on, the ball would be pulled down between the steps that set its velocity.
    if (rb) rb->SetUseGravity(false);
    if (sphereCollider) sphereCollider->SetMaterial(std::nullopt);
    if (offset) {
        // The body's middle goes to the finger; the picture stays where it was.
        if (sphereCollider) sphereCollider->SetCenter(engine::Vector3::Zero());
        if (pivotTransform) pivotTransform->SetLocalPosition(engine::Vector3::Zero());
        // With offsetY 0.4 and the origin at height 1.0, the middle is at 1.4. The origin moves up
        // to 1.4 and the local offset drops to 0, so nothing is seen to jump, and FixedUpdate can
        // steer the body's position straight at the finger.
        const engine::Vector3 up = GetTransform().Up() * offsetY;
        GetTransform().SetPosition(GetTransform().Position() + up);
        if (rb) rb->SetPosition(rb->Position() + up);
    }
}

void ToyBall::OnTouchEnd(bool forced) {
    Touchable::OnTouchEnd(forced);
    // Update may have released the ball already. A second Release would lower it by offsetY once
    // more.
    if (dragging) Release();
}

void ToyBall::Release() {
    activeTouch.reset();
    dragging = false;
    if (rb) {
        // The throw is the speed the body has from following the finger. Only its length is
        // limited: at 20 units/s with a limit of 12 it keeps its direction and leaves at 12.
        const engine::Vector3 thrown = engine::Vector3::ClampMagnitude(rb->Velocity(), maxThrowVelocity);
        rb->SetVelocity(thrown);
        char speed[32];
        std::snprintf(speed, sizeof speed, "%.1f", thrown.Magnitude());
        engine::Log::Info(GetGameObject().Name() + ": thrown at " + speed + " units/s");
        rb->SetUseGravity(true);
    }
    if (sphereCollider) sphereCollider->SetMaterial(pMat);
    if (offset) {
        if (sphereCollider) sphereCollider->SetCenter({0.0f, offsetY, 0.0f});
        if (pivotTransform) pivotTransform->SetLocalPosition({0.0f, offsetY, 0.0f});
        // The reverse of the shift in OnTouch: the origin goes back to the ball's bottom while
        // collider and picture stay in place.
        const engine::Vector3 down = GetTransform().Up() * -offsetY;
        GetTransform().SetPosition(GetTransform().Position() + down);
        if (rb) rb->SetPosition(rb->Position() + down);
    }
}

void ToyBall::FixedUpdate() {
    if (rb == nullptr) return;
    const engine::Vector3 at = rb->Position();
    // Noted on each step, held or free, as the depth that HoldDepth goes back to after a hit with
    // the floor.
    lastZ = at.z;
    if (dragging && activeTouch) {
        const engine::Vector3 finger = activeTouch->pos;
        // Speed grows with the distance: 0.5 units to the right gives 10 units/s. Setting it anew
        // each step makes the ball slow down as it nears the finger; z is 0, so a drag never
        // changes the depth.
        rb->SetVelocity({FOLLOW_FINGER * (finger.x - at.x), FOLLOW_FINGER * (finger.y - at.y), 0.0f});
        return;
    }
    // A depth of -7 is put back to -6. The body is written to only when the clamp changed
    // something.
    const float z = std::clamp(at.z, MIN_DEPTH, MAX_DEPTH);
    if (z != at.z) rb->SetPosition({at.x, at.y, z});
}

void ToyBall::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!dragging) {
        // Runs down only while the ball is free, so a long drag doesn't use up the creatures'
        // interest: the 5 s begin at the release.
        if (interestTimer > 0.0f) interestTimer = std::max(0.0f, interestTimer - dt);
        return;
    }
    if (FingerLifted(activeTouch)) {
        Release();
        return;
    }
    // Holding the ball near a screen edge gives a step for the camera, by the same rule as for a
    // dragged creature; 0 means no pan in this frame.
    const float dx = StateMachine::AnimalStateBehaviours::AnimalDraggingState::EdgePan(activeTouch->screenPos.x, static_cast<float>(engine::Screen::Width()), dt);
    if (dx == 0.0f) return;
    RoomBase* room = RoomBase::instance();
    if (CameraMovement* camera = room ? room->camMovement.Get() : nullptr) camera->MovePosition(dx);
}

// Takes out the depth part of a bounce, both the speed and the distance already moved, and leaves
// x and y to the physics.
void ToyBall::HoldDepth() {
    if (rb == nullptr) return;
    const engine::Vector3 velocity = rb->Velocity();
    rb->SetVelocity({velocity.x, velocity.y, 0.0f});
    const engine::Vector3 at = rb->Position();
    rb->SetPosition({at.x, at.y, lastZ});
}

void ToyBall::OnCollisionEnter(const engine::Collision& collision) {
    // A held ball makes no hit sounds and kicks off nothing, as its speed then comes from the
    // finger.
    if (dragging || collision.gameObject == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::BallHit,
                                     {.volume = collision.relativeVelocity.Magnitude() / HIT_VOLUME_SPEED,
                                      .isSpatial = true,
                                      .positionX = GetTransform().Position().x});
    }
    if (collision.gameObject->CompareTag(AnimalBehaviour::COL_BOTTOM_TAG)) {
        HoldDepth();
        return;
    }
    if (!collision.gameObject->CompareTag("Animal")) return;
    auto* creature = collision.gameObject->GetComponent<AnimalBehaviour>();
    if (creature == nullptr) return;
    creature->AnimalCollision();
    // Each creature that is hit reacts, but only one that is after the ball kicks it. The
    // contact's normal gives the direction, so a contact is needed.
    if (creature->interestedInBall && rb && collision.ContactCount() > 0) {
        const engine::Vector3 normal = collision.GetContact(0).normal;
        // With an impulse of 2 and a normal of (1, 0, 0) the push is (2, 1, 0): along the normal,
        // plus half as much upward.
        rb->AddForce(normal * impulse + engine::Vector3::Up() * (impulse * KICK_UP_SHARE), engine::ForceMode::Impulse);
    }
}

// A ball resting or rolling on the floor gets no new enter call, so its depth is held here too,
// without a sound.
void ToyBall::OnCollisionStay(const engine::Collision& collision) {
    if (dragging || collision.gameObject == nullptr) return;
    if (collision.gameObject->CompareTag(AnimalBehaviour::COL_BOTTOM_TAG)) HoldDepth();
}

// --- a ball of the ball pit ------------------------------------------------------------------

void BallPitBall::Awake() { ballTransform = &GetTransform(); }

void BallPitBall::Start() {
    if (mr && !mats.empty()) {
        mr->SetLook(mats[static_cast<std::size_t>(PitStream().Range(0, static_cast<int>(mats.size())))]);
    }
    returnTimer = RETURN_TIME;
}

// The timer runs only while the ball is farther out than RETURN_DISTANCE. Coming back in pauses it
// and doesn't reset it: 2 s outside, a while inside and 1 s outside add up to the 3 s.
void BallPitBall::Update() {
    if (pit == nullptr || ballTransform == nullptr) return;
    const engine::Vector3 home = pit->Position();
    const engine::Vector3 at = rb ? rb->Position() : ballTransform->Position();
    if (engine::Vector3::Distance(at, home) <= RETURN_DISTANCE) return;
    returnTimer -= engine::Time::DeltaTime();
    if (returnTimer > 0.0f) return;
    returnTimer = RETURN_TIME;
    // For a pit centre at (4, 0, -0.75) the ball reappears at x between 3.7 and 4.3, y 1 and z 0,
    // from where it drops in. The spread in x keeps several returning balls from landing on one
    // spot.
    const engine::Vector3 back =
        home + engine::Vector3{PitStream().Range(-RETURN_SPREAD_X, RETURN_SPREAD_X), RETURN_OFFSET.y, RETURN_OFFSET.z};
    ballTransform->SetPosition(back);
    if (rb) {
        rb->SetPosition(back);
        // Without this the ball would carry on with the speed that took it out.
        rb->SetVelocity(engine::Vector3::Zero());
    }
}

// --- a note of the instrument ----------------------------------------------------------------

void InstrumentNote::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    // The puff is made as a child of the note, so its offset is measured from the key. A room
    // without that prefab only skips the puff.
    if (RoomBase* room = RoomBase::instance(); room && engine::Prefabs::Has(room->poofParticlesPrefab)) {
        if (engine::GameObject* puff = engine::Prefabs::Instantiate(room->poofParticlesPrefab, &GetTransform())) {
            puff->GetTransform().SetLocalPosition(PUFF_OFFSET);
        }
    }
    if (SoundController* sounds = SoundController::Instance(); sounds && clipNote) {
        sounds->PlayAudioClip(clipNote, {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
    if (lerpScale) lerpScale->StartLerp();
    engine::Log::Info(GetGameObject().Name() + ": plays " + (clipNote ? clipNote->Name() : std::string("nothing")));
}

void InstrumentNote::Update() {
    // The note takes the tap as it begins; the finger's record is let go once lifted.
    if (activeTouch && !activeTouch->active) OnTouchEnd(false);
}
