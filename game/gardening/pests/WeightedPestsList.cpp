/*
 * Decides which pest kind may spawn and limits how many spawns a batch tries. FromJson filters the
 * file's entries, the constructor sorts them and sums their weights, and each draw then walks that
 * order against living counts supplied by the caller. The list holds no counts itself, so one
 * shared list can serve every caller. SpawnPestsBatch asks before each spawn whether a kind is
 * still open.
 */
#include "game/gardening/pests/WeightedPestsList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Gardening::Pests {

// The ascending order is what sends a capped kind's draw to a heavier one. Weights 5, 1 and 4 are
// kept as 1, 4, 5 with a total of 10.
WeightedPestsList::WeightedPestsList(std::vector<PestSpawnCondition> list) : conditions(std::move(list)) {
    std::stable_sort(conditions.begin(), conditions.end(),
                     [](const PestSpawnCondition& a, const PestSpawnCondition& b) { return a.weight < b.weight; });
    for (const PestSpawnCondition& c : conditions) totalWeight += c.weight;
}

namespace {
bool UnderCap(const PestSpawnCondition& c, const WeightedPestsList::LivingCount& living) {
    // A cap of 0 is tested first, so uncapped kinds never ask for a count. An empty living
    // function counts as no pests alive.
    return c.maxSpawnCount == 0 || (living ? living(c.pestType) : 0) < c.maxSpawnCount;
}
}  // namespace

std::optional<PestTypes> WeightedPestsList::TryGetTargetPestType(float r, const LivingCount& living) const {
    if (totalWeight <= 0.0f) {
        engine::Log::Error("Check the weighted pests list. The total weight is 0.");
        return std::nullopt;
    }
    float sum = 0.0f;
    for (const PestSpawnCondition& c : conditions) {
        sum += c.weight;
        // With weights 1, 4, 5 and r = 3 the sums run 1, 5, 10, so the second entry is taken, or
        // the third if the second is at its cap. Lighter entries before that point are not tried
        // again, so a draw can fail while one of them still has room.
        if (sum >= r && UnderCap(c, living)) return c.pestType;
    }
    engine::Log::Error("Could not determine the target pest type. Maybe check pests total count limits?");
    return std::nullopt;
}

bool WeightedPestsList::EveryKindAtItsCap(const LivingCount& living) const {
    if (totalWeight <= 0.0f) return true;
    return std::none_of(conditions.begin(), conditions.end(),
                        [&](const PestSpawnCondition& c) { return UnderCap(c, living); });
}

WeightedPestsList WeightedPestsList::FromJson(const nlohmann::json& json) {
    std::vector<PestSpawnCondition> list;
    auto it = json.is_object() ? json.find("weightedPestsList") : json.end();
    if (it == json.end() || !it->is_array()) {
        engine::Log::Error("Garden: the pests file has no 'weightedPestsList'");
        return WeightedPestsList();
    }
    int index = 0;
    for (const nlohmann::json& entry : *it) {
        // The index goes up for skipped entries too, so the logged number is the entry's place in
        // the file, counted from 0.
        const std::string where = "Garden: weighted pest entry " + std::to_string(index++);
        if (!entry.is_object()) {
            engine::Log::Error(where + " is not an object");
            continue;
        }
        std::optional<PestTypes> kind;
        auto type = entry.find("pestType");
        if (type != entry.end() && type->is_string()) kind = ParseEnum<PestTypes>(type->get<std::string>());
        // A missing weight becomes 0 and a missing cap becomes 0, which means no cap.
        const float weight = entry.value("weight", 0.0f);
        const int cap = entry.value("maxSpawnCount", 0);
        if (!kind || weight < 0.0f || cap < 0) {
            engine::Log::Error(where + " has no pest kind or a negative weight or cap");
            continue;
        }
        list.push_back({*kind, weight, cap});
    }
    return WeightedPestsList(std::move(list));
}

const WeightedPestsList& WeightedPestsList::Default() {
    // The file is read once, on the first call. If it is missing, an empty object goes through
    // FromJson, which gives a list with total weight 0, and SpawnPestsBatch then drops its whole
    // batch.
    static const WeightedPestsList list = [] {
        auto json = engine::Resources::LoadJson(RESOURCE_PATH);
        if (!json) engine::Log::Error(std::string("Garden: the pests file '") + RESOURCE_PATH + "' is missing");
        return FromJson(json.value_or(nlohmann::json::object()));
    }();
    return list;
}

int SpawnPestsBatch(int count, const WeightedPestsList& list, const WeightedPestsList::LivingCount& living,
                    const std::function<void()>& spawnOne) {
    for (int i = 0; i < count; ++i) {
        // Asked again on every pass because each spawn can fill a cap. If the caps fill after 12
        // of 20 spawns, the log reports 8 dropped and 12 is returned.
        if (list.EveryKindAtItsCap(living)) {
            engine::Log::Error("Garden: every pest kind is at its cap; " + std::to_string(count - i) +
                               " spawns of this batch are dropped");
            return i;
        }
        if (spawnOne) spawnOne();
    }
    return count;
}

}  // namespace Gardening::Pests
