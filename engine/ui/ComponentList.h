// ComponentList: the enabled components of one kind that a frame step walks, kept in
// the order they were enabled. Components add themselves in OnEnable and remove
// themselves in OnDisable and in their destructor, so the list never holds a dead one.
//
//   static ComponentList<Canvas>& Canvases() { return ComponentList<Canvas>::Shared(); }
//   void Canvas::OnEnable() { Canvases().Add(this); }
//   for (Canvas* c : Canvases().Snapshot()) ...     // a copy: steps may enable or disable
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class ComponentList {
public:
    // The one list of this kind. Never destroyed: components still held by the object
    // store at exit remove themselves from it while static destructors run.
    static ComponentList& Shared() {
        static auto* list = new ComponentList();
        return *list;
    }

    void Add(T* component) {
        if (std::find(items_.begin(), items_.end(), component) == items_.end()) items_.push_back(component);
    }
    void Remove(T* component) { std::erase(items_, component); }
    bool Contains(const T* component) const {
        return std::find(items_.begin(), items_.end(), component) != items_.end();
    }
    const std::vector<T*>& Items() const { return items_; }
    std::vector<T*> Snapshot() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<T*> items_;
};

}  // namespace engine
