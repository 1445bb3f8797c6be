/*
 * Turns a JSON asset into prefabs: each object entry registers a builder under its name, and the
 * work on the game object happens when that builder runs. The builder picks the player component
 * from the entry's type, parses its states, and creates one bone follower with child particle
 * emitters per group. SetDataAsset closes the build, after the skeleton name, states and groups
 * are filled in.
 */
#include "game/world/creatures/particles/ParticlePlayerPrefabs.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/creatures/particles/BabyParticlesPlayer.h"

namespace {

constexpr const char* ASSET = "data/creatures/ParticlePlayers";

using PrefabLayout::Number;

// A bone follower under the player with one small, always-looping system per entry.
BabyBoneParticles BuildGroup(engine::GameObject& player, const nlohmann::json& group) {
    BabyBoneParticles built;
    // A group without a bone name follows "body".
    built.boneName = group.value("bone", "body");
    engine::GameObject* follower = engine::GameObject::Create("Follow " + built.boneName, &player.GetTransform());
    built.boneFollower = follower->AddComponent<engine::BoneFollower>();
    if (auto it = group.find("particles"); it != group.end() && it->is_array()) {
        for (const auto& entry : *it) {
            engine::GameObject* emitter = engine::GameObject::Create("Particles", &follower->GetTransform());
            // An offset needs at least two numbers, and further ones are ignored. Without it the
            // emitter's local position isn't touched, so the -0.05 depth applies only together
            // with an offset.
            if (auto offset = entry.find("offset"); offset != entry.end() && offset->is_array() && offset->size() >= 2) {
                emitter->GetTransform().SetLocalPosition({(*offset)[0].get<float>(), (*offset)[1].get<float>(), -0.05f});
            }
            auto* system = emitter->AddComponent<engine::ParticleSystem>();
            auto& main = system->Main();
            main.loop = true;
            main.duration = 1.0f;
            main.playOnAwake = false;
            main.startLifetime = Number(entry, "lifetime", 1.0f);
            main.startSpeed = Number(entry, "speed", 0.5f);
            main.startSize = Number(entry, "size", 0.1f);
            // A missing colour and one that can't be parsed both end up white.
            const auto color = engine::Color::FromHtml(entry.value("color", "#FFFFFF")).value_or(engine::Color::White());
            main.startColor = color;
            system->Emission().rateOverTime = Number(entry, "rate", 5.0f);
            system->Shape().radius = 0.15f;
            system->ParticleLook().shape = engine::Shape::Ellipse;
            system->ParticleLook().color = color;
            system->ParticleLook().size = {1.0f, 1.0f};
            // Emitters start inactive and with playOnAwake off, so a new player emits nothing
            // until its systems are switched on.
            emitter->SetActive(false);
            built.particles.emplace_back(system);
        }
    }
    return built;
}

void BuildPlayer(engine::GameObject& root, const nlohmann::json& data) {
    // A missing or unknown type falls through to the plain BabyParticlesPlayer, for which a "body"
    // entry is not read.
    const std::string type = data.value("type", "");
    BabyParticlesPlayer* player = nullptr;
    if (type == "Ember") {
        auto* ember = root.AddComponent<EmberParticlesPlayer>();
        if (auto it = data.find("body"); it != data.end()) ember->bodyParticles = BuildGroup(root, *it);
        player = ember;
    } else if (type == "Joy") {
        auto* joy = root.AddComponent<JoyParticlesPlayer>();
        if (auto it = data.find("body"); it != data.end()) joy->bodyParticles = BuildGroup(root, *it);
        player = joy;
    } else {
        player = root.AddComponent<BabyParticlesPlayer>();
    }
    player->skeletonDataAsset = "skeletons/creature";
    if (auto it = data.find("states"); it != data.end() && it->is_array()) {
        for (const auto& name : *it) {
            // Entries that aren't strings or don't parse as an AnimalState are skipped, while the
            // order and repeats of the others are kept.
            if (auto state = name.is_string() ? ParseEnum<AnimalState>(name.get<std::string>()) : std::nullopt) {
                player->statesToPlay.push_back(*state);
            }
        }
    }
    if (auto it = data.find("groups"); it != data.end() && it->is_array()) {
        for (const auto& group : *it) player->boneParticles.push_back(BuildGroup(root, group));
    }
    // Kept last because the player's skeleton name, states and bone groups are all assigned above.
    player->SetDataAsset();
}

}  // namespace

void RegisterParticlePlayerPrefabs() {
    auto json = engine::Resources::LoadJson(ASSET);
    // A missing or malformed asset is logged and registers nothing; the function returns normally.
    if (!json || !json->is_object()) {
        engine::Log::Error(std::string("No particle players at '") + ASSET + "'");
        return;
    }
    for (const auto& [name, data] : json->items()) {
        // A name that is already registered keeps its first builder, so calling this twice changes
        // nothing.
        if (!data.is_object() || engine::Prefabs::Has(name)) continue;
        // The builder runs after this function has returned and json is gone, so it has to own its
        // copy of the entry.
        const nlohmann::json copy = data;
        engine::Prefabs::Register(name, [copy](engine::GameObject& root) { BuildPlayer(root, copy); });
    }
}
