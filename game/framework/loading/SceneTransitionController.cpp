/*
 * Covers the screen with a growing mask, starts the switch of scenes through the loading scene and
 * uncovers the screen again. ShowLoadingScreen and HideLoadingScreen share one mask value and one
 * tween handle, so the later call takes over from wherever the mask stands. The mask's size brings
 * up the loading text, the finished cover can start the paw trail, and hiding the text ends that
 * trail. StartSceneLoad does not cover the screen itself; it leaves the scenes to switch in
 * statics, which the loading scene's controller reads.
 */
#include "game/framework/loading/SceneTransitionController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/framework/ui/PageViewTracker.h"

namespace {

constexpr float TEXT_SHOW_SECONDS = 0.4f;
constexpr float TEXT_HIDE_SECONDS = 0.6f;
constexpr int FALLBACK_FRAME_RATE = 60;

}  // namespace

const std::map<Scenes, std::string>& SceneTransitionController::sceneTrackingLabels() {
    static const std::map<Scenes, std::string> labels = {
        {Scenes::DressUp, "Dress-Up"}, {Scenes::Jumper, "Jumper"},     {Scenes::JumperPortal, "Jumper Portal"},
        {Scenes::PopIt, "Pop It"},     {Scenes::MakeUp, "Make-Up"},    {Scenes::MainRoom, "Room"},
        {Scenes::Drawing, "Coloring"}, {Scenes::IntroScene, "Start"}, {Scenes::Runner, "Runner"},
    };
    return labels;
}

// A scene missing from the table gets the default label followed by its enum name, so it is still
// tracked under a distinct name.
std::string SceneTransitionController::TrackingLabel(Scenes scene) {
    const auto& labels = sceneTrackingLabels();
    const auto it = labels.find(scene);
    return it != labels.end() ? it->second : DEFAULT_SCENE_TRACKING_LABEL + EnumName(scene);
}

// Detached from its parent first, so that the object can outlive the scene as a root of its own.
// SceneToLoad still at the intro value is taken as no load requested yet, and becomes the start
// menu before tracking.
void SceneTransitionController::ValidAwake() {
    if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(&GetGameObject());
    if (source == nullptr) source = GetComponent<engine::AudioSource>();
    if (loadingText) loadingText->SetColor(engine::Color(1, 1, 1, 0));
    loadingTextShowThreshold = 6250.0f;
    if (SceneToLoad == Scenes::WrenfieldIntro) {
        SceneToLoad = Scenes::IntroScene;
        TrackScene();
    }
}

void SceneTransitionController::SetMask(float value) {
    mask = value;
    if (maskRect) maskRect->SetSizeDelta({value, value});
}

void SceneTransitionController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (source != nullptr && clip != nullptr) source->PlayOneShot(clip);
}

// Raycasts are blocked and the cover is switched on at once, without waiting for `delay`, so taps
// are already held back while the mask has yet to grow.
void SceneTransitionController::ShowLoadingScreen(bool showProgress, float delay) {
    FadeActive = true;
    if (raycastBlock) raycastBlock->SetRaycastTarget(true);
    if (screenParent) screenParent->SetActive(true);

    if (SoundController* sounds = SoundController::Instance()) sounds->FadeOutSFX();
    if (GlobalMessage::IsActive()) GlobalMessage::Instance()->HideMessage();
    PlayOnce(transitionStart);

    // Read from the mask when the tween starts, after its delay. A cover replaces an
    // uncover still running (two tweens would fight over the mask).
    maskTween_.Kill();
    maskTween_ = engine::Tweens::To([this] { return mask; },
                       [this](float value) {
                           SetMask(value);
                           if (value > loadingTextShowThreshold) ShowLoadingText();
                       },
                       MASK_SCALE, transitionTime)
        .SetEase(engine::Ease::InQuart)
        .SetDelay(delay)
        .SetTarget(this)
        .OnComplete([this, showProgress] {
            if (showProgress) pawsShowing = true;
            onScreenShown.Invoke();
        });
}

void SceneTransitionController::HideLoadingScreen(float delay, bool fadeInSFX) {
    if (fadeInSFX) {
        if (SoundController* sounds = SoundController::Instance()) sounds->FadeInSFX();
    }
    PlayOnce(transitionEnd);

    maskTween_.Kill();
    maskTween_ = engine::Tweens::To([this] { return mask; }, [this](float value) { SetMask(value); }, 0.0f,
                                    transitionTime)
        .SetEase(engine::Ease::InSine)
        .SetDelay(delay)
        .SetTarget(this)
        .OnStart([this] { HideLoadingText(); })
        .OnComplete([this] {
            // Listeners run while FadeActive is still true and the cover still blocks raycasts;
            // both are cleared right after.
            onScreenHidden.Invoke();
            if (raycastBlock) raycastBlock->SetRaycastTarget(false);
            FadeActive = false;
            if (screenParent) screenParent->SetActive(false);
        });
}

