// The merge game's scene, "MergeMinigame": built from assets/minigames/merge/.
#pragma once

namespace engine {
class Scene;
}

void RegisterMergeScene();
void BuildMergeMinigame(engine::Scene& scene);
