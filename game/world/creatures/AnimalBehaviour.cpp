/*
 * Runs a single creature in a room: its states, growth, hunger, droppings, physics body, contacts
 * and animations. Update advances the timers and the base class's state logic, while touches and
 * collisions push it into new states from outside. State changes go through SetState, which
 * reaches OnStateStart, where particles are switched and a new state object is made. The queries
 * near the top decide from the current state whether toys, food, talks or teleports may claim the
 * creature. The physics set can be dropped and rebuilt at run time, so code that uses the body
 * checks it for null.
 */
#include "game/world/creatures/AnimalBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/particles/BabyParticlesPlayer.h"
#include "game/world/hub/ShopController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/TrashManager.h"

namespace {

// A kind wears a mask when its look's marking is one (data/creatures/CreatureLooks).
bool KindWearsMask(BabyTypes kind) {
    // The looks are loaded once, on the first call, and shared by later ones. If the file is
    // missing or is not an object, the table is empty and no kind wears a mask.
    static const nlohmann::json looks = [] {
        auto json = engine::Resources::LoadJson("data/creatures/CreatureLooks");
        return json && json->is_object() ? json->value("kinds", nlohmann::json::object()) : nlohmann::json::object();
    }();
    const auto it = looks.find(std::string(EnumName(kind)));
    return it != looks.end() && it->is_object() && it->value("marking", std::string()) == "mask";
}

// Someone or something else controls the creature in these states, so CanInteract refuses a dialog
// or other contact during them.
constexpr std::array<AnimalState, 5> NO_INTERACTION_STATES{
    AnimalState::Dragging, AnimalState::Talking, AnimalState::PhysicsTakeOver, AnimalState::MidAir,
    AnimalState::Petting,
};
constexpr std::array<AnimalState, 7> NO_TOY_STATES{
    AnimalState::Dragging, AnimalState::Talking, AnimalState::InToy,          AnimalState::InPod,
    AnimalState::ShowAffection, AnimalState::InBed, AnimalState::WaitingForFood,
};
// CanEat accepts food just in these states, so a new state has to be added here before a creature
// in it can be fed.
constexpr std::array<AnimalState, 7> EATING_STATES{
    AnimalState::Walking, AnimalState::Waiting, AnimalState::WaitingForFood, AnimalState::StopForFood,
    AnimalState::Hungry,  AnimalState::TransitioningWalkState, AnimalState::TransitionPacifier,
};

template <std::size_t N>
bool In(const std::array<AnimalState, N>& states, AnimalState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// These two idle states are the ones in which the creature may be drawn into a dialog or become
// hungry.
bool Roams(AnimalState state) { return state == AnimalState::Walking || state == AnimalState::Waiting; }

// Degrees between two directions, 0..180.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    // A zero-length vector has no direction, and dividing by its length would give no usable
    // number, so the angle is taken as 0.
    if (lengths <= 0.0f) return 0.0f;
    // Rounding can push the quotient slightly past 1, for example to 1.0000001, where acos returns
    // NaN; the clamp prevents that.
    const float cosine = std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}

// Returns a pointer into the caller's list, so it is valid as long as that list is unchanged. An
// empty list gives null, which callers test before playing.
const SpineAni* RandomOf(const std::vector<SpineAni>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// --- queries ----------------------------------------------------------------------------------

bool AnimalBehaviour::CanInteract() const {
    if (mindBubble && mindBubble->IsShowing()) return false;
    return !In(NO_INTERACTION_STATES, State());
}

bool AnimalBehaviour::CanEnterToys() const {
    // Toys stay closed to the creature until WaitForStartup has finished and the global cooldown
    // has run out.
    if (!startupWaited) return false;
    if (coolDownTimer && coolDownTimer->GlobalCooldown() > 0.0f) return false;
    return !In(NO_TOY_STATES, State());
}

bool AnimalBehaviour::CanEat() const { return In(EATING_STATES, State()); }

// A sleeping or inactive creature is refused first. A toy is asked just while the state is InToy,
// and a pod, if there is one, gives the final answer.
bool AnimalBehaviour::CanBeTeleported() const {
    if (State() == AnimalState::Sleeping || State() == AnimalState::InBed) return false;
    if (!IsActiveAndEnabled()) return false;
    if (toy != nullptr && State() == AnimalState::InToy && !toy->AnimalCanBeTeleportedOut()) return false;
    if (machinePod != nullptr) return machinePod->AnimalCanBeTeleportedOut();
    return true;
}

// This query has a side effect: an open mind bubble is hidden even when the object turns out to be
// still cooling down.
bool AnimalBehaviour::CanUseObject(const engine::Object& object) {
    if (mindBubble && mindBubble->IsShowing()) mindBubble->Hide();
    return !coolDownTimer || coolDownTimer->IsCoolDownCompleteForObject(object);
}

// Growing up is offered through the bubble, so a hidden bubble means no, even for a creature that
// is otherwise ready. A true result also proves that mindBubble is not null, which OnTouch relies
// on.
bool AnimalBehaviour::CanGrowUp() const { return mindBubble && mindBubble->IsShowing() && mindBubble->CanGrowUp(); }

bool AnimalBehaviour::IsMachineWorking() const {
    return State() == AnimalState::InPod && machinePod != nullptr && machinePod->IsMatching();
}

BabyParticlesPlayer* AnimalBehaviour::ParticlesPlayer() const { return particlesPlayer.Get(); }

bool AnimalBehaviour::IsVisible() const {
    return skeletonAnimation != nullptr && skeletonAnimation->Visible() &&
           skeletonAnimation->GetGameObject().ActiveInHierarchy();
}

// --- the host ---------------------------------------------------------------------------------

void AnimalBehaviour::Init(BabyTypes kind) {
    GetGameObject().SetTag(TAG_FILTER);
    maskExists = KindWearsMask(kind);
    auto first = std::make_unique<StateMachine::AnimalStateBehaviours::AnimalInitState>();
    // The reference is taken before the move because the unique_ptr is null afterwards. The object
    // itself lives on in the state machine, so OnStateEnter can still be called on it with the
    // kind.
    auto& init = *first;
    SetFirstStateObject(std::move(first));
    init.OnStateEnter(*this, kind);
}

void AnimalBehaviour::SetState(AnimalState next) {
    AgentBehaviour::SetState(next);
    // Three meals since the last dropping: whatever comes next, a dropping comes first.
    if (trashFeedTimes > 2) {
        // The counter is cleared before AddTrash because a forced dropping calls SetState again.
        // With a count of 3, SetState(Walking) leads to SetState(Pooping), which finds 0 and
        // stops; without the reset the two would call each other without end.
        trashFeedTimes = 0;
        AddTrash(true);
    }
}

// Particles of the old state are stopped before those of the new one start. The movement track
// goes back to normal speed, so a speed set during the previous state does not carry over into the
// state object created last.
void AnimalBehaviour::OnStateStart(AnimalState next) {
    if (BabyParticlesPlayer* player = particlesPlayer.Get()) {
        player->StopParticlesByState(next);
        player->PlayParticlesByState(next);
    }
    if (animController) animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    SwitchStateObject(CreateAdultState(next));
}

void AnimalBehaviour::SetWalkstate() {
    // Both numbers are drawn up front, so each call uses two draws whichever branch it takes.
    const float walkDraw = drawValue();
    const float pacifierDraw = drawValue();
    // A crawler changes at or below the threshold and a walker above it, so a given draw changes
    // one of the two and leaves the other as it is. With a threshold of 0.3, a draw of 0.2 changes
    // a crawler but not a walker.
    const bool changeWalk = IsCrawling() ? walkDraw <= CRAWL_MOVE_THRESHOLD : walkDraw > CRAWL_MOVE_THRESHOLD;
    if (changeWalk) {
        SetState(AnimalState::TransitioningWalkState);
        return;
    }
    // The pacifier test works the same way, but it is reached just when the walk stays unchanged,
    // so one call starts at most one of the two transitions.
    const bool changePacifier = IsUsingPacifier ? pacifierDraw > PACIFIER_CHANCE : pacifierDraw <= PACIFIER_CHANCE;
    SetState(changePacifier ? AnimalState::TransitionPacifier : AnimalState::Walking);
}

void AnimalBehaviour::SetHungryState() {
    if (mindBubble) mindBubble->Show(MindBubbleState::Hungry, HUNGRY_STATE_DURATION);
    SetState(AnimalState::Hungry);
}

// Restarts the trash timer on each attempt, successful or not. A forced call enters Pooping even
// when the room has no trash manager or creates nothing; an unforced one changes state just when
// trash was created.
void AnimalBehaviour::AddTrash(bool forcePoop) {
    trashTimer = engine::Random::Range(trashTimeMin, trashTimeMax);
    bool created = false;
    if (RoomBase* room = RoomBase::instance(); room && room->trashManager) {
        created = room->trashManager->TryCreatePoopTrash(GetTransform().Position(), forcePoop);
    }
    if (created || forcePoop) SetState(AnimalState::Pooping);
}

engine::Vector2 AnimalBehaviour::NewDestinationForAnimal() {
    const engine::Vector3 here = GetTransform().Position();
    if (ball != nullptr && ball->InterestTimer() > 0.0f) {
        const engine::Vector3 at = ball->BallPosition();
        // While the ball still holds interest and is near enough, it is the target. The result is
        // a floor point, so its second number is the world z and not the height.
        if (engine::Vector3::Distance(here, at) < BALL_CALL_DISTANCE) return {at.x, at.z};
    }
    RoomBase* room = RoomBase::instance();
    const float left = room ? room->RoomWidthLeftWithoutExt() : 7.0f;
    const float right = room ? room->RoomWidthRightWithoutExt() : 7.0f;
    // A coin toss picks the side, then a point on it, keeping 2 units from the edge. With the
    // fallback width of 7 that gives 0 to 5 on the right or -5 to 0 on the left.
    const float x = engine::Random::Value() > 0.5f ? engine::Random::Range(0.0f, right - 2.0f)
                                                   : engine::Random::Range(2.0f - left, 0.0f);
    return {x, engine::Random::Range(-2.0f, 1.85f)};
}

void AnimalBehaviour::StartDialog(std::function<void()> onGetUp) {
    // The callback is stored before the state changes, so it is in place when the Talking state
    // begins.
    onDialogGetUp = std::move(onGetUp);
    SetState(AnimalState::Talking);
}

// --- every frame ------------------------------------------------------------------------------

void AnimalBehaviour::Update() {
    const float dt = engine::Time::DeltaTime();
    minCollisionTimer -= dt;
    // A creature that has dropped out of the room is put back at x 0, z 1 on the floor height for
    // that depth. Body and transform are moved together, and the velocity is cleared so that it
    // does not go on falling at its old speed.
    if (GetTransform().Position().y < FALL_OUT_HEIGHT) {
        const engine::Vector3 back{0.0f, RoomBase::GetYFromZ(1.0f), 1.0f};
        GetTransform().SetPosition(back);
        if (rb) {
            rb->SetPosition(back);
            rb->SetVelocity(engine::Vector3::Zero());
        }
    }
    if (lifeType == BabyLifeTypes::Baby) {
        UpdateBabyGrowth(dt);
    } else {
        UpdateAdultHunger(dt);
    }
    // The body may have been removed since the last frame; this rebuilds it and returns at once
    // when one exists.
    CreateMissingPhysics();
    if (trashTimer > 0.0f) trashTimer -= dt;
    AgentBehaviour::Update();
    // The finger that carries the creature has been lifted: the drag ends here.
    if (State() == AnimalState::Dragging && touch() && !touch()->active) OnDragEnd(true);
    if (dialog) dialog->Update(dt);
    UpdateStuckCheck(dt);
}

void AnimalBehaviour::UpdateBabyGrowth(float dt) {
    // Zero or less means that no interval has been drawn yet. The same test starts the adult
    // timer.
    if (babyHungerTime <= 0.0f) babyHungerTime = engine::Random::Range(minBabyEatTime, maxBabyEatTime);
    babyHungerTimer += dt;
    if (babyHungerTimer >= babyHungerTime) {
        if (mindBubble) mindBubble->Show(MindBubbleState::AdultEat, 0.0f);
        babyHungerTimer = 0.0f;
        babyHungerTime = engine::Random::Range(minBabyEatTime, maxBabyEatTime);
    }
    // OnTouch sets this flag when the bubble offers growth; until then the hunger timer above runs
    // but the size stays fixed.
    if (!canGrow) return;
    // babyScale is a negative percentage that climbs to 0. Starting at -40 with a speed of 10, it
    // passes -20 after two seconds and reaches full size after four.
    babyScale += GROW_SPEED * dt;
    if (babyScale < 0.0f) {
        ScaleBy(babyScale);
        return;
    }
    // The last step usually overshoots, so the size is set to exactly 0 percent. Clearing canGrow
    // and changing lifeType makes the steps below run once, and from the next frame Update follows
    // adult hunger instead.
    babyScale = 0.0f;
    ScaleBy(0.0f);
    canGrow = false;
    lifeType = BabyLifeTypes::Adult;
    RoomBase* room = RoomBase::instance();
    if (room && room->uiManager) room->uiManager->ToggleGamesButton(true);
    // A fake creature grows on screen but leaves the saved records untouched.
    if (!IsFake) AnimalDataManager::Instance().SetAnimalLifeType(animalType, BabyLifeTypes::Adult);
    if (room) room->SpawnStarParticles(GetTransform().Position());
}

void AnimalBehaviour::UpdateAdultHunger(float dt) {
    if (adultHungerTime <= 0.0f) adultHungerTime = engine::Random::Range(minAdultEatTime, maxAdultEatTime);
    adultHungerTimer += dt;
    // Hunger that comes while the creature is busy waits until it walks or waits again.
    if (adultHungerTimer < adultHungerTime || !Roams(State())) return;
    hungerDisplayTime = static_cast<float>(engine::Random::Range(5, 10));
    if (mindBubble) mindBubble->Show(MindBubbleState::AdultEat, hungerDisplayTime);
    adultHungerTime = engine::Random::Range(minAdultEatTime, maxAdultEatTime);
    adultHungerTimer = 0.0f;
    SetState(AnimalState::WaitingForFood);
}

// Samples the distance between lastPos and the destination once per timeout while walking. If two
// samples barely differ the creature is taken as stuck and waits. With a threshold of 0.1, samples
// of 5.0 and 4.95 stop it, while 5.0 and 4.0 let it walk on.
void AnimalBehaviour::UpdateStuckCheck(float dt) {
    if (State() != AnimalState::Walking) {
        // Leaving the walk clears the sample, so the next walk is not compared with a distance
        // from an older one.
        walkingDistance = 0.0f;
        walkingTime = 0.0f;
        return;
    }
    walkingTime += dt;
    if (walkingTime <= walkStuckTimeout) return;
    const float distance = engine::Vector2::Distance(lastPos, destination);
    if (std::abs(distance - walkingDistance) < walkStuckSpeedThreshold) {
        walkingDistance = 0.0f;
        walkingTime = 0.0f;
        SetState(AnimalState::Waiting);
        return;
    }
    walkingDistance = distance;
    walkingTime = 0.0f;
}

void AnimalBehaviour::FixedUpdate() {
    // Grounding is refreshed before the base step, so that step works with the state of the
    // current tick.
    UpdateGrounded();
    AgentBehaviour::FixedUpdate();
}

void AnimalBehaviour::UpdateGrounded() {
    if (sphereCollider == nullptr) {
        isGrounded = false;
        return;
    }
    const float scale = GetTransform().LocalScale().x;
    // Centre and radius are stored unscaled, so both are multiplied by the current size: a radius
    // of 0.5 at scale 0.6 probes with 0.3. One axis is enough because ScaleBy scales the three
    // axes equally. The small drop lets the probe reach just under the collider.
    const engine::Vector3 centre = GetTransform().Position() + colliderCenter * scale - engine::Vector3{0.0f, GROUND_PROBE_DROP, 0.0f};
    // Without a room the mask has each bit set, so the probe considers every layer.
    const std::uint32_t mask = RoomBase::instance() ? RoomBase::instance()->groundMask : 0xFFFFFFFFu;
    isGrounded = groundCheck.Grounded(GetGameObject(), rb, centre, colliderRadius * scale, mask);
    // Drag applies on the ground alone; in the air it would slow the fall.
    if (rb) rb->SetDrag(isGrounded ? moveDrag : 0.0f);
}

// --- touches ----------------------------------------------------------------------------------

void AnimalBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // A working machine keeps hold of its creature, so touches are dropped before they can start
    // growth or a drag.
    if (IsMachineWorking()) return;
    if (CanGrowUp()) {
        // This just permits growth; UpdateBabyGrowth does the scaling over the following frames.
        canGrow = true;
        mindBubble->Hide();
    }
    if (State() == AnimalState::InToy) {
        // The touch is stored before the toy gets it, and the base class handles it afterwards as
        // well.
        setTouch(touch);
        if (toy && toy->CanTransferAnimalTouchToToy()) toy->OnTouch(touch);
    }
    AgentBehaviour::OnTouch(touch);
}

void AnimalBehaviour::Awake() {
    AgentBehaviour::Awake();
    DefaultParent = GetTransform().Parent();
    if (sphereCollider) {
        // The collider's shape is remembered because DestroyPhysics deletes the collider, and
        // CreateMissingPhysics needs these values to build an equal one.
        colliderCenter = sphereCollider->Center();
        colliderRadius = sphereCollider->Radius();
    }
    CreateMissingPhysics();
}

void AnimalBehaviour::OnEnable() {
    if (RoomBase* room = RoomBase::instance(); room && room->shopController) {
        // Being active is part of CanBeTeleported, so the shop is told when the creature is
        // switched on and again when it is switched off.
        room->shopController->UpdateTeleportStatus(animalType);
    }
}

void AnimalBehaviour::OnDisable() {
    if (RoomBase* room = RoomBase::instance(); room && room->shopController) {
        room->shopController->UpdateTeleportStatus(animalType);
    }
}

// --- physics sets -----------------------------------------------------------------------------

void AnimalBehaviour::CreateMissingPhysics() {
    // One body of either kind means that the set is complete. To change between 2D and 3D the old
    // set has to be destroyed first, as Toggle2DPhysics does.
    if (rb != nullptr || rb2d != nullptr) return;
    engine::GameObject& go = GetGameObject();
    if (physics2D) {
        rb2d = go.AddComponent<engine::Rigidbody2D>();
        rb2d->SetDrag(0.0f);
        rb2d->SetAngularDrag(0.0f);
        rb2d->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        myCollider2D = go.AddComponent<engine::CircleCollider2D>();
        // Raising the circle by its own radius puts its lowest point at the creature's origin:
        // with radius 0.5 it spans heights 0 to 1.
        myCollider2D->SetOffset({0.0f, colliderRadius});
        myCollider2D->SetRadius(colliderRadius);
        myCollider2D->SetSharedMaterial(pMat2D);
        return;
    }
    rb = go.AddComponent<engine::Rigidbody>();
    // A new 3D body starts kinematic, so forces and gravity do not move it until something like
    // RemovedFromPod turns that off.
    rb->SetIsKinematic(true);
    rb->SetAngularDrag(0.0f);
    rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    rb->SetFreezeRotation(true);
    // The collider may already be there from the prefab; it is reused and given the remembered
    // shape.
    if (sphereCollider == nullptr) sphereCollider = go.AddComponent<engine::SphereCollider>();
    sphereCollider->SetCenter(colliderCenter);
    sphereCollider->SetRadius(colliderRadius);
    sphereCollider->SetMaterial(pMat);
}

void AnimalBehaviour::DestroyPhysics() {
    // The parameter is a reference to the member pointer, so the member itself becomes null and no
    // stale pointer is left. Immediate destruction lets Toggle2DPhysics add the new set within the
    // same call.
    auto drop = [](auto*& component) {
        if (component != nullptr) engine::Object::DestroyImmediate(component);
        component = nullptr;
    };
    drop(rb);
    drop(sphereCollider);
    drop(rb2d);
    drop(myCollider2D);
    // The 2D set's box is dropped with it, unless it is the creature's touch area.
    if (boxCollider2D != nullptr && boxCollider2D != collideableCollider) drop(boxCollider2D);
    // The pointer is forgotten even when the box stays alive as the touch area;
    // collideableCollider still refers to it.
    boxCollider2D = nullptr;
}

void AnimalBehaviour::Toggle2DPhysics(bool use2D) {
    // The flag has to change before the rebuild, because CreateMissingPhysics reads it to choose
    // the set.
    physics2D = use2D;
    DestroyPhysics();
    CreateMissingPhysics();
}

// --- toys, pods, beds -------------------------------------------------------------------------

void AnimalBehaviour::UseToy(IAnimalToy* usedToy) {
    // The toy is recorded before the state changes, so code that runs on entering InToy can find
    // it. Gravity goes off as well, so the body does not fall while the toy holds the creature.
    toy = usedToy;
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (rb) {
        rb->SetRotation(engine::Quaternion::Identity());
        rb->SetUseGravity(false);
    }
    SetState(AnimalState::InToy);
}

// Whole-body sorting and per-submesh sorting exclude each other. A pod needs the second, which
// PutInsidePod selects and RemovedFromPod undoes.
void AnimalBehaviour::SetSortingGroup(bool whole) {
    usingWholeSortingGroup = whole;
    if (sortingGroup) sortingGroup->SetEnabled(whole);
    for (const auto& group : submeshSortingGroups) {
        if (group) group->SetEnabled(!whole);
    }
}

void AnimalBehaviour::PutInsidePod(MachinePod& pod) {
    SetSortingGroup(false);
    machinePod = &pod;
    if (mindBubble) mindBubble->Hide();
    if (rb) {
        // Leftover motion is cleared while the body can still move, before the creature is placed
        // on the pod's snap point.
        rb->SetVelocity(engine::Vector3::Zero());
        rb->SetAngularVelocity(engine::Vector3::Zero());
    }
    GetTransform().SetPosition(pod.SnapPoint());
    GetTransform().SetRotation(engine::Quaternion::Identity());
    SetState(AnimalState::InPod);
    if (rb) {
        // These settings come after the state change so that they have the last word over it. As a
        // trigger, the collider still reports overlaps but no longer pushes other bodies.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    if (sphereCollider) sphereCollider->SetIsTrigger(true);
}

void AnimalBehaviour::RemovedFromPod() {
    SetSortingGroup(true);
    // The pod pointer is needed here and is still set during the change to Walking; it is cleared
    // as the last step. Collider and body settings made by PutInsidePod are reversed after that
    // change.
    if (machinePod) machinePod->EnablePodTouchCollider(true);
    if (collideableCollider) collideableCollider->SetEnabled(true);
    SetState(AnimalState::Walking);
    if (sphereCollider) {
        sphereCollider->SetEnabled(true);
        sphereCollider->SetIsTrigger(false);
    }
    if (rb) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
    machinePod = nullptr;
}

// The pod carries out the removal itself. False means that there is no pod or that it will not let
// go, and nothing has changed.
bool AnimalBehaviour::TryForceRemove() {
    if (machinePod == nullptr || !machinePod->AnimalCanBeTeleportedOut()) return false;
    machinePod->TryForceRemove(*this);
    return true;
}

void AnimalBehaviour::Sleep() {
    // The transform is straightened even without a 3D body; with one, the body is also frozen in
    // place and its own rotation is reset to match.
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (!rb) return;
    rb->SetFreezeRotation(true);
    rb->SetIsKinematic(true);
    rb->SetRotation(engine::Quaternion::Identity());
}

void AnimalBehaviour::DisableRagdoll() {
    if (rb) rb->SetFreezeRotation(true);
}

void AnimalBehaviour::DisableRotation() {
    DisableRagdoll();
    if (sphereCollider) sphereCollider->SetMaterial(pMat);
}

void AnimalBehaviour::EnableRotation() {
    // Freezing X and Y leaves rotation about Z free, so the creature can roll in the plane of the
    // screen. DisableRotation freezes rotation again and restores the normal material.
    if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationY);
    if (sphereCollider) sphereCollider->SetMaterial(pMatRagdoll);
}

void AnimalBehaviour::SetBalloonSlot(bool on) {
    if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
    const char* attachment =
        on ? BALLOON_ATTACHMENTS[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(BALLOON_ATTACHMENTS.size())))]
           : "";
    skeletonAnimation->GetSkeleton()->SetAttachment(BALLOON_SLOT_NAME, attachment);
}

