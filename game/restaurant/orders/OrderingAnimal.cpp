/*
 * Keeps one creature's skin, playback controller and tap together, with the collider's enabled
 * flag as the sole record of whether it is ordering.
 */
#include "game/restaurant/orders/OrderingAnimal.h"

#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/world/creatures/AnimalAnimationsList.h"

void OrderingAnimal::Init(const AnimalAnimationsList& animations) {
    if (isInitialized) return;
    if (collider != nullptr) collider->SetEnabled(false);
    isInitialized = true;
    // The scene's data goes into the list first, because the list's Init then builds the
    // controller. Later calls return early.
    if (animationList != nullptr && skeletonAnimation != nullptr) {
        animationList->animationsData = animations.animationsData;
        Controller = animationList->Init(*skeletonAnimation);
    }
    AnimalTransform = &GetTransform();
}

void OrderingAnimal::SetSkin(BabyTypes kind) {
    Kind = kind;
    if (skeletonAnimation != nullptr) AnimalSkinsManager::instance().TrySetCustomSkin(kind, *skeletonAnimation);
}

bool OrderingAnimal::IsOrdering() const { return collider != nullptr && collider->Enabled(); }

void OrderingAnimal::SetIsOrdering(bool ordering) {
    // Without a collider the animal never counts as ordering, so its taps are dropped.
    if (collider != nullptr) collider->SetEnabled(ordering);
}

void OrderingAnimal::OnPointerClick(engine::ui::PointerEventData&) {
    if (isInitialized && IsOrdering()) OnClick();
}
