// FoamController: foam bubbles clump together just after they are born. Each frame every
// particle younger than YOUNG_AGE seconds is compared with every other; a pair closer than
// stickDistance both move to their middle (the young one first, the other then to the young
// one's new place), and later comparisons see the moved positions.
//
//   go->AddComponent<FoamController>()->particleSystem = foam;
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class FoamController : public engine::Behaviour {
public:
    static constexpr float YOUNG_AGE = 0.2f;

    engine::ParticleSystem* particleSystem = nullptr;
    float stickDistance = 0.1f;

    // One pass of the clumping over `particles`.
    static void Stick(std::vector<engine::Particle>& particles, float stickDistance);
    void Update() override;

private:
    std::vector<engine::Particle> particles_;
};
