// The start menu's scene ("IntroScene"): the lasting services, a picture banner, the Play
// button and the music and sound switches, laid out from data/hub/StartMenu.
#pragma once

namespace engine {
class Scene;
}

void BuildStartMenu(engine::Scene& scene);
