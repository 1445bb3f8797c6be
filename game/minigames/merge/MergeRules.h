// MergeRules: the merge game's records and its arithmetic, free of the scene so the rules
// can be checked on their own.
//
//   MergeGameData data = MergeGameData::FromJson(PrefabLayout::Load(path), path);
//   MergeSteps steps = MergeRules::TotalSteps(data.animalsMergeOrder, goalIndex, 2.0f);
//   float size = MergeRules::CameraSize(aspect, camera->OrthographicSize(), tutorial);
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/framework/BabyTypes.h"
#include "game/framework/EnumNames.h"
#include "game/framework/OrderedMap.h"

enum class MergeGameModes : int { Normal = 0, Tutorial = 1, Endless = 2 };
enum class PlatformState : int { Empty = 0, EggSpawned = 1, AnimalSpawned = 2, Destroyed = 3, Blocked = 4, CoinSpawned = 5, PoweredUp = 6 };
enum class PowerUpTypes : int { None = 0, Basic = 1, AdLocked = 2 };
enum class PlatformColors : int { Pink = 0, Purple = 1, Blue = 2 };

template <>
struct EnumNames<PlatformColors> {
    static constexpr std::array<std::pair<PlatformColors, std::string_view>, 3> entries{
        {{PlatformColors::Pink, "Pink"}, {PlatformColors::Purple, "Purple"}, {PlatformColors::Blue, "Blue"}}};
};

struct MergeLevelData {
    BabyTypes animalType = BabyTypes::None;
    int mergeComboCount = 0;
    float spawnedTypeModifier = 2.0f;
    int collapsingPlatformLoops = 0;

    int MergeComboCount() const { return mergeComboCount; }
    float NextSpawnedTypeModifier() const { return spawnedTypeModifier; }
    int CollapsingPlatformLoopCount() const { return collapsingPlatformLoops; }
};

struct MergeGameData {
    std::vector<BabyTypes> animalsMergeOrder;
    std::vector<MergeLevelData> levelsData;
    MergeLevelData endlessModeData;
    // The background's colours along the climb (colours spread evenly over 0..1).
    std::vector<std::string> skyGradient;
    std::vector<std::string> roomGradient;
    float skyGradientMultiplier = 1.0f;
    float skyHeightOffset = 0.0f;
    int maxCameraHeight = 0;

    // The index of the kind in the merge order, -1 when it is not there.
    int AnimalsOrderIndexOf(BabyTypes kind) const;

    // Reads the asset; a level whose goal is not in the order is logged and takes the
    // order's last kind, an unknown kind name is logged and skipped.
    static MergeGameData FromJson(const nlohmann::json& json, const std::string& source);
};

struct MergeSteps {
    float total = 0.0f;
    // Steps earned for making each kind, in the order's order (strawberry first, 1).
    OrderedMap<BabyTypes, float> perKind;
};

namespace MergeRules {

inline constexpr float ASPECT_RATIO_OFFSET = 0.05f;
inline constexpr float TUTORIAL_CAMERA_ZOOM = 1.0f;

// The orthographic size for a screen aspect: the first pair whose ratio is at most the
// aspect + 0.05, else `currentSize`; the tutorial shows the board 1.0 closer.
float CameraSize(float aspect, float currentSize, bool tutorial);

// The kind index of the next egg for the highest merge level `maxLevel` on the board.
// `lowestOccupied` is the lowest merge level among occupied platforms (an egg counts as 0),
// empty when nothing is occupied.
int NextAnimalIndex(float spawnedTypeModifier, int neededToWinIndex, int orderLength, int maxLevel,
                    std::optional<int> lowestOccupied);

// Hatches and merges needed to make the goal kind from the first egg on.
MergeSteps TotalSteps(const std::vector<BabyTypes>& order, int neededToWinIndex, float spawnedTypeModifier);

// How many times a collapsing platform carrying a creature shakes before it breaks; -1
// shakes forever. A divisor that comes out 0 (loops above maxCameraHeight + 2, or a
// maxCameraHeight of 0) leaves the count at `loops` instead of dividing by zero.
int ShakeLoopsOnCollapse(int breakingPlatformLoops, int maxCameraHeight, int spawnHeight);

// The saved level after winning `level` of `levelCount`.
inline int NextSavedLevel(int level, int levelCount) { return level + 1 < levelCount ? level + 1 : levelCount; }

}  // namespace MergeRules
