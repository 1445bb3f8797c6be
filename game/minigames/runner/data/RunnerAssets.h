// The runner's data assets, read from assets/minigames/runner/ by resource path:
//
//   levels/*.json   RunnerData: the level's time, stage length, title and difficulty curve
//   stages/*.json   RunnerStage: the vehicle, ambient loop, ground pictures and the chunk lists
//   chunks/*.json   the chunk objects (see ChunkTemplate in track/ChunkObjects.h)
//   powerups/*.json BasePowerupData of the three kinds
//
//   std::string error;
//   auto stage = RunnerStage::Load("minigames/runner/stages/Meadow", &error);
//   const ChunkBase* next = stage->GetRandomBackgroundChunk(ChunkType::Middle, last);
//   const GameplayChunk* ground = stage->GetRandomGroundChunk(ChunkType::Middle, 0.3f);
//
// A curve is a list of [time, value] points joined by straight lines. A stage that breaks
// the rules its picks rely on (ValidateStage) is refused as a whole, with the rule it breaks.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/EnumNames.h"
#include "game/framework/sound/MusicTypes.h"

class VehicleBase;
struct ChunkTemplate;

// Flags: a chunk may open a stage, fill it and close it.
enum class ChunkType : int { Start = 1, Middle = 2, End = 4 };
inline int operator&(ChunkType a, int b) { return static_cast<int>(a) & b; }

template <>
struct EnumNames<ChunkType> {
    static constexpr std::array<std::pair<ChunkType, std::string_view>, 3> entries{{
        {ChunkType::Start, "Start"}, {ChunkType::Middle, "Middle"}, {ChunkType::End, "End"}}};
};

enum class ChunkConnectionType : int { None = 0, Start = 2, End = 8 };

template <>
struct EnumNames<ChunkConnectionType> {
    static constexpr std::array<std::pair<ChunkConnectionType, std::string_view>, 3> entries{{
        {ChunkConnectionType::None, "None"}, {ChunkConnectionType::Start, "Start"}, {ChunkConnectionType::End, "End"}}};
};

// A curve through [time, value] points, straight between them.
engine::AnimationCurve LinearCurve(const nlohmann::json& points, float fallback);

struct ChunkBase {
    std::string name;
    float positiveDistanceFromCenter = 0.0f;
    float negativeDistanceFromCenter = 0.0f;
    int type = static_cast<int>(ChunkType::Middle);  // ChunkType flags
    std::string chunkTemplateLoadPath;
    int spawnWeight = 1;
    bool overwriteDistances = false;  // an editing aid only

    virtual ~ChunkBase() = default;
    float Length() const { return positiveDistanceFromCenter + negativeDistanceFromCenter; }
    bool Has(ChunkType wanted) const { return (static_cast<int>(wanted) & ~type) == 0; }
    // The chunk's object description (chunkTemplateLoadPath), read on first use and kept;
    // null (logged once) when it is missing or does not read.
    const ::ChunkTemplate* LoadTemplate() const;

    static bool ReadBase(ChunkBase& chunk, const nlohmann::json& json, std::string_view asset, std::string* error);

private:
    mutable std::shared_ptr<const ::ChunkTemplate> chunkTemplate_;
    mutable bool templateTried_ = false;
};

struct GameplayChunk : ChunkBase {
    ChunkConnectionType connectionType = ChunkConnectionType::None;
    float difficultyStartValue = 1.0f;
    float DificultyStartValue() const { return difficultyStartValue; }
};

struct RunnerData {
    float levelTime = 30.0f;
    float stageSwitchThreshold = 60.0f;
    std::string levelDescription;
    bool endless = false;
    engine::AnimationCurve difficultyCurve;
    std::string path;

    float LevelTime() const { return levelTime; }
    float StageSwitchThreshold() const { return stageSwitchThreshold; }
    const std::string& LevelDescription() const { return levelDescription; }
    bool Endless() const { return endless; }
    const engine::AnimationCurve& DifficultyCurve() const { return difficultyCurve; }
    // The highest difficulty the curve reaches over the level (0 for an endless level).
    float HighestDifficulty() const;

    static std::optional<RunnerData> FromJson(const nlohmann::json& json, std::string_view asset, std::string* error);
    static std::optional<RunnerData> Load(std::string_view path, std::string* error);
};

