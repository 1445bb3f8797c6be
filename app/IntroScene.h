// The maker's intro scene, the first scene of the game: the SDK root with its ad
// cover (first, so that the SDK has started before anything else wakes), the intro's
// marker object, and the SDK's scene services (the analytics client, native tools,
// analytics wrappers, deep links).
#pragma once

namespace engine {
class Scene;
}

namespace app {

inline constexpr const char* INTRO_SCENE_NAME = "WrenfieldIntro";
inline constexpr const char* SDK_ROOT_NAME = "Wrenfield";

void BuildIntroScene(engine::Scene& scene);

}  // namespace app
