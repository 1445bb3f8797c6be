/*
 * Restores, saves and drives the pet puppy. Init chooses the first state, asleep or awake; after
 * that touches, collisions and the landing and drag checks move it between states, whose objects
 * do the acting. FixedUpdate refreshes isGrounded and the drag before the base step runs, using
 * the collider shape that Awake stored. Contact sorts collisions by the state the puppy is in when
 * they arrive.
 */
#include "game/world/creatures/PuppyBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics3d/Physics.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/puppy/PuppyBedObject.h"

namespace {

// The states in which a touch picks the puppy up. In others, such as Sleeping or Petting, OnTouch
// ignores it.
constexpr std::array<AnimalState, 4> DRAG_STATES{AnimalState::Walking, AnimalState::Waiting, AnimalState::GetBackUp,
                                                AnimalState::MidAir};
constexpr float GROUND_PROBE = 0.1f;

template <std::size_t N>
bool In(const std::array<AnimalState, N>& states, AnimalState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

using namespace StateMachine::AnimalStateBehaviours;

void PuppySaveState::WriteJson(json_form::Json& out) const {
    using json_form::Field;
    Field(out, "x", x);
    Field(out, "y", y);
    Field(out, "z", z);
    Field(out, "SleepStartTime", SleepStartTime);
    Field(out, "SleepEndTime", SleepEndTime);
}

void PuppySaveState::ReadJson(const json_form::Json& in) {
    if (!in.is_object()) throw json_form::Error("expected an object");
    using json_form::ReadField;
    ReadField(in, "x", x);
    ReadField(in, "y", y);
    ReadField(in, "z", z);
    ReadField(in, "SleepStartTime", SleepStartTime);
    ReadField(in, "SleepEndTime", SleepEndTime);
}

void PuppyBehaviour::Awake() {
    AgentBehaviour::Awake();
    if (sphereCollider) {
        colliderCenter = sphereCollider->Center();
        colliderRadius = sphereCollider->Radius();
    }
}

// Returns nullptr when there is no controller or the animation is not set, so callers must check
// the entry before using it.
SpineAnimationsController::Entry PuppyBehaviour::Play(const SpineAni& ani, bool loop) {
    if (!animController || !ani.IsSet()) return nullptr;
    return animController->PlayAnimation(ani, loop);
}

void PuppyBehaviour::Init(const PuppySaveState& saved, PuppyBedObject* bed) {
    if (!animations) animations = PuppyAnimationsData::Load(ANIMATIONS_DATA_PATH);
    if (!animController && skeletonAnimation) animController = std::make_unique<SpineAnimationsController>(*skeletonAnimation);
    // A sleeping puppy has already been placed and given its state by TrySleep, so the awake setup
    // below must not run over it.
    if (TrySleep(saved, bed)) return;
    auto first = std::make_unique<PuppyInitState>();
    // The reference is taken before the move, because `first` is empty afterwards and the state
    // still has to be entered.
    auto& init = *first;
    SetFirstStateObject(std::move(first));
    init.OnStateEnter(*this);
    ChangeDirection(drawValue() > 0.5f ? Direction::Left : Direction::Right);
    // Only x and y come from the save; the depth is worked out again from the clamped y. A saved y
    // of -5 becomes -2, and z follows from -2.
    const float y = std::clamp(saved.y, -2.0f, 0.0f);
    const engine::Vector3 at{saved.x, y, RoomBase::GetZFromY(y)};
    GetTransform().SetPosition(at);
    // The body is moved along with the transform so that the two agree at the next physics step.
    if (rb) rb->SetPosition(at);
}

bool PuppyBehaviour::TrySleep(const PuppySaveState& saved, PuppyBedObject* bed) {
    // The bed and the saved times are stored even when this returns false, so SaveState can hand
    // the times on again.
    puppyBed = bed;
    if (bed && bed->TimerObj()) bed->TimerObj()->Hide();
    sleepStartTime = saved.SleepStartTime;
    sleepEndTime = saved.SleepEndTime;
    engine::DateTime end;
    if (!saved.SleepEndTime || !SavedDataHelper::TryGetUnfixedDateTime(*saved.SleepEndTime, end)) return false;
    // An end time equal to now already counts as over, and the puppy starts awake.
    if (!(engine::Clock::Now() < end)) return false;
    if (bed) {
        GetTransform().SetPosition(bed->GetTransform().Position());
        if (rb) rb->SetPosition(bed->GetTransform().Position());
    }
    SetStateValue(AnimalState::Sleeping);
    auto sleeping = std::make_unique<PuppySleepingState>();
    auto& state = *sleeping;
    SetFirstStateObject(std::move(sleeping));
    state.OnStateEnter(*this);
    return true;
}

void PuppyBehaviour::ChangeDirection(Direction direction) {
    if (direction == currentDirection) return;
    currentDirection = direction;
    engine::Vector3 scale = GetTransform().LocalScale();
    // A positive x scale faces left. The absolute value keeps the size whatever the old sign: 0.5
    // becomes -0.5 when turning right.
    scale.x = direction == Direction::Left ? std::fabs(scale.x) : -std::fabs(scale.x);
    GetTransform().SetLocalScale(scale);
}

bool PuppyBehaviour::TryBeginPetting(PuppyBehaviour& puppy, AnimalBehaviour* creature, bool forced) {
    if (creature == nullptr) return false;
    if (pettingCooldown > 0.0f && !forced) return false;
    if (!creature->CanInteract()) return false;
    const AnimalState state = puppy.State();
    if (state == AnimalState::Talking || state == AnimalState::PhysicsTakeOver || state == AnimalState::MidAir) return false;
    const engine::Vector3 toCreature = creature->GetTransform().Position() - puppy.GetTransform().Position();
    const float angle = engine::Vector3::Angle(engine::Vector3{1.0f, 0.0f, 0.0f}, toCreature);
    // The angle runs from 0 (creature to the right) to 180 (to the left). With a window of 60 to
    // 120, a creature straight above at 90 is only bumped. The default limits form an empty
    // window, so no angle is caught until they are set.
    if (angle >= minCommunicateAngle && angle <= maxCommunicateAngle) {
        creature->AnimalCollision();
        return false;
    }
    // Set before either state changes, so the petting state can already find its creature when it
    // starts.
    pettingBaby = creature;
    puppy.SetState(AnimalState::Petting);
    creature->SetState(AnimalState::Petting);
    return true;
}

PuppySaveState PuppyBehaviour::SaveState() const {
    const engine::Vector3 at = GetTransform().Position();
    return {at.x, at.y, at.z, sleepStartTime, sleepEndTime};
}

void PuppyBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (!In(DRAG_STATES, State())) return;
    // Stored before the change of state, so the touch is in place when dragging begins.
    setTouch(touch);
    SetState(AnimalState::Dragging);
    InputManager::BeginDraggingAgent(*this);
}

void PuppyBehaviour::Update() {
    // Catches a touch that has gone inactive while the puppy is still being dragged.
    if (State() == AnimalState::Dragging && touch() && !touch()->active) OnDragEnd(true);
    // Fallen through the floor: back into the room at x 0, depth 1.
    if (GetTransform().Position().y < FALLEN_BELOW) {
        const engine::Vector3 back{0.0f, RoomBase::GetYFromZ(1.0f), 1.0f};
        GetTransform().SetPosition(back);
        if (rb) {
            rb->SetPosition(back);
            // Without this the speed gathered in the fall would carry on from the new place.
            rb->SetVelocity(engine::Vector3::Zero());
        }
    }
    pettingCooldown -= engine::Time::DeltaTime();
    AgentBehaviour::Update();
}

void PuppyBehaviour::FixedUpdate() {
    // The collider's own sphere, 0.02 lower; the facing flips x only, so it does not matter.
    const float scaleY = std::fabs(GetTransform().LossyScale().y);
    const engine::Vector3 centre =
        GetTransform().Position() + colliderCenter * scaleY + engine::Vector3{0.0f, -0.02f, 0.0f};
    // The radius scales with the puppy: 0.4 at scale 0.5 probes 0.2. Without a stored radius the
    // fixed probe is used, unscaled.
    const float radius = colliderRadius > 0.0f ? colliderRadius * scaleY : GROUND_PROBE;
    const RoomBase* room = RoomBase::instance();
    const auto ground = room ? room->groundMask : engine::Physics::ALL_LAYERS;
    isGrounded = groundCheck.Grounded(GetGameObject(), rb, centre, radius, ground);
    // Drag acts only on the ground, so falls and throws are not slowed in the air.
    if (rb) rb->SetDrag(isGrounded ? moveDrag : 0.0f);
    AgentBehaviour::FixedUpdate();
}

void PuppyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Contact(*collision.gameObject, true);
}

