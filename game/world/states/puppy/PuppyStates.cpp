// The pet puppy's states: idling with its idle sounds, trotting with footsteps, carried and
// thrown, meeting a creature, and sleeping in its bed on the wall clock.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/AdultStates.h"
#include "game/world/states/AgentSteps.h"
#include "game/world/states/PuppyStates.h"
#include "game/world/states/puppy/PuppyBedObject.h"

namespace StateMachine::AnimalStateBehaviours {

namespace {

// Plays a spatial sound at the puppy's x, read once at the call. The handle is null without a
// sound controller, so callers may store it either way.
SoundHandle PuppySound(PuppyBehaviour& puppy, PuppySounds sound, float volume = 1.0f, float delay = 0.0f) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return nullptr;
    SoundParams params;
    params.volume = volume;
    params.isSpatial = true;
    params.positionX = puppy.GetTransform().Position().x;
    params.delay = delay;
    return sounds->PlayPuppySound(sound, params);
}

// The handle is reset even without a controller. The sleeping state relies on this, as it stops
// its sound on waking and again on exit.
void StopSound(SoundHandle& source) {
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(source);
    source.Reset();
}

// The shared empty table lets callers take a reference without a null check; its lists are empty,
// so code that picks from them has to test for that first.
const PuppyAnimationsData& Anims(const PuppyBehaviour& puppy) {
    static const PuppyAnimationsData none;
    return puppy.animations ? *puppy.animations : none;
}

void SetKinematic(PuppyBehaviour& puppy, bool kinematic) {
    if (puppy.rb) puppy.rb->SetIsKinematic(kinematic);
}

// Maps a draw from 0 to 1 onto the range, and min may be the larger end: from 0 to -5, a draw of
// 0.4 gives -2.
float Uniform(PuppyBehaviour& puppy, float min, float max) { return min + (max - min) * puppy.drawValue(); }

// Moves the transform and the physics body together; with only the transform moved, the body could
// carry its old position into the next physics step.
void SetPosition(PuppyBehaviour& puppy, const engine::Vector3& at) {
    puppy.GetTransform().SetPosition(at);
    if (puppy.rb) puppy.rb->SetPosition(at);
}

}  // namespace

// --- idle and walk ------------------------------------------------------------------------

void PuppyInitState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    engine::Vector3 at = host.GetTransform().Position();
    // Height on the floor follows from depth, so y is recomputed from z before the position is
    // written to both transform and body.
    at.y = RoomBase::GetYFromZ(at.z);
    SetPosition(host, at);
    if (host.rb) host.defaultMass = host.rb->Mass();
    const auto& idles = Anims(host).idles;
    if (!idles.empty()) host.Play(idles[static_cast<std::size_t>(host.drawIndex(0, static_cast<int>(idles.size())))], true);
    // Comes last because switching the state replaces this object.
    host.SetState(AnimalState::Waiting);
}

void PuppyWaitingState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    SetKinematic(host, true);
    timer = host.GetIdleTime();
    if (host.animController) host.animController->ResetTrack(0);
    const auto& idles = Anims(host).idles;
    if (idles.empty()) return;
    // The upper bound is exclusive: four idles give 0 to 3. Index 1 then barks with no delay and
    // index 3 with a delay of 2. The handle is kept so that OnStateExit can stop the bark when the
    // puppy leaves early.
    const int i = host.drawIndex(0, static_cast<int>(idles.size()));
    host.Play(idles[static_cast<std::size_t>(i)], true);
    // The first idle is silent; the others bark a little later the further down the list.
    if (i > 0) idleSource = PuppySound(host, PuppySounds::Idle, 1.0f, static_cast<float>(i - 1));
}

void PuppyWaitingState::UpdateState() {
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.0f) behaviour->SetWalkstate();
}

void PuppyWaitingState::OnStateExit() { StopSound(idleSource); }

float PuppyWalkingState::DistanceFrom(const engine::Vector3& at) const {
    return engine::Vector3::Distance(at, {destination.x, destination.y, 0.0f});
}

