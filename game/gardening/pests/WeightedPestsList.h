// WeightedPestsList: which pest kind comes next. Each entry gives a kind a weight and a cap
// on how many of it may live at once (0 = no cap); the list is kept in ascending weight
// (ties in file order). A draw r in [0, total] walks the list adding weights and takes the
// first entry, from the one where the running sum reaches r onwards, that is under its
// cap, so a capped kind passes the draw to the next heavier one. Read from
// assets/data/gardening/PestsWeightedList.json.
//
//   const WeightedPestsList& list = WeightedPestsList::Default();
//   auto kind = list.TryGetTargetPestType(Random::Range(0.0f, list.TotalWeight()), living);
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Pests {

struct PestSpawnCondition {
    PestTypes pestType = PestTypes::Fly;
    float weight = 0.0f;
    int maxSpawnCount = 0;  // 0: no cap
};

class WeightedPestsList {
public:
    static constexpr const char* RESOURCE_PATH = "data/gardening/PestsWeightedList";
    using LivingCount = std::function<int(PestTypes)>;

    WeightedPestsList() = default;
    explicit WeightedPestsList(std::vector<PestSpawnCondition> conditions);

    const std::vector<PestSpawnCondition>& Conditions() const { return conditions; }
    float TotalWeight() const { return totalWeight; }
    // None (logged) when the total weight is 0 or every entry from r on is at its cap.
    std::optional<PestTypes> TryGetTargetPestType(float r, const LivingCount& living) const;
    // True when no draw can succeed: every entry is at its cap, or the total weight is 0.
    bool EveryKindAtItsCap(const LivingCount& living) const;

    // Entries with an unknown kind or a negative weight are logged and skipped.
    static WeightedPestsList FromJson(const nlohmann::json& json);
    static const WeightedPestsList& Default();

private:
    std::vector<PestSpawnCondition> conditions;
    float totalWeight = 0.0f;
};

// Runs `spawnOne` up to `count` times, stopping (with one logged error) once every kind of
// the list is at its cap, since no later draw could succeed. Returns the spawns tried.
int SpawnPestsBatch(int count, const WeightedPestsList& list, const WeightedPestsList::LivingCount& living,
                    const std::function<void()>& spawnOne);

}  // namespace Gardening::Pests
