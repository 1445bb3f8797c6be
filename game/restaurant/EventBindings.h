// EventBindings: the subscriptions a component makes, while it is enabled, on events of
// other components, undone in one call when it is disabled. When a scene unloads its
// objects go in any order, so an event whose component is already destroyed is skipped.
//
//   bindings.Bind(menu, menu->OnDropFood, this, [this](IngredientRef food) { ... });
//   bindings.UnbindAll();     // in OnDisable
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class EventBindings {
public:
    template <typename Owner, typename... Args, typename Handler>
    void Bind(Owner* owner, engine::Event<Args...>& event, const void* tag, Handler handler) {
        if (owner == nullptr) return;
        event.Subscribe(tag, std::move(handler));
        engine::Ref<Owner> alive(owner);
        unbind_.push_back([alive, event = &event, tag] {
            if (alive.Get() != nullptr) event->UnsubscribeAll(tag);
        });
    }

    void UnbindAll() {
        for (auto& unbind : unbind_) unbind();
        unbind_.clear();
    }

private:
    std::vector<std::function<void()>> unbind_;
};
