#include "game/world/creatures/AnimalBehaviour.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "game/toys/base/ToyBase.h"

namespace {

constexpr std::array<AnimalState, 5> NO_INTERACTION_STATES{
    AnimalState::Dragging, AnimalState::Talking, AnimalState::PhysicsTakeOver, AnimalState::MidAir,
    AnimalState::Petting,
};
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

void AnimalBehaviour::Update() {
    AgentBehaviour::Update();
    // The finger that carries the creature has been lifted: the drag ends here.
    if (State() == AnimalState::Dragging && touch() && !touch()->active) OnDragEnd(true);
}
