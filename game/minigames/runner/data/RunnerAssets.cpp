/*
 * Turns the runner's JSON assets into typed levels, stages, chunks and power-ups, makes the
 * weighted random picks from them, and applies a collected power-up to the vehicle. Load reads an
 * asset through the resource layer and hands it to the matching FromJson, which returns an empty
 * result and fills the optional error string when the data can't be used. ValidateStage is a
 * separate step for after parsing, because a stage can read without errors and still lack chunks
 * that the picks need. The picks filter a list, then share one weighted draw, and return raw
 * pointers that stay owned by the list. A chunk's object is loaded on first request and cached in
 * the chunk.
 */
#include "game/minigames/runner/data/RunnerAssets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/runner/data/RunnerRandom.h"
#include "game/minigames/runner/ride/Vehicles.h"
#include "game/minigames/runner/track/ChunkObjects.h"

using nlohmann::json;

namespace {

// Writes the reason when the caller passed an error string, and returns empty in one expression. T
// appears in no argument, so it has to be named at each call, as in Fail<RunnerData>.
template <typename T>
std::optional<T> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// A result is guaranteed to be a JSON object, so an absent file and one holding, say, a bare array
// end in the same error.
std::optional<json> Read(std::string_view path, std::string* error) {
    auto data = engine::Resources::LoadJson(path);
    if (!data || !data->is_object()) {
        if (error) *error = "\"" + std::string(path) + "\" is missing or not an object";
        return std::nullopt;
    }
    return data;
}

// The look is assigned after parsing succeeds, so on failure it keeps its earlier value. The
// parser's own reason is collected in a local string, which lets the message start with the asset
// even when the caller wants no error.
bool ReadLook(const json& part, engine::PlaceholderLook& look, std::string_view asset, std::string* error) {
    std::string why;
    auto parsed = engine::PlaceholderLook::FromJson(part, &why);
    if (!parsed) {
        if (error) *error = std::string(asset) + ": a look does not read: " + why;
        return false;
    }
    look = *parsed;
    return true;
}

// Accepts three spellings of a chunk's type: an integer taken as the raw flag bits, one name, or
// an array of names joined with OR. ["Start", "Middle"] thus gives one chunk both bits. With no
// "type" the chunk is a Middle one; a name that doesn't parse is reported and adds no bit, so a
// list of bad names alone yields 0.
int TypeFlags(const json& json, std::string_view asset) {
    auto it = json.find("type");
    if (it == json.end()) return static_cast<int>(ChunkType::Middle);
    if (it->is_number_integer()) return it->get<int>();
    int flags = 0;
    // The type is spelled out in full because the parameter json hides the alias of the same name
    // here.
    const auto add = [&](const nlohmann::json& name) {
        if (auto value = name.is_string() ? ParseEnum<ChunkType>(name.get<std::string>()) : std::nullopt) {
            flags |= static_cast<int>(*value);
        } else {
            asset_json::Bad(asset, "type", "names no chunk type");
        }
    };
    if (it->is_array()) {
        for (const auto& name : *it) add(name);
    } else {
        add(*it);
    }
    return flags;
}

}  // namespace

// Entries that aren't a pair of numbers are skipped. If none is left, the curve is constant at the
// fallback from 0 to 1. For (0, 0), (0.5, 1), (1, 1) the middle key gets an incoming slope of 2
// and an outgoing slope of 0, so the line bends sharply there.
engine::AnimationCurve LinearCurve(const json& points, float fallback) {
    std::vector<engine::Keyframe> keys;
    if (points.is_array()) {
        for (const auto& point : points) {
            if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number()) {
                keys.emplace_back(point[0].get<float>(), point[1].get<float>());
            }
        }
    }
    if (keys.empty()) return engine::AnimationCurve::Constant(0.0f, 1.0f, fallback);
    // The slopes below are taken between neighbours in the list, so the keys must be in time order
    // first.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // Straight segments: each key's tangents are the slopes of its two neighbouring segments.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const float dt = keys[i].time - keys[i - 1].time;
            // Two keys at the same time would divide by zero; the slope is 0 for them instead.
            keys[i].inTangent = dt > 0.0f ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i].time;
            keys[i].outTangent = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        }
    }
    return engine::AnimationCurve(std::move(keys));
}