void AnimalBehaviour::InitBedSeatData(int seat, bool showTimer, bool enterOnCollision) {
    bedData = BedSeatData{seat, showTimer, enterOnCollision};
}

void AnimalBehaviour::ShowHatReceiveFX() {
    if (receiveHatFX) receiveHatFX->SetActive(true);
}

// Takes a difference from full size in percent: 0 gives scale 1, -40 gives 0.6 and 20 gives 1.2.
void AnimalBehaviour::ScaleBy(float percent) {
    const float scale = 1.0f + percent / 100.0f;
    GetTransform().SetLocalScale({scale, scale, scale});
}

void AnimalBehaviour::EnableShadow(bool show) {
    if (shadow) shadow->SetActive(show);
}

void AnimalBehaviour::TryInitSkin() {
    if (skeletonAnimation) AnimalSkinsManager::instance().SetCustomizationSkin(animalType, *skeletonAnimation);
}

void AnimalBehaviour::ClearSpineMaterialOverrides() { cachedMaterialOverrides_.clear(); }

void AnimalBehaviour::PerformJump(const engine::Vector3& end, float duration, std::function<void()> onJumpEnd) {
    // A new jump replaces one in progress. The stopped jump does not reach its end, so its
    // onJumpEnd is not called.
    if (jumping_) StopCoroutine(jumpCoroutine_);
    jumping_ = true;
    jumpCoroutine_ = StartCoroutine(Jump(end, duration, std::move(onJumpEnd)));
}

