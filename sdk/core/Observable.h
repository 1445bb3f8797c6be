// Observable<T>: a value that tells when it changes. Writing a value equal to the held
// one does nothing; any other value is stored and OnValueChanged is raised with it.
//
//   Observable<int> coins = 10;        // a plain value makes a new observable
//   coins.OnValueChanged += [](int value) { ... };
//   coins.Value(12);                   // raised with 12; coins.Value(12) again raises nothing
//
// No lock: an observable belongs to the thread that uses it.
#pragma once

#include <utility>

#include "engine/core/Event.h"

namespace Wrenfield::Utils {

template <typename T>
class Observable {
public:
    Observable() = default;
    Observable(T value) : privateValue_(std::move(value)) {}  // NOLINT: a plain value converts
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return privateValue_; }
    void Value(T value) {
        if (privateValue_ == value) return;
        privateValue_ = std::move(value);
        OnValueChanged(privateValue_);
    }

    engine::Event<const T&> OnValueChanged;

private:
    T privateValue_{};
};

}  // namespace Wrenfield::Utils
