// ExecuteEvents: finds and calls handlers on game objects.
//
//   ui::ExecuteEvents::Execute<ui::IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
//   GameObject* dragTarget = ui::ExecuteEvents::GetEventHandler<ui::IDragHandler>(hit);
//
// Only enabled behaviours of objects active in the hierarchy are called.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui::ExecuteEvents {

template <typename Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    std::vector<Handler*> handlers;
    if (!object.ActiveInHierarchy()) return handlers;
    for (const auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && !behaviour->Enabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    return handlers;
}

template <typename Handler>
bool CanHandle(GameObject& object) {
    return !HandlersOn<Handler>(object).empty();
}

// Calls `call` on every handler of the object; true when there was one.
template <typename Handler, typename Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object) return false;
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*object);
    for (Handler* handler : handlers) call(*handler);
    return !handlers.empty();
}

// The object itself or its nearest parent that handles the event, or nullptr.
template <typename Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
    }
    return nullptr;
}

// Executes on the nearest handler upward; returns the object that handled it.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
}

}  // namespace engine::ui::ExecuteEvents