// The arguments are taken by value because the coroutine outlives the call; references could point
// to objects that are gone by the next frame.
engine::Routine AnimalBehaviour::Jump(engine::Vector3 end, float duration, std::function<void()> onJumpEnd) {
    if (animationsData) PlayAnimation(animationsData->inTheAir, true);
    const engine::Vector3 from = GetTransform().Position();
    float elapsed = 0.0f;
    // With a duration of 1 and frames of 0.25 seconds, the arc is sampled at 0, 0.25, 0.5 and
    // 0.75. A duration of 0 skips the loop, which also avoids dividing by zero.
    while (elapsed < duration) {
        GetTransform().SetPosition(MathHelper::Parabola(from, end, defaultJumpHeight, elapsed / duration));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The loop stops short of the full arc, so the exact end point is set here.
    GetTransform().SetPosition(end);
    // Cleared before the callback, so that a callback which starts another jump does not try to
    // stop the coroutine it is running in.
    jumping_ = false;
    if (onJumpEnd) onJumpEnd();
}

// --- contacts ---------------------------------------------------------------------------------

void AnimalBehaviour::PlayRoomPoof() {
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->poofParticlesPrefab, GetTransform().Position());
}

void AnimalBehaviour::PlayAnimalSoundHere(int sound) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    SoundParams params;
    params.isSpatial = true;
    params.positionX = GetTransform().Position().x;
    sounds->PlayAnimalSound(static_cast<AnimalSounds>(sound), params);
}

