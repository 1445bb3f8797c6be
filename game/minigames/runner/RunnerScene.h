// The builder of the runner scene "Runner", and the prefabs it and the rooms use: the
// pooled coin and power-up ("RunnerCoin", "RunnerPowerup") and the creature picker popup
// "RunnerSelectionPopup". Everything comes from assets/minigames/runner/: Runner.json
// (camera, the controller's values, the levels and stages it uses, the chunk manager, the
// rider, the particles and the screen), with the levels, stages, chunks, vehicles and
// power-ups it names. A part the data leaves out is logged by name; the scene still runs
// or leaves through its way home.
#pragma once

namespace engine {
class Scene;
}

void RegisterRunnerScene();
void BuildRunner(engine::Scene& scene);