// --- chunks -------------------------------------------------------------------------------------

bool ChunkBase::ReadBase(ChunkBase& chunk, const json& json, std::string_view asset, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = std::string(asset) + ": a chunk is not an object";
        return false;
    }
    chunk.name = json.value("name", std::string());
    chunk.positiveDistanceFromCenter = PrefabLayout::Number(json, "positiveDistanceFromCenter", 0.0f);
    chunk.negativeDistanceFromCenter = PrefabLayout::Number(json, "negativeDistanceFromCenter", 0.0f);
    chunk.type = TypeFlags(json, asset);
    chunk.chunkTemplateLoadPath = json.value("chunkTemplateLoadPath", std::string());
    chunk.spawnWeight = json.value("spawnWeight", 1);
    chunk.overwriteDistances = json.value("overwriteDistances", false);
    // A chunk must take up some distance along the track, so a length of 0 or less rejects it.
    if (chunk.Length() <= 0.0f) {
        if (error) *error = std::string(asset) + ": the chunk \"" + chunk.name + "\" has no length";
        return false;
    }
    return true;
}

// Const callers can trigger the load because the result is a cache. The chunk keeps ownership, and
// null means the load failed.
const ChunkTemplate* ChunkBase::LoadTemplate() const {
    if (!templateTried_) {
        // Set before the load, so that a failure is remembered too: it is logged once and later
        // calls return null without trying again.
        templateTried_ = true;
        std::string error;
        chunkTemplate_ = ChunkTemplate::Load(chunkTemplateLoadPath, &error);
        if (!chunkTemplate_) engine::Log::Error("Runner: the chunk \"" + name + "\" has no object: " + error);
    }
    return chunkTemplate_.get();
}

// --- levels -------------------------------------------------------------------------------------

float RunnerData::HighestDifficulty() const {
    if (endless) return 0.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, difficultyCurve.Evaluate(static_cast<float>(i) / 100.0f));
    return highest;
}

std::optional<RunnerData> RunnerData::FromJson(const json& json, std::string_view asset, std::string* error) {
    if (!json.is_object()) return Fail<RunnerData>(error, std::string(asset) + ": not an object");
    RunnerData data;
    data.path = std::string(asset);
    // The struct's own initial value serves as the default, so a key the file omits leaves the
    // field as declared.
    data.levelTime = PrefabLayout::Number(json, "levelTime", data.levelTime);
    data.stageSwitchThreshold = PrefabLayout::Number(json, "stageSwitchThreshold", data.stageSwitchThreshold);
    data.levelDescription = json.value("levelDescription", std::string());
    data.endless = json.value("endless", false);
    data.difficultyCurve = LinearCurve(json.value("difficultyCurve", json::array()), 0.0f);
    // An endless level may leave the time at 0; a timed one is refused without a positive time.
    if (!data.endless && data.levelTime <= 0.0f) return Fail<RunnerData>(error, std::string(asset) + ": levelTime must be above 0");
    return data;
}

std::optional<RunnerData> RunnerData::Load(std::string_view path, std::string* error) {
    auto json = Read(path, error);
    if (!json) return std::nullopt;
    return FromJson(*json, path, error);
}

// --- stages -------------------------------------------------------------------------------------

