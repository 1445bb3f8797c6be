// IngredientSplashParticlesController: a splash of two particle systems, left and right of
// where something lands, coloured between two colours.
//
//   splash->Play({0.2f, 0.0f, 0.0f}, sauceRed, sauceOrange);
//
// The left system goes to (-offset.x, offset.y, 0), the right one to (offset.x, offset.y,
// offset.z); every system of the controller gets a start colour drawn between the two.
// With disableOnComplete the object hides once its duration has passed.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/framework/pooling/ParticlesController.h"

class IngredientSplashParticlesController : public ParticlesController {
public:
    engine::ParticleSystem* leftParticles = nullptr;
    engine::ParticleSystem* rightParticles = nullptr;

    void Play(const engine::Vector3& offset, const engine::Color& first, const engine::Color& second);
};