void PuppyWalkingState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    startPos = lastPos = host.GetTransform().Position();
    const RoomBase* room = RoomBase::instance();
    const float right = room ? room->RoomWidthRightWithoutExt() : 7.0f;
    const float left = room ? room->RoomWidthLeftWithoutExt() : 7.0f;
    // An even draw picks the side, then a point between the middle and 2 units short of that wall.
    // With the fallback width of 7, that is 0 to 5 on the right or 0 to -5 on the left.
    const float x = host.drawValue() < 0.5f ? Uniform(host, 0.0f, right - 2.0f) : Uniform(host, 0.0f, 2.0f - left);
    // The second component is a depth on the floor, not a height: UpdateState and FixedUpdateState
    // compare it with the body's z.
    destination = {x, Uniform(host, -2.0f, 1.85f), 0.0f};
    distance = DistanceFrom(lastPos);
    // Each walk draws its own pace, from the normal force up to one and a half times it.
    runForce = host.moveForce * Uniform(host, 1.0f, 1.5f);
    host.Toggle2DPhysics(false);
    // The body must not be kinematic here, since the walk is driven by AddForce in
    // FixedUpdateState.
    SetKinematic(host, false);
    host.ChangeDirection(destination.x < startPos.x ? Direction::Left : Direction::Right);
    host.Play(Anims(host).walk, true);
}

void PuppyWalkingState::UpdateState() {
    PuppyBehaviour& host = *behaviour;
    const float dt = engine::Time::DeltaTime();
    // All three parts run, even after one of them switched the state.
    stuckTimer += dt;
    if (stuckTimer > host.walkStuckTimeout) {
        const float now = DistanceFrom(lastPos);
        if (std::fabs(distance - now) < host.walkStuckSpeedThreshold) {
            host.SetState(AnimalState::Waiting);
        } else {
            distance = now;
        }
    }
    soundTimer -= dt;
    // Footsteps repeat at soundInterval for as long as the state runs, whatever the puppy's speed.
    if (soundTimer < 0.0f) {
        soundTimer = soundInterval;
        PuppySound(host, PuppySounds::Walk);
    }
    const engine::Vector3 here = host.GetTransform().Position();
    const float toGo = engine::Vector2::Distance({here.x, here.z}, {destination.x, destination.y});
    const float speed = host.rb ? host.rb->Velocity().Magnitude() : 0.0f;
    // The walk ends within 0.3 of the goal, or when the puppy has practically stopped, for
    // instance against an obstacle. Without a physics body the speed reads 0, which also ends it.
    // Another walk or a pause follows at random.
    if (toGo <= 0.3f || speed <= 0.01f) {
        static constexpr AnimalState next[] = {AnimalState::Walking, AnimalState::Waiting};
        host.SelectRandomState(next);
    }
}

void PuppyWalkingState::FixedUpdateState() {
    PuppyBehaviour& host = *behaviour;
    engine::Transform& transform = host.GetTransform();
    const engine::Vector3 here = transform.Position();
    engine::Vector3 direction{destination.x - here.x, 0.0f, destination.y - here.z};
    // On top of the goal the vector is too short to normalize sensibly, so it becomes zero and no
    // push is given.
    direction = direction.Magnitude() < 1e-5f ? engine::Vector3::Zero() : direction.Normalized();
    lastPos = here;
    if (host.isGrounded && host.rb) host.rb->AddForce(direction * runForce);
    // The push can carry the puppy past the floor's front or back edge. Only z is pulled back, to
    // the same limits the creatures' walking state uses; x and y stay as they were.
    if (here.z < AnimalWalkingState::MIN_DEPTH || here.z > AnimalWalkingState::MAX_DEPTH) {
        engine::Vector3 clamped = here;
        clamped.z = std::clamp(here.z, AnimalWalkingState::MIN_DEPTH, AnimalWalkingState::MAX_DEPTH);
        SetPosition(host, clamped);
    }
}

// --- carried and falling --------------------------------------------------------------------------

void PuppyDraggingState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // Plays at volume 2 and without a position, so it sounds the same wherever the puppy is picked
    // up.
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayPuppySound(PuppySounds::Drag, {2.0f, false});
    host.Play(Anims(host).inTheAir, true);
    // Without this the carried puppy would sink away from the finger between physics steps.
    if (host.rb) host.rb->SetUseGravity(false);
    SetKinematic(host, false);
}

