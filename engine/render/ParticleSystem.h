// ParticleSystem: emits, moves and draws particles, each a placeholder shape with its
// own colour, size, rotation and lifetime. It draws itself (it is its own renderer).
//
//   auto* sparks = go->AddComponent<ParticleSystem>();
//   auto& main = sparks->Main();
//   main.duration = 1; main.loop = false;
//   main.startLifetime = {0.5f, 1.0f};                  // random between the two
//   main.startSpeed = 3; main.startColor = Color::Yellow();
//   sparks->Emission().rateOverTime = 20;
//   sparks->Emission().bursts.push_back({0.0f, 30});    // 30 at the start
//   sparks->Shape().radius = 0.5f;
//   sparks->Play();
//   sparks->Emit(10);                                    // now, playing or not
//   std::vector<Particle> live;
//   sparks->GetParticles(live); live[0].position.y += 1; sparks->SetParticles(live);
//   main.stopAction = ParticleStopAction::Callback;      // Stopped() once it has run out
//   sparks->Stopped() += [] { ... };
//
// Time is scaled game time (unscaled with main.useUnscaledTime). Positions are local to
// the object in SimulationSpace::Local, world positions in SimulationSpace::World.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"  // Rng
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/Renderer.h"

namespace engine {

// A constant, or a random value between two constants.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat(float value = 0.0f) : min(value), max(value) {}  // NOLINT: a constant converts
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
    MinMaxColor(Color value = Color::White()) : min(value), max(value) {}  // NOLINT
    MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
    Color Pick(Rng& rng) const { return min == max ? min : Color::Lerp(min, max, rng.Value()); }
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 1;
    int cycles = 1;         // repeats in one duration
    float interval = 0.0f;  // seconds between repeats
    float probability = 1.0f;  // chance that each repeat emits at all
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleEmitterShape { Point, Circle, Edge, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// What happens once a system that played has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy, Callback };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0.0f;         // degrees about z
    float angularVelocity = 0.0f;  // degrees per second
    float startSize = 1.0f;
    Color startColor = Color::White();
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // 0 at birth, 1 at death.
    float NormalizedAge() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        MinMaxFloat startLifetime = 5.0f;
        MinMaxFloat startSpeed = 5.0f;
        MinMaxFloat startSize = 1.0f;
        MinMaxFloat startRotation = 0.0f;  // degrees
        MinMaxFloat angularVelocity = 0.0f;
        MinMaxColor startColor;
        float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10.0f;  // particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleEmitterShape shape = ParticleEmitterShape::Circle;
        float radius = 1.0f;                // circle; half the length of an edge
        Vector3 scale{1.0f, 1.0f, 1.0f};    // box size
        Vector3 position;                   // offset of the emitter
        bool randomDirection = false;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over the particle's age
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startScale = 1.0f;  // multiplies the start size, from birth to death
        float endScale = 1.0f;
    };

    MainModule& Main() { return main_; }
    EmissionModule& Emission() { return emission_; }
    ShapeModule& Shape() { return shape_; }
    ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }
    SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
    // The shape each particle is drawn with (its size is multiplied by the particle's).
    PlaceholderLook& ParticleLook() { return look_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whether or not the system plays; capped by maxParticles.
    void Emit(int count);
    // Advances the simulation by `seconds` at once (as frames would).
    void Simulate(float seconds);

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && !finished_; }
    // Not playing and no particle left.
    bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    float PlaybackTime() const { return time_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Copies the live particles; returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` (all when negative); particles
    // with no lifetime left are dropped.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);

    void SetRandomSeed(std::uint32_t seed) { rng_.InitState(seed); }

    // Raised once each time a played system has run out, when its stop action is Callback.
    Event<>& Stopped() { return stopped_; }

    Bounds GetBounds() const override;

    void Awake() override;
    void Update() override;

protected:
    void Collect(RenderQueue& queue) final;
    bool CollectsOnAnyThread() const override { return true; }

private:
    // Each system its own stream, without drawing from the shared Random one.
    static std::int64_t NextSeed();
    template <typename Fn>
    void ForTree(bool withChildren, Fn fn);
    void Step(float dt);
    void EmitDue(float from, float to);
    void Spawn();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;
    PlaceholderLook look_{.shape = engine::Shape::Ellipse, .size = {1.0f, 1.0f}};
    std::vector<Particle> particles_;
    Rng rng_{NextSeed()};
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;  // a non-looping system past its duration
    float time_ = 0.0f;      // seconds into the current cycle
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed by the emission rate
    bool stopPending_ = false;  // played since the stop action last ran
    Event<> stopped_;
};

}  // namespace engine
