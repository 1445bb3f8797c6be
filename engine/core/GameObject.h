// GameObject: a named thing in a scene, made of components, placed by its Transform.
//
//   GameObject* bed = GameObject::Create("Bed");            // in the active scene
//   auto* seat = bed->AddComponent<BedSeat>();
//   GameObject* pillow = GameObject::Create("Pillow", &bed->GetTransform());
//   bed->SetActive(false);                                  // OnDisable below it
//   Object::Destroy(bed);                                   // gone at the end of the frame
//
// Game objects are owned by the engine and reached through raw pointers for the span of
// a call, or through Ref<GameObject> when kept: a Ref reads as empty once the object
// is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HookMask.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built, or else the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Scene* GetScene() const;
    bool IsDestroyScheduled() const { return destroyScheduled_; }

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Advanced whenever a component is added to or removed from this object.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // The hook bits of every behaviour the object has had (bits stay when one goes): a
    // bit that is clear means no behaviour here has that hook.
    std::uint8_t BehaviourHooks() const { return behaviourHooks_; }
    // One slot for a layer above to keep what it derives from the components (the UI
    // keeps the object's UI parts here); its owner compares ComponentsVersion to tell
    // whether it is stale.
    std::shared_ptr<void>& DerivedCache() const { return derivedCache_; }

    // --- finding objects in the loaded scenes ---
    // An active object by name, or by a path of names from a root ("Room/Bed/Pillow").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Every object of every loaded scene, roots in order, each followed by its subtree.
    template <typename Fn>
    static void ForEachObject(Fn&& fn, bool includeInactive);

private:
    friend class Component;
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Object;

    explicit GameObject(std::string name);
    void DestroyNow() override;
    void ScheduleDestroy() override;

    void AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks);
    void RemoveComponent(Component* component);
    void UpdateActiveInHierarchy(bool parentActive);
    bool ParentActiveInHierarchy() const;
    static void ForEachRoot(const std::function<void(GameObject&)>& fn);

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;  // the transform is kept apart
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyScheduled_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;  // roots only; children follow their root
    std::size_t storeIndex_ = 0;
    std::uint64_t componentsVersion_ = 0;
    std::uint8_t behaviourHooks_ = 0;
    mutable std::shared_ptr<void> derivedCache_;
    struct Store;
};

// --- finding components in the loaded scenes ---
template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ----------------------------------------------------------------------------------
// Template definitions

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every game object has its Transform already");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    AttachComponent(std::move(component), detail::HooksOf<T>());
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_.get();
    } else {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) result.push_back(typed);
    }
    return result;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->Children()) {
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_) return result;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (Transform* child : transform_->Children()) {
        for (T* found : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_.get(); t != nullptr; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        if (!includeInactive && !go.activeInHierarchy_) continue;
        if (T* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename Fn>
void GameObject::ForEachObject(Fn&& fn, bool includeInactive) {
    std::function<void(GameObject&)> visit = [&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy_) return;
        fn(go);
        // Copy: fn may reparent or create objects.
        std::vector<Transform*> children = go.transform_->Children();
        for (Transform* child : children) visit(child->GetGameObject());
    };
    ForEachRoot(visit);
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    GameObject::ForEachObject(
        [&](GameObject& go) {
            if (found) return;
            for (T* c : go.GetComponents<T>()) {
                found = c;
                return;
            }
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    GameObject::ForEachObject(
        [&](GameObject& go) {
            for (T* c : go.GetComponents<T>()) {
                result.push_back(c);
            }
        },
        includeInactive);
    return result;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
