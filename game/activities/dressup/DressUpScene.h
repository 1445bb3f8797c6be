// The DressUp scene, built from assets/data/dressup/DressUpScene.json: the creature large in
// the middle with its reactions and particles, the costume hanger, the clothes panel with
// its category, item and outfit lists, the coins bar, the remove-all and home buttons and
// the fade, all driven by one DressUpController.
#pragma once

namespace engine {
class Scene;
}

void RegisterDressUpScene();
void BuildDressUp(engine::Scene& scene);
