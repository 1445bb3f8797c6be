/*
 * Reads the merge game's level data from JSON and does its arithmetic: camera size, index of the
 * next creature, steps to a goal and shakes before a cloud collapses. From a JSON object, FromJson
 * gives a merge order that is not empty and level goals that lie in it, logging what it had to
 * replace. The rules keep no state; TotalSteps builds on NextAnimalIndex, calling it once per step
 * up to the goal.
 */
#include "game/minigames/merge/MergeRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace {

constexpr const char* TAG = "Merge: ";

// (aspect ratio, orthographic size), widest screen first.
constexpr std::array<std::pair<float, float>, 4> ASPECT_RATIOS_WITH_SIZES{
    {{1.7777778f, 5.82f}, {1.6666666f, 6.3f}, {1.6f, 6.5f}, {1.3333334f, 8.0f}}};

std::optional<BabyTypes> Kind(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) {
        engine::Log::Error(std::string(TAG) + where + " is not a kind name");
        return std::nullopt;
    }
    auto kind = ParseEnum<BabyTypes>(value.get<std::string>());
    if (!kind) engine::Log::Error(std::string(TAG) + where + " names no kind \"" + value.get<std::string>() + "\"");
    return kind;
}

MergeLevelData Level(const nlohmann::json& entry, const std::string& where) {
    MergeLevelData level;
    if (!entry.is_object()) {
        engine::Log::Error(std::string(TAG) + where + " is not a record");
        return level;
    }
    if (entry.contains("animalType")) {
        if (auto kind = Kind(entry["animalType"], where + " animalType")) level.animalType = *kind;
    }
    level.mergeComboCount = entry.value("mergeComboCount", level.mergeComboCount);
    level.spawnedTypeModifier = entry.value("spawnedTypeModifier", level.spawnedTypeModifier);
    level.collapsingPlatformLoops = entry.value("collapsingPlatformLoops", level.collapsingPlatformLoops);
    return level;
}

}  // namespace

int MergeGameData::AnimalsOrderIndexOf(BabyTypes kind) const {
    const auto it = std::find(animalsMergeOrder.begin(), animalsMergeOrder.end(), kind);
    return it == animalsMergeOrder.end() ? -1 : static_cast<int>(it - animalsMergeOrder.begin());
}

MergeGameData MergeGameData::FromJson(const nlohmann::json& json, const std::string& source) {
    MergeGameData data;
    if (!json.is_object()) {
        engine::Log::Error(std::string(TAG) + source + " is not a record; the game has no levels");
        return data;
    }
    int index = 0;
    for (const auto& name : json.value("animalsMergeOrder", nlohmann::json::array())) {
        if (auto kind = Kind(name, source + " animalsMergeOrder[" + std::to_string(index) + "]")) data.animalsMergeOrder.push_back(*kind);
        // Rises for skipped names too, so the index logged is the place in the JSON list, not in
        // animalsMergeOrder.
        ++index;
    }
    if (data.animalsMergeOrder.empty()) {
        engine::Log::Error(std::string(TAG) + source + " has an empty animalsMergeOrder; strawberry alone is used");
        // The levels below fall back to back(), which needs at least one kind here.
        data.animalsMergeOrder.push_back(BabyTypes::strawberry);
    }
    index = 0;
    for (const auto& entry : json.value("levelsData", nlohmann::json::array())) {
        const std::string where = source + " levelsData[" + std::to_string(index++) + "]";
        MergeLevelData level = Level(entry, where);
        if (data.AnimalsOrderIndexOf(level.animalType) < 0) {
            engine::Log::Error(std::string(TAG) + where + " has a goal outside the merge order; the last kind is used");
            level.animalType = data.animalsMergeOrder.back();
        }
        data.levelsData.push_back(level);
    }
    data.endlessModeData = Level(json.value("endlessModeData", nlohmann::json::object()), source + " endlessModeData");
    data.maxCameraHeight = json.value("maxCameraHeight", 0);
    for (const char* key : {"skyGradient", "roomGradient"}) {
        auto& colours = std::string_view(key) == "skyGradient" ? data.skyGradient : data.roomGradient;
        for (const auto& colour : json.value(key, nlohmann::json::array())) {
            if (colour.is_string()) colours.push_back(colour.get<std::string>());
        }
    }
    data.skyGradientMultiplier = json.value("skyGradientMultiplier", 1.0f);
    data.skyHeightOffset = json.value("skyHeightOffset", 0.0f);
    return data;
}

