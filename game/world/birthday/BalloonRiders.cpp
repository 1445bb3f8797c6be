/*
 * Sends creatures riding across the screen from one side to the other. SpawnRiders draws a number
 * of riders, and for each one GetBabyType picks a creature from the room that is neither a guest
 * nor already used, or else asks AnimalsManager for an unused kind. SpawnRider places a prefab
 * beyond one edge, and Init gives it its skin and animation and starts its flight, at whose end it
 * destroys itself. usedBabies_ carries the choices from one pick to the next, and riders_ lets End
 * remove riders still under way.
 */
#include "game/world/birthday/BalloonRiders.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"

using engine::Random;
using engine::Tweens;
using engine::Vector3;

// --- a rider --------------------------------------------------------------------------------

void BalloonRider::SetupSpine(BabyTypes kind) {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    // Without a valid skeleton animController_ stays empty, so Init skips the animations, but the
    // rider still flies.
    if (skeleton == nullptr || !skeleton->IsValid()) return;
    animController_ = std::make_unique<SpineAnimationsController>(*skeleton);
    const std::string name(EnumName(kind));
    AnimalsManager* animals = AnimalsManager::Instance();
    auto& skins = AnimalSkinsManager::instance();
    if (animals && animals->FindAnimalByType(kind)) {
        engine::Log::Info("baby exists, copying existing skin for balloon rider " + name);
        skins.SetCustomSkin(kind, *skeleton, "riderSkin" + name, true);
    } else {
        engine::Log::Info("baby doesn't exist, creating skin for balloon rider " + name);
        skins.SetSkin(kind, *skeleton);
    }
    // The dress-up skin is merged into the active skin, so one must have been set above; a kind
    // without such a skin is left as it is.
    if (auto dressUp = skeleton->GetSkeleton()->Data().FindSkin("toddler/baby " + name + " dressup")) {
        if (auto skin = skeleton->GetSkeleton()->GetSkin()) skin->AddSkin(*dressUp);
    }
    skeleton->GetAnimationState()->Apply(*skeleton->GetSkeleton());
    // Slots look up their attachments in the current skin when they return to the setup pose;
    // without this they could keep showing those from before the change.
    skeleton->GetSkeleton()->SetToSetupPose();
}

Vector3 BalloonRider::RandomizedOffset() const {
    return {Random::Range(minXOffset, maxXOffset), Random::Range(minYOffset, maxYOffset), 0.0f};
}

void BalloonRider::Init(BabyTypes kind, bool mirrored, const Vector3& target, float delay, const std::vector<SpineAni>& animations) {
    kind_ = kind;
    SetupSpine(kind);
    if (animController_ && !animations.empty()) {
        AnimationWrapper wrapper;
        wrapper.Init(*animController_);
        wrapper.PlayRandomLoopingAnimationsList(animations);
    }
    // Only the pivot is flipped, so the transform that follows the path keeps its own scale.
    if (engine::Transform* p = pivot.Get()) p->SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    // The flight starts wherever the object stands now, so the caller has to position it before
    // calling Init.
    const Vector3 start = GetTransform().Position();
    // From x -10 to x 10 the span is 20, which puts the two control points at 3.2 and -3.4 before
    // their random offsets.
    const Vector3 span = target - start;
    // The path's bends: the second control point lies a third of the way, the first two thirds.
    std::vector<Vector3> path{start, start + span * 0.66f + RandomizedOffset(), start + span * 0.33f + RandomizedOffset(), target};
    // The callback holds a Ref instead of a bare pointer, because the rider can be destroyed
    // before its flight ends.
    engine::Ref<BalloonRider> self = this;
    Tweens::Path(GetTransform(), std::move(path), Random::Range(minDuration, maxDuration), engine::PathType::CubicBezier)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .OnComplete([self] {
            if (self) self->DestroyRider();
        });
}

void BalloonRider::DestroyRider() { engine::GameObject::Destroy(&GetGameObject()); }

// End can destroy a rider in mid-flight, and its path tween must not go on moving a transform that
// is gone.
void BalloonRider::OnDestroy() { Tweens::Kill(GetTransform()); }

// --- the manager ------------------------------------------------------------------------------

