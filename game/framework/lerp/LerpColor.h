// LerpColor: swings the colour of a UI image and/or a sprite between startColor and
// endColor (the coins bar's red flash when coins are short).
#pragma once

#include "engine/math/Color.h"
#include "game/framework/lerp/BaseLerp.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

class LerpColor : public BaseLerp {
public:
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::Red();
    engine::ui::Image* image = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    int lerpCount = 1;
    float lerpSpeed = 5.0f;
    float defaultTimer = -0.01f;
    float lerpDuration = 1.0f;
    float lerpTimer = 0.0f;
    int lerpCounter = 0;
    LerpState lerpState = LerpState::Neutral;
    engine::Color lerpedColor = engine::Color::White();  // the colour last applied
    float delayTime = 0.0f;
    float delayTimer = 0.0f;

    void StartLerp() override;
    void StartLerp(float delay);
    void EndLerp() override;
    void StartCustomLerp(LerpState state, float speed, int count);
    void ApplyColor(const engine::Color& color);

    void Start() override;
    void Update() override;
};
