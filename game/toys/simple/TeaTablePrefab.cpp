// The tea table's prefab "Toys/SecondTeaTable" (the second room's merge toy 2), from
// data/toys/TeaTable: the table with its teapot, glass, steam and puff, and one seat toy
// per entry of "seats".
#include "game/toys/simple/TeaTablePrefab.h"

#include <nlohmann/json.hpp>

#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/simple/ToyTeaTable.h"
#include "game/world/rooms/ScaleByZ.h"

namespace {

constexpr const char* TEA_TABLE_PREFAB = "Toys/SecondTeaTable";
constexpr const char* TEA_TABLE_DATA = "data/toys/TeaTable";

engine::ParticleSystem* Particles(const char* name, engine::Transform& parent, const nlohmann::json& part, bool bursts) {
    engine::GameObject* object = PrefabLayout::SpritePart(name, parent, part);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->ParticleLook() = PrefabLayout::Look(part, "particle");
    system->Main().playOnAwake = false;
    system->Main().loop = !bursts;
    system->Main().duration = 1.0f;
    system->Main().startLifetime = PrefabLayout::Number(part, "lifetime", 1.0f);
    system->Main().startSpeed = PrefabLayout::Number(part, "speed", 0.5f);
    system->Emission().rateOverTime = bursts ? 0.0f : PrefabLayout::Number(part, "rate", 5.0f);
    if (bursts) system->Emission().bursts = {{.time = 0.0f, .count = static_cast<int>(PrefabLayout::Number(part, "count", 6.0f))}};
    return system;
}

void BuildTeaTable(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(TEA_TABLE_DATA);
    auto* table = root.AddComponent<ToyTeaTable>();
    // The table itself takes no taps: its look only.
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "look"));
    engine::Transform& at = root.GetTransform();
    table->teapot = PrefabLayout::SpritePart("Teapot", at, PrefabLayout::Part(layout, "teapot"));
    table->glass = PrefabLayout::SpritePart("TeaGlass", at, PrefabLayout::Part(layout, "glass"));
    // The teapot's animator: idle until "Jump", whose "hop" moment lifts the pot.
    if (auto controller = engine::AnimatorController::Load(layout.value("teapotAnimator", std::string("data/animators/Teapot")))) {
        auto* animator = table->teapot->AddComponent<engine::Animator>();
        animator->SetController(controller);
        engine::Ref<ToyTeaTable> owner(table);
        animator->ClipEvents() += [owner](const engine::AnimationEvent& e) {
            if (e.name == "hop" && owner) owner->Hop();
        };
        table->teapotAnimator = animator;
    }
    table->teapotParticlesContinous = Particles("TeapotSteam", at, PrefabLayout::Part(layout, "steam"), false);
    table->teapotParticlesBurst = Particles("TeapotPuff", at, PrefabLayout::Part(layout, "puff"), true);

    const nlohmann::json& trigger = PrefabLayout::Part(layout, "seatTrigger");
    const nlohmann::json& touch = PrefabLayout::Part(layout, "seatTouchCollider");
    int index = 0;
    for (const nlohmann::json& entry : layout.value("seats", nlohmann::json::array())) {
        engine::GameObject* object = PrefabLayout::SpritePart("TeaTableSeat" + std::to_string(index++), at, entry);
        object->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "seatLook"));
        auto* seat = object->AddComponent<TeaTableSeat>();
        engine::GameObject* snap = engine::GameObject::Create("SnapPoint", &object->GetTransform());
        snap->GetTransform().SetLocalPosition(PrefabLayout::Vec3(entry, "snapPoint", {0.0f, 0.3f, 0.0f}));
        seat->toySnapPosition = &snap->GetTransform();
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter(PrefabLayout::Vec3(trigger, "center", {0.0f, 0.4f, 0.0f}));
        box->SetSize(PrefabLayout::Vec3(trigger, "size", {0.8f, 0.8f, 1.0f}));
        seat->toyCollider = box;
        auto* area = object->AddComponent<engine::BoxCollider2D>();
        area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.4f}));
        area->SetSize(PrefabLayout::Vec(touch, "size", {0.8f, 0.9f}));
        auto* collideable = object->AddComponent<Collideable>();
        collideable->touchable = seat;
        seat->collideable = collideable;
        seat->hoverFeedback = object->AddComponent<HoverFeedback>();
        ScaleByZ::ForHover(table->GetGameObject(), *seat->hoverFeedback);  // a hovered seat swells the table
        seat->teaTable = table;
        seat->sitDirection = entry.value("direction", std::string("Right")) == "Left" ? Direction::Left : Direction::Right;
        seat->topPosition = entry.value("top", false);
        seat->unequipXOffset = PrefabLayout::Number(entry, "xOffset", seat->unequipXOffset);
        seat->unequipZPos = PrefabLayout::Number(entry, "z", seat->unequipZPos);
        seat->jumpHeight = PrefabLayout::Number(layout, "jumpHeight", seat->jumpHeight);
        seat->shouldHideHatWhileInUse = false;
        table->tableSeats.emplace_back(seat);
    }
}

}  // namespace

void RegisterTeaTablePrefab() {
    if (!engine::Prefabs::Has(TEA_TABLE_PREFAB)) engine::Prefabs::Register(TEA_TABLE_PREFAB, BuildTeaTable);
}
