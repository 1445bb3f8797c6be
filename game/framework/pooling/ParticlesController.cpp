/*
 * Runs a list of particle systems as one effect, with a shared countdown that Play raises and
 * Update lowers until the object is hidden.
 */
#include "game/framework/pooling/ParticlesController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void ParticlesController::Play() {
    GetGameObject().SetActive(true);
    for (engine::ParticleSystem* system : particles) {
        if (!system) continue;
        system->Play();
        // Only ever raises the time left: with 0.5 s remaining, systems of 1 s and 2 s give 2 s,
        // while 3 s remaining would stay 3 s.
        duration = std::max(duration, system->Main().duration);
    }
}

void ParticlesController::Stop() {
    for (engine::ParticleSystem* system : particles) {
        if (system) system->Stop();
    }
}

bool ParticlesController::IsAnyPlaying() const {
    return std::any_of(particles.begin(), particles.end(),
                       [](const engine::ParticleSystem* system) { return system && system->IsPlaying(); });
}

void ParticlesController::Update() {
    if (!disableOnComplete) return;
    duration -= engine::Time::DeltaTime();
    if (duration <= 0.0f) GetGameObject().SetActive(false);
}
