#include "game/world/creatures/AnimalBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/AnimalSkinsManager.h"

void AnimalBehaviour::Init(BabyTypes kind) {
    animalType_ = kind;
    GetGameObject().SetTag(TAG_FILTER);
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    AnimalSkinsManager::instance().SetCustomizationSkin(kind, *skeleton);
    if (skeleton->IsValid()) skeleton->GetAnimationState()->SetAnimation(0, "idle0", true);
}
