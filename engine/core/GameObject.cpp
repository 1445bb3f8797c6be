/*
 * Implements the life of a game object: creation, activation, component attachment, lookup by name
 * or tag, and destruction. A file-local store owns the objects, while scenes list the roots and
 * transforms link parents to children. Create enters an object into the store and a scene's root
 * list before any parent is set. Destruction usually goes through ScheduleDestroy, which queues
 * the object with the engine, and DestroyNow, which takes the subtree apart and gives up the store
 * entry last. The searches all run over ForEachRoot's snapshot of the roots.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
// Owns every game object. Each object knows its index here, so removal is a swap with
// the last entry.
struct GameObject::Store {
    std::vector<std::unique_ptr<GameObject>> objects;

    // What is still alive at exit goes without its scene's teardown: deepest first, each
    // taken off its parent before it goes, so that a component looking up its hierarchy
    // on the way out (a body finding its colliders' owner) never meets a freed parent.
    ~Store() {
        // Depths are measured while every parent is still alive: a root gets 0, its child 1, a
        // grandchild 2, so the descending sort deletes the grandchild first. Objects of equal
        // depth keep their store order.
        std::vector<std::pair<int, std::unique_ptr<GameObject>>> byDepth;
        byDepth.reserve(objects.size());
        for (std::unique_ptr<GameObject>& object : objects) {
            int depth = 0;
            for (const Transform* t = object->transform_->Parent(); t != nullptr; t = t->Parent()) ++depth;
            byDepth.emplace_back(depth, std::move(object));
        }
        objects.clear();
        std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [depth, object] : byDepth) {
            object->transform_->DetachFromParent();
            object.reset();
        }
    }

    static Store& Instance() {
        static Store store;
        return store;
    }

    void Add(std::unique_ptr<GameObject> object) {
        // The index is read before the push, so it equals the slot the object is about to take.
        object->storeIndex_ = objects.size();
        objects.push_back(std::move(object));
    }

    // With five objects, removing index 1 moves the one at 4 into slot 1, sets its index to 1 and
    // pops the tail. An index that is out of range or whose slot holds another object makes this a
    // no-op.
    void Remove(GameObject* object) {
        const std::size_t index = object->storeIndex_;
        if (index >= objects.size() || objects[index].get() != object) return;
        // Taken out first and freed only at the end, so that destructors run while the vector and
        // the indices are consistent again.
        std::unique_ptr<GameObject> doomed = std::move(objects[index]);
        if (index + 1 != objects.size()) {
            objects[index] = std::move(objects.back());
            objects[index]->storeIndex_ = index;
        }
        objects.pop_back();
        doomed.reset();
    }
};

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    transform_.reset(new Transform());
    transform_->gameObject_ = this;
    // The transform never passes through AttachComponent, so its back pointers are set here, the
    // second one to itself.
    transform_->transform_ = transform_.get();
}

GameObject::~GameObject() {
    // Last first, each taken out of the list before it goes: a component's destructor
    // may still look at its object's other components (a collider looking for its body),
    // and must only ever find live ones.
    while (!components_.empty()) {
        std::unique_ptr<Component> last = std::move(components_.back());
        components_.pop_back();
        ++componentsVersion_;  // caches of component pointers must not keep the one going
        last.reset();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    Store::Instance().Add(std::move(object));
    Scene* scene = SceneManager::CreationTarget();
    raw->scene_ = scene;
    // Needs a scene from CreationTarget: the pointer is used without a check. The object becomes a
    // root even when a parent was given, and SetParent then starts from that state.
    scene->AddRoot(raw);
    if (parent != nullptr) raw->transform_->SetParent(parent, false);
    return raw;
}

Scene* GameObject::GetScene() const {
    // Only the root's scene_ counts, so the climb costs one step per level.
    const Transform* t = transform_.get();
    while (t->Parent() != nullptr) t = t->Parent();
    return t->GetGameObject().scene_;
}

// A root counts as having an active parent, so its own flag alone decides.
bool GameObject::ParentActiveInHierarchy() const {
    const Transform* parent = transform_->Parent();
    return parent == nullptr || parent->GetGameObject().activeInHierarchy_;
}

// Only sets flags; the engine is told by the callers. A child with activeSelf_ true still ends up
// inactive under an inactive parent, and keeps its own flag for when the parent returns.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (Transform* child : transform_->Children()) {
        child->GetGameObject().UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    const bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(ParentActiveInHierarchy());
    // Under an inactive parent, switching activeSelf_ changes nothing in the hierarchy, so no
    // lifecycle call is made. Otherwise the whole subtree already has its final flags when the
    // engine is called.
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_) {
        Engine::Instance().OnObjectActivated(*this);
    } else {
        Engine::Instance().OnObjectDeactivated(*this);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_.get();
    if (Behaviour* behaviour = raw->AsBehaviour()) {
        behaviour->hooks_ = hooks;
        behaviourHooks_ |= hooks;
    }
    components_.push_back(std::move(component));
    ++componentsVersion_;
    // Comes last, so that the engine sees a component that is in the list with its owner,
    // transform and hook bits set.
    Engine::Instance().OnComponentAdded(raw);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    // The pointer is only compared, never followed, so DestroyNow may pass a component that
    // OnDestroy has already removed.
    if (it == components_.end()) return;
    ++componentsVersion_;  // and again after: what a destructor derives meanwhile goes stale
    components_.erase(it);
    ++componentsVersion_;
}

void GameObject::ScheduleDestroy() {
    if (destroyScheduled_) return;
    destroyScheduled_ = true;
    Engine::Instance().ScheduleDestroy(this);
}

void GameObject::DestroyNow() {
    if (destroying_) return;
    destroying_ = true;
    // Also set for a direct call, so that a later ScheduleDestroy does not queue an object that is
    // already going.
    destroyScheduled_ = true;
    Engine& engine = Engine::Instance();
    if (activeInHierarchy_) {
        // Deactivate without touching activeSelf: OnDisable below, routines stopped.
        activeInHierarchy_ = false;
        for (Transform* child : transform_->Children()) child->GetGameObject().UpdateActiveInHierarchy(false);
        engine.OnObjectDeactivated(*this);
    }
    // Children first, so that each component still finds its parents while it goes.
    while (!transform_->Children().empty()) {
        // Each child's own call detaches it from this transform, which is what shortens the list
        // the loop tests.
        transform_->Children().back()->GetGameObject().DestroyNow();
    }
    while (!components_.empty()) {
        Component* last = components_.back().get();
        engine.OnComponentDestroying(last);
        // OnDestroy may have removed other components; find it again.
        RemoveComponent(last);
    }
    if (transform_->Parent() != nullptr) {
        transform_->DetachFromParent();
    } else {
        if (scene_) scene_->RemoveRoot(this);
    }
    // Must stay the last statement: no member may be touched after it.
    Store::Instance().Remove(this);  // deletes this
}

void GameObject::ForEachRoot(const std::function<void(GameObject&)>& fn) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        const auto& sceneRoots = SceneManager::GetSceneAt(i)->RootGameObjects();
        roots.insert(roots.end(), sceneRoots.begin(), sceneRoots.end());
    }
    const auto& kept = SceneManager::DontDestroyOnLoadScene().RootGameObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    // Refs rather than raw pointers, because a callback may destroy a root that is still to come;
    // its Ref then reads as empty and is skipped.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& ref : refs) {
        if (GameObject* go = ref.Get()) fn(*go);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const auto slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = nameOrPath.substr(slash + 1);
        ForEachRoot([&](GameObject& root) {
            // "Room/Bed/Pillow" looks for "Bed/Pillow" below each active root named "Room". A root
            // without that path does not end the search, so a second "Room" is tried too.
            if (found || !root.activeInHierarchy_ || root.Name() != rootName) return;
            Transform* t = root.GetTransform().Find(rest);
            if (t != nullptr && t->GetGameObject().activeInHierarchy_) found = &t->GetGameObject();
        });
        return found;
    }
    ForEachObject(
        [&](GameObject& go) {
            // The walk cannot be stopped early, so the test on found keeps the first match.
            if (!found && go.Name() == nameOrPath) found = &go;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found && go.CompareTag(tag)) found = &go;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    ForEachObject(
        [&](GameObject& go) {
            if (go.CompareTag(tag)) result.push_back(&go);
        },
        false);
    return result;
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) go = &component->GetGameObject();
    }
    if (go == nullptr) return;
    if (go->GetTransform().Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go->Name() + "' is kept with its root");
        go = &go->GetTransform().Root().GetGameObject();
    }
    Scene& kept = SceneManager::DontDestroyOnLoadScene();
    // An object already kept returns here, which avoids a second entry in the root list.
    if (go->scene_ == &kept) return;
    if (go->scene_) go->scene_->RemoveRoot(go);
    go->scene_ = &kept;
    kept.AddRoot(go);
}

}  // namespace engine
