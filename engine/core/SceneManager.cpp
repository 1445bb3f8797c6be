/*
 * Keeps the open scenes and a queue of operations on them. A load goes through Activate, which
 * clears the open scenes when the mode is Single, adds the new scene, runs its builder and then
 * tells the loaded listeners. Work that has to wait sits in one pending list, which ProcessPending
 * runs in request order. The functions share a single SceneState; in it the active scene and the
 * scene under construction decide where new objects go. Objects kept across loads live in a
 * separate scene outside the open list, so a Single load does not touch them.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct PendingOperation {
    enum class Kind { Load, Unload, ReleaseAssets } kind;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    AsyncOperationPtr operation;  // null for a plain LoadScene
};

struct SceneState {
    // The transparent comparator lets find take a string_view without building a std::string
    // first.
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> kept;                 // objects kept across loads
    Scene* active = nullptr;
    // Scenes whose builders are running, innermost last; CreationTarget takes the last one.
    std::vector<Scene*> building;
    int activating = 0;  // Activate calls under way, their Awakes and loaded handlers included
    std::vector<PendingOperation> pending;
    int lastHandle = 0;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
    Event<Scene*, Scene*> activeChanged;
    Event<> releasingAssets;
};

// A function-local static is built on first use, so scenes can be registered from static
// initialisers in any order.
SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().builders.find(name) != State().builders.end();
}

std::vector<std::string> SceneManager::RegisteredScenes() {
    std::vector<std::string> names;
    for (const auto& entry : State().builders) names.push_back(entry.first);
    return names;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    SceneState& s = State();
    if (!s.kept) {
        // Handle -1 cannot clash with an ordinary scene: those take ++lastHandle and so start at
        // 1.
        s.kept.reset(new Scene("DontDestroyOnLoad", -1));
        s.kept->loaded_ = true;
    }
    return *s.kept;
}

// A scene under construction wins over the active one, so that an additive builder fills its own
// scene while another stays active. The untitled fallback is made active directly, without raising
// the active-changed event.
Scene* SceneManager::CreationTarget() {
    SceneState& s = State();
    if (!s.building.empty()) return s.building.back();
    if (s.active != nullptr) return s.active;
    // Objects made before any scene was loaded go to an untitled scene, as on a phone
    // engine that always has one open.
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled", ++s.lastHandle)));
    s.active = s.scenes.back().get();
    s.active->loaded_ = true;
    return s.active;
}

Scene* SceneManager::GetActiveScene() { return State().active; }

// Refuses null, a scene that is not loaded and the kept scene. Choosing the scene that is already
// active succeeds without an event. Listeners run after the switch, so GetActiveScene already
// gives them the new scene.
bool SceneManager::SetActiveScene(Scene* scene) {
    SceneState& s = State();
    if (scene == nullptr || !scene->loaded_ || scene == s.kept.get()) return false;
    if (scene == s.active) return true;
    Scene* previous = s.active;
    s.active = scene;
    s.activeChanged.Invoke(previous, scene);
    return true;
}

// Names need not be unique, as the same scene can be loaded additively twice; the one loaded first
// is found.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : State().scenes) {
        if (scene->name_ == name) return scene.get();
    }
    return nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = State().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return State().loaded; }
Event<Scene&>& SceneManager::SceneUnloaded() { return State().unloaded; }
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return State().activeChanged; }

// Empties the scene first, while it is still in the list, then takes it out and tells the
// listeners. The active-changed event comes before the unloaded event.
void SceneManager::DestroyScene(Scene* scene) {
    SceneState& s = State();
    scene->unloading_ = true;
    while (!scene->roots_.empty()) Object::DestroyImmediate(scene->roots_.back());
    scene->loaded_ = false;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    // Ownership moves to a local so that the Scene outlives its removal from the list: both events
    // below still hand it to listeners. It is freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    s.scenes.erase(it);
    if (s.active == scene) {
        // The longest-loaded scene that remains takes over: with A, B and C open and C active,
        // unloading C makes A active. With none left, the active scene is null.
        s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        s.activeChanged.Invoke(scene, s.active);
    }
    s.unloaded.Invoke(*owned);
}

// Does the load at once, so callers must make sure that no other scene is being made. The builder
// iterator stays valid through the handlers run on the way, because a std::map keeps its iterators
// when entries are added or overwritten.
void SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    SceneState& s = State();
    auto builder = s.builders.find(name);
    if (builder == s.builders.end()) return;
    if (mode == LoadSceneMode::Single) {
        while (!s.scenes.empty()) DestroyScene(s.scenes.back().get());
    }
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(name, ++s.lastHandle)));
    Scene* scene = s.scenes.back().get();
    // Must be set before SetActiveScene, which rejects a scene that is not loaded.
    scene->loaded_ = true;
    if (mode == LoadSceneMode::Single || s.active == nullptr) SetActiveScene(scene);
    // Copy the builder: it may register scenes itself.
    SceneBuilder build = builder->second;
    s.building.push_back(scene);
    // Counts this activation until the function is left, by an exception too. While the count is
    // above zero, LoadScene queues instead of loading.
    struct Activating {
        int& depth;
        explicit Activating(int& d) : depth(d) { ++depth; }
        ~Activating() { --depth; }
    } activating(s.activating);
    {
        BuildScope scope;
        // A builder that throws a std::exception does not undo the load: the scene stays open with
        // what was built so far, and the loaded event still fires.
        try {
            build(*scene);
        } catch (const std::exception& e) {
            Log::Exception("Building scene '" + name + "' failed: " + e.what());
        }
        // Popped inside the block, before BuildScope ends, so code that runs as the scope closes
        // no longer has this scene as its building target.
        s.building.pop_back();
    }
    s.loaded.Invoke(*scene, mode);
    Log::Info("Scene loaded: " + name);
}

void SceneManager::Unload(const std::string& name) {
    if (Scene* scene = GetSceneByName(name)) DestroyScene(scene);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    // A load asked for while a scene is being made (by an Awake, a loaded handler) waits
    // for the next frame: loading at once would destroy the scene under the code still
    // making it.
    if (!Engine::Instance().InFrame() && State().activating == 0) {
        Activate(std::string(name), mode);
        return;
    }
    State().pending.push_back(PendingOperation{PendingOperation::Kind::Load, std::string(name), mode, nullptr});
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    State().pending.push_back(PendingOperation{PendingOperation::Kind::Load, std::string(name), mode, operation});
    return operation;
}

// The name is checked now and looked up again when the operation runs. If the scene has gone by
// then, nothing is unloaded but the operation still finishes.
AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    if (GetSceneByName(name) == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' can't be unloaded: it is not loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    State().pending.push_back(
        PendingOperation{PendingOperation::Kind::Unload, std::string(name), LoadSceneMode::Single, operation});
    return operation;
}

AsyncOperationPtr SceneManager::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    State().pending.push_back(PendingOperation{PendingOperation::Kind::ReleaseAssets, {}, LoadSceneMode::Single, operation});
    return operation;
}

Event<>& SceneManager::ReleasingUnusedAssets() { return State().releasingAssets; }

void SceneManager::ProcessPending() {
    SceneState& s = State();
    // Operations run in request order; one whose activation is held holds back the rest.
    std::size_t done = 0;
    for (; done < s.pending.size(); ++done) {
        // Taken by copy: the code run below can queue more operations, and a growing vector would
        // leave a reference dangling.
        PendingOperation op = s.pending[done];
        if (op.kind == PendingOperation::Kind::ReleaseAssets) {
            Resources::UnloadUnused();
            s.releasingAssets.Invoke();
            op.operation->Finish();
            continue;
        }
        if (op.kind == PendingOperation::Kind::Unload) {
            Unload(op.name);
            op.operation->Finish();
            continue;
        }
        if (op.operation) {
            // The load waits at 0.9 until activation is allowed. Because the loop breaks without
            // counting it, it stays at the head of the queue: with release, held load, unload
            // queued, only the release is removed and the other two remain.
            if (op.operation->Progress() < 0.9f) op.operation->SetProgress(0.9f);
            if (!op.operation->AllowSceneActivation()) break;
        }
        Activate(op.name, op.mode);
        if (op.operation) op.operation->Finish();
    }
    // Completion handlers may have queued more; those keep their place at the end.
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(done));
}

// Listeners are cleared last, so they still hear the scenes being unloaded. The kept scene is
// emptied but not freed, which keeps references to it valid, and lastHandle runs on, so handles
// are not reused.
void SceneManager::Reset() {
    SceneState& s = State();
    s.pending.clear();
    while (!s.scenes.empty()) DestroyScene(s.scenes.back().get());
    if (s.kept) {
        while (!s.kept->roots_.empty()) Object::DestroyImmediate(s.kept->roots_.back());
    }
    s.active = nullptr;
    s.building.clear();
    s.activating = 0;
    s.loaded.Clear();
    s.unloaded.Clear();
    s.activeChanged.Clear();
    s.releasingAssets.Clear();
}

}  // namespace engine