struct RunnerStage {
    std::string name;
    std::string stageVehicleLoadPath;
    AmbientTrack ambientTrack = AmbientTrack::None;
    std::vector<std::shared_ptr<const ChunkBase>> backgroundChunks;
    std::vector<std::shared_ptr<const GameplayChunk>> gameplayChunks;
    std::array<engine::PlaceholderLook, 3> groundSprites{};  // middle, left edge, right edge
    std::vector<engine::PlaceholderLook> obstacleSprites;
    std::vector<engine::PlaceholderLook> gapSprites;

    const std::vector<std::shared_ptr<const GameplayChunk>>& GroundChunks() const { return gameplayChunks; }
    const ChunkBase* GetRandomBackgroundChunk(ChunkType type, const ChunkBase* exclude) const;
    const GameplayChunk* GetRandomGroundChunk(ChunkType type, float difficulty) const;

    static std::optional<RunnerStage> FromJson(const nlohmann::json& json, std::string_view asset, std::string* error);
    static std::optional<RunnerStage> Load(std::string_view path, std::string* error);
};

// Why a stage cannot run a level whose curve reaches `highestDifficulty`; nullopt when it can.
std::optional<std::string> ValidateStage(const RunnerStage& stage, float highestDifficulty);

// --- power-ups ----------------------------------------------------------------------------------

enum class PowerupKind : int { Invulnerability = 0, Magnet = 1, Speed = 2 };

template <>
struct EnumNames<PowerupKind> {
    static constexpr std::array<std::pair<PowerupKind, std::string_view>, 3> entries{{
        {PowerupKind::Invulnerability, "Invulnerability"}, {PowerupKind::Magnet, "Magnet"}, {PowerupKind::Speed, "Speed"}}};
};

struct BasePowerupData {
    std::string name;
    engine::PlaceholderLook powerupVisualTemplate;  // the pick-up's picture
    engine::PlaceholderLook powerupEffectTemplate;  // shown around the vehicle while it lasts
    float effectDisappearTime = 0.5f;               // the effect's fade before the power ends
    float yOffset = 0.5f;
    int spawnWeight = 1;
    float duration = 5.0f;

    virtual ~BasePowerupData() = default;
    virtual PowerupKind Kind() const = 0;
    virtual void ApplyPower(VehicleBase& vehicle) const = 0;

    const engine::PlaceholderLook& PowerupVisualTemplate() const { return powerupVisualTemplate; }
    float YOffset() const { return yOffset; }
    int SpawnWeight() const { return spawnWeight; }
    float Duration() const { return duration; }

    static std::shared_ptr<const BasePowerupData> FromJson(const nlohmann::json& json, std::string_view asset, std::string* error);
    static std::shared_ptr<const BasePowerupData> Load(std::string_view path, std::string* error);
};

struct InvulnerabilityPowerupData : BasePowerupData {
    PowerupKind Kind() const override { return PowerupKind::Invulnerability; }
    void ApplyPower(VehicleBase& vehicle) const override;
};

// Coins within `radius` of the vehicle are drawn to it at `pullSpeed` while it lasts.
struct MagnetPowerupData : BasePowerupData {
    float radius = 2.5f;
    float pullSpeed = 9.0f;
    PowerupKind Kind() const override { return PowerupKind::Magnet; }
    void ApplyPower(VehicleBase& vehicle) const override;
};

struct SpeedPowerupData : BasePowerupData {
    PowerupKind Kind() const override { return PowerupKind::Speed; }
    void ApplyPower(VehicleBase& vehicle) const override;
};

// --- weighted picks -----------------------------------------------------------------------------

namespace ChunkBaseListExtensions {
// The candidates of `type` (without `exclude`), picked by weight with r drawn in [0, total).
const ChunkBase* GetWeightedRandom(const std::vector<std::shared_ptr<const ChunkBase>>& list, ChunkType type,
                                   const ChunkBase* exclude);
const GameplayChunk* GetWeightedRandomByDifficulty(const std::vector<std::shared_ptr<const GameplayChunk>>& list,
                                                   ChunkType type, float difficulty);
}  // namespace ChunkBaseListExtensions

namespace PowerupDataListExtensions {
const BasePowerupData* GetWeightedRandom(const std::vector<std::shared_ptr<const BasePowerupData>>& list);
}

// The walk of a weighted pick: the index of the first weight whose running sum exceeds r,
// or 0 when none does. Shared by the picks above.
std::size_t WeightedIndex(const std::vector<int>& weights, int r);