void PuppyDraggingState::UpdateState() {
    const auto touch = behaviour->touch();
    if (!touch) return;
    // EdgePan turns the finger's place on the screen and the frame time into a camera step; 0
    // means no pan, and the camera is then left alone.
    const float dx = AnimalDraggingState::EdgePan(touch->screenPos.x, static_cast<float>(engine::Screen::Width()),
                                                  engine::Time::DeltaTime());
    RoomBase* room = RoomBase::instance();
    if (CameraMovement* camera = room ? room->camMovement.Get() : nullptr; camera && dx != 0.0f) camera->MovePosition(dx);
}

void PuppyDraggingState::FixedUpdateState() { agent_steps::FollowFinger(*behaviour); }

void PuppyDraggingState::OnDragEnd(bool checkIfShouldEquip) {
    PuppyBehaviour& host = *behaviour;  // the switch below replaces this object
    agent_steps::ReleaseBody(host);
    const auto touch = host.touch();
    // Getting back up is the default result of a drop. It is set first, and a bed or a willing
    // creature found below replaces it; any other object under the finger leaves it standing.
    host.SetState(AnimalState::GetBackUp);
    if (checkIfShouldEquip && touch) {
        // The puppy is right under the finger, so its own collider is switched off for the lookup;
        // otherwise the search could find the puppy instead of what lies beneath it. It goes back
        // on before the result is used.
        if (host.collideableCollider) host.collideableCollider->SetEnabled(false);
        engine::GameObject* target = InputManager::GetCollisionObject(touch->pos);
        if (host.collideableCollider) host.collideableCollider->SetEnabled(true);
        auto* collideable = target ? target->GetComponent<Collideable>() : nullptr;
        Touchable* item = collideable ? collideable->Touchable() : nullptr;
        if (target == nullptr) {
            RoomBase* room = RoomBase::instance();
            if (HoverFeedbackController* hover = room ? room->hoverFeedbackController.Get() : nullptr) hover->StopActiveHover();
        } else if (dynamic_cast<PuppyBedObject*>(item) != nullptr) {
            host.SetState(AnimalState::Sleeping);
        } else if (auto* creature = dynamic_cast<AnimalBehaviour*>(item);
                   creature && target->CompareTag(PuppyBehaviour::TAG_FILTER) && creature->CanInteract()) {
            // Reached only for a creature whose object carries the puppy's filter tag and which
            // can interact at the moment.
            host.TryBeginPetting(host, creature, true);
        }
    }
    // Runs for each drop, whether or not a target was looked for, so the input manager and the
    // puppy both let go of the drag.
    InputManager::EndDraggingAgent(host);
    host.setTouch(nullptr);
}

void PuppyGetBackUpState::UpdateState() {
    PuppyBehaviour& host = *behaviour;
    // Nothing happens until the body is at rest; the squared limit of 1e-10 stands for a speed of
    // 0.00001.
    if (!host.rb || host.rb->Velocity().SqrMagnitude() >= 1e-10f) return;
    if (host.isGrounded) {
        host.SetWalkstate();
        return;
    }
    // At rest but not on the floor, the puppy is probably lying on top of something. A random
    // kick, sideways by up to 10 either way and never downward, shakes it loose; the check repeats
    // once it is still again.
    host.rb->AddForce({Uniform(host, -10.0f, 10.0f), Uniform(host, 0.0f, 10.0f), Uniform(host, -10.0f, 10.0f)},
                      engine::ForceMode::VelocityChange);
}

void PuppyGetBackUpState::CheckForGroundCollision(engine::GameObject& other) {
    if (!other.CompareTag(PuppyBehaviour::COL_BOTTOM_TAG)) return;
    // The host is taken before SetWalkstate, which replaces this state; the sound and the
    // particles after it use only the host.
    PuppyBehaviour& host = *behaviour;
    host.SetWalkstate();
    PuppySound(host, PuppySounds::Land);
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, host.GetTransform().Position());
}

void PuppyMidAirState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.Play(Anims(host).inTheAir, false);
    if (host.rb) host.rb->SetUseGravity(false);
    SetKinematic(host, false);
}

void PuppyPhysicsTakeOverState::FixedUpdateState() { agent_steps::SettleUpright(*behaviour); }

// --- meeting a creature -----------------------------------------------------------------------------