std::optional<RunnerStage> RunnerStage::FromJson(const json& json, std::string_view asset, std::string* error) {
    if (!json.is_object()) return Fail<RunnerStage>(error, std::string(asset) + ": not an object");
    RunnerStage stage;
    stage.name = json.value("name", std::string(asset));
    stage.stageVehicleLoadPath = json.value("stageVehicleLoadPath", std::string());
    stage.ambientTrack = asset_json::Enum(json, "ambientTrack", AmbientTrack::None, asset);
    for (const auto& part : json.value("backgroundChunks", json::array())) {
        auto chunk = std::make_shared<ChunkBase>();
        if (!ChunkBase::ReadBase(*chunk, part, asset, error)) return std::nullopt;
        stage.backgroundChunks.push_back(std::move(chunk));
    }
    for (const auto& part : json.value("gameplayChunks", json::array())) {
        auto chunk = std::make_shared<GameplayChunk>();
        if (!ChunkBase::ReadBase(*chunk, part, asset, error)) return std::nullopt;
        chunk->connectionType = asset_json::Enum(part, "connectionType", ChunkConnectionType::None, asset);
        // Despite its name this works as an upper limit: the ground pick keeps a chunk while the
        // difficulty is at or below this value.
        chunk->difficultyStartValue = PrefabLayout::Number(part, "difficultyStartValue", 1.0f);
        stage.gameplayChunks.push_back(std::move(chunk));
    }
    const nlohmann::json sprites = json.value("groundSprites", nlohmann::json::array());
    // The order is fixed as middle, left, right, and each position is read into the same index of
    // the array, so exactly three entries are needed.
    if (!sprites.is_array() || sprites.size() != 3) {
        return Fail<RunnerStage>(error, std::string(asset) + ": groundSprites needs the middle, left and right pictures");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!ReadLook(sprites[i], stage.groundSprites[i], asset, error)) return std::nullopt;
    }
    // Both lists are optional and may have any length; the key decides which of the two members
    // receives the looks.
    for (const char* key : {"obstacleSprites", "gapSprites"}) {
        auto& list = std::string_view(key) == "obstacleSprites" ? stage.obstacleSprites : stage.gapSprites;
        for (const auto& part : json.value(key, json::array())) {
            engine::PlaceholderLook look;
            if (!ReadLook(part, look, asset, error)) return std::nullopt;
            list.push_back(look);
        }
    }
    return stage;
}

std::optional<RunnerStage> RunnerStage::Load(std::string_view path, std::string* error) {
    auto json = Read(path, error);
    if (!json) return std::nullopt;
    return FromJson(*json, path, error);
}

// Returns the first reason the stage can't be used, or empty when it passes. The chunk pointers
// must not be null, which holds for stages built by FromJson.
std::optional<std::string> ValidateStage(const RunnerStage& stage, float highestDifficulty) {
    const auto count = [](const auto& list, ChunkType type) {
        return std::count_if(list.begin(), list.end(), [type](const auto& chunk) { return chunk->Has(type); });
    };
    if (stage.stageVehicleLoadPath.empty()) return "it names no vehicle";
    if (count(stage.backgroundChunks, ChunkType::Start) < 1) return "it has no Start background chunk";
    if (count(stage.backgroundChunks, ChunkType::End) < 1) return "it has no End background chunk";
    // A background pick can exclude one chunk; with two Middle chunks another candidate still
    // remains.
    if (count(stage.backgroundChunks, ChunkType::Middle) < 2) return "it has fewer than two Middle background chunks";
    if (count(stage.gameplayChunks, ChunkType::Start) < 1) return "it has no Start ground chunk";
    // Uses the same test as GetWeightedRandomByDifficulty, so a chunk that passes at the highest
    // difficulty also passes at every lower one. With limits 0.5 and 1.0 and a highest difficulty
    // of 0.8, the second chunk is enough; at 1.2 neither is and the stage is refused.
    const bool reachable = std::any_of(stage.gameplayChunks.begin(), stage.gameplayChunks.end(), [&](const auto& chunk) {
        return chunk->Has(ChunkType::Middle) && chunk->difficultyStartValue >= highestDifficulty;
    });
    if (!reachable) return "no Middle ground chunk stays available up to difficulty " + std::to_string(highestDifficulty);
    for (const auto& chunk : stage.backgroundChunks) {
        if (chunk->spawnWeight < 0) return "the chunk \"" + chunk->name + "\" has a negative weight";
    }
    for (const auto& chunk : stage.gameplayChunks) {
        if (chunk->spawnWeight < 0) return "the chunk \"" + chunk->name + "\" has a negative weight";
    }
    return std::nullopt;
}

