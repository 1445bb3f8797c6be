// MonoSingleton<T>: one live T, found in the loaded scenes or made on demand.
//
//   AdViewer* viewer = AdViewer::Instance();   // finds one, else makes "AdViewer"
//
// Instance() returns the recorded T, else the first active T in the loaded scenes, else
// (while CanCreateInstance is true) a new object named after T's simple type name holding
// a new T. A duplicate destroys its object at once, before ValidAwake. Destroying any T,
// duplicates too, turns CanCreateInstance off, so that nothing is made again while the
// application quits or a scene unloads; a caller may turn it back on.
#pragma once

#include <string>

#include "game/framework/singletons/SingleInstance.h"
#include "game/framework/singletons/TypeName.h"

template <typename T>
class MonoSingleton : public single_instance::Base<T, single_instance::DuplicateRemoval::Immediate> {
    using Base = single_instance::Base<T, single_instance::DuplicateRemoval::Immediate>;

public:
    static inline bool CanCreateInstance = true;

    static T* Instance() {
        if (T* recorded = Base::Recorded()) return recorded;
        Base::Record(engine::FindObjectOfType<T>());
        if (T* found = Base::Recorded()) return found;
        if (!CanCreateInstance) return nullptr;
        auto* object = engine::GameObject::Create(std::string(single_instance::SimpleTypeName<T>()));
        Base::Record(object->template AddComponent<T>());
        return Base::Recorded();
    }

    void OnDestroy() override {
        CanCreateInstance = false;
        Base::OnDestroy();
    }

protected:
    MonoSingleton() = default;
};
