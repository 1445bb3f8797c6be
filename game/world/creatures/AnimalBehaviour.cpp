#include "game/world/creatures/AnimalBehaviour.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToyBase.h"
#include "game/toys/simple/ToyBall.h"
#include "game/world/rooms/RoomBase.h"

namespace {

constexpr std::array<AnimalState, 5> NO_INTERACTION_STATES{
    AnimalState::Dragging, AnimalState::Talking, AnimalState::PhysicsTakeOver, AnimalState::MidAir,
    AnimalState::Petting,
};
constexpr std::array<AnimalState, 7> EAT_STATES{
    AnimalState::Walking, AnimalState::Waiting, AnimalState::WaitingForFood, AnimalState::StopForFood,
    AnimalState::Hungry, AnimalState::TransitioningWalkState, AnimalState::TransitionPacifier,
};
constexpr float BALL_INTEREST_DISTANCE = 4.0f;
constexpr float GROUND_PROBE_RADIUS = 0.12f;
constexpr std::array<AnimalState, 7> NO_TOY_STATES{
    AnimalState::Dragging, AnimalState::Talking, AnimalState::InToy,          AnimalState::InPod,
    AnimalState::ShowAffection, AnimalState::InBed, AnimalState::WaitingForFood,
};

template <std::size_t N>
bool In(const std::array<AnimalState, N>& states, AnimalState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

bool AnimalBehaviour::CanInteract() const {
    if (mindBubble && mindBubble->IsShowing()) return false;
    return !In(NO_INTERACTION_STATES, State());
}

bool AnimalBehaviour::CanEnterToys() const {
    if (!startupWaited) return false;
    if (coolDownTimer && coolDownTimer->GlobalCooldown() > 0.0f) return false;
    return !In(NO_TOY_STATES, State());
}

bool AnimalBehaviour::CanEat() const { return In(EAT_STATES, State()); }

bool AnimalBehaviour::CanUseObject(const engine::Object& object) {
    if (mindBubble && mindBubble->IsShowing()) mindBubble->Hide();
    return !coolDownTimer || coolDownTimer->IsCoolDownCompleteForObject(object);
}

void AnimalBehaviour::Init(BabyTypes kind) {
    GetGameObject().SetTag(TAG_FILTER);
    auto first = std::make_unique<StateMachine::AnimalStateBehaviours::AnimalInitState>();
    auto& init = *first;
    SetFirstStateObject(std::move(first));
    init.OnStateEnter(*this, kind);
}

void AnimalBehaviour::UseToy(ToyBase* usedToy) {
    toy = usedToy;
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (rb) {
        rb->SetRotation(engine::Quaternion::Identity());
        rb->SetUseGravity(false);
    }
    SetState(AnimalState::InToy);
}

void AnimalBehaviour::DisableRagdoll() {
    if (rb) rb->SetFreezeRotation(true);
}

void AnimalBehaviour::EnableShadow(bool show) {
    if (shadow) shadow->SetActive(show);
}

void AnimalBehaviour::SetWalkstate() {
    const float walkDraw = drawValue();
    const float pacifierDraw = drawValue();
    const bool changeWalk = IsCrawling() ? walkDraw <= CRAWL_MOVE_THRESHOLD : walkDraw > ARMS_UP_WALK_THRESHOLD;
    if (changeWalk) {
        SetState(AnimalState::TransitioningWalkState);
        return;
    }
    const bool changePacifier = IsUsingPacifier ? pacifierDraw > PACIFIER_CHANCE : pacifierDraw <= PACIFIER_CHANCE;
    SetState(changePacifier ? AnimalState::TransitionPacifier : AnimalState::Walking);
}

void AnimalBehaviour::ScaleBy(float percent) {
    const float scale = 1.0f + percent / 100.0f;
    GetTransform().SetLocalScale({scale, scale, scale});
}

SpineAnimationsController::Entry AnimalBehaviour::PlayAnimation(const SpineAni& ani, bool loop) {
    if (!animController || !ani.IsSet()) return nullptr;
    return animController->PlayAnimation(ani, loop);
}

engine::Vector2 AnimalBehaviour::NewDestinationForAnimal() {
    const engine::Vector3 here = GetTransform().Position();
    if (ToyBall* toyBall = ball.Get(); toyBall && toyBall->interestTimer > 0.0f) {
        const engine::Vector3 at = toyBall->GetTransform().Position();
        if (engine::Vector3::Distance(at, here) < BALL_INTEREST_DISTANCE) return {at.x, at.z};
    }
    const RoomBase* room = RoomBase::instance();
    const float right = room ? room->RoomWidthRightWithoutExt() : 7.0f;
    const float left = room ? room->RoomWidthLeftWithoutExt() : 7.0f;
    const auto range = [this](float a, float b) { return a + (b - a) * drawValue(); };
    const float x = drawValue() < 0.5f ? range(0.0f, right - 2.0f) : range(0.0f, 2.0f - left);
    return {x, range(-2.0f, 1.85f)};
}

void AnimalBehaviour::Toggle2DPhysics(bool enable) {
    if (enable) return;
    if (rb) rb->SetEnabled(true);
    if (sphereCollider) sphereCollider->SetEnabled(true);
}

void AnimalBehaviour::AddTrash(bool force) {
    trashTimer = trashTimeMin + (trashTimeMax - trashTimeMin) * drawValue();
    // The room's trash manager does not place droppings yet: only a forced one squats.
    if (force) SetState(AnimalState::Pooping);
}

void AnimalBehaviour::InitBedSeatData(int seat, bool showTimer, bool enterOnCollision) {
    bedData = BedSeatData{seat, showTimer, enterOnCollision};
}

void AnimalBehaviour::Sleep() {
    if (rb) {
        rb->SetFreezeRotation(true);
        rb->SetIsKinematic(true);
        rb->SetRotation(engine::Quaternion::Identity());
    }
    GetTransform().SetRotation(engine::Quaternion::Identity());
}

void AnimalBehaviour::DisableRotation() {
    if (rb) rb->SetFreezeRotation(true);
}

void AnimalBehaviour::SetState(AnimalState next) {
    AgentBehaviour::SetState(next);
    if (trashFeedTimes > 2) {
        trashFeedTimes = 0;
        AddTrash(true);
    }
}

void AnimalBehaviour::BeginStartupWait() {
    startupWaited = false;
    StartCoroutine(WaitForStartup());
}

engine::Routine AnimalBehaviour::WaitForStartup() {
    co_await engine::WaitForSeconds(STARTUP_WAIT);
    startupWaited = true;
}

void AnimalBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (State() == AnimalState::InToy) {
        setTouch(touch);
        if (toy && toy->CanTransferAnimalTouchToToy()) toy->OnTouch(touch);
    }
    AgentBehaviour::OnTouch(touch);
}

void AnimalBehaviour::Awake() {
    AgentBehaviour::Awake();
    DefaultParent = GetTransform().Parent();
}

void AnimalBehaviour::OnStateStart(AnimalState next) {
    if (animController) animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    SwitchStateObject(CreateAdultState(next));
}

void AnimalBehaviour::FixedUpdate() {
    // Grounded: something solid that is not a creature lies under the creature's foot.
    isGrounded = false;
    const engine::Vector3 foot = GetTransform().Position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(foot, GROUND_PROBE_RADIUS)) {
        if (collider->IsTrigger() || &collider->GetGameObject() == &GetGameObject()) continue;
        if (collider->GetGameObject().CompareTag(TAG_FILTER)) continue;
        isGrounded = true;
        break;
    }
    AgentBehaviour::FixedUpdate();
}

void AnimalBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    engine::GameObject& other = *collision.gameObject;
    using namespace StateMachine::AnimalStateBehaviours;
    switch (State()) {
        case AnimalState::GetBackUp:
            if (auto* falling = dynamic_cast<AnimalGetBackUpState*>(CurrentStateBehaviour())) {
                falling->CheckForGroundCollision(other);
            }
            break;
        case AnimalState::Teleported:
            if (other.CompareTag(COL_BOTTOM_TAG)) {
                SetState(AnimalState::Waiting);
                if (SoundController* sounds = SoundController::Instance()) {
                    sounds->PlayAnimalSound(AnimalSounds::AnimalDrop, {1.0f, true, GetTransform().Position().x});
                }
            }
            break;
        case AnimalState::MidAir:
            if (other.CompareTag(COL_BOTTOM_TAG)) {
                SetWalkstate();
                if (SoundController* sounds = SoundController::Instance()) {
                    sounds->PlayAnimalSound(AnimalSounds::AnimalDrop, {1.0f, true, GetTransform().Position().x});
                }
            }
            break;
        default: break;
    }
    if ((State() == AnimalState::GetBackUp || State() == AnimalState::Teleported) && other.CompareTag(TAG_FILTER)) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalOuch);
    }
}

void AnimalBehaviour::Update() {
    AgentBehaviour::Update();
    // The finger that carries the creature has been lifted: the drag ends here.
    if (State() == AnimalState::Dragging && touch() && !touch()->active) OnDragEnd(true);
}
