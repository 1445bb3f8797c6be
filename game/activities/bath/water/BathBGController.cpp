/*
 * Runs one tint tween at a time on the background picture. Setup fades it in and starts the
 * particles on the way; the two Reset calls end that, at once or over some seconds. The previous
 * tween is killed first, as two running together would write the same tint.
 */
#include "game/activities/bath/water/BathBGController.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Activity::Bathtub {

void BathBGController::SetTint(const engine::Color& color) {
    tint_ = color;
    if (sr != nullptr) sr->SetColor(color);
}

void BathBGController::Setup(const BathItemData& item, float seconds) {
    if (sr != nullptr) sr->SetLook(item.bgSprite);
    // Particles still being emitted for the previous item are cleared before the look changes, so
    // the two don't mix.
    StopBGParticles();
    if (backgroundBGParticles != nullptr) {
        for (const BackgroundParticleEntry& entry : backgroundParticleData) {
            if (entry.waterPaintType == item.waterPaintType) {
                backgroundBGParticles->ParticleLook() = entry.sprite;
                break;
            }
        }
    }
    Reset();
    animationRunning = true;
    engine::Ref<BathBGController> self(this);
    tween_ = engine::Tweens::Value(startColor, endColor, seconds, [self](const engine::Color& c) {
                 BathBGController* bg = self.Get();
                 if (bg == nullptr) return;
                 bg->SetTint(c);
                 engine::ParticleSystem* particles = bg->backgroundBGParticles;
                 // With the default colours the linear fade passes an alpha of 0.5 halfway, so a 1
                 // s fade starts the particles after 0.5 s. The IsEmitting check keeps later steps
                 // from starting them again.
                 if (particles != nullptr && c.a > bg->particleStartThreshold && !particles->IsEmitting()) particles->Play();
             })
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([self] {
                     if (self) self->animationRunning = false;
                 });
}

void BathBGController::Reset() {
    tween_.Kill();
    animationRunning = false;
    SetTint(startColor);
    StopBGParticles();
}

void BathBGController::Reset(float seconds) {
    tween_.Kill();
    animationRunning = false;
    engine::Ref<BathBGController> self(this);
    // Starts from the present tint, so a fade-in cut off at an alpha of 0.4 fades out from 0.4
    // without a jump.
    tween_ = engine::Tweens::Value(tint_, colorClear, seconds, [self](const engine::Color& c) {
                 if (self) self->SetTint(c);
             })
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(this);
    StopBGParticles();
}

void BathBGController::StopBGParticles() {
    if (backgroundBGParticles == nullptr || !backgroundBGParticles->IsEmitting()) return;
    backgroundBGParticles->Stop();
    backgroundBGParticles->Clear();
}

}  // namespace Activity::Bathtub