void AnimalBehaviour::ForwardGroundContact(engine::GameObject& other) {
    using StateMachine::AnimalStateBehaviours::AnimalGetBackUpState;
    // The cast gives null for other state objects, so the contact reaches just the state that
    // waits for the ground.
    if (auto* falling = dynamic_cast<AnimalGetBackUpState*>(CurrentStateBehaviour())) falling->CheckForGroundCollision(other);
}

void AnimalBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    engine::GameObject& other = *collision.gameObject;
    // The state is read once, so the tests below judge the contact by the state in which it began.
    const AnimalState state = State();
    if ((state == AnimalState::Teleported || state == AnimalState::GetBackUp) && other.CompareTag(TAG_FILTER)) {
        PlayAnimalSoundHere(static_cast<int>(AnimalSounds::AnimalOuch));
        PlayRoomPoof();
    }
    if (state == AnimalState::GetBackUp) {
        ForwardGroundContact(other);
        // The forwarded contact may have ended GetBackUp; the rest would then act on an outdated
        // state.
        if (State() != state) return;
    }
    // Landing is handled before the ignore timer is looked at, so a falling creature starts
    // walking even while other contacts are being ignored.
    if (state == AnimalState::MidAir && other.CompareTag(COL_BOTTOM_TAG)) {
        SetWalkstate();
        PlayAnimalSoundHere(static_cast<int>(AnimalSounds::AnimalDrop));
        return;
    }
    if (ignoreCollisionTimer > 0.0f || state == AnimalState::PhysicsTakeOver) return;
    if (other.CompareTag(COL_BOUNDS_TAG) && state == AnimalState::Walking) {
        SetWalkstate();
        return;
    }
    if (!other.CompareTag(TAG_FILTER)) return;
    auto* partner = other.GetComponent<AnimalBehaviour>();
    RoomBase* room = RoomBase::instance();
    if (partner == nullptr || room == nullptr) return;
    // Both creatures have to be in view, so meetings off screen start neither a dialog nor a
    // reaction.
    if (!room->ObjIsInCameraArea(GetGameObject(), 0.0f) || !room->ObjIsInCameraArea(other, 0.0f)) return;
    if (Roams(state) && Roams(partner->State())) {
        const engine::Vector3 toOther = other.GetTransform().Position() - GetTransform().Position();
        // The angle is measured from the world's right: a partner to the right gives 0, one to the
        // left 180, and one directly behind or in front 90.
        BeginCommunication(*this, partner, AngleBetween(toOther, {1.0f, 0.0f, 0.0f}));
    } else if (state == AnimalState::Dragging && Roams(partner->State())) {
        AnimalCollision();
        partner->AnimalCollision();
    }
}

