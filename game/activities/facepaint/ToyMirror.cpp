/*
 * Seats one creature at the table and then hands it over to the face-paint scene. Init starts a
 * routine that replays the idle clip; an equip ends it through playIdle, blocks room input and
 * remembers whether the jump is skipped. The steps run from BeginEquip through UpdateInAir to
 * EndEquip, which starts the delayed hand-over. That routine stores the creature's kind and leaves
 * the room. The prefab builder at the end wires in the skeleton and animation names these steps
 * depend on.
 */
#include "game/activities/facepaint/ToyMirror.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/scenes/SceneToySteps.h"
#include "game/world/creatures/AnimalBehaviour.h"

void ToyMirror::Init() {
    ToyBase::Init();
    // Set before the routine starts, because IdleLoop tests the flag on entry and would finish at
    // once if it were false. A loop left from an earlier Init is stopped first, so two never drive
    // the same track.
    playIdle = true;
    if (idleLoop_) StopCoroutine(idleLoop_);
    idleLoop_ = StartCoroutine(IdleLoop());
    if (skeletonAnimation) skeletonAnimation->GetGameObject().SetActive(true);
    if (toyCollider) toyCollider->GetGameObject().SetActive(true);
}

void ToyMirror::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (state == ToyState::Empty) ToyBase::OnTouch(touch);
}

bool ToyMirror::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instantEquip) {
    // Sitting down opens the face-paint scene, which the child asks for by carrying a
    // creature here (or the games popup sends one): one that walks in by itself is not taken.
    if (selfEquipped) return false;
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::MakeUp);
    return ToyBase::EquipToy(creature, selfEquipped, instantEquip);
}

// Clearing playIdle does not cut the idle clip short: IdleLoop notices it after its current wait.
// The instant flag is kept for EndEquip, which decides on the sound and the delay by it.
void ToyMirror::BeginEquip(AnimalBehaviour* creature, bool instantEquip) {
    playIdle = false;
    Toys::SetRoomInputEnabled(false);
    instant = instantEquip;
    isSitAnimationQueued = false;
    ToyBase::BeginEquip(creature, instantEquip);
}

void ToyMirror::UpdateInAir() {
    ToyBase::UpdateInAir();
    // The flag lets the looping sit animation start once per jump; without it each later call past
    // 1.0 would set it again from the beginning.
    if (!isSitAnimationQueued && jumpTime > 1.0f) {
        isSitAnimationQueued = true;
        PlayAnimation(MirrorTrackType::Sit, sitAnimation, true);
    }
}

void ToyMirror::EndEquip() {
    float wait = 0.0f;
    if (!instant) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMainRoomToySound(MainRoomToysSounds::MakeupTableClick, {.volume = 1.0f});
        }
        PlayAnimation(MirrorTrackType::Normal, sitIdleAnimation, true);
        wait = HAND_OVER_DELAY;
    }
    // Read before the base EndEquip runs and passed on by value, so the hand-over does not need
    // the creature pointer later. Without a creature the kind is None.
    const BabyTypes kind = animal ? animal->AnimalType() : BabyTypes::None;
    if (handOver_) StopCoroutine(handOver_);
    handOver_ = StartCoroutine(HandOver(wait, kind));
    ToyBase::EndEquip();
    isSitAnimationQueued = false;
    if (animal && animal->animController && sitBabyAnimation.IsSet()) animal->animController->PlayAnimation(sitBabyAnimation, true);
}

void ToyMirror::BeginRemove(AnimalBehaviour*) {}

void ToyMirror::OnDisable() {
    playIdle = false;
    if (idleLoop_) StopCoroutine(idleLoop_);
    idleLoop_ = {};
    ToyBase::OnDisable();
}

// The local state hides the toy's own state member. A missing skeleton or empty name is skipped
// silently, while a name that cannot be set leaves a warning.
void ToyMirror::PlayAnimation(MirrorTrackType track, const std::string& animation, bool loop) {
    engine::AnimationState* state = skeletonAnimation ? skeletonAnimation->GetAnimationState() : nullptr;
    if (!state || animation.empty()) return;
    if (!state->SetAnimation(static_cast<int>(track), animation, loop)) {
        engine::Log::Warning("ToyMirror: no animation '" + animation + "'");
    }
}

engine::Routine ToyMirror::IdleLoop() {
    while (playIdle) {
        engine::AnimationState* state = skeletonAnimation ? skeletonAnimation->GetAnimationState() : nullptr;
        const engine::Skeleton* skeleton = skeletonAnimation ? skeletonAnimation->GetSkeleton() : nullptr;
        auto idle = skeleton ? skeleton->Data().FindAnimation(sitIdleAnimation) : nullptr;
        if (state && idle) {
            state->SetAnimation(static_cast<int>(MirrorTrackType::Normal), idle, false);
            // Each pass plays the clip once and sleeps for its length, so a 2 s clip restarts
            // every 2 s. The 0.05 s floor gives a zero-length clip a real wait.
            co_await engine::WaitForSeconds(std::max(idle->Duration(), 0.05f));
        } else {
            co_await engine::NextFrame();
        }
    }
    idleLoop_ = {};
}

engine::Routine ToyMirror::HandOver(float seconds, BabyTypes kind) {
    if (seconds > 0.0f) co_await engine::WaitForSeconds(seconds);
    // Stored before the room is left, so the kind is in place when the scene changes.
    TempDataManager::instance().SelectedAnimalForActivity = kind;
    handOver_ = {};
    // Input back on, the kind kept loaded across the change, and the room leaves.
    Toys::LeaveRoomWith(kind, Scenes::MakeUp);
}

void RegisterToyMirrorPrefab(const std::string& name) {
    engine::Prefabs::Register(name, [](engine::GameObject& root) {
        auto* mirror = root.AddComponent<ToyMirror>();
        const nlohmann::json layout = PrefabLayout::Load(TOY_MIRROR_DATA);
        BuildPlaceholderToy(root, *mirror, layout);
        engine::GameObject* table = engine::GameObject::Create("MirrorSkeleton", &root.GetTransform());
        table->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "skeletonPosition", {0.0f, 0.0f, -0.05f}));
        auto* skeleton = table->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::Load(layout.value("skeleton", std::string("skeletons/mirror"))));
        if (auto* renderer = table->GetComponent<engine::SkeletonRenderer>()) renderer->SetSortingOrder(1);
        // Until this pointer is set, PlayAnimation returns early and IdleLoop only waits from
        // frame to frame.
        mirror->skeletonAnimation = skeleton;
        // A key absent from the layout keeps the name the component already holds, such as
        // sitIdle.
        mirror->sitAnimation = layout.value("sitAnimation", mirror->sitAnimation);
        mirror->sitIdleAnimation = layout.value("sitIdleAnimation", mirror->sitIdleAnimation);
        const std::string seated = layout.value("sitBabyAnimation", std::string("sit"));
        mirror->sitBabyAnimation = SpineAni(AnimationReferenceAsset::Named(seated), static_cast<int>(AnimationTrack::Movement));
    });
}
