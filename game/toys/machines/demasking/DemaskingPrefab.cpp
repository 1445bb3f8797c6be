/*
 * Builds the demasking machine from its layout data and registers the builder as a prefab. The
 * builder adds the body and the machine component first, then creates the child parts and hands
 * their pointers to the machine, which uses them from Init onwards. Timings and positions missing
 * from the layout keep the defaults declared in the machine's header.
 */
#include "game/toys/machines/demasking/DemaskingPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/machines/demasking/DemaskingMachine.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/rooms/ScaleByZ.h"

namespace {

void BuildDemaskingMachine(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(DEMASKING_DATA);
    engine::Transform& at = root.GetTransform();
    auto* body = root.AddComponent<engine::SpriteRenderer>();
    body->SetLook(PrefabLayout::Look(layout, "look"));
    auto* machine = root.AddComponent<DemaskingMachine>();
    machine->body = body;

    const nlohmann::json& podPart = PrefabLayout::Part(layout, "pod");
    engine::GameObject* pod = PrefabLayout::SpritePart(DemaskingMachine::POD_NAME, at, podPart);
    pod->SetTag(Machine::POD_TAG);
    auto* area = pod->AddComponent<engine::BoxCollider2D>();
    // This box is the drop area, 1.2 by 1.3 when the layout gives no size; the machine switches it
    // off while a creature sits inside.
    area->SetSize(PrefabLayout::Vec(podPart, "size", {1.2f, 1.3f}));
    machine->pod.boxCol = area;
    // The creature sits at this part's position; without it SnapPoint would return the world
    // origin.
    machine->pod.podSnap = &pod->GetTransform();
    machine->pod.machine = machine;
    // The hover component sits on the pod part, but the machine drives it: Init turns hovering off
    // and the end of a drag clears it.
    machine->hoverFeedback = pod->AddComponent<HoverFeedback>();
    ScaleByZ::ForHover(machine->GetGameObject(), *machine->hoverFeedback);

    machine->hat = PrefabLayout::SpritePart("MaskProp", at, PrefabLayout::Part(layout, "mask"))->GetComponent<engine::SpriteRenderer>();
    // The current value is passed as the fallback, so a layout has to list just what differs from
    // the defaults.
    machine->finalMaskPosition = PrefabLayout::Vec3(layout, "finalMaskPosition", machine->finalMaskPosition);
    machine->smokeFXPosition = PrefabLayout::Vec3(layout, "smokePosition", machine->smokeFXPosition);
    machine->initialLocalCoinPosition = PrefabLayout::Vec3(layout, "coinPosition", machine->initialLocalCoinPosition);
    machine->workingTime = PrefabLayout::Number(layout, "workingTime", machine->workingTime);
    machine->removeAnimalTimer = PrefabLayout::Number(layout, "removeAnimalTimer", machine->removeAnimalTimer);
    machine->squatLength = PrefabLayout::Number(layout, "squatLength", machine->squatLength);

    const nlohmann::json& smokePart = PrefabLayout::Part(layout, "smoke");
    engine::GameObject* smoke = engine::GameObject::Create("Smoke", &at);
    auto* system = smoke->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = PrefabLayout::Look(smokePart, "particle");
    // Smoke must wait for a run: MaskRemoval plays it and AnimalRemoval or a forced removal stops
    // it.
    system->Main().playOnAwake = false;
    system->Main().startLifetime = PrefabLayout::Number(smokePart, "lifetime", 1.0f);
    system->Main().startSpeed = PrefabLayout::Number(smokePart, "speed", 0.8f);
    system->Emission().rateOverTime = PrefabLayout::Number(smokePart, "rate", 14.0f);
    machine->smoke = system;
}

}  // namespace

void RegisterDemaskingPrefab() {
    // The check makes a repeated call harmless, as the name is registered once.
    if (!engine::Prefabs::Has(DEMASKING_PREFAB)) engine::Prefabs::Register(DEMASKING_PREFAB, BuildDemaskingMachine);
}
