// ParticlesPlayer: plays a copy of a particle prefab at a place, optionally under a parent,
// and either removes it when it has run out or reports back through a ParticlesCallback.
// ParticlesCallback relays its particle system's stop to whoever subscribed.
//
//   ParticlesPlayer::PlayParticlesSimple("Particles/Sparkle", at, nullptr, true);   // gone when done
//   ParticlesPlayer::PlayParticlesCallback("Particles/Puff", at, parent, [] { Next(); });
//
// A particle prefab is a registered prefab whose root holds the ParticleSystem.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/framework/singletons/MonoSingleton.h"

namespace engine {
class ParticleSystem;
}

class ParticlesCallback : public engine::Behaviour {
public:
    engine::Event<> OnParticlesStop;

    void AddStopCallback(std::function<void()> callback) { OnParticlesStop += std::move(callback); }
    // The system has run out: raises OnParticlesStop, or logs that nobody listens.
    void OnParticleSystemStopped();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::ParticleSystem* system_ = nullptr;
    engine::SubscriptionId subscription_ = 0;
};

class ParticlesPlayer : public MonoSingleton<ParticlesPlayer> {
public:
    // A copy of the prefab at `location` (under `parent`, keeping its world place, when one
    // is given), playing; with `destroyAfterPlaying` it removes itself once it has run out.
    // An empty or unknown prefab is logged and gives nullptr.
    static engine::ParticleSystem* PlayParticlesSimple(std::string_view prefab, const engine::Vector3& location,
                                                       engine::Transform* parent, bool destroyAfterPlaying);
    // A copy at `location`, unrotated, playing; a callback given runs once it has run out.
    static engine::ParticleSystem* PlayParticlesCallback(std::string_view prefab, const engine::Vector3& location,
                                                         engine::Transform* parent, std::function<void()> callback);
};
