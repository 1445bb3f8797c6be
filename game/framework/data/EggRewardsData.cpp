/*
 * Reads the creature kinds that are earned with stickers and answers look-ups by kind. Load
 * fetches the asset and hands it to FromJson, which checks entry by entry, so a bad one is skipped
 * without losing the rest. The public vector is the source of everything: Find scans it directly,
 * while LockedAnimals and Kinds use a map copied from it on first need. Finish changing the vector
 * before that first use, since the map does not follow later edits.
 */
#include "game/framework/data/EggRewardsData.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"
#include "sdk/core/WrenLogger.h"

namespace {

using Wrenfield::Logging::WrenLogger;

// None counts as no kind in both forms, as a number and as a name, so an entry can never be filed
// under it. A number must also be a defined value.
std::optional<BabyTypes> KindOf(const nlohmann::json& entry) {
    auto type = entry.find("animalType");
    if (type == entry.end()) return std::nullopt;
    if (type->is_number_integer()) {
        const auto kind = static_cast<BabyTypes>(type->get<int>());
        if (kind != BabyTypes::None && IsDefined(kind)) return kind;
    } else if (type->is_string()) {
        auto kind = ParseEnum<BabyTypes>(type->get<std::string>());
        if (kind && *kind != BabyTypes::None) return kind;
    }
    return std::nullopt;
}

// An absent look gives a default one silently; an unreadable one is logged with its key and kind.
// Either way the entry is kept, so a missing picture does not remove the reward.
engine::PlaceholderLook LookOf(const nlohmann::json& entry, const char* key, BabyTypes kind) {
    auto it = entry.find(key);
    if (it == entry.end()) return {};
    std::string error;
    if (auto look = engine::PlaceholderLook::FromJson(*it, &error)) return *look;
    WrenLogger::LogWarning("EggRewardsData: the " + std::string(key) + " of " + EnumName(kind) + " does not read: " + error);
    return {};
}

}  // namespace

EggRewardsData EggRewardsData::Load(std::string_view resourcePath) {
    if (!engine::Resources::Exists(resourcePath)) {
        WrenLogger::LogWarning("EggRewardsData: no asset at " + std::string(resourcePath));
        return {};
    }
    const auto asset = engine::Resources::LoadJson(resourcePath);
    return asset ? FromJson(*asset) : EggRewardsData{};
}

EggRewardsData EggRewardsData::FromJson(const nlohmann::json& asset) {
    EggRewardsData data;
    if (!asset.is_object() || !asset.contains("lockedAnimals") || !asset["lockedAnimals"].is_array()) {
        WrenLogger::LogWarning("EggRewardsData: the asset has no list of locked kinds");
        return data;
    }
    for (const auto& entry : asset["lockedAnimals"]) {
        const auto kind = entry.is_object() ? KindOf(entry) : std::nullopt;
        if (!kind) {
            WrenLogger::LogWarning("EggRewardsData: skipping an entry without a known kind: " + entry.dump());
            continue;
        }
        // Tested before the looks are read, so a duplicate causes no further messages. Find is
        // used because it scans the vector and does not build the map while the list is still
        // growing.
        if (data.Find(*kind) != nullptr) {
            WrenLogger::LogWarning("EggRewardsData: " + EnumName(*kind) + " is listed twice; its first entry is kept");
            continue;
        }
        LockedEggRewardAnimal reward;
        reward.animalType = *kind;
        reward.animalEgg = LookOf(entry, "animalEgg", *kind);
        reward.sticker = LookOf(entry, "sticker", *kind);
        reward.lockIcon = LookOf(entry, "lockIcon", *kind);
        reward.collectableBarIcon = LookOf(entry, "collectableBarIcon", *kind);
        reward.popupLabel = LookOf(entry, "popupLabel", *kind);
        const auto count = entry.find("requiredStickersCount");
        // A count of 3 stays 3, -2 is raised to 0, and a missing or fractional count becomes 0.
        reward.requiredStickersCount = count != entry.end() && count->is_number_integer() ? std::max(0, count->get<int>()) : 0;
        data.lockedAnimals.push_back(std::move(reward));
        // A map built before this entry was added would lack it, so it is dropped and the next
        // look-up builds a new one.
        data.byKind_.reset();
    }
    return data;
}

const OrderedMap<BabyTypes, LockedEggRewardAnimal>& EggRewardsData::LockedAnimals() const {
    if (!byKind_) {
        // Copies of this object made after this point share the same map through the pointer.
        byKind_ = std::make_shared<OrderedMap<BabyTypes, LockedEggRewardAnimal>>();
        for (const LockedEggRewardAnimal& entry : lockedAnimals) {
            // The vector is public and can be filled without the duplicate test in FromJson.
            // Without this check insert_or_assign would let the last entry win, while Find returns
            // the first.
            if (!byKind_->contains(entry.animalType)) byKind_->insert_or_assign(entry.animalType, entry);
        }
    }
    return *byKind_;
}

// Gives null for a kind that is not listed. The pointer leads into the vector, so adding or
// removing entries can invalidate it.
const LockedEggRewardAnimal* EggRewardsData::Find(BabyTypes kind) const {
    for (const LockedEggRewardAnimal& entry : lockedAnimals) {
        if (entry.animalType == kind) return &entry;
    }
    return nullptr;
}

std::vector<BabyTypes> EggRewardsData::Kinds() const {
    std::vector<BabyTypes> kinds;
    for (const auto& [kind, entry] : LockedAnimals()) kinds.push_back(kind);
    return kinds;
}
