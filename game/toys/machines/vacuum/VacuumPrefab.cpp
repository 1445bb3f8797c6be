/*
 * Builds the vacuum cleaner, its two kinds of dirt and the dirt spawner from one JSON asset.
 * Registration stores builder functions only; the asset is loaded inside them, so it is read when
 * a builder runs. The vacuum's builder adds the toy component first, then the placeholder body,
 * and finally hangs the physics body, light and dust on the same root. Both kinds of dirt go
 * through one builder and differ only in the look they ask for. The spawner is handed their prefab
 * names, not finished objects.
 */
#include "game/toys/machines/vacuum/VacuumPrefab.h"

#include "engine/core/Prefabs.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/rooms/second/DirtSpawner.h"
#include "game/toys/machines/vacuum/ToyVacuum.h"
#include "game/world/rooms/VacuumCollectable.h"

namespace {

ParticlesController* BuildDust(engine::GameObject& root, const nlohmann::json& part) {
    engine::GameObject* object = engine::GameObject::Create("Dust", &root.GetTransform());
    object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "position", {-0.7f, 0.1f, -0.03f}));
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = PrefabLayout::Look(part, "particle");
    auto& main = system->Main();
    // Nothing puffs on creation; the system waits until it is told to play.
    main.playOnAwake = false;
    main.loop = true;
    main.duration = PrefabLayout::Number(part, "cycle", 0.4f);
    main.startLifetime = PrefabLayout::Number(part, "lifetime", 0.9f);
    main.startSpeed = PrefabLayout::Number(part, "speed", 0.6f);
    // World space leaves each puff where it was emitted, so the puffs trail behind instead of
    // moving along with the vacuum.
    main.simulationSpace = engine::ParticleSimulationSpace::World;
    system->Emission().rateOverTime = 0.0f;
    // With the steady rate at zero, the burst at the start of each loop is the only emission. The
    // defaults give 3 particles every 0.4 s, each living 0.9 s, so up to three bursts overlap. The
    // cast drops fractions: a count of 3.7 emits 3.
    system->Emission().bursts = {{.time = 0.0f, .count = static_cast<int>(PrefabLayout::Number(part, "count", 3.0f))}};
    auto* controller = object->AddComponent<ParticlesController>();
    controller->disableOnComplete = false;
    controller->particles.push_back(system);
    return controller;
}

void BuildDirt(engine::GameObject& root, const char* lookKey) {
    // The layout stays in a local because the reference below can point into it and must not
    // outlive it.
    const nlohmann::json layout = PrefabLayout::Load(VACUUM_DATA);
    const nlohmann::json& dirt = PrefabLayout::Part(layout, "dirt");
    root.SetTag(VacuumCollectable::TAG);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(PrefabLayout::Look(dirt, lookKey));
    auto* box = root.AddComponent<engine::BoxCollider>();
    // As a trigger the box reports overlaps without blocking, so the vacuum can drive over the
    // piece.
    box->SetIsTrigger(true);
    box->SetSize(PrefabLayout::Vec3(dirt, "collider", {0.5f, 0.4f, 0.6f}));
    auto* piece = root.AddComponent<VacuumCollectable>();
    piece->type = VacuumPickableType::Dirt;
    piece->spriteRenderer = sprite;
    piece->col = box;
}

}  // namespace

// The placeholder step must come first, because the renderer looked up right after it is expected
// to exist on the root by then.
void BuildVacuum(engine::GameObject& root, ToyVacuum& vacuum, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, vacuum, layout);
    vacuum.mRenderer = root.GetComponent<engine::SpriteRenderer>();
    // The current value doubles as the fallback, so an asset without the key keeps the class
    // default of 8.
    vacuum.speed = PrefabLayout::Number(layout, "speed", vacuum.speed);
    vacuum.pathPointDistanceThreshold =
        PrefabLayout::Number(layout, "pathPointDistanceThreshold", vacuum.pathPointDistanceThreshold);
    // The body drives by its own sweeps; gravity and pushes play no part.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    vacuum.rb = body;

    const nlohmann::json& light = PrefabLayout::Part(layout, "light");
    // The light is optional: without a look in the asset no child object is made.
    if (light.contains("look")) {
        engine::GameObject* object = engine::GameObject::Create("VacuumLight", &root.GetTransform());
        object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(light, "position"));
        object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(light, "look"));
    }
    vacuum.dustParticles = BuildDust(root, PrefabLayout::Part(layout, "dust"));
}

DirtSpawner* BuildDirtSpawner(engine::GameObject& object) {
    const nlohmann::json layout = PrefabLayout::Load(VACUUM_DATA);
    const nlohmann::json& dirt = PrefabLayout::Part(layout, "dirt");
    auto* spawner = object.AddComponent<DirtSpawner>();
    spawner->pawPrint = PAW_PRINT_PREFAB;
    spawner->plantLeaf = PLANT_LEAF_PREFAB;
    spawner->spawnWidth = PrefabLayout::Vec(dirt, "spawnWidth", spawner->spawnWidth);
    spawner->spawnHeight = PrefabLayout::Vec(dirt, "spawnHeight", spawner->spawnHeight);
    // Spawned pieces get the spawner's own object as their parent.
    spawner->spawnableParent = &object.GetTransform();
    return spawner;
}

void RegisterVacuumPrefabs() {
    // The check on each name makes a repeated call harmless: an existing registration stays as it
    // is.
    if (!engine::Prefabs::Has(VACUUM_PREFAB)) {
        engine::Prefabs::Register(VACUUM_PREFAB, [](engine::GameObject& root) {
            auto* vacuum = root.AddComponent<ToyVacuum>();
            BuildVacuum(root, *vacuum, PrefabLayout::Load(VACUUM_DATA));
        });
    }
    if (!engine::Prefabs::Has(PAW_PRINT_PREFAB)) {
        engine::Prefabs::Register(PAW_PRINT_PREFAB, [](engine::GameObject& root) { BuildDirt(root, "pawPrint"); });
    }
    if (!engine::Prefabs::Has(PLANT_LEAF_PREFAB)) {
        engine::Prefabs::Register(PLANT_LEAF_PREFAB, [](engine::GameObject& root) { BuildDirt(root, "plantLeaf"); });
    }
}
