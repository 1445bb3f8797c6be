// SceneFlow: the scenes of the road from the maker's intro into the game.
//
//   RegisterSceneFlow();        // "LoadingScene", the start menu and the main room
//   AddIntroLoader();           // inside the intro scene's builder
//
// The start menu ("IntroScene") and the rooms hold the services living across scenes
// (AddLastingServices): the transition with its cover, the global message overlay, the
// page-view tracker, the sound and music controllers.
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
// The sound the intro animation plays as it starts (a clip of the clip list).
inline constexpr const char* INTRO_SOUND = "Audio/SFX/Intro/Owl";
engine::GameObject* AddIntroLoader();

void BuildLoadingScene(engine::Scene& scene);

// The scene-surviving services, built into the scene under construction: the sound and
// music controllers, page views, the aspect listener, the analytics counters, the global
// message and the transition. Each is a single instance, so a scene that already has one
// (a room reached from the start menu) keeps it and the new copy removes itself.
void AddLastingServices();
// The scene-surviving services, one by one.
SceneTransitionController* AddSceneTransition();
GlobalMessage* AddGlobalMessage();
