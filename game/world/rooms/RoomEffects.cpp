/*
 * Builds particle effects from one shared JSON document, where each effect name maps to an array
 * of emitters. Register adds prefabs that look their data up only when an instance is built, while
 * AddEffect hangs an effect on an existing object at once. Both go through Build, which calls
 * Emitter for each array entry.
 */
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

// One burst: `count` particles at once, then the system stops; the emitter's own keys are
// PrefabLayout::ParticlePart's, with "spin" and "fade" besides.
engine::ParticleSystem* Emitter(const std::string& name, engine::Transform& parent, const nlohmann::json& emitter) {
    // Works on a copy, so the defaults below fill only absent keys and the shared data stays
    // unchanged.
    nlohmann::json part = emitter;
    if (!part.contains("loop")) part["loop"] = false;
    if (!part.contains("world")) part["world"] = true;
    engine::ParticleSystem* system = PrefabLayout::ParticlePart(name, parent, part);
    system->SetSortingOrder(SORTING_ORDER);
    auto& main = system->Main();
    // Without a duration the system runs as long as its longest-lived particle: lifetimes of 0.4
    // to 0.9 give 0.9.
    if (!part.contains("duration")) main.duration = main.startLifetime.max;
    main.startRotation = {0.0f, 360.0f};
    if (const auto spin = part.find("spin"); spin != part.end() && spin->is_array() && spin->size() == 2) {
        main.angularVelocity = {(*spin)[0].get<float>(), (*spin)[1].get<float>()};
    }
    // Full alpha holds for 60% of a particle's life, then drops to zero: one living 2 seconds
    // starts fading at 1.2.
    if (part.value("fade", false)) {
        system->ColorOverLifetime().enabled = true;
        system->ColorOverLifetime().color.SetKeys({{engine::Color::White(), 0.0f}, {engine::Color::White(), 1.0f}},
                                                  {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    }
    return system;
}

// The first emitter on a child `name` of `parent`, the others under it.
engine::ParticleSystem* Build(const std::string& name, engine::Transform& parent, const nlohmann::json& emitters) {
    if (!emitters.is_array() || emitters.empty()) return nullptr;
    engine::ParticleSystem* first = Emitter(name, parent, emitters[0]);
    // Numbering starts at 1 because entry 0 is the parent: three entries give the named child with
    // Emitter1 and Emitter2 below it.
    for (std::size_t i = 1; i < emitters.size(); ++i) Emitter("Emitter" + std::to_string(i), first->GetTransform(), emitters[i]);
    return first;
}

// Spawned, it plays at once and goes away with its last particle.
void RegisterSpawned(const char* name) {
    // The lambda below keeps the bare pointer, so `name` must outlive the registration; Register
    // passes string literals.
    if (engine::Prefabs::Has(name)) return;
    engine::Prefabs::Register(name, [name](engine::GameObject& root) {
        if (engine::ParticleSystem* system = Build("Particles", root.GetTransform(), Data().value(name, nlohmann::json::array()))) {
            // The Ref lets the handler find out that the object has already been destroyed, in
            // which case it does nothing.
            system->Play();
            // The effect goes with its last particle.
            system->Stopped() += [object = engine::Ref<engine::GameObject>(&root)] {
                if (object) engine::Object::Destroy(object.Get());
            };
            system->Main().stopAction = engine::ParticleStopAction::Callback;
        }
    });
}

}  // namespace

namespace RoomEffects {

void Register() {
    for (const char* name : {"StarParticles", "DisappearParticles", "PoofParticles"}) RegisterSpawned(name);
    // Unlike the spawned effects, this one is neither started nor destroyed here; its first
    // emitter is handed to the ParticlesController.
    if (!engine::Prefabs::Has(HAT_SPARKLES)) {
        engine::Prefabs::Register(HAT_SPARKLES, [](engine::GameObject& root) {
            auto* controller = root.AddComponent<ParticlesController>();
            if (engine::ParticleSystem* system = Build("Particles", root.GetTransform(), Data().value(HAT_SPARKLES, nlohmann::json::array()))) {
                controller->particles.push_back(system);
            }
        });
    }
}

// Returns the first emitter without starting it, or null when the effect has no entries, so
// callers must check the result.
engine::ParticleSystem* AddEffect(engine::GameObject& parent, const std::string& effect) {
    const nlohmann::json emitters = Data().value(effect, nlohmann::json::array());
    if (!emitters.is_array() || emitters.empty()) return nullptr;
    return Build(effect, parent.GetTransform(), emitters);
}

}  // namespace RoomEffects
