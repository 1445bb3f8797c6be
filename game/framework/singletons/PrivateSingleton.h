// PrivateSingleton<T>: one live T, with the record kept to the class and its
// subclasses (Instance() is protected).
//
// A duplicate is never recorded and its ValidAwake never runs, but it is removed with
// the ordinary deferred destruction: it is still there until the end of the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/singletons/SingleInstance.h"

template <typename T>
class PrivateSingleton : public engine::Behaviour {
public:
    void Awake() final {
        if (T* recorded = record_.Get(); recorded != nullptr && recorded != Self()) {
            engine::Object::Destroy(&GetGameObject());
            return;
        }
        record_.Set(Self());
        ValidAwake();
    }

    void OnDestroy() override {
        if (record_.Holds(Self())) record_.Clear();
    }

protected:
    PrivateSingleton() = default;
    virtual void ValidAwake() {}
    static T* Instance() { return record_.Get(); }

private:
    T* Self() { return static_cast<T*>(this); }
    static inline single_instance::Record<T> record_;
};
