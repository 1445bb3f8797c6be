/*
 * Turns the active scene's name into a Scenes value, with None wherever the lookup fails.
 */
#include "game/framework/Scenes.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

Scenes ActiveSceneValue() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return Scenes::None;
    return ParseEnum<Scenes>(scene->Name()).value_or(Scenes::None);
}
