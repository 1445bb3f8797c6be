/*
 * Gives the skeleton the kind's custom skin first and then merges the kind's outfit skin into it.
 * The order matters: the outfit goes into whatever skin the skeleton holds once SetCustomSkin has
 * run.
 */
#include "game/appearance/CustomSkinDressing.h"

#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/AnimalSkinsManager.h"

namespace CustomSkinDressing {

bool Dress(BabyTypes kind, engine::SkeletonComponent& skeleton, std::string_view skinName) {
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.SetCustomSkin(kind, skeleton, skinName, false);
    if (!skeleton.IsValid()) return false;
    engine::Skeleton& bones = *skeleton.GetSkeleton();
    const std::string outfit = AnimalSkinsManager::GetSkinName(kind) + std::string(AnimalSkinsManager::DEFAULT_CLOTHES_SKIN_SUFIX);
    // Skeleton data without an outfit skin for this kind keeps the custom skin alone, and Dress
    // still returns true.
    if (auto dressUp = bones.Data().FindSkin(outfit); dressUp && bones.GetSkin()) bones.GetSkin()->AddSkin(*dressUp);
    skeleton.GetAnimationState()->Apply(bones);
    bones.SetSlotsToSetupPose();
    return true;
}

}  // namespace CustomSkinDressing
