// UiParticles: simple particles on a canvas, for effects that must draw with the interface
// (a world particle system draws under an overlay canvas). Each particle is a small image
// thrown from the object's centre in a cone, pulled by gravity, shrinking and fading out
// over its lifetime. A burst throws burstCount at Play; a rate keeps throwing while playing
// (for `duration` seconds, or until Stop). Draws come from the component's own seeded
// generator, so a scripted run repeats them.
//
//   auto* steam = go->AddComponent<UiParticles>();      // on a UI object
//   steam->look = Look(part, "steam", "steam puff");
//   steam->rate = 14.0f; steam->duration = 1.5f; steam->directionDegrees = 90.0f;
//   steam->Play();
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class GameObject;
}

class UiParticles : public engine::Behaviour {
public:
    engine::PlaceholderLook look;
    int burstCount = 0;              // thrown at once by Play
    float rate = 0.0f;               // a second while playing
    float duration = 0.0f;           // seconds the rate runs; 0 or less: until Stop
    float lifetime = 0.8f;           // seconds
    float speedMin = 80.0f, speedMax = 180.0f;  // canvas units a second
    float directionDegrees = 90.0f;  // 0 right, 90 up
    float spreadDegrees = 360.0f;    // the cone's full width
    float gravity = 0.0f;            // canvas units a second squared, added to y speed
    float sizeStart = 1.0f, sizeEnd = 0.2f;  // of the look's size
    engine::Vector2 emitArea;        // thrown from a random point of this box around the centre
    std::uint32_t seed = 1;

    void Play();
    // Throws no more; what is out lives on.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(live.size()); }

    void Awake() override;
    void Update() override;

private:
    struct Particle {
        engine::GameObject* go = nullptr;
        engine::Vector2 position, velocity;
        float age = 0.0f;
    };
    void Emit();
    void Place(Particle& p);

    std::vector<Particle> live;
    std::vector<engine::GameObject*> pool;
    engine::Rng rng{1};
    bool playing = false;
    float elapsed = 0.0f;
    float owed = 0.0f;  // particles due from the rate, not thrown yet
};
