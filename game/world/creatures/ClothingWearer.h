// ClothingWearer: what the clothing and make-up wrappers need of the creature they dress:
// its kind, its skeleton, and the worn items it has taken off for a while (by body slot
// for toys and beds, by type for the washing machine). The adult creature holds one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/ItemTypes.h"

struct ClothingWearer {
    using ClothItem = std::pair<ClothType, std::string>;

    BabyTypes animalType = BabyTypes::None;
    engine::SkeletonComponent* skeletonAnimation = nullptr;
    std::vector<ClothItem> hiddenClothSlotItems;
    std::vector<ClothItem> hiddenClothTypeItems;

    // After its skin changed: applies the animation state, resets the slots to the setup
    // pose and poses the skeleton again for this very frame.
    void ApplySkeletonChanges() const {
        if (!skeletonAnimation || !skeletonAnimation->IsValid()) return;
        engine::Skeleton& skeleton = *skeletonAnimation->GetSkeleton();
        engine::AnimationState* state = skeletonAnimation->GetAnimationState();
        if (state) state->Apply(skeleton);
        skeleton.SetSlotsToSetupPose();
        if (state) {
            state->Update(0.0f);
            state->Apply(skeleton);
        }
        skeleton.UpdateWorldTransform();
    }
};