// The mask tween calls this on every step past the threshold, and the flag lets just the first
// call through, so the fade is not restarted each time. It is set even without a text object,
// since StepPaws runs by it.
void SceneTransitionController::ShowLoadingText() {
    if (loadingTextState) return;
    loadingTextState = true;
    if (loadingText == nullptr) return;
    engine::Tweens::Kill(*loadingText);
    FadeAlpha(*loadingText, 1.0f, TEXT_SHOW_SECONDS).SetEase(engine::Ease::OutCubic);
}

void SceneTransitionController::HideLoadingText() {
    if (!loadingTextState) return;
    loadingTextState = false;
    if (loadingText == nullptr) return;
    engine::Tweens::Kill(*loadingText);
    FadeAlpha(*loadingText, 0.0f, TEXT_HIDE_SECONDS).SetEase(engine::Ease::InSine);
}

void SceneTransitionController::Update() {
    if (pawsShowing) StepPaws();
}

void SceneTransitionController::StepPaws() {
    if (!loadingTextState) {
        pawId = 0;
        pawTimer = 0.0f;
        pawIteration = 0;
        pawsShowing = false;
        for (LoadingScreenStep* step : pawPrints) step->StartFadeOut();
        return;
    }
    if (pawPrints.empty()) return;
    // Counts frames, not seconds: at a target rate of 60, 30 frames count as 0.5 seconds, however
    // long they really took. A target rate of zero or less falls back to 60.
    pawTimer += 1.0f;
    const int rate = engine::Application::TargetFrameRate();
    const float framesPerSecond = static_cast<float>(rate > 0 ? rate : FALLBACK_FRAME_RATE);
    if (pawTimer / framesPerSecond < PAW_UPDATE_INTERVAL) return;
    pawTimer = 0.0f;

    // With six prints and pawId 2, print 2 becomes full, 3 half, 0 empty and 1 half. Later lines
    // override earlier ones at the ends: pawId 0 empties prints 5 and 4, and pawId 5 empties print
    // 0, so the trail does not show across the seam of the ring.
    LoadingScreenStep* step = pawPrints[static_cast<std::size_t>(pawId)];
    step->SetColor(fullColor);
    if (step->next) step->next->SetColor(halfColor);
    if (step->last && step->last->last) step->last->last->SetColor(emptyColor);
    if ((pawIteration > 0 || pawId > 0) && step->last) step->last->SetColor(halfColor);
    if (pawId == 0 && step->last) {
        step->last->SetColor(emptyColor);
        if (step->last->last) step->last->last->SetColor(emptyColor);
    }
    if (pawId == static_cast<int>(pawPrints.size()) - 1 && step->next) step->next->SetColor(emptyColor);
    if (++pawId >= static_cast<int>(pawPrints.size())) {
        ++pawIteration;
        pawId = 0;
    }
}

void SceneTransitionController::StartSceneLoad(Scenes scene) {
    SceneToLoad = scene;
    sceneLoadOperation = engine::SceneManager::LoadSceneAsync(LOADING_SCENE_NAME, engine::LoadSceneMode::Additive);
    if (!sceneLoadOperation) return;  // not registered: logged by the scene manager
    sceneLoadOperation->SetAllowSceneActivation(false);
    // Read while the loading scene's activation is held, so the active scene is still the one
    // being left.
    SceneToUnload = ActiveSceneValue();
    StartCoroutine(WaitForLoadingScene());
}

engine::Routine SceneTransitionController::WaitForLoadingScene() {
    // The local copy keeps this operation at hand through the waits even if the member is
    // reassigned.
    const engine::AsyncOperationPtr operation = sceneLoadOperation;
    co_await engine::NextFrame();
    while (operation->Progress() < 0.9f) co_await engine::NextFrame();
    operation->SetAllowSceneActivation(true);
    while (!operation->IsDone()) co_await engine::NextFrame();
    sceneLoadOperation.reset();
    TrackScene();
}

void SceneTransitionController::ReloadCurrentScene() {
    if (SceneTransitionController* transition = Instance()) {
        transition->StartSceneLoad(ActiveSceneValue());
        return;
    }
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(active->Name());
    }
}

// Time is charged to the old CurrentScene before it is replaced. With timeInScenes at 60.2 and now
// at 95.7, 35 whole seconds are registered, the fraction being cut off.
void SceneTransitionController::TrackScene(Scenes scene) {
    const double now = engine::Time::TimeSinceStart();
    AnalyticsTracker::RegisterTimeSpentInScene(CurrentScene, static_cast<int>(now - timeInScenes));
    timeInScenes = now;
    CurrentScene = scene;
    PageViewTracker::StartTrackingNewPage(TrackingLabel(scene));
}

void SceneTransitionController::ResetForTests() {
    SceneToLoad = Scenes::WrenfieldIntro;
    SceneToUnload = Scenes::WrenfieldIntro;
    timeInScenes = 0.0;
    CurrentScene = Scenes::WrenfieldIntro;
    PageViewTracker::trackedPageView.reset();
    PageViewTracker::seconds = 0.0f;
}
