// Scene: one loaded set of root objects. Scenes are built by registered builder
// functions (see SceneManager) and owned by the SceneManager.
#pragma once

#include <iterator>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    const std::vector<GameObject*>& RootGameObjects() const { return roots_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Object;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    void AddRoot(GameObject* root) { roots_.push_back(root); }
    void RemoveRoot(GameObject* root) {
        // From the back: scenes are emptied last root first, which makes this O(1).
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
            if (*it == root) {
                roots_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