namespace MergeRules {

float CameraSize(float aspect, float currentSize, bool tutorial) {
    float size = currentSize;
    // The first row that fits wins, so the order of the table matters. At 1.5, with a small
    // offset, the first three rows are too wide and 1.3333 gives 8.0. A screen narrower than every
    // row keeps currentSize.
    for (const auto& [ratio, orthographic] : ASPECT_RATIOS_WITH_SIZES) {
        if (ratio <= aspect + ASPECT_RATIO_OFFSET) {
            size = orthographic;
            break;
        }
    }
    return tutorial ? size - TUTORIAL_CAMERA_ZOOM : size;
}

int NextAnimalIndex(float spawnedTypeModifier, int neededToWinIndex, int orderLength, int maxLevel,
                    std::optional<int> lowestOccupied) {
    const int divisor = orderLength + maxLevel;
    // The division is in whole numbers, so it takes nothing off until neededToWinIndex reaches the
    // divisor: 5 / (10 + 6) is 0 and a modifier of 2 stays 2.
    const float m = spawnedTypeModifier - static_cast<float>(divisor != 0 ? neededToWinIndex / divisor : 0);
    if (m <= 0.0f) return 0;
    // With maxLevel 6 and m 2 this is 6 / 2 - 1 = 2, which a lowestOccupied of 1 then lowers to 1.
    // With maxLevel 1 it is 0 - 1 = -1, and the result becomes 0.
    const int b = static_cast<int>(static_cast<float>(maxLevel) / m) - 1;
    if (!lowestOccupied) return std::max(b, 0);
    if (b < 0) return 0;
    return std::min(b, *lowestOccupied);
}

MergeSteps TotalSteps(const std::vector<BabyTypes>& order, int neededToWinIndex, float spawnedTypeModifier) {
    MergeSteps steps;
    steps.perKind[BabyTypes::strawberry] = 1.0f;
    steps.total = 1.0f;
    const int length = static_cast<int>(order.size());
    for (int i = 0; i < neededToWinIndex; ++i) {
        const int e = NextAnimalIndex(spawnedTypeModifier, neededToWinIndex, length, i, std::nullopt);
        // The count doubles for each level above the spawn index e. When m is 2, i = 4 gives e = 4
        // / 2 - 1 = 1, so a = 2^(5 - 1) = 16.
        const float a = std::ldexp(1.0f, i + 1 - e);
        steps.total += a;
        if (i + 1 < length) steps.perKind[order[i + 1]] = a;
    }
    return steps;
}

int ShakeLoopsOnCollapse(int breakingPlatformLoops, int maxCameraHeight, int spawnHeight) {
    const int loops = breakingPlatformLoops;
    if (loops < 1) return -1;
    // Answered early, since loops - 2 is the divisor below.
    if (loops == 2) return 3;
    const int d = maxCameraHeight / (loops - 2);
    if (d == 0) return std::max(loops, 3);
    // From 3 loops up, a higher spawn shakes less, but not under 3 times. With 6 loops and a
    // maxCameraHeight of 20, d is 20 / 4 = 5: spawnHeight 10 gives 6 - 2 = 4, and 20 gives 2,
    // raised to 3. In the default rounding mode nearbyint takes halves to the even number, 2.5 to
    // 2.
    const int count = loops - static_cast<int>(std::nearbyint(static_cast<double>(spawnHeight) / d));
    return std::max(count, 3);
}

}  // namespace MergeRules
