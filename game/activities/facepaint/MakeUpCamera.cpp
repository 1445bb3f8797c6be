/*
 * Picks the camera depth from the screen shape, at start and again when the shape changes, and
 * tweens there. Zooms for painting go through the same CameraZoom, so zPos holds the last depth
 * requested.
 */
#include "game/activities/facepaint/MakeUpCamera.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/framework/camera/AspectRatioListener.h"

void MakeUpCamera::Start() {
    aspectSubscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() +=
        [this](float aspect) { AdaptToAspectRatio(aspect); };
    if (mainCamera) AdaptToAspectRatio(mainCamera->Aspect());
}

void MakeUpCamera::OnDestroy() {
    if (aspectSubscription_) AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= aspectSubscription_;
    aspectSubscription_ = 0;
}

void MakeUpCamera::AdaptToAspectRatio(float aspect) {
    aspectRatio = aspect;
    float target = -2.5f;
    if (aspect >= WIDE_ASPECT) {
        // Already at the wide depth or on the way to it, so no new tween. aspectRatio is stored
        // before this return because CameraZoom reads it.
        if (zPos == -0.6f) return;
        target = -0.6f;
    } else if (aspect >= 1.6f) {
        target = -1.2f;
    }
    zPos = target;
    CameraZoom(target, false, 0.5f, 0.0f);
}

void MakeUpCamera::CameraZoom(float zPosition, bool hasMakeUpEventStarted, float time, float yOffset) {
    if (hasMakeUpEventStarted && aspectRatio < WIDE_ASPECT) zPosition = 0.0f;
    zPos = zPosition;
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::Move(t, {0.0f, yOffset, zPosition}, time).SetEase(engine::Ease::OutSine);
}
