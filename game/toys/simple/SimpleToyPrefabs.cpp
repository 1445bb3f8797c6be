// The builders of the simple toys: the seesaw's stand, its rocking board with a seat at
// each end, and its glow, all values from the toy's layout asset.
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/simple/ToySeesaw.h"

namespace {

constexpr const char* SEESAW_PREFAB = "Seesaw";
constexpr const char* SEESAW_DATA = "data/toys/Seesaw";

void BuildSeesaw(engine::GameObject& root, ToySeesaw& seesaw, const nlohmann::json& layout) {
    BuildItemBody(root, seesaw, layout);
    engine::GameObject* pivot = engine::GameObject::Create("Board", &root.GetTransform());
    pivot->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "pivot", {0.0f, 0.9f, -0.02f}));
    pivot->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "board"));
    seesaw.pivotTransform = &pivot->GetTransform();

    engine::GameObject* glow = engine::GameObject::Create("SunShine", &root.GetTransform());
    glow->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "glowPosition", {0.0f, 1.2f, 0.05f}));
    auto* glowSprite = glow->AddComponent<engine::SpriteRenderer>();
    glowSprite->SetLook(PrefabLayout::Look(layout, "glow"));
    glowSprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    seesaw.sunShineSprite = glowSprite;

    seesaw.rotationLimit = PrefabLayout::Number(layout, "rotationLimit", seesaw.rotationLimit);
    seesaw.speedMultiplier = PrefabLayout::Number(layout, "speedMultiplier", seesaw.speedMultiplier);
    seesaw.jumpHeight = PrefabLayout::Number(layout, "jumpHeight", seesaw.jumpHeight);
    if (const auto it = layout.find("trickRotations"); it != layout.end() && it->is_array()) {
        seesaw.trickRotations.clear();
        for (const auto& angle : *it) {
            if (angle.is_number()) seesaw.trickRotations.push_back(angle.get<float>());
        }
    }
    // The seats sit on the board and rock with it.
    std::size_t index = 0;
    for (const nlohmann::json& entry : layout.value("seats", nlohmann::json::array())) {
        if (index >= seesaw.seats.size()) break;
        engine::GameObject* seatObject = engine::GameObject::Create("Seat" + std::to_string(index), &pivot->GetTransform());
        seatObject->GetTransform().SetLocalPosition(PrefabLayout::Vec3(entry, "position", {}));
        auto* seat = seatObject->AddComponent<ToySeesawBase>();
        seat->side = entry.value("side", index == 0 ? -1 : 1);
        seat->toySnapPosition = &seatObject->GetTransform();
        seat->timeInToy = PrefabLayout::Number(layout, "timeInToy", seat->timeInToy);
        auto* area = seatObject->AddComponent<engine::BoxCollider2D>();
        const nlohmann::json& touch = PrefabLayout::Part(entry, "touchCollider");
        area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.4f}));
        area->SetSize(PrefabLayout::Vec(touch, "size", {1.0f, 1.0f}));
        auto* collideable = seatObject->AddComponent<Collideable>();
        collideable->touchable = seat;
        seat->collideable = collideable;
        seat->hoverFeedback = seatObject->AddComponent<HoverFeedback>();
        seat->colidableColl = area;
        seat->seesaw = &seesaw;
        seesaw.seats[index++] = seat;
    }
}

}  // namespace

void RegisterSimpleToyPrefabs() {
    // Under its own name and under the load path of the room's item record.
    for (const char* key : {SEESAW_PREFAB, "Toys/Seesaw"}) {
        if (engine::Prefabs::Has(key)) continue;
        engine::Prefabs::Register(key, [](engine::GameObject& root) {
            auto* seesaw = root.AddComponent<ToySeesaw>();
            BuildSeesaw(root, *seesaw, PrefabLayout::Load(SEESAW_DATA));
        });
    }
}
