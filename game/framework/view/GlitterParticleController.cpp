/*
 * Matches the particle object's active state to what the creature's current skin holds in one
 * slot. Nothing runs per frame, so the state is as fresh as the last call.
 */
#include "game/framework/view/GlitterParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/Skin.h"

void GlitterParticleController::UpdateParticleStatus() {
    engine::Skeleton* skeleton = skeletonRenderer ? skeletonRenderer->GetSkeleton() : nullptr;
    if (skeleton == nullptr) return;
    skinToCheck = skeleton->GetSkin();
    const engine::Slot* slot = skeleton->FindSlot(attachmentToCheck);
    if (slot == nullptr) {
        engine::Log::Warning("Slot by the name of " + attachmentToCheck + " was not found");
        return;
    }
    // A skeleton without a skin counts as unpainted, which hides the particles.
    const bool found = skinToCheck && skinToCheck->GetAttachment(slot->Index(), FACE_PAINT_ATTACHMENT) != nullptr;
    if (particleGO != nullptr && particleGO->ActiveSelf() != found) particleGO->SetActive(found);
}
