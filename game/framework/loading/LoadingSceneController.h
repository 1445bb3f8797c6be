// LoadingSceneController: the controller of "LoadingScene", which the scene transition
// loads additively at every scene change. It unloads the scene being left, releases the
// assets nobody holds any more and loads the target in place of every scene, activating
// it once its load has reached 90 %.
//
// The scenes come from the transition: SceneTransitionController::SceneToUnload and
// SceneToLoad.
#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/Scenes.h"

class LoadingSceneController : public engine::Behaviour {
public:
    engine::AudioListener* audioListener = nullptr;
    engine::AsyncOperationPtr sceneLoadOperation;
    engine::AsyncOperationPtr sceneUnloadOperation;

    void Start() override;

private:
    engine::Routine SwitchScenes();
};
