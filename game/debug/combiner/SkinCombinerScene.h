// The skin combiner tool's scene, "SkinCombiner": not one of the game's scenes, opened
// by its deep link. Its layout is data (assets/data/debug/SkinCombiner.json).
#pragma once

namespace engine {
class Scene;
}

inline constexpr const char* SKIN_COMBINER_SCENE = "SkinCombiner";

void BuildSkinCombiner(engine::Scene& scene);
