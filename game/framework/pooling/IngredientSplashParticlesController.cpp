/*
 * Places two particle systems on either side of the controller, tints the listed systems and
 * starts them through the base class.
 */
#include "game/framework/pooling/IngredientSplashParticlesController.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void IngredientSplashParticlesController::Play(const engine::Vector3& offset, const engine::Color& first,
                                               const engine::Color& second) {
    if (leftParticles != nullptr) leftParticles->GetTransform().SetLocalPosition({-offset.x, offset.y, 0.0f});
    if (rightParticles != nullptr) rightParticles->GetTransform().SetLocalPosition({offset.x, offset.y, offset.z});
    for (engine::ParticleSystem* system : particles) {
        if (system != nullptr) system->Main().startColor = engine::MinMaxColor(first, second);
    }
    // Runs last so the first particles already have the new place and colours; left and right play
    // only if they are also in particles.
    ParticlesController::Play();
}