void AnimalBehaviour::OnCollisionStay(const engine::Collision& collision) {
    if (collision.gameObject == nullptr) return;
    engine::GameObject& other = *collision.gameObject;
    switch (State()) {
        case AnimalState::GetBackUp:
            ForwardGroundContact(other);
            return;
        case AnimalState::Teleported:
            // A teleported creature counts as landed on touching the floor; contact with anything
            // else leaves it in Teleported.
            if (!other.CompareTag(COL_BOTTOM_TAG)) return;
            SetState(AnimalState::Waiting);
            PlayAnimalSoundHere(static_cast<int>(AnimalSounds::AnimalDrop));
            PlayRoomPoof();
            return;
        case AnimalState::Walking: {
            if (ignoreCollisionTimer > 0.0f) return;
            // A creature in contact with something and hardly moving is blocked, so it picks its
            // walk anew with the path check switched on. Without a 3D body the speed counts as 0
            // and the same happens.
            const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;
            if (speed > STOPPED_SPEED) return;
            checkForObjectsInPath = true;
            SetWalkstate();
            return;
        }
        default:
            return;
    }
}

void AnimalBehaviour::OnTriggerEnter(engine::Collider& other) {
    // Entering a no-standing zone mutes bumps for half the usual time. OnTriggerStay renews this
    // while the creature is inside, and OnTriggerExit ends it at once.
    if (other.GetGameObject().CompareTag(COL_NO_STANDING_TAG)) ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
}

