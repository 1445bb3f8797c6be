// The jumper's two variants as data: one JumperPresetData per variant (the grid's size, the
// jump's physics, the sky, the platform kinds and the level lengths), read from
// assets/data/minigames/jumper/Jumper<Type>Preset.json, and JumperPresetController, which
// keeps the scene's presets by type and picks the current one.
//
//   auto preset = JumperPresetData::FromJson(PrefabLayout::Load(path), path);
//   controller.presets.push_back({preset, JumperPresetTypes::Normal});
//   controller.BuildMap();                // a second preset of one type is logged, the first kept
//   controller.Init();                    // the scene's presetType becomes current
//
// A platform kind ("template") is a look with its behaviour flags: broken, fake (vanishes
// under the creature), collapsing (pieces drop while the creature stands on it); index 0 of
// platformTemplates is the plain platform. Missing values keep the defaults below, logged.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/EnumNames.h"
#include "game/framework/ProgressStates.h"

enum class JumperState : int { GAMEPLAY = 0, WIN = 1, FAILED = 2, GAMEOVER = 3, EXIT = 4, INROCKET = 5 };
enum class JumperPowerUpType : int { Trampoline = 0, Rocket = 1 };
// How a collapsing platform lets its pieces go.
enum class JumperPlatformVariant : int { Base = 0, Bubble = 1, SpriteSwap = 2 };

template <>
struct EnumNames<JumperState> {
    static constexpr std::array<std::pair<JumperState, std::string_view>, 6> entries{{
        {JumperState::GAMEPLAY, "GAMEPLAY"}, {JumperState::WIN, "WIN"}, {JumperState::FAILED, "FAILED"},
        {JumperState::GAMEOVER, "GAMEOVER"}, {JumperState::EXIT, "EXIT"}, {JumperState::INROCKET, "INROCKET"}}};
};
template <>
struct EnumNames<JumperPlatformVariant> {
    static constexpr std::array<std::pair<JumperPlatformVariant, std::string_view>, 3> entries{{
        {JumperPlatformVariant::Base, "Base"}, {JumperPlatformVariant::Bubble, "Bubble"},
        {JumperPlatformVariant::SpriteSwap, "SpriteSwap"}}};
};
template <>
struct EnumNames<JumperPowerUpType> {
    static constexpr std::array<std::pair<JumperPowerUpType, std::string_view>, 2> entries{{
        {JumperPowerUpType::Trampoline, "Trampoline"}, {JumperPowerUpType::Rocket, "Rocket"}}};
};

struct JumperPlatformTemplate {
    std::string name = "Platform";
    engine::PlaceholderLook look;
    JumperPlatformVariant variant = JumperPlatformVariant::Base;
    bool isBroken = false;
    bool isFake = false;
    bool isCollapsing = false;
    float collapseTime = 0.0f;
    // The pieces that come loose (base and bubble), or one look per collapse stage (sprite swap).
    std::vector<engine::PlaceholderLook> pieces;
    std::vector<engine::Vector3> piecePositions;

    static JumperPlatformTemplate FromJson(const nlohmann::json& json, std::string_view owner);
};

// A trampoline or rocket template: its look and where the creature lands on it.
struct JumperPowerUpTemplate {
    JumperPowerUpType type = JumperPowerUpType::Trampoline;
    engine::PlaceholderLook look;
    engine::Vector3 animalJumpTarget{0.0f, 0.6f, 0.0f};
    std::string skeleton;     // its animated figure (a skeleton's resource path); the look without one
    float scale = 1.0f;       // of the figure
    float standOffset = 0.3f;  // height of its foot above the platform's place

    static JumperPowerUpTemplate FromJson(const nlohmann::json& json, std::string_view owner);
};

struct JumperPresetData {
    std::string name;
    std::vector<JumperPlatformTemplate> platformTemplates;
    JumperPlatformTemplate giftPlatformTemplate;
    engine::PlaceholderLook giftTemplate;
    engine::PlaceholderLook coinTemplate;
    engine::PlaceholderLook giftBoxFXTemplate;
    engine::PlaceholderLook giftIcon;
    engine::PlaceholderLook platformIcon;
    std::vector<engine::PlaceholderLook> popupGiftImages;
    engine::Gradient skyGradient;
    bool hasSkyGradient = false;
    engine::PlaceholderLook skyMaterial;
    float skyGradientMultiplier = 0.01f;
    float skyHeightMultiplier = 1.0f;
    float cameraMovementSmoothTime = 0.3f;
    float powerupJumpHeight = 6.0f;
    int powerupSkipDistance = 5;
    float powerupSkipDuration = 3.0f;
    int gridWidth = 7;
    int gridHeight = 12;
    float platformWidth = 1.2f;
    float platformSpacing = 1.5f;
    float jumpSpeed = 2.5f;
    float jumpHeight = 1.2f;
    float fallSpeed = 1.0f;
    float repositionDistance = 18.0f;
    float jumperCamOffset = 2.0f;
    float firstOffset = -2.5f;
    std::vector<int> levelDistances{20};
    std::string giftCollectedSound;
    std::vector<std::string> jumpSounds;
    int powerupSpawnLevel = 3;
    JumperPowerUpTemplate trampolineTemplate;
    JumperPowerUpTemplate rocketTemplate;

    int LastLevelDistance() const { return levelDistances.empty() ? 0 : levelDistances.back(); }

    static std::shared_ptr<const JumperPresetData> FromJson(const nlohmann::json& json, std::string_view owner);
};

namespace engine {
class SpriteRenderer;
}

struct JumperPresetWithType {
    std::shared_ptr<const JumperPresetData> presetData;
    JumperPresetTypes presetType = JumperPresetTypes::Normal;
};

// Holds the scene's presets. Popup dressing (gift pictures of the end popups and the
// continue popup's platform picture) is handed to the UI through `onPopupsChanged`.
class JumperPresetController {
public:
    std::vector<JumperPresetWithType> presets;
    JumperPresetTypes presetType = JumperPresetTypes::Normal;
    // The sky's picture: Init dresses it with the preset's sky material.
    engine::Ref<engine::SpriteRenderer> skyRenderer;

    // Builds the map by type; a type listed twice is a data error: the first is kept.
    void BuildMap();
    void Init();
    void SwitchPresetWithoutSky(JumperPresetTypes type);

    JumperPresetTypes PresetType() const { return presetType; }
    const JumperPresetData& CurrentPreset() const;
    const JumperPresetData* Find(JumperPresetTypes type) const;
    int LastLevelDistance() const { return CurrentPreset().LastLevelDistance(); }

    // The presets by type, built by BuildMap.
    std::map<JumperPresetTypes, std::shared_ptr<const JumperPresetData>> presetMap;

private:
    std::shared_ptr<const JumperPresetData> currentPreset_;
};