void PuppyPettingState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    SetKinematic(host, true);
    AnimalBehaviour* creature = host.pettingBaby.Get();
    if (creature == nullptr) return;
    const AnimalAnimationsData* anims = creature->animationsData.get();
    // The creature loops a neutral sitting or standing pose while the puppy approaches, until the
    // shared animation takes over.
    if (anims) creature->PlayAnimation(creature->IsCrawling() ? anims->sit : anims->idle0, true);
    const engine::Vector3 puppyAt = host.GetTransform().Position();
    const engine::Vector3 creatureAt = creature->GetTransform().Position();
    // The two are turned toward each other. With the puppy at x 3 and the creature at x 1, the
    // puppy faces left and babyDir is Right; at equal x the puppy counts as being on the right.
    const bool puppyRightOfCreature = puppyAt.x >= creatureAt.x;
    const Direction babyDir = puppyAt.x < creatureAt.x ? Direction::Left : Direction::Right;
    host.ChangeDirection(puppyRightOfCreature ? Direction::Left : Direction::Right);
    // A crawling creature is always cuddled. For one on its feet the draw gives 0 or 1: 1 is
    // Command, 0 is Pet.
    if (creature->IsCrawling()) {
        interaction = PuppyInteraction::Cuddle;
    } else {
        interaction = host.drawIndex(0, 2) == 1 ? PuppyInteraction::Command : PuppyInteraction::Pet;
    }
    const float* offset = interaction == PuppyInteraction::Pet      ? pettingOffset
                          : interaction == PuppyInteraction::Command ? commandOffset
                                                                     : cuddleOffset;
    // The puppy stops at a slightly different depth from the creature, so the two don't share one
    // z: for a creature at 0.5, petting uses 0.6 and the other two use 0.4.
    const float z = creatureAt.z + (interaction == PuppyInteraction::Pet ? 0.1f : -0.1f);
    // offset[0] is the sideways gap, mirrored to the side the puppy came from; offset[1] is added
    // to the floor height at the new depth.
    approachPoint = {puppyRightOfCreature ? creatureAt.x + offset[0] : creatureAt.x - offset[0],
                     RoomBase::GetYFromZ(z) + offset[1], z};

    // The callbacks below run later, when either animal or this state object may be gone. They
    // therefore hold Refs and copies of kind and babyDir, never `this`, and check again before
    // acting.
    engine::Ref<PuppyBehaviour> puppyRef(&host);
    engine::Ref<AnimalBehaviour> creatureRef(creature);
    const PuppyInteraction kind = interaction;
    engine::Tweens::Move(host.GetTransform(), approachPoint, 0.15f)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([puppyRef, creatureRef, kind, babyDir] {
            PuppyBehaviour* puppy = puppyRef.Get();
            // A puppy picked up during the 0.15 second approach is no longer Petting, so the
            // meeting stops here.
            if (puppy == nullptr || puppy->State() != AnimalState::Petting || !puppy->animController) return;
            SpineAnimationsController::Entry land = puppy->Play(Anims(*puppy).land, false);
            // Runs when the landing has played, so the shared animation begins with the puppy on
            // the ground. It picks the sounds and the matching pair of animations for the chosen
            // interaction; if the creature has gone, the puppy still plays its half.
            const auto meet = [puppyRef, creatureRef, kind, babyDir](engine::TrackEntry&) {
                PuppyBehaviour* p = puppyRef.Get();
                AnimalBehaviour* c = creatureRef.Get();
                if (p == nullptr || p->State() != AnimalState::Petting) return;
                const PuppyAnimationsData& a = Anims(*p);
                const AnimalAnimationsData* ca = c ? c->animationsData.get() : nullptr;
                SpineAnimationsController::Entry own;
                switch (kind) {
                    case PuppyInteraction::Cuddle:
                        PuppySound(*p, PuppySounds::Cuddle);
                        PuppySound(*p, PuppySounds::CuddleVO, 0.7f);
                        own = p->Play(a.cuddle, false);
                        if (c && ca) c->PlayAnimation(ca->puppyCuddle.GetDirectionAnimation(babyDir), false);
                        break;
                    case PuppyInteraction::Command:
                        PuppySound(*p, PuppySounds::Command, 0.7f);
                        PuppySound(*p, PuppySounds::CommandVO, 0.7f);
                        own = p->Play(a.command, false);
                        if (c && ca) c->PlayAnimation(ca->puppyCommand.GetDirectionAnimation(babyDir), false);
                        break;
                    case PuppyInteraction::Pet:
                        PuppySound(*p, PuppySounds::Pet);
                        PuppySound(*p, PuppySounds::PetVO);
                        own = p->Play(a.pet, false);
                        if (c && ca) c->PlayAnimation(ca->puppyPet.GetDirectionAnimation(babyDir), false);
                        break;
                }
                // Sends both back to walking. The end is timed by the puppy's animation alone; the
                // creature's own is not waited for.
                const auto done = [puppyRef, creatureRef] {
                    if (AnimalBehaviour* c2 = creatureRef.Get()) c2->SetWalkstate();
                    if (PuppyBehaviour* p2 = puppyRef.Get(); p2 && p2->State() == AnimalState::Petting) p2->SetWalkstate();
                };
                // Without an entry no completion would ever arrive, so the meeting ends at once
                // instead of holding both in place.
                if (own) {
                    own->OnComplete() += [done](engine::TrackEntry&) { done(); };
                } else {
                    done();
                }
            };
            if (land) land->OnComplete() += meet;
        });
}

