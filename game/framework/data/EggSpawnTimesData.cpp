/*
 * Reads the hatch times of eggs and picks the one that applies. Ordinary times are indexed by
 * spawn id and special times are keyed by kind, each with a second list for when rewarded ads are
 * off. The special lists are kept as read and turned into maps on the first look-up. EggHatchTime
 * brings both together: a special time for the kind comes first, then the time for the spawn id,
 * then a fixed default.
 */
#include "game/framework/data/EggSpawnTimesData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/data/ToyData.h"

namespace {

std::vector<float> Seconds(const nlohmann::json& json, const char* member, std::string_view asset) {
    std::vector<float> seconds;
    auto it = json.find(member);
    if (it == json.end()) return seconds;
    if (!it->is_array()) {
        asset_json::Bad(asset, member, "is not a list");
        return seconds;
    }
    for (const auto& value : *it) {
        if (value.is_number()) {
            seconds.push_back(value.get<float>());
        } else {
            asset_json::Bad(asset, member, "holds a value that is not a number; it counts as 0");
            // The position in the list is the spawn id, so a bad value has to keep its place. In
            // [10, "x", 30] id 2 still gets 30; dropping the entry would hand 30 to id 1.
            seconds.push_back(0.0f);
        }
    }
    return seconds;
}

using SpecialEggTime = SpecialEggSpawnTimesData::SpecialEggTime;

// Unlike the plain times, these entries are found by kind and not by position, so unusable ones
// can be left out without affecting the others.
std::vector<SpecialEggTime> Entries(const nlohmann::json& json, const char* member, std::string_view asset) {
    std::vector<SpecialEggTime> entries;
    auto it = json.find(member);
    if (it == json.end()) return entries;
    if (!it->is_array()) {
        asset_json::Bad(asset, member, "is not a list");
        return entries;
    }
    for (const auto& value : *it) {
        if (!value.is_object()) {
            asset_json::Bad(asset, member, "holds an entry that is not an object; left out");
            continue;
        }
        SpecialEggTime entry;
        // None is the fallback here and is what the test below looks for, so an entry without a
        // usable kind does not reach the list.
        entry.animalType = asset_json::Enum(value, "animalType", BabyTypes::None, asset);
        entry.hatchTime = asset_json::Float(value, "hatchTime", 0.0f, asset);
        if (entry.animalType == BabyTypes::None) {
            asset_json::Bad(asset, member, "holds an entry without a kind; left out");
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

// Rebuilds a map from its list in list order. For a kind listed twice the first entry holds and
// the second is logged; the list itself keeps both.
void Fill(OrderedMap<BabyTypes, SpecialEggTime>& map, const std::vector<SpecialEggTime>& list, const char* which) {
    map.clear();
    for (const SpecialEggTime& entry : list) {
        if (map.contains(entry.animalType)) {
            engine::Log::Error(std::string("SpecialEggSpawnTimesData: ") + EnumName(entry.animalType) + " is listed twice in " +
                               which + "; the first entry holds");
            continue;
        }
        map.insert_or_assign(entry.animalType, entry);
    }
}

}  // namespace

// Anything but an object gives empty lists, and EggHatchTime then falls back to its default for
// eggs without a special time.
EggSpawnTimesData EggSpawnTimesData::FromJson(const nlohmann::json& json, std::string_view asset) {
    EggSpawnTimesData data;
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not a JSON object");
        return data;
    }
    data.eggHatchTimes = Seconds(json, "eggHatchTimes", asset);
    data.eggHatchTimesNoAds = Seconds(json, "eggHatchTimesNoAds", asset);
    return data;
}

SpecialEggSpawnTimesData SpecialEggSpawnTimesData::FromJson(const nlohmann::json& json, std::string_view asset) {
    SpecialEggSpawnTimesData data;
    if (!json.is_object()) {
        engine::Log::Error(std::string(asset) + ": not a JSON object");
        return data;
    }
    data.specialEggsTime = Entries(json, "specialEggsTime", asset);
    data.noAdsSpecialEggsTime = Entries(json, "noAdsSpecialEggsTime", asset);
    return data;
}

// Fills both maps together, once per object. Edits to the lists after the first look-up are not
// seen, so complete them before that. Nothing here locks, so the first look-up must not run on two
// threads at once.
void SpecialEggSpawnTimesData::Build() const {
    if (built_) return;
    built_ = true;
    Fill(specialEggTimeDictionary, specialEggsTime, "specialEggsTime");
    Fill(noAdsSpecialEggTimeDictionary, noAdsSpecialEggsTime, "noAdsSpecialEggsTime");
}

const OrderedMap<BabyTypes, SpecialEggTime>& SpecialEggSpawnTimesData::SpecialEggTimes() const {
    Build();
    return specialEggTimeDictionary;
}

const OrderedMap<BabyTypes, SpecialEggTime>& SpecialEggSpawnTimesData::NoAdsSpecialEggTimes() const {
    Build();
    return noAdsSpecialEggTimeDictionary;
}

float EggHatchTime(const EggSpawnTimesData& spawnTimes, const SpecialEggSpawnTimesData& specialTimes, BabyTypes kind,
                   int spawnId, bool rewardedAdsEnabled) {
    // The ordinary special list decides whether a kind is special at all; one found only in the
    // no-ads list is treated by spawn id. With 600 here and 300 in the no-ads list, the result is
    // 600 with ads and 300 without.
    if (const SpecialEggTime* special = specialTimes.SpecialEggTimes().get(kind)) {
        if (rewardedAdsEnabled) return special->hatchTime;
        if (const SpecialEggTime* noAds = specialTimes.NoAdsSpecialEggTimes().get(kind)) return noAds->hatchTime;
        return special->hatchTime;  // missing from the NoAds list: its ordinary time
    }
    const std::vector<float>& byId = rewardedAdsEnabled ? spawnTimes.hatchTimes() : spawnTimes.hatchTimesNoAds();
    // With three times, id 2 gets the last one, while 3 and -1 get the default. A no-ads list that
    // is too short also leads to the default and not to the ordinary list, unlike the special
    // times above.
    if (spawnId >= 0 && static_cast<std::size_t>(spawnId) < byId.size()) return byId[static_cast<std::size_t>(spawnId)];
    return DEFAULT_EGG_HATCH_SECONDS;
}
