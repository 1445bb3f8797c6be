// The builders of the jumper scenes "Jumper" and "JumperPortal": one scene, two presets.
// Everything comes from assets/data/minigames/jumper/: Jumper.json (camera, ground,
// creature, the screen's layout, the popups), JumperNormalPreset.json and
// JumperPortalPreset.json (the variants), JumperWords.json (a word list per level), with
// the letter sheets Letters/alphabet_full and Letters/alphabet_empty. A part the data
// leaves out is logged by name; the scene still starts and Back still leaves.
#pragma once

#include "game/framework/ProgressStates.h"

namespace engine {
class Scene;
}

void RegisterJumperScenes();
void BuildJumper(engine::Scene& scene, JumperPresetTypes presetType);