// Also runs when the meeting is cut short, so an interrupted one restarts the cooldown just like a
// finished one.
void PuppyPettingState::OnStateExit() { behaviour->ResetPettingCooldown(); }

// --- sleeping in the bed ------------------------------------------------------------------------------

// The saved sleep's times: both must be there and both must read as dates.
bool PuppySleepingState::TryGetBedTimes(const PuppyBehaviour& host, engine::DateTime& start, engine::DateTime& end) {
    // Both strings are tested before they are dereferenced. After a false result, start and end
    // must not be used.
    return host.sleepStartTime && host.sleepEndTime && SavedDataHelper::TryGetUnfixedDateTime(*host.sleepStartTime, start) &&
           SavedDataHelper::TryGetUnfixedDateTime(*host.sleepEndTime, end);
}

void PuppySleepingState::OnStateEnter(PuppyBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    SetKinematic(host, true);
    // As a trigger, the collider no longer pushes against the bed or other bodies; OnStateExit
    // makes it solid again.
    if (host.sphereCollider) host.sphereCollider->SetIsTrigger(true);
    hasPlayedWakeupAnim = false;
    timerStart = false;
    startPos = host.GetTransform().Position();
    // A length in seconds: it is added to the current time for a new sleep, and replaced by the
    // remaining time for a saved one.
    timer = host.GetSleepTime();
    PuppyBedObject* bed = host.puppyBed.Get();

    engine::DateTime start;
    engine::DateTime end;
    const bool saved = TryGetBedTimes(host, start, end);
    const engine::DateTime now = engine::Clock::Now();
    if (saved && now < end) {
        // A sleep that still runs: in bed at once, the countdown as saved.
        if (bed) SetPosition(host, bed->SleepPos());
        // Must come before the countdown is set below. It sets the countdown to a full sleep
        // starting now, and the saved times then overwrite that.
        StartSleepDisplay();
        host.Play(Anims(host).sleep, true);
        if (Timer* countdown = bed ? bed->TimerObj() : nullptr) countdown->SetTime(end, start);
        // With the saved end 40 seconds away this becomes 40, whatever GetSleepTime returned
        // above.
        timer = static_cast<float>((end - now).TotalSeconds());
        engine::Log::Info("remaining secs: " + std::to_string(timer));
        // Starting at Equipped skips the jump into the bed and goes straight to waiting for the
        // wake-up.
        bedState = BedState::Equipped;
        return;
    }
    // No saved sleep, unreadable times or a sleep already over all lead here. The new times are
    // stored as wall-clock dates, so a later entry can tell how much is left.
    host.sleepStartTime = SavedDataHelper::DateToString(now);
    host.sleepEndTime = SavedDataHelper::DateToString(now.AddSeconds(timer));
    bedState = BedState::Equipping;
}

