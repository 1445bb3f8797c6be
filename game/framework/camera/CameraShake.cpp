/*
 * Offsets the transform from the position saved on enable, not from its current one, so the jitter
 * never drifts.
 */
#include "game/framework/camera/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void CameraShake::Awake() {
    if (!camTransform) camTransform = &GetTransform();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos = camTransform->LocalPosition();
}

void CameraShake::Update() {
    if (!camTransform) return;
    if (shakeDuration > 0.0f) {
        camTransform->SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::DeltaTime() * decreaseFactor;
    } else {
        // Runs every idle frame too, so a move made elsewhere lasts only until this Update.
        shakeDuration = 0.0f;
        camTransform->SetLocalPosition(originalPos);
    }
}
