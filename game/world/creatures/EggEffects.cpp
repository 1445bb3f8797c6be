/*
 * Turns the entries of one JSON asset into particle systems that each fire a single burst. Both
 * entry points go through Build: Register wraps it in a prefab whose instances play at once and
 * then destroy themselves, while AddBurst hangs the system under a parent and leaves the playing
 * to the caller. The asset is loaded on first use and shared by both.
 */
#include "game/world/creatures/EggEffects.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace EggEffects {

namespace {

// The effects draw in front of the egg and the room's toys.
constexpr int SORTING_ORDER = 40;

const nlohmann::json& Effects() {
    // A function-local static: the asset is read once, at the first call, and the returned
    // reference stays valid for later callers.
    static const nlohmann::json effects = PrefabLayout::Load(ASSET);
    return effects;
}

// A plain number gives a fixed value and a pair gives a range: 0.6 stays 0.6, while [0.4, 0.8]
// spans those two. A missing key takes the fallback silently; a malformed one takes it with a
// warning.
engine::MinMaxFloat Range(const nlohmann::json& entry, const char* key, float fallback) {
    const auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    engine::Log::Warning(std::string("EggEffects: '") + key + "' is neither a number nor [min, max]");
    return fallback;
}

// The particles take the colours of the list (between the first two, or the one given).
engine::MinMaxColor Colours(const nlohmann::json& entry) {
    std::vector<engine::Color> colours;
    if (const auto it = entry.find("colors"); it != entry.end() && it->is_array()) {
        for (const auto& text : *it) {
            if (!text.is_string()) continue;
            if (auto colour = engine::Color::FromHtml(text.get<std::string>())) colours.push_back(*colour);
        }
    }
    // Entries that do not parse were skipped above, so a list with no usable colour ends up white.
    // A single colour serves as both ends, and a third or later one is ignored.
    if (colours.empty()) return engine::Color::White();
    return {colours.front(), colours.size() > 1 ? colours[1] : colours.front()};
}

engine::ParticleSystem* Build(engine::GameObject& object, const nlohmann::json& entry) {
    auto* system = object.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 0.1f;
    main.startLifetime = Range(entry, "lifetime", 0.6f);
    main.startSpeed = Range(entry, "speed", 2.0f);
    main.startSize = Range(entry, "size", 0.3f);
    main.startRotation = {0.0f, 360.0f};
    main.angularVelocity = Range(entry, "spin", 0.0f);
    main.startColor = Colours(entry);
    main.gravityModifier = PrefabLayout::Number(entry, "gravity", 0.0f);
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    // No steady emission: the whole count leaves in the one burst at time 0, which is why a
    // duration of 0.1 s is enough.
    system->Emission().rateOverTime = 0.0f;
    system->Emission().bursts = {{.time = 0.0f, .count = static_cast<int>(PrefabLayout::Number(entry, "count", 10.0f))}};
    system->Shape().shape = engine::ParticleEmitterShape::Circle;
    system->Shape().radius = PrefabLayout::Number(entry, "radius", 0.3f);
    system->Shape().position = engine::Vector3(PrefabLayout::Vec(entry, "offset", {0.0f, 0.0f}));
    system->SizeOverLifetime().enabled = true;
    system->SizeOverLifetime().endScale = PrefabLayout::Number(entry, "grow", 1.0f);
    engine::PlaceholderLook& look = system->ParticleLook();
    look.shape = engine::ShapeFromName(entry.value("shape", std::string("Ellipse"))).value_or(engine::Shape::Ellipse);
    look.size = {1.0f, 1.0f};
    system->SetSortingOrder(SORTING_ORDER);
    return system;
}

}  // namespace

void Register() {
    const nlohmann::json& effects = Effects();
    // A second call stops here because the prefab exists. An asset without the entry leaves the
    // prefab unregistered, with no log.
    if (engine::Prefabs::Has(TAP_EFFECT) || !effects.is_object() || !effects.contains(TAP_EFFECT)) return;
    // The capture copies the entry, so the prefab's builder does not depend on the loaded asset.
    engine::Prefabs::Register(TAP_EFFECT, [entry = effects.at(TAP_EFFECT)](engine::GameObject& root) {
        engine::ParticleSystem* system = Build(root, entry);
        system->Main().stopAction = engine::ParticleStopAction::Destroy;
        system->Play();
    });
}

engine::ParticleSystem* AddBurst(engine::GameObject& parent, std::string_view effect) {
    const nlohmann::json& effects = Effects();
    const std::string name(effect);
    if (!effects.is_object() || !effects.contains(name)) {
        engine::Log::Warning("EggEffects: no effect named " + name);
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::Create(name, &parent.GetTransform());
    return Build(*object, effects.at(name));
}

}  // namespace EggEffects