void PuppyBehaviour::OnCollisionStay(const engine::Collision& collision) {
    // Lasting contacts matter only to GetBackUp, which may touch the floor well after the first
    // hit; Contact drops them for the other states.
    if (collision.gameObject) Contact(*collision.gameObject, false);
}

void PuppyBehaviour::Contact(engine::GameObject& other, bool entering) {
    const AnimalState state = State();
    if (state == AnimalState::GetBackUp) {
        if (auto* falling = dynamic_cast<PuppyGetBackUpState*>(CurrentStateBehaviour())) falling->CheckForGroundCollision(other);
        // The ground check may have ended GetBackUp. The contact is then used up, and `state` no
        // longer holds for the tests below.
        if (State() != state) return;
    }
    if (!entering) return;
    // Does not return: in GetBackUp the same contact can still lead to petting further down.
    if ((state == AnimalState::Teleported || state == AnimalState::GetBackUp) && other.CompareTag(TAG_FILTER)) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalOuch);
        if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, GetTransform().Position());
    }
    // Touching the floor is what ends a flight; other contacts in MidAir do not change the state
    // here.
    if (state == AnimalState::MidAir && other.CompareTag(COL_BOTTOM_TAG)) {
        SetState(AnimalState::Walking);
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayPuppySound(PuppySounds::Land);
        return;
    }
    if (state == AnimalState::Walking && other.CompareTag(COL_BOUNDS_TAG)) {
        SetState(AnimalState::Walking);
        return;
    }
    auto* creature = other.CompareTag(TAG_FILTER) ? other.GetComponent<AnimalBehaviour>() : nullptr;
    if (creature == nullptr) return;
    // Meetings off screen go unseen: only creatures the player can watch are petted or bumped.
    if (const RoomBase* room = RoomBase::instance();
        room && (!room->ObjIsInCameraArea(GetGameObject(), 0.0f) || !room->ObjIsInCameraArea(other, 0.0f))) {
        return;
    }
    const AnimalState theirs = creature->State();
    const bool roaming = theirs == AnimalState::Walking || theirs == AnimalState::Waiting;
    // A dragged puppy only bumps a roaming creature; petting needs the puppy itself to be walking,
    // waiting or getting back up.
    if (state == AnimalState::Dragging && roaming) {
        creature->AnimalCollision();
    } else if ((state == AnimalState::Walking || state == AnimalState::Waiting || state == AnimalState::GetBackUp) &&
               roaming) {
        // Not forced, so the petting cooldown holds for chance meetings.
        TryBeginPetting(*this, creature, false);
    }
}
