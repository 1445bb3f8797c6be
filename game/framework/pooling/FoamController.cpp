/*
 * Pulls freshly spawned particles onto their neighbours: Update copies the live particles into a
 * kept buffer, Stick edits the positions in place, and the buffer is written back.
 */
#include "game/framework/pooling/FoamController.h"

void FoamController::Stick(std::vector<engine::Particle>& particles, float stickDistance) {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::Particle& young = particles[i];
        if (young.startLifetime - young.remainingLifetime >= YOUNG_AGE) continue;
        for (std::size_t j = 0; j < particles.size(); ++j) {
            if (j == i) continue;
            engine::Particle& other = particles[j];
            if (engine::Vector3::Distance(young.position, other.position) >= stickDistance) continue;
            // With stickDistance 0.1 and a young particle at x 0, one at 0.06 moves both to 0.03;
            // a third at 0.12 is then 0.09 away and joins at 0.075.
            const engine::Vector3 middle = (young.position + other.position) * 0.5f;
            young.position = middle;
            other.position = young.position;
        }
    }
}

void FoamController::Update() {
    if (particleSystem == nullptr) return;
    if (particleSystem->GetParticles(particles_) == 0) return;
    Stick(particles_, stickDistance);
    particleSystem->SetParticles(particles_);
}
