/*
 * Hands over from the intro animation to a scene load shown by a bar. Update shows the holder and
 * starts LoadMap once, as the holder is active from then on. LoadMap writes the goal into
 * progressValue, Update eases the bar toward it, and the bar's done callback lets the held scene
 * activate.
 */
#include "game/framework/loading/Loader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

void Loader::Awake() {
    if (progressBar) {
        progressBar->UpdateBar();
        progressBar->SetValue(progressValue);
    }
    if (progressBarHolder) progressBarHolder->SetActive(false);
}

void Loader::Update() {
    if (animator != nullptr && !animator->GetCurrentStateInfo(0).IsName(animName) && progressBarHolder != nullptr &&
        !progressBarHolder->ActiveSelf()) {
        ShowLoader();
    }
    if (asyncOperation && progressBar) {
        timer += engine::Time::DeltaTime();
        const float value = progressBar->Value();
        // Closes a share of the gap equal to `timer`: at 0.25, a bar at 0.4 heading for 1 moves to
        // 0.55. LoadMap keeps resetting the timer until the load reaches 0.9, so the share grows
        // only after that.
        progressBar->SetValue(value + std::clamp(timer, 0.0f, 1.0f) * (progressValue - value));
    }
}

void Loader::ShowLoader() {
    progressBarHolder->SetActive(true);
    if (progressBar) {
        progressBar->SetValue(progressValue);
        progressBar->OnChange([](float) {});
        progressBar->OnDone([this] { OnProgressBarDone(); });
    }
    StartCoroutine(LoadMap());
}

engine::Routine Loader::LoadMap() {
    co_await engine::NextFrame();
    asyncOperation = engine::SceneManager::LoadSceneAsync(EnumName(sceneToLoad), engine::LoadSceneMode::Single);
    if (!asyncOperation) co_return;  // not a registered scene: logged by the scene manager
    asyncOperation->SetAllowSceneActivation(false);
    while (!asyncOperation->IsDone()) {
        const float progress = asyncOperation->Progress();
        progressValue = std::clamp(progress / 0.9f, 0.0f, 1.0f);
        if (progress < 0.9f) {
            timer = 0.0f;
        } else {
            progressValue = 1.0f;
        }
        co_await engine::NextFrame();
    }
}

void Loader::OnProgressBarDone() {
    if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}
