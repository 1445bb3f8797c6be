// FoodGameMap, until the restaurant map is built: a stand-in scene with one play button
// per serving scene (from data/restaurant/scenes/FoodGameMap) and a Home button. The
// stand-in FoodMapController opens a serving scene through the transition with no level
// selected, so the scene's own level plays; Home returns to the room the player came from.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/framework/Scenes.h"

namespace engine {
class Scene;
}

class FoodMapController : public engine::Behaviour {
public:
    void Start() override;
    void OpenScene(Scenes scene);

private:
    bool leaving_ = false;
};

void BuildFoodGameMap(engine::Scene& scene);
