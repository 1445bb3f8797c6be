/*
 * Moves a trail between two points while a light fades in and out, then puts everything back.
 * Awake records where the trail rests, Play starts the movement, light and particles and schedules
 * Stop, and Stop returns the trail to that resting place and hides it. Without a trail Play does
 * nothing at all.
 */
#include "game/minigames/merge/screen/MergePowerUpEffect.h"

#include "game/minigames/merge/screen/MergeObjectParticles.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/view/SpriteFade.h"

using engine::Tweens;

void MergePowerUpBackgroundEffect::Awake() {
    if (engine::GameObject* trail = rainbowTrail.Get()) initialPosition_ = trail->GetTransform().Position();
}

void MergePowerUpBackgroundEffect::OnDestroy() { Tweens::Kill(*this); }

void MergePowerUpBackgroundEffect::Play(engine::Vector3 from, engine::Vector3 to, PowerUpTypes type) {
    engine::GameObject* trail = rainbowTrail.Get();
    if (trail == nullptr) return;
    trail->GetTransform().SetPosition(from);
    trail->SetActive(true);
    if (engine::SpriteRenderer* light = lightRenderer.Get()) light->GetGameObject().SetActive(true);
    Tweens::Kill(*trail);
    engine::Ref<engine::GameObject> target = trail;
    switch (type) {
        case PowerUpTypes::AdLocked: Tweens::Move(trail->GetTransform(), to, STRAIGHT_DURATION); break;
        case PowerUpTypes::Basic:
            // The value tween knows nothing of the trail by itself; SetTarget ties it to the
            // object so that Kill on the trail, in Play and Stop, ends it.
            Tweens::Value(0.0f, 1.0f, RAINBOW_DRAW_DURATION, [target, from, to](float t) {
                if (target) target->GetTransform().SetPosition(MathHelper::Parabola(from, to, RAINBOW_CURVE_HEIGHT, t));
            }).SetTarget(trail);
            break;
        case PowerUpTypes::None: break;
    }
    // Each start schedules its own end; an earlier one still ends the effect on time.
    engine::Ref<MergePowerUpBackgroundEffect> self = this;
    // Tied to this component so that OnDestroy cancels it. With starts at 0 s and 2 s, Stop runs
    // at 3.5 s and again at 5.5 s.
    Tweens::DelayedCall(STOP_DELAY, [self] {
        if (self) self->Stop();
    }).SetTarget(this);
    if (engine::SpriteRenderer* light = lightRenderer.Get()) {
        Tweens::Kill(*light);
        // Each fade begins from fully clear, even if the last one was cut short. Two loops of 1.25
        // s bring the alpha to 0.7 and back in 2.5 s, a second before Stop.
        light->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        FadeSprite(*light, LIGHT_ALPHA, LIGHT_DURATION).SetLoops(2, engine::LoopType::Yoyo);
    }
    if (MergeObjectParticles* particles = rainbowParticles.Get()) particles->PlayParticles(true);
}

void MergePowerUpBackgroundEffect::Stop() {
    if (engine::GameObject* trail = rainbowTrail.Get()) {
        Tweens::Kill(*trail);
        trail->GetTransform().SetPosition(initialPosition_);
        trail->SetActive(false);
    }
    if (engine::SpriteRenderer* light = lightRenderer.Get()) light->GetGameObject().SetActive(false);
    if (MergeObjectParticles* particles = rainbowParticles.Get()) particles->StopParticles();
}
