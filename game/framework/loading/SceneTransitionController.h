// SceneTransitionController: covers the screen between scenes and switches scenes. It
// survives scene loads; a copy that comes with a later scene removes itself.
//
//   auto* transition = SceneTransitionController::Instance();
//   engine::SubscriptionId id = 0;
//   id = transition->onScreenShown += [&, transition] {
//       transition->onScreenShown -= id;
//       SaveRoom();
//       transition->StartSceneLoad(Scenes::SecondRoom);
//   };
//   transition->ShowLoadingScreen(true, 0.0f);
//   ... // the target scene, once set up:
//   SceneTransitionController::Instance()->HideLoadingScreen(0.0f, true);
//
// The cover is a mask rectangle whose width and height (`mask`, 0 open, MASK_SCALE
// covered) grow together; above loadingTextShowThreshold the "loading" text fades in, and while
// covered with progress a trail of paw prints walks. A scene change loads "LoadingScene"
// additively, whose controller unloads the old scene, releases unused assets and loads the
// target. Every tracked scene registers the whole seconds spent in the previous one and
// starts the page view of its label.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/framework/Scenes.h"
#include "game/framework/singletons/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/loading/LoadingScreenStep.h"

class SceneTransitionController : public Singleton<SceneTransitionController> {
public:
    static constexpr float PAW_UPDATE_INTERVAL = 0.6f;
    static constexpr float MASK_SCALE = 12500.0f;
    static constexpr const char* DEFAULT_SCENE_TRACKING_LABEL = "Unknown";
    static constexpr const char* LOADING_SCENE_NAME = "LoadingScene";

    // --- set with the scene ---
    engine::ui::Image* raycastBlock = nullptr;
    engine::ui::Image* loadingText = nullptr;
    std::vector<LoadingScreenStep*> pawPrints;
    float mask = 0.0f;  // the cover's width and height
    engine::ui::RectTransform* maskRect = nullptr;  // sized mask x mask
    engine::GameObject* screenParent = nullptr;
    float transitionTime = 1.0f;
    std::shared_ptr<engine::AudioClip> transitionStart;
    std::shared_ptr<engine::AudioClip> transitionEnd;
    engine::AudioSource* source = nullptr;

    // --- state ---
    engine::AsyncOperationPtr sceneLoadOperation;
    bool loadingTextState = false;
    bool pawsShowing = false;
    float loadingTextShowThreshold = 0.0f;
    float pawTimer = 0.0f;
    int pawIteration = 0;
    int pawId = 0;
    bool FadeActive = false;

    const engine::Color fullColor{1, 1, 1, 1};
    const engine::Color emptyColor{1, 1, 1, 0};
    const engine::Color halfColor{1, 1, 1, 0.5f};

    engine::Event<> onScreenShown;
    engine::Event<> onScreenHidden;

    static inline Scenes SceneToLoad = Scenes::WrenfieldIntro;
    static inline Scenes SceneToUnload = Scenes::WrenfieldIntro;
    static inline double timeInScenes = 0.0;
    static inline Scenes CurrentScene = Scenes::WrenfieldIntro;
    static const std::map<Scenes, std::string>& sceneTrackingLabels();
    // The scene's tracking label: its entry, else "Unknown" joined to its name.
    static std::string TrackingLabel(Scenes scene);

    engine::ui::Image* RaycastBlock() const { return raycastBlock; }
    bool SceneLoadInProgress() const { return sceneLoadOperation != nullptr; }

    void ShowLoadingScreen(bool showProgress, float delay);
    void HideLoadingScreen(float delay, bool fadeInSFX);
    void StartSceneLoad(Scenes scene);
    static void ReloadCurrentScene();
    void TrackScene() { TrackScene(SceneToLoad); }
    static void TrackScene(Scenes scene);

    // Back to the state of a new process (tests).
    static void ResetForTests();

    void Update() override;

protected:
    void ValidAwake() override;

private:
    void SetMask(float value);
    void ShowLoadingText();
    void HideLoadingText();
    void StepPaws();
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Routine WaitForLoadingScene();

    engine::Tween maskTween_;
};
