// MonoSingleton<T>: one live T, found in the loaded scenes or made on demand.
//
//   AdViewer* viewer = AdViewer::Instance();   // finds one, else makes "AdViewer"
//
// Instance() returns the recorded T, else the first active T in the loaded scenes,
// else (while CanCreateInstance is true) a new object named after T's simple type
// name holding a new T. A duplicate destroys its object at once, before ValidAwake.
// Destroying any T, duplicates too, turns CanCreateInstance off, so that nothing is
// made again while the application quits or a scene unloads; a caller may turn it
// back on.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/singletons/SingleInstance.h"
#include "game/framework/singletons/TypeName.h"

template <typename T>
class MonoSingleton : public engine::Behaviour {
public:
    static inline bool CanCreateInstance = true;

    static T* Instance() {
        if (T* recorded = record_.Get()) return recorded;
        record_.Set(engine::FindObjectOfType<T>());
        if (T* found = record_.Get()) return found;
        if (!CanCreateInstance) return nullptr;
        auto* object = engine::GameObject::Create(std::string(single_instance::SimpleTypeName<T>()));
        T* created = object->AddComponent<T>();
        record_.Set(created);
        return record_.Get();
    }

    void Awake() final {
        // A lookup may have recorded this very component before it woke: not a duplicate.
        if (T* recorded = record_.Get(); recorded != nullptr && recorded != Self()) {
            engine::Object::DestroyImmediate(&GetGameObject());
            return;
        }
        record_.Set(Self());
        ValidAwake();
    }

    void OnDestroy() override {
        CanCreateInstance = false;
        if (record_.Holds(Self())) record_.Clear();
    }

protected:
    MonoSingleton() = default;
    virtual void ValidAwake() {}

private:
    T* Self() { return static_cast<T*>(this); }
    static inline single_instance::Record<T> record_;
};
