/*
 * Turns a parsed JSON preset into one shared, read-only object and picks which preset the game is
 * using. Parsing works field by field over the struct defaults, so a value that is left out keeps
 * its default, while unusable platform lists, level lists and grid sizes are logged and replaced.
 * The platform and power-up readers are called from the preset reader, which then enforces the
 * limits that concern the preset as a whole. The controller must have BuildMap run before Init,
 * switching or lookup, because those three search only the map it fills.
 */
#include "game/minigames/jumper/JumperPresetData.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/prefabs/PrefabLayout.h"

using nlohmann::json;

namespace {

engine::PlaceholderLook LookOf(const json& json, const char* key) { return PrefabLayout::Look(json, key); }

// Overwrites the field only when the key exists and its JSON type fits, so the caller's default
// survives both a missing key and a mistyped value, without a log line. An int field takes only
// JSON integers: 3 is read, 3.0 is ignored. A float field takes either. A T outside the four
// listed types compiles but reads nothing.
template <typename T>
void Read(const json& j, const char* key, T& into) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) into = it->get<int>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (it->is_number()) into = it->get<float>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) into = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) into = it->get<std::string>();
    }
}

}  // namespace

// An entry that is not an object still yields a usable default template, so the list keeps its
// length and the indices of later templates do not shift.
JumperPlatformTemplate JumperPlatformTemplate::FromJson(const json& j, std::string_view owner) {
    JumperPlatformTemplate t;
    if (!j.is_object()) {
        engine::Log::Error(std::string(owner) + ": a platform template is not an object");
        return t;
    }
    Read(j, "name", t.name);
    t.look = LookOf(j, "look");
    // A missing variant counts as "Base" and passes quietly; an unknown name is logged with the
    // platform's name, which is why the name is read first.
    const std::string variant = j.value("variant", std::string("Base"));
    if (auto v = ParseEnum<JumperPlatformVariant>(variant)) t.variant = *v;
    else engine::Log::Error(std::string(owner) + ": platform \"" + t.name + "\" has an unknown variant \"" + variant + "\"");
    Read(j, "isBroken", t.isBroken);
    Read(j, "isFake", t.isFake);
    Read(j, "isCollapsing", t.isCollapsing);
    Read(j, "collapseTime", t.collapseTime);
    // Look and position are pushed together, so index i in both vectors belongs to the same piece.
    // Keep the two pushes paired.
    for (const auto& piece : j.value("pieces", json::array())) {
        // Look reads from an object by key, so the piece's look is wrapped under a throwaway key
        // "l".
        t.pieces.push_back(PrefabLayout::Look(json{{"l", piece.value("look", json::object())}}, "l"));
        t.piecePositions.push_back(PrefabLayout::Vec3(piece, "position"));
    }
    return t;
}

JumperPowerUpTemplate JumperPowerUpTemplate::FromJson(const json& j, std::string_view owner) {
    JumperPowerUpTemplate t;
    if (!j.is_object()) return t;
    const std::string type = j.value("type", std::string("Trampoline"));
    if (auto v = ParseEnum<JumperPowerUpType>(type)) t.type = *v;
    else engine::Log::Error(std::string(owner) + ": unknown power-up type \"" + type + "\"");
    t.look = LookOf(j, "look");
    t.animalJumpTarget = PrefabLayout::Vec3(j, "animalJumpTarget", t.animalJumpTarget);
    Read(j, "skeleton", t.skeleton);
    Read(j, "scale", t.scale);
    Read(j, "standOffset", t.standOffset);
    return t;
}