void AnimalBehaviour::OnTriggerStay(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(COL_NO_STANDING_TAG)) return;
    ignoreCollisionTimer = ignoreCollisionTime * 0.5f;
    // A creature may not wait in such a zone, so it is sent walking again.
    if (State() == AnimalState::Waiting) SetWalkstate();
}

void AnimalBehaviour::OnTriggerExit(engine::Collider& other) {
    if (other.GetGameObject().CompareTag(COL_NO_STANDING_TAG)) ignoreCollisionTimer = 0.0f;
}

void AnimalBehaviour::BeginCommunication(AnimalBehaviour& first, AnimalBehaviour* second, float angle) {
    if (second == nullptr || !first.CanInteract() || !second->CanInteract()) return;
    // With a pacifier in use no dialog starts from this contact; the creature begins the
    // transition instead and a later contact can lead to a talk.
    if (IsUsingPacifier) {
        SetState(AnimalState::TransitionPacifier);  // the pacifier goes away first
        return;
    }
    // Inside this band the two play a reaction instead of talking. With limits of 60 and 120, a
    // partner at 90 degrees gets the reaction and one at 10 gets a dialog.
    if (angle >= minCommunicateAngle && angle <= maxCommunicateAngle) {
        first.AnimalCollision();
        second->AnimalCollision();
        return;
    }
    // Assigning the new dialog destroys the previous one. It is stored in the member before Init
    // runs, and Update advances it from then on.
    dialog = std::make_unique<AnimalDialog>();
    dialog->Init(first, *second, angle);
}

