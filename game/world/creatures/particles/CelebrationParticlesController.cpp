/*
 * Drives the party's particle systems by rewriting their speed, lifetime and emission from
 * settings recorded once. Initialize has to run before the first confetti: playing and
 * intensifying walk only as many systems as have a recorded entry, so with none recorded no
 * confetti system changes. currentState ties the rest together: playing sets it to 0, stopping
 * sets it to 1, and both Intensify and its per-frame coroutine work only while it is 0. Hat and
 * mask sparkles come from a pool that grows on demand and don't depend on that state.
 */
#include "game/world/creatures/particles/CelebrationParticlesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/framework/pooling/ParticlesController.h"

void CelebrationParticlesController::Initialize() {
    // Settings are read from the live systems, so this must run before PlayConfettiParticles, or
    // the halved values would become the baseline.
    particlesData.clear();
    for (const auto& system : confetti) {
        ParticleData data;
        if (system) {
            data.initialSpeed = {system->Main().startSpeed.min, system->Main().startSpeed.max};
            data.startTime = system->Main().startLifetime.max;
            data.emissionRate = system->Emission().rateOverTime.max;
        }
        // An empty reference still adds a zeroed entry, which keeps index i the same system in
        // both lists.
        particlesData.push_back(data);
    }
}

void CelebrationParticlesController::PlayConfettiParticles(float xOffset) {
    for (std::size_t i = 0; i < confetti.size() && i < particlesData.size(); ++i) {
        engine::ParticleSystem* system = confetti[i].Get();
        if (system == nullptr) continue;
        const ParticleData& data = particlesData[i];
        system->GetGameObject().SetActive(true);
        engine::Vector3 at = system->GetTransform().Position();
        at.x = xOffset;
        system->GetTransform().SetPosition(at);
        // All three values derive from the record, not from the current settings, so replays don't
        // compound. A recorded speed of 4 to 6, lifetime 2 and rate 10 play as 2 to 3, 3.8 and 5.
        system->Main().startSpeed = {data.initialSpeed.x * 0.5f, data.initialSpeed.y * 0.5f};
        system->Main().startLifetime = data.startTime * 1.9f;
        system->Emission().rateOverTime = data.emissionRate * 0.5f;
        system->Play();
    }
    // The extra system is only moved here; Intensify activates and plays it.
    if (engine::ParticleSystem* intense = intensifyConfetti.Get()) {
        engine::Vector3 at = intense->GetTransform().Position();
        at.x = xOffset;
        intense->GetTransform().SetPosition(at);
    }
    currentState = 0;
}

void CelebrationParticlesController::Intensify() {
    if (currentState != 0) return;
    for (std::size_t i = 0; i < confetti.size() && i < particlesData.size(); ++i) {
        engine::ParticleSystem* system = confetti[i].Get();
        if (system == nullptr) continue;
        const ParticleData& data = particlesData[i];
        system->Main().startSpeed = {data.initialSpeed.x, data.initialSpeed.y};
        system->Main().startLifetime = data.startTime;
        // A recorded rate of 10 jumps from 5 to 20 here, and RaiseEmission climbs from there.
        system->Emission().rateOverTime = data.emissionRate * 2.0f;
    }
    StartCoroutine(RaiseEmission());
    if (engine::ParticleSystem* intense = intensifyConfetti.Get()) {
        intense->GetGameObject().SetActive(true);
        intense->Play();
    }
}

engine::Routine CelebrationParticlesController::RaiseEmission() {
    // StopConfettiParticles ends this loop by setting currentState to 1; the coroutine sees it
    // when it next resumes.
    while (currentState == 0) {
        for (std::size_t i = 0; i < confetti.size(); ++i) {
            engine::ParticleSystem* system = confetti[i].Get();
            if (system == nullptr) continue;
            // The step grows with the index and is applied per frame, not per second: from 20, the
            // first system goes to 20.2 and the third to 20.6 after one pass.
            const float rate = system->Emission().rateOverTime.max + INTENSIFY_STEP * static_cast<float>(i + 1);
            system->Emission().rateOverTime = rate;
        }
        co_await engine::NextFrame();
    }
}

void CelebrationParticlesController::StopConfettiParticles() {
    for (const auto& system : confetti) {
        if (system) system->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    }
    if (intensifyConfetti) intensifyConfetti->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    currentState = 1;
}

void CelebrationParticlesController::PlaySparklesOver(const engine::Behaviour& creature, float height) {
    ParticlesController* sparkles = nullptr;
    for (const auto& candidate : hatParticles) {
        // An inactive object marks a free entry of the pool.
        if (candidate && !candidate->GetGameObject().ActiveSelf()) {
            sparkles = candidate.Get();
            break;
        }
    }
    // The pool grows only from a list that already has entries; an empty hatParticles list means
    // no sparkles, even with the prefab registered.
    if (sparkles == nullptr && !hatParticles.empty() && engine::Prefabs::Has(hatParticlesPrefab)) {
        engine::GameObject* copy = engine::Prefabs::Instantiate(hatParticlesPrefab, hatParticlesContainer.Get());
        sparkles = copy ? copy->GetComponent<ParticlesController>() : nullptr;
        // The copy joins the pool, so it can be picked again once it is inactive.
        if (sparkles != nullptr) hatParticles.emplace_back(sparkles);
    }
    if (sparkles == nullptr) return;
    sparkles->GetTransform().SetPosition(creature.GetTransform().Position() + engine::Vector3{0.0f, height, 0.0f});
    sparkles->Play();
}

void CelebrationParticlesController::PlayCakeParticles(const engine::Vector3& position) {
    for (const auto& system : cakeParticles) {
        if (!system) continue;
        system->GetTransform().SetPosition(position);
        system->Play();
    }
}
