// The prefabs of the toys that take a creature to another scene or into an activity:
//
//   "Toys/RunnerBed", "Toys/SpecialRunnerBed"   the runner bed (data/toys/RunnerBed)
//   "Toys/TeethSink"                            the sink (data/toys/TeethSink)
//   "Toys/FeedingChair"                         the feeding chair with its panel, glow and
//                                               feeding items (data/toys/FeedingChair)
//   "Toys/ShakerShelf", "Toys/ShakerDisplay"    the shaker shelf (shelf/ShakerShelfPrefab.h)
//
// Each is the placeholder toy's body (look, snap point, trigger, touch collider) with the
// toy's own values from its asset.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

class ToyFeedingChair;

namespace Activity::Feeding {
class FeedingItemData;
}

namespace Toys {
class RunnerBedBehaviour;
class SinkBehaviour;
}  // namespace Toys

inline constexpr const char* RUNNER_BED_DATA = "data/toys/RunnerBed";
inline constexpr const char* TEETH_SINK_DATA = "data/toys/TeethSink";
inline constexpr const char* FEEDING_CHAIR_DATA = "data/toys/FeedingChair";

// The foods the garden's recipe book cooks, which the feeding chair offers after its own
// list (set from above with the garden's recipes; none while unset).
using CookedFoods = std::function<std::vector<const Activity::Feeding::FeedingItemData*>()>;
void SetCookedFoods(CookedFoods foods);

void RegisterSceneToyPrefabs();
void BuildRunnerBed(engine::GameObject& root, Toys::RunnerBedBehaviour& bed, const nlohmann::json& layout);
void BuildSink(engine::GameObject& root, Toys::SinkBehaviour& sink, const nlohmann::json& layout);
void BuildFeedingChair(engine::GameObject& root, ToyFeedingChair& chair, const nlohmann::json& layout);
