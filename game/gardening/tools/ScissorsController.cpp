/*
 * Runs a dragged tool that cuts pests at a steady rhythm and asks for attention when left alone.
 * Start records the resting pose and takes the cut interval from the skeleton. BeginDragging and
 * EndDragging work as a pair, swapping the looped animation, the scale and rotation tweens and the
 * looping sound. In between, FollowInputPositionWorldSpace moves the tool and passes the frame
 * time through TryCutting to CutNow and Cut. Start has to come before a drag, because both tween
 * targets are built from the resting scale.
 */
#include "game/gardening/tools/ScissorsController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/StopAndRelease.h"
#include "game/gardening/pests/PestBase.h"
#include "game/gardening/pests/PestsController.h"

namespace Gardening::Tools {

using engine::Vector3;

void ScissorsController::Start() {
    DraggableObject::Start();
    if (pivotPoint != nullptr) {
        const Vector3 at = pivotPoint->Position();
        // Only x and y come from the pivot; the scissors keep their own z, so their depth does not
        // change.
        GetTransform().SetPosition({at.x, at.y, GetTransform().Position().z});
    }
    // Placed now: this is where they rest and the scale they rest at.
    RememberRestingPlace();
    SetScaleTarget(&GetGameObject());
    if (skeletonGraphic != nullptr) {
        skeletonGraphic->Initialize(false);
        if (const auto& data = skeletonGraphic->GetSkeletonData()) {
            // One cut per pass of the animation. Without a skeleton or a matching animation the
            // default of 0.4 s stays.
            if (auto cut = data->FindAnimation(cutAnimation)) cutCooldown = cut->Duration();
        }
    }
    // The first cut waits a fifth of the interval, 0.2 * 0.4 = 0.08 s with the default. This has
    // to follow the lookup above, which may change cutCooldown.
    currentCutTimer = CUT_ANIM_OFFSET * cutCooldown;
    results.reserve(MAX_RAYCAST_RESULTS);
    PlayLoop(idleAnimation);
}

void ScissorsController::PlayLoop(const std::string& animation) {
    if (skeletonGraphic == nullptr || skeletonGraphic->GetAnimationState() == nullptr) return;
    skeletonGraphic->GetAnimationState()->SetAnimation(0, animation, true);
}

void ScissorsController::Update() {
    DraggableObject::Update();  // follows the finger, or lets go when none is left
    if (isDragging) {
        // A drag restarts the wait, so the reminder needs the full 4 s after the scissors are let
        // go.
        currentDelayTime = 0.0f;
        return;
    }
    // Exactly 20 pests are not enough; it takes 21. Below that the timer is paused, not cleared.
    if (pestsController == nullptr || pestsController->SpawnedPestCount() <= NOTIFY_SPAWNED_PEST_COUNT_ABOVE) return;
    currentDelayTime += engine::Time::DeltaTime();
    if (currentDelayTime < DELAY_BEFORE_NOTIFY) return;
    currentDelayTime = 0.0f;
    ++notifyCount;
    if (skeletonGraphic != nullptr && skeletonGraphic->GetAnimationState() != nullptr) {
        engine::AnimationState* state = skeletonGraphic->GetAnimationState();
        state->SetAnimation(0, notifyAnimation, false);
        // Queued behind the single notify pass, so the track returns to the idle loop by itself.
        state->AddAnimation(0, idleAnimation, true, 0.0f);
    }
}

void ScissorsController::BeginDragging(const Vector3& screenPosition, const Vector3& worldPosition) {
    DraggableObject::BeginDragging(screenPosition, worldPosition);
    if (skeletonGraphic != nullptr && skeletonGraphic->GetAnimationState() != nullptr) {
        skeletonGraphic->GetAnimationState()->ClearTrack(0);
        PlayLoop(cutAnimation);
    }
    // The release tweens may still be running when the scissors are grabbed again; two tweens on
    // one transform would fight over its scale and rotation.
    scaleTween.Kill();
    rotateTweenID.Kill();
    scaleTween = engine::Tweens::Scale(GetTransform(), initScale * DRAGGING_SCALE_MULTIPLIER, SCALE_DURATION).SetEase(engine::Ease::OutBack);
    rotateTweenID = engine::Tweens::LocalRotate(GetTransform(), {0.0f, 0.0f, DRAGGING_Z_AXIS_ROTATION}, ROTATION_DURATION)
                      .SetEase(engine::Ease::OutBack);
    // The handle is about to be overwritten, and a loop still playing under it could no longer be
    // stopped from here.
    StopAndRelease(cuttingAudioSource);
    if (SoundController* sounds = SoundController::Instance()) {
        cuttingAudioSource = sounds->PlayMinigameSound(MinigameSounds::GardeningScissorsCutting, {.isLooping = true});
    }
}

void ScissorsController::FollowInputPositionWorldSpace(const Vector3& screenPosition) {
    DraggableObject::FollowInputPositionWorldSpace(screenPosition);
    // Runs after the base call, so the box is tested where the scissors are now. The cut timer
    // advances only here, so it stands still between drags.
    TryCutting(engine::Time::DeltaTime());
}

void ScissorsController::EndDragging() {
    DraggableObject::EndDragging();  // the glide back over the return time
    // Scale and rotation take the same time as the glide back, and a negative setting becomes 0.
    const float back = std::max(0.0f, returnDuration);
    scaleTween.Kill();
    rotateTweenID.Kill();
    scaleTween = engine::Tweens::Scale(GetTransform(), initScale, back).SetEase(engine::Ease::OutBack);
    rotateTweenID = engine::Tweens::LocalRotate(GetTransform(), Vector3::Zero(), back).SetEase(engine::Ease::OutBack);
    if (skeletonGraphic != nullptr && skeletonGraphic->GetAnimationState() != nullptr) {
        skeletonGraphic->GetAnimationState()->ClearTrack(0);
        PlayLoop(idleAnimation);
    }
    StopAndRelease(cuttingAudioSource);
}

// Counts down and cuts on the first call that finds the timer used up. From 0.08 with frames of
// 0.05 s it goes to 0.03, then -0.02, and the third call cuts. The overshoot is dropped, since the
// timer restarts at the full cutCooldown.
void ScissorsController::TryCutting(float dt) {
    if (currentCutTimer > 0.0f) {
        currentCutTimer -= dt;
        return;
    }
    currentCutTimer = cutCooldown;
    if (const int touched = CutNow(); touched > 0) engine::Log::Info("Garden: the scissors cut " + std::to_string(touched) + " pests");
}

int ScissorsController::CutNow() {
    const Vector3 at = cutRaycastOffset != nullptr ? cutRaycastOffset->Position() : GetTransform().Position();
    // The cast runs straight into the screen, so in the 2D world it is the box at the blades.
    results.assign(MAX_RAYCAST_RESULTS, nullptr);
    const int count = engine::Physics2D::OverlapBoxNonAlloc({at.x, at.y}, {1.0f, 1.0f}, 0.0f, results, raycastLayerMask);
    results.resize(static_cast<std::size_t>(std::max(0, std::min(count, MAX_RAYCAST_RESULTS))));
    return Cut(results);
}

int ScissorsController::Cut(const std::vector<engine::Collider2D*>& hits) {
    int touched = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        if (hits[i] == nullptr) continue;
        Pests::PestBase* pest = nullptr;
        // The collider may sit on a child object, so the search climbs the parents and stops at
        // the nearest pest.
        for (engine::Transform* t = &hits[i]->GetTransform(); t != nullptr && pest == nullptr; t = t->Parent()) {
            pest = t->GetGameObject().GetComponent<Pests::PestBase>();
        }
        if (pest == nullptr) continue;
        ++touched;
        if (auto* skeletal = dynamic_cast<Pests::SpinePest*>(pest)) {
            skeletal->Run();
        } else {
            // The index is that of the hit, not of the pest: hits 0, 1 and 2 may sound, and a hit
            // that is no pest still uses up its place.
            pest->DestroyAnimated(static_cast<int>(i) < MAX_SOUND_INSTANCES);
        }
    }
    return touched;
}

void ScissorsController::OnDisable() {
    // Being disabled in mid-drag would otherwise leave the cutting sound looping.
    if (isDragging) EndDragging();
}

}  // namespace Gardening::Tools
