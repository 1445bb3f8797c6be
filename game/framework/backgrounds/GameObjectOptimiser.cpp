/*
 * Switches decoration on and off by its horizontal distance from the camera. Measure caches both
 * transforms and the distance limit; each Update then compares x positions and lets the subclass's
 * Apply act on the result.
 */
#include "game/framework/backgrounds/GameObjectOptimiser.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/CurrentRoom.h"

namespace {

engine::Camera* RoomCamera() {
    if (const CurrentRoom::Source* room = CurrentRoom::GetSource()) {
        if (engine::Camera* camera = room->RoomCamera()) return camera;
    }
    // Used when there is no room source or the room has no camera.
    return engine::Camera::Main();
}

}  // namespace

void GameObjectOptimiserBase::Start() { Measure(); }

void GameObjectOptimiserBase::Measure() {
    objTransform = &GetTransform();
    engine::Camera* camera = RoomCamera();
    camTransform = camera ? &camera->GetTransform() : nullptr;
    halfWidth = camera ? camera->OrthographicSize() * camera->Aspect() : 0.0f;
    // With orthographic size 5 and aspect 1.6, halfWidth is 8 and the limit is 12.
    boundDistance = halfWidth + halfWidth * VISIBILITY_MULTIPLIER;
}

void GameObjectOptimiserBase::Update() {
    if (!camTransform || !objTransform) return;
    const float cameraX = camTransform->Position().x;
    const float x = objTransform->Position().x;
    inCameraView = cameraX - boundDistance < x && x < cameraX + boundDistance;
    Apply();
}

void SpineObjectOptimiser::Apply() {
    if (!skeleton) skeleton = GetGameObject().GetComponent<engine::SkeletonComponent>();
    if (!skeleton) return;
    if (inCameraView) {
        // Without this return the mix time below would be set again every frame and the blend
        // could not finish.
        if (skeleton->Enabled()) return;
        skeleton->SetEnabled(true);
        if (engine::AnimationState* state = skeleton->GetAnimationState()) {
            // Moves the blend to 95% of its length, so a 0.2 second mix resumes at 0.19.
            if (auto entry = state->GetCurrent(0)) entry->SetMixTime(0.95f * entry->MixDuration());
        }
    } else {
        skeleton->SetEnabled(false);
    }
}

void ParticleSystemOptimiser::Apply() {
    if (!particles) return;
    if (inCameraView) {
        if (!particles->IsPlaying()) particles->Play();
    } else {
        particles->Stop();
    }
}
