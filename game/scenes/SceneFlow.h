// SceneFlow: every scene of the game registered by its name, from the loading scene and the
// start menu to the rooms and each feature's scenes, with the developer's skin combiner.
//
//   RegisterSceneFlow();        // once, before the first scene loads
//
// It also adds the developer's tools (the FPS overlay, the debug commands) to the services
// that live across scenes (LastingServices).
#pragma once

#include "game/framework/loading/LastingServices.h"

void RegisterSceneFlow();
