// The coloring book scene "Drawing": the picture buttons, the drawing interface, the game,
// draw and save cameras and the painting machinery, laid out from
// assets/activities/coloring/Coloring.json (pictures and palette beside it, the picture
// templates in assets/Drawing/).
#pragma once

namespace engine {
class Scene;
}

void RegisterColoringScene();
void BuildColoring(engine::Scene& scene);
