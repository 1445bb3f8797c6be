// single_instance::Base<T, removal>: what the three single-instance bases share.
//
// The first T to wake is recorded (per closed type T, as a weak reference: once that
// component is destroyed the record reads as empty, the same as any other scene object)
// and its ValidAwake runs. A later T is never recorded and its ValidAwake never runs: it
// destroys its whole object, at once or at the end of the frame. Derived classes put
// what they would do in Awake into ValidAwake; an override of OnDestroy calls the base.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace single_instance {

enum class DuplicateRemoval { Immediate, EndOfFrame };

template <typename T, DuplicateRemoval removal>
class Base : public engine::Behaviour {
public:
    void Awake() final {
        // A lookup may have recorded this very component before it woke: not a duplicate.
        if (T* recorded = Recorded(); recorded != nullptr && recorded != Self()) {
            if constexpr (removal == DuplicateRemoval::Immediate) {
                engine::Object::DestroyImmediate(&GetGameObject());
            } else {
                engine::Object::Destroy(&GetGameObject());
            }
            return;
        }
        Record(Self());
        ValidAwake();
    }

    void OnDestroy() override {
        if (Recorded() == Self()) record_.Reset();
    }

protected:
    Base() = default;
    virtual void ValidAwake() {}

    static T* Recorded() { return record_.Get(); }
    static void Record(T* instance) { record_ = engine::Ref<T>(instance); }

private:
    T* Self() { return static_cast<T*>(this); }
    static inline engine::Ref<T> record_;
};

}  // namespace single_instance
