// SingleInstance: the typed record shared by the three single-instance bases.
//
// A record is a weak reference to a component of type T: once that component is
// destroyed the record reads as empty, the same as for any other scene object.
#pragma once

#include "engine/core/Object.h"

namespace single_instance {

template <typename T>
class Record {
public:
    T* Get() const { return ref_.Get(); }
    void Set(T* instance) { ref_ = engine::Ref<T>(instance); }
    void Clear() { ref_.Reset(); }
    bool Holds(const void* component) const { return component != nullptr && Get() == component; }

private:
    engine::Ref<T> ref_;
};

}  // namespace single_instance
