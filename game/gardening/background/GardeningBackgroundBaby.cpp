/*
 * Walks a dressed skeleton from one edge to the other and makes it wait there before the next
 * walk. BeginWalk picks the look, the edge and the route; WalkTo moves the transform, and its end
 * either finishes the walk or leads into Idle, which then sends the walker on to the edge.
 * isWalking stays true through an idle, so Update counts the waiting time down only once the far
 * edge is reached.
 */
#include "game/gardening/background/GardeningBackgroundBaby.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/CustomSkinDressing.h"
#include "game/framework/AnimalDataManager.h"

namespace Gardening::Background {

using engine::Vector3;

namespace {
// The list must not be empty, as the index is drawn between 0 and its size.
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

std::vector<BabyTypes> GardeningBackgroundBaby::KindsToShow() {
    std::vector<BabyTypes> kinds;
    const AnimalDataManager& animals = AnimalDataManager::Instance();
    const bool anyAdult = animals.GetAdultAnimalsCount() > 0;
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (kind == BabyTypes::None) continue;
        // If adults are counted but no kind passes this test, the list is empty and BeginWalk
        // leaves the look as it is.
        if (!anyAdult || animals.GetAnimalLifeType(kind) == BabyLifeTypes::Adult) kinds.push_back(kind);
    }
    return kinds;
}

void GardeningBackgroundBaby::Start() {
    maxDistance = Vector3::Distance(leftEndPos, rightEndPos);
    // WalkTo divides by this distance, so edges at the same place must not leave it at zero.
    if (maxDistance <= 0.0f) maxDistance = 1.0f;
    availableBabyTypes = KindsToShow();
    BeginWalk();
}

void GardeningBackgroundBaby::BeginWalk() {
    if (!availableBabyTypes.empty()) Dress(Pick(availableBabyTypes));
    // Drawn now but not counted down until this walk is over, so it is the pause before the next
    // one.
    timer = engine::Random::Range(minHideTime, maxHideTime);
    currentDir = engine::Random::Value() > 0.5f ? Direction::Left : Direction::Right;
    // This must come before WalkTo, which measures the way from the current position.
    GetTransform().SetPosition(currentDir == Direction::Left ? rightEndPos : leftEndPos);
    if (!stopPositions.empty() && engine::Random::Value() < stopThreshold) {
        PlayWalk();
        WalkTo(Pick(stopPositions), false);
    } else {
        PlayWalk();
        WalkTo(currentDir == Direction::Left ? leftEndPos : rightEndPos, true);
    }
}

void GardeningBackgroundBaby::Dress(BabyTypes kind) {
    currentKind = kind;
    if (skeletonAnimation == nullptr || !skeletonAnimation->IsValid()) return;
    CustomSkinDressing::Dress(kind, *skeletonAnimation, "gardeningSkin");
}

void GardeningBackgroundBaby::PlayWalk() {
    // Set before the skeleton check, so a walk without anything to animate still holds Update off
    // until it ends.
    isWalking = true;
    if (skeletonAnimation == nullptr || !skeletonAnimation->IsValid() || walkAnims.empty()) return;
    const DirectionalWalk& walk = Pick(walkAnims);
    skeletonAnimation->GetAnimationState()->SetAnimation(0, currentDir == Direction::Left ? walk.left : walk.right, true);
}

void GardeningBackgroundBaby::WalkTo(const Vector3& target, bool toEnd) {
    moveTween.Kill();
    // Keeps the pace the same on long and short stretches: with the default edges 15 units apart
    // and 9 s, the 7.5 units to the middle stop take 4.5 s.
    const float duration = moveTime * Vector3::Distance(GetTransform().Position(), target) / maxDistance;
    moveTween = engine::Tweens::Move(GetTransform(), target, duration)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this, toEnd] {
                        if (toEnd) {
                            isWalking = false;
                        } else {
                            Idle();
                        }
                    });
}

void GardeningBackgroundBaby::Idle() {
    isIdling = true;
    auto walkOn = [this] {
        isIdling = false;
        PlayWalk();
        WalkTo(currentDir == Direction::Left ? leftEndPos : rightEndPos, true);
    };
    engine::AnimationState* state =
        skeletonAnimation != nullptr && skeletonAnimation->IsValid() ? skeletonAnimation->GetAnimationState() : nullptr;
    auto entry = state != nullptr && !idleAnims.empty() ? state->SetAnimation(0, Pick(idleAnims), false) : nullptr;
    if (entry == nullptr) {
        // Without a skeleton or an idle animation there is no completion to wait for, so a
        // one-second pause stands in for the idle.
        moveTween = engine::Tweens::DelayedCall(1.0f, walkOn);
        moveTween.SetTarget(this);
        return;
    }
    entry->OnComplete() += [walkOn, self = engine::Ref<GardeningBackgroundBaby>(this)](engine::TrackEntry&) {
        // Does nothing if the walker is gone or no longer idling when the animation completes.
        if (self && self->isIdling) walkOn();
    };
}

void GardeningBackgroundBaby::Update() {
    if (isWalking) return;
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.0f) BeginWalk();
}

void GardeningBackgroundBaby::ReactToPlayer() {
    if (isIdling || !isWalking) return;
    // Ending the move also drops a stop still ahead: after this idle the walker goes straight to
    // the edge.
    moveTween.Kill();
    Idle();
}

}  // namespace Gardening::Background
