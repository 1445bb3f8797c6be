/*
 * Puts a placeholder toy into the room, at the position its layout gives or at a fixed fallback.
 * If the prefab is not registered, the call is still logged but nothing is created.
 */
#include "game/world/hub/ItemsDisplayBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefabs.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/rooms/RoomBase.h"

void ItemsDisplayBase::DisplayItems() {
    RoomCallLog::Record("ItemsDisplay.DisplayItems");
    if (!engine::Prefabs::Has(PLACEHOLDER_TOY_PREFAB)) return;
    const nlohmann::json layout = PrefabLayout::Load(PLACEHOLDER_TOY_DATA);
    const engine::Vector3 at = layout.contains("position") ? asset_json::Vector(layout, "position", PLACEHOLDER_TOY_DATA)
                                                           : engine::Vector3{3.5f, -0.7f, 0.0f};
    engine::GameObject* toy = engine::Prefabs::Instantiate(PLACEHOLDER_TOY_PREFAB, at, engine::Quaternion::Identity());
    if (toy == nullptr) return;
    if (auto* item = toy->GetComponent<ToyBase>()) {
        // A current room takes the toy over through OnItemLoaded; Init is called directly here
        // only when there is none.
        if (RoomBase* room = RoomBase::instance()) {
            room->OnItemLoaded(*item);
        } else {
            item->Init();
        }
    }
}