void PuppySleepingState::UpdateState() {
    PuppyBedObject* bed = behaviour->puppyBed.Get();
    // Without a bed, both points fall back to where the puppy stood: it hops on the spot, sleeps
    // there and hops again.
    const engine::Vector3 sleepPos = bed ? bed->SleepPos() : startPos;
    const engine::Vector3 exitPos = bed ? bed->ExitPos() : startPos;
    // The stages run Equipping, Equipped, Removing, Removed. The first jump and the wake-up move
    // them on, and Removed does nothing but wait for the landing animation to send the puppy
    // walking.
    switch (bedState) {
        case BedState::Equipping: Jump(startPos, sleepPos, BedState::Equipped); break;
        case BedState::Equipped: WakeUpTest(); break;
        case BedState::Removing: Jump(sleepPos, exitPos, BedState::Removed); break;
        default: break;
    }
}

void PuppySleepingState::Jump(const engine::Vector3& from, const engine::Vector3& to, BedState finalState) {
    PuppyBehaviour& host = *behaviour;
    // One stage of the jump runs per frame. The same code serves the way in and the way out;
    // finalState decides what the landing leads to.
    switch (jumpState) {
        case JumpState::Start:
            trackEntry.reset();
            jumpState = JumpState::InAir;
            host.Play(Anims(host).inTheAir, false);
            break;
        case JumpState::InAir:
            if (JumpStep(from, to)) {
                jumpState = JumpState::End;
                // The last step usually overshoots the jump's duration, so the puppy is set
                // exactly on the target, body included.
                SetPosition(host, to);
            }
            break;
        case JumpState::End: {
            trackEntry.reset();
            // Changing bedState here keeps this case from running again next frame, because
            // UpdateState then no longer calls Jump.
            bedState = finalState;
            if (finalState == BedState::Equipped) {
                LieDown();
                break;
            }
            PuppySound(host, PuppySounds::Land);
            trackEntry = host.Play(Anims(host).land, false);
            engine::Ref<PuppyBehaviour> puppy(&host);
            if (trackEntry) {
                trackEntry->OnComplete() += [puppy](engine::TrackEntry&) {
                    if (PuppyBehaviour* p = puppy.Get(); p && p->State() == AnimalState::Sleeping) p->SetWalkstate();
                };
            } else {
                // With no landing animation to wait for, the puppy walks off at once rather than
                // staying in the Removed stage.
                host.SetWalkstate();
            }
            break;
        }
        case JumpState::Neutral: break;
    }
}

bool PuppySleepingState::JumpStep(const engine::Vector3& from, const engine::Vector3& to) {
    PuppyBehaviour& host = *behaviour;
    // jumpTime is 0 only on a jump's first step, so the sound plays once; the wake-up sets it back
    // to 0 for the jump out.
    if (SoundController* sounds = SoundController::Instance(); sounds && jumpTime <= 0.0f) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalJump, {1.0f, true, host.GetTransform().Position().x});
    }
    jumpTime += engine::Time::DeltaTime();
    engine::Transform& body = host.GetTransform();
    body.SetPosition(MathHelper::Parabola(from, to, JUMP_HEIGHT, jumpTime / JUMP_TIME));
    engine::Vector3 angles = body.EulerAngles();
    // Turns the puppy upright during the flight by the shorter way round, so 350 degrees goes up
    // to 360 instead of down to 0. smoothAngleVelocity carries the turning speed from frame to
    // frame and has to survive between calls.
    angles.z = engine::Mathf::SmoothDampAngle(angles.z, 0.0f, smoothAngleVelocity, SMOOTH_TIME, engine::Mathf::Infinity,
                                              engine::Time::DeltaTime());
    body.SetEulerAngles(angles);
    if (jumpTime < JUMP_TIME) return false;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalDropOnBed, {1.0f, true, host.GetTransform().Position().x});
    }
    return true;
}

