// GardeningToolData: one garden tool of the tool bubble: its kind (what it does to a plant,
// see GardeningPlant::TryUseTool), how it is bought (the buyable base) and its look. The
// garden's tools are read from assets/data/gardening/GardeningTools.json in tray order.
//
//   const auto& tools = GardeningToolData::Default();          // bee, watering can
//   plant->TryUseTool(tools[1]);
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/BuyableScriptableObject.h"
#include "game/framework/gardening/GardeningTypes.h"

namespace Gardening::Tools {

class GardeningToolData : public Draggable::Buyable::BuyableScriptableObject {
public:
    static constexpr const char* RESOURCE_PATH = "data/gardening/GardeningTools";

    ToolType toolType = ToolType::Bee;
    engine::PlaceholderLook toolSprite;  // the picture when the tool has no skeleton
    std::string skeleton;                // resource path of the tool's skeleton, or none
    std::string anim;                    // the animation the skeleton loops in the tray
    bool flipVisuals = false;
    float draggingTilt = 0.0f;
    // The trail a dragged tool leaves, from particlesOffset on the tool.
    struct MoveParticles {
        engine::PlaceholderLook look;
        float rate = 14.0f;  // a second
        float lifetime = 0.6f;
        float speed = 0.5f;
        float size = 0.3f;
    };
    std::optional<MoveParticles> moveParticlesTemplate;
    engine::Vector3 particlesOffset;

    GardeningToolData(ToolType type = ToolType::Bee) : toolType(type) {}

    // One entry of the tools file; false (logged with the entry's index) for an entry whose
    // "toolType" is no tool kind.
    bool ReadJson(const nlohmann::json& json, int index);
    // The entries of a tools file that read; bad ones are logged and skipped.
    static std::vector<GardeningToolData> ListFromJson(const nlohmann::json& json);
    // The garden's tools, loaded once.
    static const std::vector<GardeningToolData>& Default();
};

}  // namespace Gardening::Tools
