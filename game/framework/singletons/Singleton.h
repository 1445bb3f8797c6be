// Singleton<T>: one live T per run, reached through the read-only T::Instance().
//
//   class CoinsBar : public Singleton<CoinsBar> {
//   protected:
//       void ValidAwake() override { ... }   // in place of Awake
//   };
//   if (CoinsBar* bar = CoinsBar::Instance()) bar->AddCoins(5);
//
// The first T to wake is recorded. A later one destroys its whole object at once,
// in the same frame, before its ValidAwake could run. Instance() never creates one.
// Nothing here keeps the object across scene loads: a service that must survive
// does so in its own ValidAwake.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/singletons/SingleInstance.h"

template <typename T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() { return record_.Get(); }

    void Awake() final {
        if (T* recorded = record_.Get(); recorded != nullptr && recorded != Self()) {
            engine::Object::DestroyImmediate(&GetGameObject());
            return;
        }
        record_.Set(Self());
        ValidAwake();
    }

    // Derived classes that need OnDestroy override it and call this one.
    void OnDestroy() override {
        if (record_.Holds(Self())) record_.Clear();
    }

protected:
    Singleton() = default;
    virtual void ValidAwake() {}

private:
    T* Self() { return static_cast<T*>(this); }
    static inline single_instance::Record<T> record_;
};
