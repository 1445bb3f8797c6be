// Builds the FoodGameMap scene: the sideways-scrolling restaurant map of
// data/restaurant/scenes/FoodGameMap with its restaurants (one data asset each), the chef,
// Home, the coins bar, the egg-reward stickers and gift boxes and the announcement popup.
#pragma once

namespace engine {
class Scene;
}

void BuildFoodGameMap(engine::Scene& scene);
