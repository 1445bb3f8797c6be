// The teeth-cleaning scene "TeethCleaning": the chosen creature with its open mouth, four
// toothbrushes and four tubes of paste, the dirt on the teeth, the germs, the splash that
// is wiped away and the screen's home button and coins, laid out from
// assets/data/teeth/TeethCleaning.json (the germ's skeleton is assets/skeletons/germ.json).
#pragma once

namespace engine {
class Scene;
}

void RegisterTeethCleaningScene();
void BuildTeethCleaning(engine::Scene& scene);
