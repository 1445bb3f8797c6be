// Loader: the intro scene's loader. Once the intro animation has left its main state it
// shows a progress bar and loads the start menu, holding its activation until the bar is
// full: the bar follows the load to 90 % and then fills over one more second.
//
//   auto* loader = go->AddComponent<Loader>();
//   loader->progressBarHolder = holder;  loader->progressBar = bar;  loader->animator = intro;
#pragma once

#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/framework/Scenes.h"
#include "game/framework/ui/ProgressBar.h"

class Loader : public engine::Behaviour {
public:
    engine::GameObject* progressBarHolder = nullptr;
    ProgressBar* progressBar = nullptr;
    engine::AsyncOperationPtr asyncOperation;
    Scenes sceneToLoad = Scenes::IntroScene;
    float progressValue = 0.0f;
    float timer = 0.0f;
    engine::Animator* animator = nullptr;
    std::string animName = "owl_full_4";

    void OnProgressBarDone();

    void Awake() override;
    void Update() override;

private:
    void ShowLoader();
    engine::Routine LoadMap();
};
