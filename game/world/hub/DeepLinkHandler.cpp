/*
 * Survives scene loads and turns a link's scene name into a direct load. OpenScene fills in the
 * default name first, so the checks after it see the name that will really be loaded.
 */
#include "game/world/hub/DeepLinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/Scenes.h"

void DeepLinkHandler::Awake() { engine::Object::DontDestroyOnLoad(&GetGameObject()); }

void DeepLinkHandler::OpenScene(std::string sceneName) {
    if (sceneName.empty()) sceneName = DEFAULT_SCENE;
    engine::Log::Info("Trying to load '" + engine::LogExcerpt(sceneName) + "'");
    if (sceneName == EnumName(Scenes::LoadingScene)) {
        engine::Log::Error("DeepLinkHandler: '" + sceneName + "' opens only inside a scene transition; link refused");
        return;
    }
    // The default name skips this lookup; other names must be known to the scene manager.
    if (sceneName != DEFAULT_SCENE && !engine::SceneManager::HasScene(sceneName)) {
        engine::Log::Error("DeepLinkHandler: no scene named '" + engine::LogExcerpt(sceneName) + "'; link refused");
        return;
    }
    engine::SceneManager::LoadScene(sceneName);
}
