// LastingServices: the services that live across scenes, and the intro's loader and the
// loading scene that begin the road into the game.
//
//   AddIntroLoader();           // inside the intro scene's builder
//   AddLastingServices();       // first thing in every scene's builder
//   SceneHooks::Set(LASTING_SERVICES_HOOK, "FPSOverlay", [](engine::GameObject*) { AddFPSOverlay(); });
//
// The start menu ("IntroScene"), the rooms and every feature's scene hold the services
// living across scenes (AddLastingServices): the transition with its cover, the global
// message overlay, the page-view tracker, the sound and music controllers, and after them
// whatever the floors above added (the scene flow adds the debug tools).
#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

class SceneTransitionController;
class GlobalMessage;

// The intro's loader: an intro animation whose main state lasts INTRO_SECONDS, and the
// progress bar that appears after it.
inline constexpr float INTRO_SECONDS = 2.0f;
// The sound the intro animation plays as it starts (a clip of the clip list).
inline constexpr const char* INTRO_SOUND = "Audio/SFX/Intro/Owl";
engine::GameObject* AddIntroLoader();

void BuildLoadingScene(engine::Scene& scene);

// The scene-surviving services, built into the scene under construction: the sound and
// music controllers, page views, the aspect listener, the analytics counters, the global
// message and the transition, then the hooks of LASTING_SERVICES_HOOK. Each is a single
// instance, so a scene that already has one (a room reached from the start menu) keeps it
// and the new copy removes itself; a hooked service keeps to the same rule.
inline constexpr const char* LASTING_SERVICES_HOOK = "LastingServices";
void AddLastingServices();
// The scene-surviving services, one by one.
SceneTransitionController* AddSceneTransition();
GlobalMessage* AddGlobalMessage();
