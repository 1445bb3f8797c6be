// The contact kinds and detection states of ColliderEvents and ColliderEvents2D, and the
// component-type filter both use.
#pragma once

#include <algorithm>
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace Utility {

enum class CollisionEvent : int { CollisionEnter = 0, CollisionExit = 1 };
enum class TriggerEvent : int { TriggerEnter = 0, TriggerStay = 1, TriggerExit = 2 };
enum class ColliderEventState : int { Enabled = 0, Disabled = 1, Paused = 2 };

// Component types a contact's other object must carry one of; empty lets every object by.
class ComponentTypeFilter {
public:
    template <class T>
    void Add() {
        const std::type_index type(typeid(T));
        if (std::find(types_.begin(), types_.end(), type) != types_.end()) return;
        types_.push_back(type);
        checks_.push_back([](engine::GameObject& object) { return object.GetComponent<T>() != nullptr; });
    }
    bool Empty() const { return types_.empty(); }
    std::size_t Size() const { return types_.size(); }
    bool Lets(engine::GameObject* other) const {
        if (checks_.empty()) return true;
        if (other == nullptr) return false;
        return std::any_of(checks_.begin(), checks_.end(), [other](const auto& carries) { return carries(*other); });
    }

private:
    std::vector<std::type_index> types_;
    std::vector<std::function<bool(engine::GameObject&)>> checks_;
};

}  // namespace Utility