void AnimalBehaviour::AnimalCollision() {
    // Update counts this timer down, so repeated contacts within the timeout do not restart the
    // reaction.
    if (minCollisionTimer > 0.0f) return;
    minCollisionTimer = minCollisionAnimTimeout;
    if (!animController) return;
    if (animList) {
        const auto& emotions =
            IsUsingPacifier ? animList->ActionOnCollisionEmotionsPacifier() : animList->ActionOnCollisionEmotions();
        if (const SpineAni* emotion = RandomOf(emotions)) animController->PlayAnimation(*emotion, false);
    }
    // The neutral loop is queued behind the emotion, so the creature returns to it when the
    // one-shot has finished.
    PlayNeutral(true);
}

// --- particles --------------------------------------------------------------------------------

void AnimalBehaviour::AssignParticlesPlayer(const std::string& playerPrefab) {
    if (!engine::Prefabs::Has(playerPrefab)) return;
    // The particles hang under the pivot when there is one, so that they follow it, and otherwise
    // under the creature itself.
    engine::Transform* parent = pivot ? pivot : &GetTransform();
    engine::GameObject* copy = engine::Prefabs::Instantiate(playerPrefab, parent);
    if (copy == nullptr) return;
    copy->GetTransform().SetAsFirstSibling();
    // A prefab without this component leaves the pointer null, and the methods that use the player
    // then do nothing.
    particlesPlayer = copy->GetComponent<BabyParticlesPlayer>();
    if (particlesPlayer && skeletonAnimation) particlesPlayer->SetAllBoneFollowersParameters(*skeletonAnimation);
}

