#include "game/world/rooms/RoomEffects.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

constexpr int SORTING_ORDER = 20;  // over the room's items and creatures

const nlohmann::json& Data() {
    const nlohmann::json& data = PrefabLayout::LoadOnce(RoomEffects::DATA);
    return data;
}

engine::MinMaxFloat Range(const nlohmann::json& emitter, const char* key, float fallback) {
    const auto it = emitter.find(key);
    if (it == emitter.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return fallback;
}

// One burst: `count` particles at once, then the system stops.
void Shape(engine::ParticleSystem& system, const nlohmann::json& emitter, bool playOnAwake) {
    system.ParticleLook() = PrefabLayout::Look(nlohmann::json{{"look", emitter.value("look", nlohmann::json::object())}}, "look");
    system.SetSortingOrder(SORTING_ORDER);
    auto& main = system.Main();
    main.loop = false;
    main.playOnAwake = playOnAwake;
    main.startLifetime = Range(emitter, "lifetime", 1.0f);
    main.duration = main.startLifetime.max;
    main.startSpeed = Range(emitter, "speed", 2.0f);
    main.startSize = Range(emitter, "size", 0.3f);
    main.angularVelocity = Range(emitter, "spin", 0.0f);
    main.startRotation = {0.0f, 360.0f};
    main.gravityModifier = PrefabLayout::Number(emitter, "gravity", 0.0f);
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    system.Emission().rateOverTime = 0.0f;
    system.Emission().bursts = {{0.0f, emitter.value("count", 10)}};
    system.Shape().shape = engine::ParticleEmitterShape::Circle;
    system.Shape().radius = PrefabLayout::Number(emitter, "radius", 0.2f);
    const float shrink = PrefabLayout::Number(emitter, "shrink", 1.0f);
    if (shrink != 1.0f) {
        system.SizeOverLifetime().enabled = true;
        system.SizeOverLifetime().endScale = shrink;
    }
    if (emitter.value("fade", false)) {
        system.ColorOverLifetime().enabled = true;
        system.ColorOverLifetime().color.SetKeys({{engine::Color::White(), 0.0f}, {engine::Color::White(), 1.0f}},
                                                 {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    }
    // A new system starts playing with the engine's defaults: it starts again as shaped, or
    // waits to be told.
    system.Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
    if (playOnAwake) system.Play(false);
}

// The first emitter on `root`, the others on children of it.
engine::ParticleSystem* Build(engine::GameObject& root, const nlohmann::json& emitters, bool playOnAwake) {
    if (!emitters.is_array() || emitters.empty()) return nullptr;
    auto* first = root.AddComponent<engine::ParticleSystem>();
    Shape(*first, emitters[0], playOnAwake);
    for (std::size_t i = 1; i < emitters.size(); ++i) {
        engine::GameObject* child = engine::GameObject::Create("Emitter" + std::to_string(i), &root.GetTransform());
        Shape(*child->AddComponent<engine::ParticleSystem>(), emitters[i], playOnAwake);
    }
    return first;
}

// Spawned, it plays at once and goes away with its last particle.
void RegisterSpawned(const char* name) {
    if (engine::Prefabs::Has(name)) return;
    engine::Prefabs::Register(name, [name](engine::GameObject& root) {
        if (engine::ParticleSystem* system = Build(root, Data().value(name, nlohmann::json::array()), true)) {
            system->Main().stopAction = engine::ParticleStopAction::Destroy;
        }
    });
}

}  // namespace

namespace RoomEffects {

void Register() {
    for (const char* name : {"StarParticles", "DisappearParticles", "PoofParticles"}) RegisterSpawned(name);
    if (!engine::Prefabs::Has(HAT_SPARKLES)) {
        engine::Prefabs::Register(HAT_SPARKLES, [](engine::GameObject& root) {
            auto* controller = root.AddComponent<ParticlesController>();
            if (engine::ParticleSystem* system = Build(root, Data().value(HAT_SPARKLES, nlohmann::json::array()), false)) {
                controller->particles.push_back(system);
            }
        });
    }
}

engine::ParticleSystem* AddEffect(engine::GameObject& parent, const std::string& effect) {
    const nlohmann::json emitters = Data().value(effect, nlohmann::json::array());
    if (!emitters.is_array() || emitters.empty()) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create(effect, &parent.GetTransform());
    return Build(*holder, emitters, false);
}

}  // namespace RoomEffects
