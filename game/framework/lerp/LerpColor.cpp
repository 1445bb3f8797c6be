/*
 * Swings a colour out and back by a timer, handing each frame's blend to whichever of image and
 * sprite are set. StartLerp(delay) only arms the wait; Update counts it down and then calls
 * StartLerp(), which begins the swing.
 */
#include "game/framework/lerp/LerpColor.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void LerpColor::Start() {
    if (lerpState == LerpState::Lerp) StartLerp();
}

void LerpColor::StartLerp() {
    lerpState = LerpState::Lerp;
    lerpTimer = defaultTimer;
}

void LerpColor::StartLerp(float delay) {
    delayTime = delay;
    delayTimer = 0.0f;
    lerpTimer = defaultTimer;
    lerpState = LerpState::Delay;
}

void LerpColor::EndLerp() {
    lerpState = LerpState::Neutral;
    ApplyColor(startColor);
    lerpCounter = 0;
    lerpTimer = defaultTimer;
}

// lerpTimer and lerpCounter are not touched, so a swing already running goes on from where it is.
void LerpColor::StartCustomLerp(LerpState state, float speed, int count) {
    lerpState = state;
    lerpSpeed = speed;
    lerpCount = count;
}

void LerpColor::ApplyColor(const engine::Color& color) {
    lerpedColor = color;
    if (image) image->SetColor(color);
    if (sprite) sprite->SetColor(color);
}

void LerpColor::Update() {
    const float dt = engine::Time::DeltaTime();
    switch (lerpState) {
        case LerpState::Lerp: {
            if (Advance(lerpTimer, lerpCounter, dt * lerpSpeed, 2.0f * lerpDuration, defaultTimer) &&
                Finished(lerpCounter, lerpCount)) {
                EndLerp();
                // Leaving here keeps the exact startColor that EndLerp applied: the reset timer of
                // -0.01 would blend in 1% of endColor.
                return;
            }
            ApplyColor(engine::Color::LerpUnclamped(startColor, endColor, PingPongFactor(lerpTimer)));
            break;
        }
        case LerpState::Delay:
            delayTimer += dt;
            if (delayTime <= delayTimer) StartLerp();
            break;
        default:
            break;
    }
}
