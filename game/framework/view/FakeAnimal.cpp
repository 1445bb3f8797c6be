/*
 * Dresses one skeleton like another creature and loops one of its direction animations.
 * ActivateWithData prepares the skeleton, creates the controller on first use, fills the animation
 * lists and then starts a random entry. PlayAnimation does nothing before that, because it needs
 * both the controller and a filled list.
 */
#include "game/framework/view/FakeAnimal.h"

#include "engine/core/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAnimationsController.h"

FakeAnimal::FakeAnimal() = default;
FakeAnimal::~FakeAnimal() = default;

void FakeAnimal::ActivateWithData(const engine::SkeletonComponent& creature) {
    isInteracting = false;
    engine::SkeletonComponent* own = spineObj.Get();
    if (own == nullptr) return;
    if (!own->IsValid()) own->Initialize(false);
    engine::Skeleton* skeleton = own->GetSkeleton();
    const engine::Skeleton* worn = creature.GetSkeleton();
    if (skeleton != nullptr && worn != nullptr && worn->GetSkin() != nullptr) skeleton->SetSkin(worn->GetSkin());
    if (skeleton != nullptr) {
        // Slots can still hold attachments of the previous skin, so they return to the setup pose
        // and take the new skin's; applying the state afterwards lays the current animation's pose
        // over it again.
        skeleton->SetSlotsToSetupPose();
        if (engine::AnimationState* state = own->GetAnimationState()) state->Apply(*skeleton);
    }
    if (animController == nullptr) animController = std::make_unique<SpineAnimationsController>(*own);
    InitAnims();
    PlayAnimation(AnimationDirection::None);
}

void FakeAnimal::InitAnims() {
    // Without an idle reference idleAnims stays empty, so each activation rebuilds both lists from
    // the references.
    if (!anims.empty() && !idleAnims.empty()) return;
    constexpr int special = static_cast<int>(AnimationTrack::Special);
    anims.clear();
    idleAnims.clear();
    for (std::size_t i = 0; i < 3 && i < animsRef.size(); ++i) anims.emplace_back(animsRef[i], special);
    if (!idleAnimsRef.empty()) idleAnims.emplace_back(idleAnimsRef.front(), special);
}

void FakeAnimal::PlayAnimation(AnimationDirection direction) {
    if (animController == nullptr || anims.empty()) return;
    std::size_t index = 0;
    switch (direction) {
        case AnimationDirection::None:
            index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(anims.size())));
            break;
        case AnimationDirection::Left: index = 0; break;
        case AnimationDirection::Center: index = 1; break;
        case AnimationDirection::Right: index = 2; break;
        default: return;
    }
    // With only two references Right gives index 2, which equals the size, and the animation
    // already playing stays.
    if (index >= anims.size()) return;
    animController->PlayAnimation(anims[index], true);
}