Vector3 BalloonRiderManager::GetSpawnPos(bool toRight, int index, const Vector3& referencePoint) const {
    engine::Camera* camera = engine::Camera::Main();
    // Half the visible width is the aspect ratio times the orthographic size: 2 and 5 give 10, so
    // with an offset of 1 and a reference x of 0 the positions are 11 and -11. Without a camera
    // only the offset counts.
    const float h = camera ? camera->Aspect() * camera->OrthographicSize() : 0.0f;
    const float x = toRight ? referencePoint.x + h + spawnXOffset : referencePoint.x - h - spawnXOffset;
    // Each rider has its own depth, -4 for the first and -6 for the third. Start and target use
    // the same index, so the depth does not change in flight.
    return {x, spawnY, -4.0f - static_cast<float>(index)};
}

BabyTypes BalloonRiderManager::GetBabyType(const std::vector<engine::Ref<AnimalBehaviour>>& guests) {
    AnimalsManager* animals = AnimalsManager::Instance();
    const int inRoom = animals ? animals->SpawnedAnimalCount() : 0;
    engine::Log::Info(std::to_string(guests.size()) + " " + std::to_string(usedBabies_.size()) + " " + std::to_string(inRoom));
    if (animals == nullptr) return BabyTypes::None;
    // With two guests, one used creature and three in the room, nobody is left to pick, and the
    // search is skipped.
    if (static_cast<int>(guests.size() + usedBabies_.size()) >= inRoom) return animals->GetUnusedBabyType();
    std::vector<AnimalBehaviour*> free;
    for (const auto& ref : animals->Animals) {
        AnimalBehaviour* creature = ref.Get();
        if (creature == nullptr) continue;
        auto same = [creature](const engine::Ref<AnimalBehaviour>& other) { return other.Get() == creature; };
        if (std::any_of(guests.begin(), guests.end(), same) || std::any_of(usedBabies_.begin(), usedBabies_.end(), same)) continue;
        free.push_back(creature);
    }
    // The counts above can leave room while the search still finds nobody, since empty references
    // are passed over.
    if (free.empty()) return animals->GetUnusedBabyType();
    AnimalBehaviour* chosen = free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    // Recorded so that the next pick for this formation passes over this creature.
    usedBabies_.emplace_back(chosen);
    return chosen->AnimalType();
}

void BalloonRiderManager::SpawnRiders(const Formation& formation, const std::vector<engine::Ref<AnimalBehaviour>>& guests,
                                      AnimalBehaviour& mainBaby) {
    // Starting the list with the main creature keeps it from being picked as a rider, and drops
    // the choices of the previous formation.
    usedBabies_ = {engine::Ref<AnimalBehaviour>(&mainBaby)};
    formationData_ = formation;
    // The upper bound is not included: 3 and 6 give three to five riders. When the maximum is not
    // above the minimum, the minimum is used.
    const int count = maxAmount > minAmount ? Random::Range(minAmount, maxAmount) : minAmount;
    for (int i = 0; i < count; ++i) {
        const BabyTypes kind = GetBabyType(guests);
        if (BalloonRider* rider = SpawnRider(kind, i)) riders_.emplace_back(rider);
    }
}

BalloonRider* BalloonRiderManager::SpawnRider(BabyTypes kind, int index) {
    const bool fromRight = Random::Value() > 0.5f;
    // The first rider takes the forced template, and so do the others when the list is empty.
    const std::string& name = index == 0 || riderTemplate.empty()
                                  ? forcedRiderTemplate
                                  : riderTemplate[static_cast<std::size_t>(Random::Range(0, static_cast<int>(riderTemplate.size())))];
    engine::GameObject* object = engine::Prefabs::Has(name) ? engine::Prefabs::Instantiate(name, &GetTransform()) : nullptr;
    BalloonRider* rider = object ? object->GetComponent<BalloonRider>() : nullptr;
    if (rider == nullptr) {
        engine::Log::Error("BalloonRiderManager: the template '" + name + "' gives no rider");
        // An instance without the rider component would otherwise stay in the scene with nothing
        // to remove it.
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->GetTransform().SetPosition(GetSpawnPos(fromRight, index, formationData_.referencePoint));
    // The target is the same calculation for the opposite side. The delay grows with the index: at
    // a spawnDelay of 0.5 the riders leave after 0, 0.5 and 1.
    rider->Init(kind, fromRight, GetSpawnPos(!fromRight, index, formationData_.referencePoint), spawnDelay * static_cast<float>(index),
                ridingAnims);
    return rider;
}

void BalloonRiderManager::End() {
    for (const auto& rider : riders_) {
        // Riders that finished their flight have already destroyed themselves, and their
        // references are empty here.
        if (rider) rider->DestroyRider();
    }
    riders_.clear();
}
