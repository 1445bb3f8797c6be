// PestDataObject: one pest kind's numbers and looks: taps to remove it, its coin reward
// and the chance of it, whether it stays on the ground, its speed and rests (both speeds 0:
// it never moves), its growing, its effects and sounds, and either a sprite look (a sprite
// pest) or a skin of the pest skeleton (a skeletal pest). Read from
// assets/data/gardening/Pests.json.
//
//   for (const PestDataObject& kind : PestDataObject::Default())
//       if (kind.pestType == PestTypes::Fly && kind.ShouldReward()) coins += kind.coinsReward;
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace engine {
class AudioClip;
}

namespace Gardening::Pests {

// How a skeletal kind is drawn: its skin of the pest skeleton and its animations.
struct SpineParametersByType {
    PestTypes type = PestTypes::Fly;
    int facingDirection = 0;  // 0: the artwork faces right, 1: it faces left
    std::string skinName;
    std::string idleAnimation = "idle";
    std::string customDisappearAnimation;  // empty: the common scale-up disappearance
};

// A burst of particles made once per pest and replayed.
struct PestParticlesTemplate {
    engine::Color color = engine::Color::White();
    int count = 8;
    float size = 0.15f;
    float speed = 2.0f;
    float lifetime = 0.5f;
    float gravity = 0.0f;                         // world units a second squared, down
    std::optional<engine::PlaceholderLook> look;  // each particle's picture (a dot when none)
};

class PestDataObject {
public:
    static constexpr const char* RESOURCE_PATH = "data/gardening/Pests";
    static constexpr const char* SKELETON_PATH = "skeletons/pest";
    static constexpr const char* CLIPS_PATH = "audio/garden_pest_clips";

    PestTypes pestType = PestTypes::Fly;
    int tapsToKill = 1;
    int coinsReward = 0;
    float chanceToGiveReward = 1.0f;
    bool isGrounded = false;
    float moveSpeedMin = 0.0f, moveSpeedMax = 0.0f;
    float moveCooldownMin = 0.0f, moveCooldownMax = 0.0f;
    float minGrowTime = 0.0f, maxGrowTime = 0.0f;
    float targetSize = 1.0f;
    int growStagesCount = 3;
    float cooldownBetweenStages = 5.0f;
    std::optional<PestParticlesTemplate> growBurstParticlesTemplate, tapParticlesTemplate, killParticlesTemplate;
    std::vector<std::shared_ptr<engine::AudioClip>> tapSounds, growSounds, moveSounds, destroySounds;
    // Set: drawn as a sprite pest; else as a skeletal pest with `spine`.
    std::optional<engine::PlaceholderLook> pestSprite;
    SpineParametersByType spine;
    // The tap area around the pest's feet.
    engine::Vector2 colliderSize{0.8f, 0.8f};

    bool IsStatic() const { return moveSpeedMin == 0.0f && moveSpeedMax == 0.0f; }
    bool ShouldReward() const;
    float GenerateGrowingTime() const;
    float GenerateIdleTime() const;
    float GenerateMoveSpeed() const;

    // False (logged) for an entry without a known kind.
    bool ReadJson(const nlohmann::json& json, int index);
    // Entries that fail are logged and skipped.
    static std::vector<PestDataObject> ListFromJson(const nlohmann::json& json);
    static const std::vector<PestDataObject>& Default();
};

}  // namespace Gardening::Pests
