// The feeding chair's tray: the "FeedingItem" prefab (one food with its lock box and its
// new-food marker) and the paged tray above the chair, laid out by the chair's asset
// ("tray": offset from the activity's centre, slots, item look).
//
//   FeedingPrefabs::Register();
//   chair.feedingItemManager = FeedingPrefabs::BuildTray(chairRoot, layout, chair.activityCenterPos);
#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace Activity::Feeding {

class FeedingItemManager;

namespace FeedingPrefabs {

constexpr const char* FEEDING_ITEM_PREFAB = "FeedingItem";

void Register();
// The tray (hidden) under `root`; its drag parent is made beside it.
FeedingItemManager* BuildTray(engine::GameObject& root, const nlohmann::json& layout, engine::Vector2 activityCentre);

}  // namespace FeedingPrefabs
}  // namespace Activity::Feeding
