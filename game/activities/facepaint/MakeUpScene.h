// The face-paint scene "MakeUp", built from its layout (data/facepaint/MakeUp): the
// perspective camera that moves in depth, the creature at depth 4.4 with its paint areas,
// the tool objects, the type panel, Home, cancel, the coins bar, and the controller with
// the creature's make-up and clothes managers.
#pragma once

namespace engine {
class Scene;
}

inline constexpr const char* MAKE_UP_LAYOUT = "data/facepaint/MakeUp";

void RegisterMakeUpScene();
void BuildMakeUp(engine::Scene& scene);