void PuppySleepingState::LieDown() {
    PuppyBehaviour& host = *behaviour;
    host.Play(Anims(host).land, false);
    PuppySound(host, PuppySounds::SleepStart);
    // There is no animation callback without a controller, so the sleep display starts directly;
    // otherwise timerStart would stay false and the puppy would never wake.
    if (!host.animController) {
        StartSleepDisplay();
        return;
    }
    engine::Ref<PuppyBehaviour> puppy(&host);
    // The display starts from the callback given with sleepStart, and the looping sleep animation
    // is queued behind it. The callback looks up the current state afresh, since the puppy may
    // have been lifted out and this object replaced.
    host.animController->AddToPlaySequence(
        Anims(host).sleepStart,
        [puppy](engine::TrackEntry&) {
            PuppyBehaviour* p = puppy.Get();
            if (p == nullptr || p->State() != AnimalState::Sleeping) return;
            if (auto* state = dynamic_cast<PuppySleepingState*>(p->CurrentStateBehaviour())) state->StartSleepDisplay();
        },
        nullptr, 0.0f, false);
    host.animController->AddToPlaySequence(Anims(host).sleep, true, 0.0f);
}

void PuppySleepingState::StartSleepDisplay() {
    PuppyBehaviour& host = *behaviour;
    SoundController* sounds = SoundController::Instance();
    if (sounds) {
        SoundParams params;
        params.isSpatial = true;
        params.positionX = host.GetTransform().Position().x;
        params.isLooping = true;
        // The sound loops until stopped, so its handle must be kept for WakeUpTest and
        // OnStateExit.
        sleepSound = sounds->PlayPuppySound(PuppySounds::Sleep, params);
    }
    // Opens the gate in WakeUpTest, even when there is no bed or countdown to show.
    timerStart = true;
    PuppyBedObject* bed = host.puppyBed.Get();
    if (Timer* countdown = bed ? bed->TimerObj() : nullptr) {
        countdown->GetGameObject().SetActive(true);
        countdown->Show();
        const engine::DateTime now = engine::Clock::Now();
        // The countdown runs from the moment it appears, not from the start of the jump, so it
        // shows the full sleep time.
        countdown->SetTime(now.AddSeconds(timer), now);
    }
}

void PuppySleepingState::WakeUpTest() {
    PuppyBehaviour& host = *behaviour;
    PuppyBedObject* bed = host.puppyBed.Get();
    Timer* countdown = bed ? bed->TimerObj() : nullptr;
    // Holds back until the sleep display has started, and stays shut once waking has begun, as
    // Equipped keeps calling this each frame until the wake-up animation is over.
    if (!timerStart || hasPlayedWakeupAnim) return;
    // The bed's countdown decides when there is one. Otherwise the saved end time does, and a
    // missing or unreadable end wakes the puppy immediately.
    if (countdown) {
        if (!countdown->IsDone()) return;
    } else {
        engine::DateTime end;
        if (host.sleepEndTime && SavedDataHelper::TryGetUnfixedDateTime(*host.sleepEndTime, end) &&
            engine::Clock::Now() < end) {
            return;
        }
    }
    if (countdown) countdown->Hide();
    StopSound(sleepSound);
    PuppySound(host, PuppySounds::SleepEnd);
    hasPlayedWakeupAnim = true;
    SpineAnimationsController::Entry wake = host.Play(Anims(host).sleepEnd, false);
    engine::Ref<PuppyBehaviour> puppy(&host);
    // Prepares the second jump. The first one left jumpState at End and jumpTime past its limit,
    // so without the reset the puppy would skip the flight out of the bed. UpdateState starts the
    // jump on its next call.
    const auto leave = [puppy](engine::TrackEntry*) {
        PuppyBehaviour* p = puppy.Get();
        if (p == nullptr || p->State() != AnimalState::Sleeping) return;
        if (auto* state = dynamic_cast<PuppySleepingState*>(p->CurrentStateBehaviour())) {
            state->smoothAngleVelocity = 0.0f;
            state->jumpTime = 0.0f;
            state->bedState = BedState::Removing;
            state->jumpState = JumpState::Start;
        }
    };
    if (wake) {
        wake->OnComplete() += [leave](engine::TrackEntry& entry) { leave(&entry); };
    } else {
        // Without a wake-up animation the jump out is prepared straight away.
        leave(nullptr);
    }
}

// Undoes what entry did to the body. It also ends the snoring loop when the puppy is lifted out
// mid-sleep; after a normal wake-up the handle is already empty.
void PuppySleepingState::OnStateExit() {
    if (behaviour->sphereCollider) behaviour->sphereCollider->SetIsTrigger(false);
    SetKinematic(*behaviour, false);
    StopSound(sleepSound);
}

}  // namespace StateMachine::AnimalStateBehaviours
