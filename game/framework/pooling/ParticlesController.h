// ParticlesController: plays a set of particle systems together and, with
// disableOnComplete, deactivates its object once the longest of them has run its
// duration. An active controller that was never played deactivates on its first frame.
//
//   effect->Play();          // activates the object, plays every system
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class ParticlesController : public engine::Behaviour {
public:
    std::vector<engine::ParticleSystem*> particles;
    bool disableOnComplete = true;
    float duration = 0.0f;  // seconds left before the object is deactivated

    void Play();
    void Stop();
    bool IsAnyPlaying() const;
    const std::vector<engine::ParticleSystem*>& Particles() const { return particles; }

    void Update() override;
};

// A tab-selection marker with no behaviour of its own.
class PanelSelector : public engine::Behaviour {};