const ChunkBase* RunnerStage::GetRandomBackgroundChunk(ChunkType type, const ChunkBase* exclude) const {
    return ChunkBaseListExtensions::GetWeightedRandom(backgroundChunks, type, exclude);
}

const GameplayChunk* RunnerStage::GetRandomGroundChunk(ChunkType type, float difficulty) const {
    return ChunkBaseListExtensions::GetWeightedRandomByDifficulty(gameplayChunks, type, difficulty);
}

// --- power-ups ----------------------------------------------------------------------------------

std::shared_ptr<const BasePowerupData> BasePowerupData::FromJson(const json& json, std::string_view asset, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = std::string(asset) + ": not an object";
        return nullptr;
    }
    // The key is checked before indexing, since operator[] on a const object requires that the key
    // exists.
    const auto kind = json.contains("kind") && json["kind"].is_string() ? ParseEnum<PowerupKind>(json["kind"].get<std::string>())
                                                                       : std::nullopt;
    if (!kind) {
        if (error) *error = std::string(asset) + ": \"kind\" is none of Invulnerability, Magnet, Speed";
        return nullptr;
    }
    std::shared_ptr<BasePowerupData> data;
    switch (*kind) {
        case PowerupKind::Invulnerability: data = std::make_shared<InvulnerabilityPowerupData>(); break;
        case PowerupKind::Speed: data = std::make_shared<SpeedPowerupData>(); break;
        case PowerupKind::Magnet: {
            auto magnet = std::make_shared<MagnetPowerupData>();
            // The magnet's own values must be read while the pointer still has the derived type;
            // data below is a base pointer.
            magnet->radius = PrefabLayout::Number(json, "radius", magnet->radius);
            magnet->pullSpeed = PrefabLayout::Number(json, "pullSpeed", magnet->pullSpeed);
            data = magnet;
            break;
        }
    }
    data->name = json.value("name", EnumName(*kind));
    if (!json.contains("visual") || !ReadLook(json["visual"], data->powerupVisualTemplate, asset, error)) {
        // A look that failed to read has already written its reason, so the text is set just when
        // the key was absent. This relies on the caller passing in an empty string.
        if (error && error->empty()) *error = std::string(asset) + ": no \"visual\"";
        return nullptr;
    }
    // The effect is optional, unlike the visual, but one that is present and doesn't read still
    // rejects the power-up.
    if (json.contains("effect") && !ReadLook(json["effect"], data->powerupEffectTemplate, asset, error)) return nullptr;
    data->effectDisappearTime = PrefabLayout::Number(json, "effectDisappearTime", data->effectDisappearTime);
    data->yOffset = PrefabLayout::Number(json, "yOffset", data->yOffset);
    data->spawnWeight = json.value("spawnWeight", data->spawnWeight);
    data->duration = PrefabLayout::Number(json, "duration", data->duration);
    return data;
}

std::shared_ptr<const BasePowerupData> BasePowerupData::Load(std::string_view path, std::string* error) {
    auto json = Read(path, error);
    if (!json) return nullptr;
    return FromJson(*json, path, error);
}

// --- picks --------------------------------------------------------------------------------------

std::size_t WeightedIndex(const std::vector<int>& weights, int r) {
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return i;
    }
    return 0;
}