// The result is never null and holds at least one platform template and one level distance, even
// when the JSON is not an object; the defaults already supply the single distance of 20.
std::shared_ptr<const JumperPresetData> JumperPresetData::FromJson(const json& j, std::string_view owner) {
    auto preset = std::make_shared<JumperPresetData>();
    preset->name = std::string(owner);
    if (!j.is_object()) {
        engine::Log::Error(std::string(owner) + ": the preset is not an object; defaults used");
        preset->platformTemplates.emplace_back();
        return preset;
    }
    for (const auto& entry : j.value("platformTemplates", json::array())) {
        preset->platformTemplates.push_back(JumperPlatformTemplate::FromJson(entry, owner));
    }
    if (preset->platformTemplates.empty()) {
        engine::Log::Error(std::string(owner) + ": no platformTemplates; a plain platform is used");
        preset->platformTemplates.emplace_back();
    }
    // A missing key passes an empty object, so the gift platform gets plain defaults without the
    // "not an object" error.
    preset->giftPlatformTemplate = JumperPlatformTemplate::FromJson(j.value("giftPlatformTemplate", json::object()), owner);
    preset->giftTemplate = LookOf(j, "giftTemplate");
    preset->coinTemplate = LookOf(j, "coinTemplate");
    preset->giftBoxFXTemplate = LookOf(j, "giftBoxFXTemplate");
    preset->giftIcon = LookOf(j, "giftIcon");
    preset->platformIcon = LookOf(j, "platformIcon");
    for (const auto& image : j.value("popupGiftImages", json::array())) {
        preset->popupGiftImages.push_back(PrefabLayout::Look(json{{"l", image}}, "l"));
    }
    // The contains check has to come first: indexing a const json with a key it lacks is undefined
    // behaviour.
    if (j.contains("skyGradient") && j["skyGradient"].is_array()) {
        std::vector<engine::GradientColorKey> keys;
        for (const auto& key : j["skyGradient"]) {
            auto color = engine::Color::FromHtml(key.value("color", std::string("#FFFFFF")));
            if (!color) engine::Log::Error(std::string(owner) + ": a sky gradient colour is not a colour");
            // A bad colour becomes a white key instead of being dropped, so the gradient keeps its
            // number of keys and their times.
            keys.push_back({color.value_or(engine::Color::White()), key.value("time", 0.0f)});
        }
        // Only colours come from the data; the two alpha keys hold the sky opaque from time 0 to
        // 1. The flag records whether SetKeys accepted the keys.
        preset->hasSkyGradient = preset->skyGradient.SetKeys(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
        if (!preset->hasSkyGradient) engine::Log::Error(std::string(owner) + ": the sky gradient needs 1 to 8 keys");
    }
    preset->skyMaterial = LookOf(j, "skyMaterial");
    Read(j, "skyGradientMultiplier", preset->skyGradientMultiplier);
    Read(j, "skyHeightMultiplier", preset->skyHeightMultiplier);
    Read(j, "cameraMovementSmoothTime", preset->cameraMovementSmoothTime);
    Read(j, "powerupJumpHeight", preset->powerupJumpHeight);
    Read(j, "powerupSkipDistance", preset->powerupSkipDistance);
    Read(j, "powerupSkipDuration", preset->powerupSkipDuration);
    Read(j, "gridWidth", preset->gridWidth);
    Read(j, "gridHeight", preset->gridHeight);
    Read(j, "platformWidth", preset->platformWidth);
    Read(j, "platformSpacing", preset->platformSpacing);
    Read(j, "jumpSpeed", preset->jumpSpeed);
    Read(j, "jumpHeight", preset->jumpHeight);
    Read(j, "fallSpeed", preset->fallSpeed);
    Read(j, "repositionDistance", preset->repositionDistance);
    Read(j, "jumperCamOffset", preset->jumperCamOffset);
    Read(j, "firstOffset", preset->firstOffset);
    Read(j, "giftCollectedSound", preset->giftCollectedSound);
    Read(j, "powerupSpawnLevel", preset->powerupSpawnLevel);
    for (const auto& clip : j.value("jumpSounds", json::array())) {
        if (clip.is_string()) preset->jumpSounds.push_back(clip.get<std::string>());
    }
    if (j.contains("levelDistances") && j["levelDistances"].is_array()) {
        // Cleared first so that the default 20 does not stay in front of the listed distances. A
        // list without a single integer ends up empty and gets the fallback below; an absent key
        // keeps the default without an error.
        preset->levelDistances.clear();
        for (const auto& top : j["levelDistances"]) {
            if (top.is_number_integer()) preset->levelDistances.push_back(top.get<int>());
        }
    }
    if (preset->levelDistances.empty()) {
        engine::Log::Error(std::string(owner) + ": no levelDistances; one level of 20 rows is used");
        preset->levelDistances.push_back(20);
    }
    // One side being too small replaces both, so a 9 by 4 grid becomes 7 by 12, not 9 by 12.
    if (preset->gridWidth < 3 || preset->gridHeight < 5) {
        engine::Log::Error(std::string(owner) + ": the grid must be at least 3 by 5; 7 by 12 is used");
        preset->gridWidth = 7;
        preset->gridHeight = 12;
    }
    preset->trampolineTemplate = JumperPowerUpTemplate::FromJson(j.value("trampolineTemplate", json::object()), owner);
    preset->rocketTemplate = JumperPowerUpTemplate::FromJson(j.value("rocketTemplate", json::object()), owner);
    // The types are set after parsing because a missing "type" reads as Trampoline; a rocket entry
    // without one would otherwise act as a trampoline.
    preset->rocketTemplate.type = JumperPowerUpType::Rocket;
    preset->trampolineTemplate.type = JumperPowerUpType::Trampoline;
    return preset;
}

// --- the controller ---------------------------------------------------------------------------

void JumperPresetController::BuildMap() {
    // Emptying the map lets BuildMap run again after the list has changed.
    presetMap.clear();
    for (const JumperPresetWithType& entry : presets) {
        if (!entry.presetData) continue;
        if (!presetMap.emplace(entry.presetType, entry.presetData).second) {
            engine::Log::Error(std::string("JumperPresetController: a second preset of type ") + EnumName(entry.presetType) +
                               " (" + entry.presetData->name + ") is left out; the first is kept");
        }
    }
    // The first listed preset serves as current until Init or a switch picks one by type.
    if (!presets.empty() && presets.front().presetData) currentPreset_ = presets.front().presetData;
}

// When the map has no preset of the chosen type, both the current preset and the sky stay as they
// were.
void JumperPresetController::Init() {
    auto it = presetMap.find(presetType);
    if (it == presetMap.end()) return;
    currentPreset_ = it->second;
    if (engine::SpriteRenderer* sky = skyRenderer.Get()) sky->SetLook(currentPreset_->skyMaterial);
}

// The type changes only once its preset is found, so presetType and the current preset move
// together.
void JumperPresetController::SwitchPresetWithoutSky(JumperPresetTypes type) {
    auto it = presetMap.find(type);
    if (it == presetMap.end()) return;
    presetType = type;
    currentPreset_ = it->second;
}

// Callers get a valid reference even before a preset is chosen. The fallback is built once and
// given one platform template, so index 0 exists there too.
const JumperPresetData& JumperPresetController::CurrentPreset() const {
    static const JumperPresetData fallback = [] {
        JumperPresetData data;
        data.platformTemplates.emplace_back();
        return data;
    }();
    return currentPreset_ ? *currentPreset_ : fallback;
}

// The pointer is borrowed from the map's shared ownership; do not keep it across a BuildMap call,
// which empties the map.
const JumperPresetData* JumperPresetController::Find(JumperPresetTypes type) const {
    auto it = presetMap.find(type);
    return it == presetMap.end() ? nullptr : it->second.get();
}
