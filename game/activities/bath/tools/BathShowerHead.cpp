/*
 * Turns taps into a running shower. OnClick checks the tub and the pinwheel, then calls
 * StartShower or StopShower, which switch the particles, the sound loop and isPlaying together and
 * tell the tub. While isPlaying is set, Update takes one washing step per frame on the water, the
 * face and the bubbles. Leaving the bath ends the shower by its own path, without the button sound
 * or the ShowerDone call.
 */
#include "game/activities/bath/tools/BathShowerHead.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/activities/bath/ToyBathtub.h"
#include "game/activities/bath/effects/BathFacePaintController.h"
#include "game/activities/bath/tools/BathPinwheel.h"
#include "game/activities/bath/water/BathtubColorController.h"
#include "game/framework/sound/SoundController.h"

namespace Activity::Bathtub {

void BathShowerHead::Start() {
    // Kept as the rest angle from which each tap's turn is worked out.
    if (pivot != nullptr) initialRotation = pivot->LocalEulerAngles();
    if (bathtub == nullptr || bathtub->state != ToyState::Equipped) Show(false);
}

void BathShowerHead::Show(bool on) {
    if (pivot != nullptr) pivot->GetGameObject().SetActive(on);
    if (auto* area = GetGameObject().GetComponent<engine::Collider2D>()) area->SetEnabled(on);
}

void BathShowerHead::OnBathEntered() { Show(true); }

void BathShowerHead::OnClick() {
    if (bathtub == nullptr || bathtub->state != ToyState::Equipped) return;
    // A released pinwheel that is still slowing down may not be idling yet; a tap then does
    // nothing, not even turn the head.
    if (pinwheel != nullptr && (pinwheel->IsHeld() || !pinwheel->IsIdling())) return;
    if (isPlaying) {
        StopShower();
    } else {
        StartShower();
    }
    if (clickParticles != nullptr) clickParticles->Play();
    if (pivot == nullptr) return;
    // A quick second tap cuts the running turn short. Both angles come from initialRotation, so
    // the head doesn't creep: with the defaults it turns 25 degrees in 0.25 s and goes back in
    // another 0.25 s.
    engine::Tweens::Kill(*pivot);
    const engine::Vector3 turned{initialRotation.x, initialRotation.y, initialRotation.z + clickRotationAmount};
    engine::Transform* head = pivot;
    const engine::Vector3 back = initialRotation;
    const float half = clickRotationTime / 2.0f;
    engine::Tweens::LocalRotate(*head, turned, half).SetEase(engine::Ease::OutQuad).OnComplete([head, back, half] {
        engine::Tweens::LocalRotate(*head, back, half).SetEase(engine::Ease::InOutQuad);
    });
}

void BathShowerHead::StartShower() {
    if (bathtub != nullptr) bathtub->WashOff(washOffAnimationTime);
    for (engine::ParticleSystem* water : {waterParticles, waterParticles2}) {
        if (water != nullptr) water->Play();
    }
    isPlaying = true;
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayUISound(UISounds::ButtonClick);
        showerLoop = sounds->PlayMinigameSound(MinigameSounds::BathShowerLoop,
                                               {.isSpatial = true, .positionX = GetTransform().Position().x, .isLooping = true});
    }
}

void BathShowerHead::StopShower() {
    for (engine::ParticleSystem* water : {waterParticles, waterParticles2}) {
        if (water != nullptr) water->Stop();
    }
    if (bathtub != nullptr) bathtub->ShowerDone();
    isPlaying = false;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    FadeLoop();
}

void BathShowerHead::FadeLoop() {
    if (showerLoop) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSourceWithFade(showerLoop, LOOP_FADE);
    }
    showerLoop.Reset();
}

void BathShowerHead::OnBathExited() {
    for (engine::ParticleSystem* water : {waterParticles, waterParticles2}) {
        if (water != nullptr) water->Stop();
    }
    isPlaying = false;
    FadeLoop();
    Show(false);
}

void BathShowerHead::Update() {
    if (!isPlaying || bathtub == nullptr || bathtub->state != ToyState::Equipped) return;
    // A water layer skips this step while its own colour change runs, so its washing starts once
    // that has finished.
    if (colorController != nullptr) colorController->AddWaterGradient(colorController->bathtubColorDatabase.defaultWaterColor);
    if (facePaintController != nullptr) facePaintController->AddShampoo(ShampooType::None, SHAMPOO_STEP);
    bathtub->PopBubbles();
}

}  // namespace Activity::Bathtub
