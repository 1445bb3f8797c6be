/*
 * Plays the kitchen skeleton's animations on their tracks and remembers in potOpen whether the lid
 * is up. Playing sets an animation on its track at once, adding queues one behind it, and both do
 * nothing without a skeleton or an animation name. HandlePotTap reads potOpen to choose between
 * opening the lid and cooking.
 */
#include "game/toys/kitchen/KitchenAppliances.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"

// When the skeleton, its state, its data or the named animation is missing, the animation's own
// length field is used, so a caller has a duration either way.
float KitchenToyAnimationController::Length(const KitchenAnimation& animation) const {
    if (skeletonAnimation != nullptr) {
        if (engine::AnimationState* state = skeletonAnimation->GetAnimationState()) {
            const auto& data = state->Data().SkeletonDataPtr();
            if (auto found = data ? data->FindAnimation(animation.AnimationRef()) : nullptr) return found->Duration();
        }
    }
    return animation.length;
}

void KitchenToyAnimationController::PlayAnimationOnTrack(const KitchenAnimation& animation) {
    if (skeletonAnimation == nullptr || animation.AnimationRef().empty()) return;
    if (engine::AnimationState* state = skeletonAnimation->GetAnimationState()) {
        state->SetAnimation(animation.TrackIndex(), animation.AnimationRef(), false);
    }
}

void KitchenToyAnimationController::AddAnimationToTrack(const KitchenAnimation& animation, float delay) {
    if (skeletonAnimation == nullptr || animation.AnimationRef().empty()) return;
    if (engine::AnimationState* state = skeletonAnimation->GetAnimationState()) {
        state->AddAnimation(animation.TrackIndex(), animation.AnimationRef(), false, delay);
    }
}

void KitchenToyAnimationController::PlayEquip() {
    PlayAnimationOnTrack(equipAnim);
    // The lid counts as closed from here on, so the next pot tap opens it instead of cooking.
    potOpen = false;
}

void KitchenToyAnimationController::PlayUnEquip() {
    PlayAnimationOnTrack(unequipAnim);
    AddAnimationToTrack(lidCloseAnim, 0.25f);
}

void KitchenToyAnimationController::HandlePotTap(float& duration, bool& firstTap) {
    if (!potOpen) {
        firstTap = true;
        PlayAnimationOnTrack(lidOpenAnim);
        duration = Length(lidOpenAnim);
        potOpen = true;
        return;
    }
    firstTap = false;
    PlayAnimationOnTrack(potCookingAnim);
    AddAnimationToTrack(potCookingAnim, 0.0f);
    AddAnimationToTrack(lidOpenSmokeAnim, 0.0f);
    // The cooking animation was set once and queued once more: at 0.5 s each the tap lasts 1 s.
    // The smoke queued after them is not counted.
    duration = 2.0f * Length(potCookingAnim);
}