namespace {

// The draw behind all the list pickers. Null means there were no candidates, and that early return
// also keeps WeightedIndex's fallback of 0 from indexing an empty list.
template <typename Chunk>
const Chunk* Pick(const std::vector<const Chunk*>& candidates) {
    if (candidates.empty()) return nullptr;
    std::vector<int> weights;
    int total = 0;
    for (const Chunk* chunk : candidates) {
        // Weights below zero count as zero, so the running sum never falls. ValidateStage refuses
        // them for chunks, but the power-up reader takes them as they come.
        weights.push_back(std::max(0, chunk->spawnWeight));
        total += weights.back();
    }
    const int r = RunnerRandom::Stream().Range(0, total);
    return candidates[WeightedIndex(weights, r)];
}

}  // namespace

namespace ChunkBaseListExtensions {

const ChunkBase* GetWeightedRandom(const std::vector<std::shared_ptr<const ChunkBase>>& list, ChunkType type,
                                   const ChunkBase* exclude) {
    std::vector<const ChunkBase*> candidates;
    for (const auto& chunk : list) {
        if (chunk && chunk->Has(type) && chunk.get() != exclude) candidates.push_back(chunk.get());
    }
    return Pick(candidates);
}

const GameplayChunk* GetWeightedRandomByDifficulty(const std::vector<std::shared_ptr<const GameplayChunk>>& list,
                                                   ChunkType type, float difficulty) {
    std::vector<const GameplayChunk*> candidates;
    for (const auto& chunk : list) {
        // At difficulty 0.6 a chunk with the value 0.5 is out and one with 0.6 is still in.
        if (chunk && chunk->Has(type) && chunk->difficultyStartValue >= difficulty) candidates.push_back(chunk.get());
    }
    return Pick(candidates);
}

}  // namespace ChunkBaseListExtensions

namespace PowerupDataListExtensions {

// Entries must not be null, because each one's weight is read in the draw.
const BasePowerupData* GetWeightedRandom(const std::vector<std::shared_ptr<const BasePowerupData>>& list) {
    std::vector<const BasePowerupData*> candidates;
    for (const auto& data : list) candidates.push_back(data.get());
    return Pick(candidates);
}

}  // namespace PowerupDataListExtensions

// --- powers -------------------------------------------------------------------------------------

namespace {
// Without a sound controller the power-up still works, silently.
void PlayMinigame(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}
}  // namespace

// The sound plays even when nothing else changes. A vehicle that is already invulnerable gets its
// duration updated without a second effect being added; one holding a different power-up keeps it.
void InvulnerabilityPowerupData::ApplyPower(VehicleBase& vehicle) const {
    PlayMinigame(MinigameSounds::RunnerBubblePowerup);
    if (vehicle.hasInvulnerability) {
        vehicle.UpdatePowerupDuration(duration);
    } else if (!vehicle.HasPowerup()) {
        vehicle.SetInvulnerability(duration);
        vehicle.AddEffect(powerupEffectTemplate, effectDisappearTime);
    }
}

// Has no branch that renews a running power: while the vehicle has a power-up, this returns before
// changing anything.
void MagnetPowerupData::ApplyPower(VehicleBase& vehicle) const {
    if (vehicle.HasPowerup()) return;
    vehicle.SetMagnet(duration, radius, pullSpeed);
    vehicle.AddEffect(powerupEffectTemplate, effectDisappearTime);
}

void SpeedPowerupData::ApplyPower(VehicleBase& vehicle) const {
    PlayMinigame(MinigameSounds::RunnerSpeedPowerup);
    if (vehicle.HasPowerup()) {
        // HasPowerup() doesn't tell which power is active, so hasSpeed is checked before the
        // duration is touched; otherwise a speed pickup would change the time of another power.
        if (vehicle.hasSpeed) vehicle.UpdatePowerupDuration(duration);
        return;
    }
    vehicle.SetSpeed(duration);
    vehicle.AddEffect(powerupEffectTemplate, effectDisappearTime);
}
