// SceneFlow: the scenes of the road from the maker's intro into the game.
//
//   RegisterSceneFlow();        // "LoadingScene", and the start menu's placeholder
//   AddIntroLoader();           // inside the intro scene's builder
//
// The start menu ("IntroScene") is for now an empty placeholder that holds the services
// living across scenes: the transition with its cover, the global message overlay, the
// page-view tracker and the sound controller. RegisterSceneFlow registers it only when
// no other builder has claimed the name.
#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

class SceneTransitionController;
class GlobalMessage;

void RegisterSceneFlow();

// The intro's loader: an intro animation whose main state lasts INTRO_SECONDS, and the
// progress bar that appears after it.
inline constexpr float INTRO_SECONDS = 2.0f;
engine::GameObject* AddIntroLoader();

void BuildLoadingScene(engine::Scene& scene);
void BuildStartMenuPlaceholder(engine::Scene& scene);

// The scene-surviving services, built into the scene under construction.
SceneTransitionController* AddSceneTransition();
GlobalMessage* AddGlobalMessage();
