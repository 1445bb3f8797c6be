// The pop-it scene "PopIt": the shelf of board buttons, the nine boards and their bubbles,
// laid out from assets/minigames/popit/PopIt.json (the board pictures are the room
// trophies' looks).
#pragma once

namespace engine {
class Scene;
}

void RegisterPopItScene();
void BuildPopIt(engine::Scene& scene);
