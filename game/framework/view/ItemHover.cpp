/*
 * Sets the position each frame from the remembered centre plus an offset, so the sway never
 * accumulates and movement by other code is overwritten while enabled.
 */
#include "game/framework/view/ItemHover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ItemHover::OnEnable() {
    // Enabling again takes the present position as the new centre and restarts the ease-in.
    initialPosition = GetTransform().Position();
    randomOffsetX = engine::Random::Range(0.0f, 100.0f);
    randomOffsetY = engine::Random::Range(0.0f, 100.0f);
    initialIntensity = 0.0f;
}

void ItemHover::Update() {
    initialIntensity = std::max(0.0f, std::min(1.0f, initialIntensity + engine::Time::DeltaTime() * accelerationSpeed));
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    const float noiseX = engine::Random::Range(-hoverNoiseScale, hoverNoiseScale);
    const float noiseY = engine::Random::Range(-hoverNoiseScale, hoverNoiseScale);
    // With the default settings each axis stays within 0.2 of the centre: 0.1 from the sine and
    // 0.1 from the noise.
    const float x = (hoverIntensity * std::sin((t + randomOffsetX) * hoverSpeed) + noiseX) * initialIntensity;
    const float y = (hoverIntensity * std::sin((t + randomOffsetY) * hoverSpeed) + noiseY) * initialIntensity;
    GetTransform().SetPosition(initialPosition + engine::Vector3{x, y, 0.0f});
}