void AnimalBehaviour::ForceParticlesPlayer() {
    if (particlesPlayer) particlesPlayer->ForcePlayParticles();
}

void AnimalBehaviour::StopParticlesPlayer(bool clear) {
    if (particlesPlayer) particlesPlayer->StopParticles(clear);
}

void AnimalBehaviour::SetParticlesStartRotation(int index, float rotation) {
    if (particlesPlayer) particlesPlayer->SetConcreteParticlesStartRotation(index, rotation);
}

// --- animations and the dialog's side ---------------------------------------------------------

SpineAnimationsController::Entry AnimalBehaviour::PlayAnimation(const SpineAni& ani, bool loop) {
    // A missing controller or an unset animation gives null, so callers have to test the entry
    // before using it.
    if (!animController || !ani.IsSet()) return nullptr;
    return animController->PlayAnimation(ani, loop);
}

void AnimalBehaviour::BeginStartupWait() {
    // Closes the toys through CanEnterToys until the coroutine has waited STARTUP_WAIT seconds.
    startupWaited = false;
    StartCoroutine(WaitForStartup());
}

engine::Routine AnimalBehaviour::WaitForStartup() {
    co_await engine::WaitForSeconds(STARTUP_WAIT);
    startupWaited = true;
}

void AnimalBehaviour::ResetMovementTrack() {
    if (animController) animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
}

void AnimalBehaviour::PlayTalk() {
    if (animationsData) PlayAnimation(animationsData->talk, true);
}

// With queue set, the idle follows what is already playing; otherwise it replaces it at once. An
// unset idle leaves the current animation running.
void AnimalBehaviour::PlayDirectionalIdle(bool facingRight, bool queue) {
    if (!animationsData || !animController) return;
    const SpineAni& idle = animationsData->idleDirectional.GetDirectionAnimation(facingRight ? Direction::Right : Direction::Left);
    if (!idle.IsSet()) return;
    if (queue) {
        animController->AddToPlaySequence(idle, true, 0.0f);
    } else {
        animController->PlayAnimation(idle, true);
    }
}

void AnimalBehaviour::PlayRandomDirectionalDialog(bool facingRight) {
    if (animList) PlayAnimation(animList->GetAnimByRandom(facingRight ? Direction::Right : Direction::Left), true);
}

void AnimalBehaviour::PlayRandomCommunicationEmotion() {
    if (!animList) return;
    // The pacifier has its own set of emotions. They play once, unlike the talk and response
    // animations, which loop.
    const auto& emotions =
        IsUsingPacifier ? animList->ActionCommunicationEmotionsPacifier() : animList->ActionCommunicationEmotions();
    if (const SpineAni* emotion = RandomOf(emotions)) PlayAnimation(*emotion, false);
}

void AnimalBehaviour::PlayRandomResponse(bool facingRight) {
    if (animList) PlayAnimation(animList->GetResponseAnimByRandom(facingRight ? Direction::Right : Direction::Left), true);
}

void AnimalBehaviour::PlayRandomDressUp() {
    if (!animList) return;
    if (const SpineAni* pose = RandomOf(animList->DressUpAnimations())) PlayAnimation(*pose, true);
}

// Picks the neutral pose that matches the pacifier and handles queue as PlayDirectionalIdle does.
// AnimalCollision queues it to close its reaction.
void AnimalBehaviour::PlayNeutral(bool queue) {
    if (!animationsData || !animController) return;
    const SpineAni& neutral = IsUsingPacifier ? animationsData->neutralPacifier : animationsData->neutral;
    if (!neutral.IsSet()) return;
    if (queue) {
        animController->AddToPlaySequence(neutral, true, 0.0f);
    } else {
        animController->PlayAnimation(neutral, true);
    }
}

void AnimalBehaviour::ShowRandomEmoji(float seconds) {
    if (mindBubble) mindBubble->ShowRandomEmoji(seconds);
    // The sound plays even when there is no bubble to show the emoji.
    PlayAnimalSoundHere(static_cast<int>(AnimalSounds::AnimalConversation));
}
