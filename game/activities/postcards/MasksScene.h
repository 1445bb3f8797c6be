// The "Masks" scene: the postcard activity's builder, registered by name.
//
//   RegisterMasksScene();       // once, with the other scenes
#pragma once

namespace engine {
class Scene;
}

void RegisterMasksScene();
void BuildMasks(engine::Scene& scene);
