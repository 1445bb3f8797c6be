// ItemHover: a gentle float of a world object around where it stood when the component was
// enabled. Over the first second (at accelerationSpeed 1) the wobble eases in from nothing;
// after that the object drifts on two sines with a little per-frame jitter.
//
//   auto* hover = tool->AddComponent<ItemHover>();
//   hover->hoverIntensity = 0.05f;        // units of sway
//   hover->SetEnabled(false);             // the object stays where the float left it
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class ItemHover : public engine::Behaviour {
public:
    float hoverIntensity = 0.1f;
    float hoverSpeed = 1.0f;
    float hoverNoiseScale = 0.1f;
    engine::Vector3 initialPosition;
    float randomOffsetX = 0.0f;
    float randomOffsetY = 0.0f;
    float initialIntensity = 0.0f;
    float accelerationSpeed = 1.0f;

    void OnEnable() override;
    void Update() override;
};
