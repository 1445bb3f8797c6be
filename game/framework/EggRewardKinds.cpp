/*
 * Turns the locked-animal list of the egg-rewards asset into creature kinds. The loader checks the
 * asset's shape, then asks a helper for the kind of one entry at a time. Entries that give none
 * are logged and skipped, and a repeated kind keeps only its first place.
 */
#include "game/framework/EggRewardKinds.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "sdk/core/WrenLogger.h"

namespace {

constexpr const char* EGG_REWARDS_PATH = "EggRewardsData/EggRewardsData";

std::optional<BabyTypes> KindOf(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto type = entry.find("animalType");
    if (type == entry.end()) return std::nullopt;
    if (type->is_number_integer()) {
        const auto kind = static_cast<BabyTypes>(type->get<int>());
        // A number is cast first and checked afterwards, so one that matches no declared kind ends
        // as nullopt, like an unknown name.
        if (IsDefined(kind)) return kind;
    } else if (type->is_string()) {
        return ParseEnum<BabyTypes>(type->get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

std::vector<BabyTypes> LoadEggRewardKinds() {
    std::vector<BabyTypes> kinds;
    // An absent asset gives the empty list without a warning; one that fails to load or has the
    // wrong shape is logged.
    if (!engine::Resources::Exists(EGG_REWARDS_PATH)) return kinds;
    const auto asset = engine::Resources::LoadJson(EGG_REWARDS_PATH);
    if (!asset || !asset->is_object() || !asset->contains("lockedAnimals") || !(*asset)["lockedAnimals"].is_array()) {
        Wrenfield::Logging::WrenLogger::LogWarning("The egg-rewards data has no list of locked kinds");
        return kinds;
    }
    for (const auto& entry : (*asset)["lockedAnimals"]) {
        auto kind = KindOf(entry);
        if (!kind) {
            Wrenfield::Logging::WrenLogger::LogWarning("Skipping an egg-rewards entry without a known kind: " + entry.dump());
            continue;
        }
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
    }
    return kinds;
}
