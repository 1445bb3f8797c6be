// The "Basketball" scene's builder: the court, the cannon, the players, the crowd and the
// screen's controls from assets/data/minigames/basketball/ (Basketball.json,
// BasketballClothesData.json, BasketballCrowd.json), with the BasketballGameController.
// A court object the data leaves out is logged by name and left out; the scene still
// starts and Home still leaves.
#pragma once

namespace engine {
class Scene;
}

void RegisterBasketballScene();
void BuildBasketball(engine::Scene& scene);
