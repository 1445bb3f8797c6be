/*
 * Replaces one scene with another in a single coroutine, where each step waits for the one before.
 * The old scene is unloaded first, so that releasing unused assets can free what it held before
 * the target is loaded. Both scene values are copied from the transition's statics at the start,
 * so a change to them during the waits does not redirect this run.
 */
#include "game/framework/loading/LoadingSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/loading/SceneTransitionController.h"

void LoadingSceneController::Start() { StartCoroutine(SwitchScenes()); }

engine::Routine LoadingSceneController::SwitchScenes() {
    const Scenes leaving = SceneTransitionController::SceneToUnload;
    const Scenes target = SceneTransitionController::SceneToLoad;

    if (engine::SceneManager::GetSceneByName(EnumName(leaving)) != nullptr) {
        sceneUnloadOperation = engine::SceneManager::UnloadSceneAsync(EnumName(leaving));
        while (sceneUnloadOperation && !sceneUnloadOperation->IsDone()) co_await engine::NextFrame();
    }
    // The scene left behind has no listener of its own.
    audioListener = GetGameObject().AddComponent<engine::AudioListener>();
    const engine::AsyncOperationPtr release = engine::SceneManager::UnloadUnusedAssets();
    while (release && !release->IsDone()) co_await engine::NextFrame();

    sceneLoadOperation = engine::SceneManager::LoadSceneAsync(EnumName(target), engine::LoadSceneMode::Single);
    if (!sceneLoadOperation) co_return;  // not a registered scene: logged by the scene manager
    // Held until 0.9, the point treated here as loaded, then released to finish.
    sceneLoadOperation->SetAllowSceneActivation(false);
    while (sceneLoadOperation->Progress() < 0.9f) co_await engine::NextFrame();
    sceneLoadOperation->SetAllowSceneActivation(true);
    while (!sceneLoadOperation->IsDone()) co_await engine::NextFrame();
    if (audioListener) audioListener->SetEnabled(false);
}
