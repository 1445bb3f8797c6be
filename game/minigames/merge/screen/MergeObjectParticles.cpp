/*
 * Turns JSON entries into child particle systems and plays or stops them as one group. Build
 * creates a holder object with one emitter child for each entry, and Configure fills in each
 * system, using a default for every setting that is left out. The holder keeps references to the
 * systems, which PlayParticles and StopParticles walk, skipping those that are gone. Nothing shows
 * until PlayParticles is called.
 */
#include "game/minigames/merge/screen/MergeObjectParticles.h"

#include "engine/math/Color.h"
#include "game/framework/prefabs/PrefabLayout.h"

using nlohmann::json;

namespace {

// A single number gives a constant and a pair gives a range; anything else, such as a list of
// three, gives the fallback. The part must be a JSON object, since value() throws on other types.
engine::MinMaxFloat Range(const json& part, const char* key, engine::MinMaxFloat fallback) {
    const json value = part.value(key, json());
    if (value.is_number()) return value.get<float>();
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        return {value[0].get<float>(), value[1].get<float>()};
    }
    return fallback;
}

engine::Color ColorAt(const json& colors, std::size_t i, engine::Color fallback) {
    if (!colors.is_array() || i >= colors.size() || !colors[i].is_string()) return fallback;
    return engine::Color::FromHtml(colors[i].get<std::string>()).value_or(fallback);
}

void Configure(engine::ParticleSystem& system, const json& part) {
    auto& main = system.Main();
    // Bursts only: a system waits until it is told to play.
    main.playOnAwake = false;
    main.loop = false;
    main.duration = PrefabLayout::Number(part, "duration", 0.5f);
    main.startLifetime = Range(part, "lifetime", {0.4f, 0.8f});
    main.startSpeed = Range(part, "speed", {1.5f, 3.0f});
    main.startSize = Range(part, "size", {0.12f, 0.28f});
    main.startRotation = {0.0f, 360.0f};
    main.angularVelocity = Range(part, "spin", {-90.0f, 90.0f});
    main.gravityModifier = PrefabLayout::Number(part, "gravity", 0.2f);
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    const json colors = part.value("colors", json::array());
    // The second colour falls back to the first, so one entry gives a single tint and two give a
    // range. Further entries are not read.
    const engine::Color first = ColorAt(colors, 0, engine::Color::White());
    main.startColor = {first, ColorAt(colors, 1, first)};
    // A burst at the start, and a stream for as long as it plays when it has a rate.
    system.Emission().rateOverTime = PrefabLayout::Number(part, "rate", 0.0f);
    // The cast drops the fraction, so 12.9 gives 12. A count of zero or less adds no burst and
    // leaves only the stream from the rate.
    const int count = static_cast<int>(PrefabLayout::Number(part, "count", 12.0f));
    system.Emission().bursts.clear();
    if (count > 0) system.Emission().bursts.push_back({0.0f, count});
    system.Shape().shape = engine::ParticleEmitterShape::Circle;
    system.Shape().radius = PrefabLayout::Number(part, "radius", 0.3f);
    system.Shape().position = PrefabLayout::Vec3(part, "offset");
    // Each particle shrinks away as it dies.
    system.SizeOverLifetime().enabled = true;
    system.SizeOverLifetime().endScale = PrefabLayout::Number(part, "endScale", 0.0f);
    engine::PlaceholderLook look = PrefabLayout::Look(part, "particle", {.shape = engine::Shape::Ellipse, .size = {1.0f, 1.0f}});
    // Overrides a size given in the particle entry, so that startSize alone sets how big a
    // particle is.
    look.size = {1.0f, 1.0f};
    system.ParticleLook() = look;
}

}  // namespace

MergeObjectParticles* MergeObjectParticles::Build(engine::GameObject& parent, const std::string& name, const json& part) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.GetTransform());
    auto* particles = go->AddComponent<MergeObjectParticles>();
    // A lone object becomes a list of one, and a value that is neither list nor object becomes one
    // system with all defaults. An empty list builds a holder without systems.
    const json list = part.is_array() ? part : json::array({part.is_object() ? part : json::object()});
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* emitter = engine::GameObject::Create("Particles" + std::to_string(i), &go->GetTransform());
        auto* system = emitter->AddComponent<engine::ParticleSystem>();
        system->SetSortingOrder(static_cast<int>(PrefabLayout::Number(list[i], "order", 8.0f)));
        Configure(*system, list[i]);
        particles->particlesSystems.emplace_back(system);
    }
    return particles;
}

void MergeObjectParticles::StopParticles() {
    for (auto& ref : particlesSystems) {
        if (engine::ParticleSystem* system = ref.Get()) system->Stop();
    }
}

void MergeObjectParticles::PlayParticles(bool force) {
    for (auto& ref : particlesSystems) {
        engine::ParticleSystem* system = ref.Get();
        // Without force a system still playing is left to finish; with it, Play is called on that
        // one too.
        if (system == nullptr || (!force && system->IsPlaying())) continue;
        system->GetGameObject().SetActive(true);
        system->Play();
    }
}
