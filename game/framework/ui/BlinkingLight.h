// BlinkingLight: a sprite that switches between an on and an off look every blinkInterval
// seconds. It starts off when startOff is set, else on or off at random.
//
//   light->ToggleLight(true);   // on now; the blinking goes on from there
#pragma once

#include "engine/core/Component.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"

class BlinkingLight : public engine::Behaviour {
public:
    engine::PlaceholderLook onSprite;
    engine::PlaceholderLook offSprite;
    float blinkInterval = 0.5f;
    bool startOff = false;
    float blinkTimer = 0.0f;
    bool activeSpriteIsOn = false;  // which of the two looks is shown
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void ToggleLight(bool state);
    void ToggleLight() { ToggleLight(!activeSpriteIsOn); }

    void Start() override;
    void Update() override;
};
