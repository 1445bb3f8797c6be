/*
 * Flips a sprite between two looks on a timer that Update advances by frame time.
 */
#include "game/framework/ui/BlinkingLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void BlinkingLight::ToggleLight(bool state) {
    activeSpriteIsOn = state;
    if (spriteRenderer) spriteRenderer->SetLook(state ? onSprite : offSprite);
}

void BlinkingLight::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    ToggleLight(startOff ? false : engine::Random::Value() < 0.5f);
}

void BlinkingLight::Update() {
    if (blinkTimer >= blinkInterval) {
        ToggleLight();
        // Subtracting keeps the overshoot, so the rhythm does not drift: 0.52 against 0.5 leaves
        // 0.02.
        blinkTimer -= blinkInterval;
    }
    blinkTimer += engine::Time::DeltaTime();
}
