// SceneManager: scenes are builder functions registered by name; loading one runs
// its builder, which creates the scene's objects. Lifecycle calls of everything a
// builder creates are held until it returns; then Awake and OnEnable run in creation
// order, so every Awake of the scene runs before any Start.
//
//   SceneManager::RegisterScene("MainRoom", [](Scene& scene) {
//       auto* room = GameObject::Create("Room");
//       room->AddComponent<RoomController>();
//   });
//   SceneManager::LoadScene("MainRoom");                 // replaces the open scenes
//   auto op = SceneManager::LoadSceneAsync("LoadingScene", LoadSceneMode::Additive);
//
// LoadScene inside a frame takes effect at the end of that frame; outside a frame
// (start-up, tests) at once, unless a scene is being loaded (its builder, Awakes and
// loaded handlers), when it waits for the next frame. Asynchronous loads reach 0.9 on the frame after the
// request, then activate on that frame or, with activation held, on the frame after
// activation is allowed. Unloads happen at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> RegisteredScenes();

    // Unknown names are logged as errors and load nothing (the async forms then
    // return nullptr).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

    // Releases cached assets nobody holds (resources, and every cache that listens to
    // ReleasingUnusedAssets) at the end of the frame, in order with scene operations.
    static AsyncOperationPtr UnloadUnusedAssets();
    static Event<>& ReleasingUnusedAssets();

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, without the hidden scene of objects kept across loads.
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();

    // The scene new objects go to: the one being built, else the active one.
    static Scene* CreationTarget();
    static Scene& DontDestroyOnLoadScene();

private:
    friend class Engine;
    friend class GameObject;
    friend class Object;
    static void ProcessPending();   // end of frame
    static void Reset();            // destroys every scene; registrations stay
    static void Activate(const std::string& name, LoadSceneMode mode);
    static void DestroyScene(Scene* scene);
    static void Unload(const std::string& name);
};

}  // namespace engine
