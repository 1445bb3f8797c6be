// CelebrationParticlesController: the birthday party's effects: confetti that starts soft
// and can be intensified, sparkles over a creature that receives a hat or a mask, and the
// cake's particles.
//
//   party->Initialize();                    // records each confetti system's settings
//   party->PlayConfettiParticles(cakeX);    // half speed, longer life, half emission
//   party->Intensify();                     // full speed, twice the emission, rising
//   party->PlayHatParticles(*creature);     // 2.1 above it
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

class ParticlesController;

class CelebrationParticlesController : public engine::Behaviour {
public:
    static constexpr float HAT_SPARKLES_HEIGHT = 2.1f;
    static constexpr float MASK_SPARKLES_HEIGHT = 1.1f;
    static constexpr float INTENSIFY_STEP = 0.2f;  // emission added each frame, times the system's number

    // One confetti system's settings as the scene made it.
    struct ParticleData {
        engine::Vector2 initialSpeed;  // start speed, min and max
        float startTime = 0.0f;        // start lifetime
        float emissionRate = 0.0f;     // particles a second
    };

    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    std::vector<engine::Ref<ParticlesController>> hatParticles;
    engine::Ref<engine::ParticleSystem> intensifyConfetti;
    std::vector<engine::Ref<engine::ParticleSystem>> cakeParticles;
    engine::Ref<engine::Transform> hatParticlesContainer;
    // New sparkles when every one is busy: a prefab building a ParticlesController.
    std::string hatParticlesPrefab = "HatSparkles";
    int currentState = 1;  // 0: confetti playing, 1: stopped
    std::vector<ParticleData> particlesData;

    void Initialize();
    void PlayConfettiParticles(float xOffset);
    // Only while the confetti plays.
    void Intensify();
    void StopConfettiParticles();
    void PlayHatParticles(const engine::Behaviour& creature) { PlaySparklesOver(creature, HAT_SPARKLES_HEIGHT); }
    void PlayMaskParticles(const engine::Behaviour& creature) { PlaySparklesOver(creature, MASK_SPARKLES_HEIGHT); }
    void PlayCakeParticles(const engine::Vector3& position);

private:
    void PlaySparklesOver(const engine::Behaviour& creature, float height);
    engine::Routine RaiseEmission();
};
