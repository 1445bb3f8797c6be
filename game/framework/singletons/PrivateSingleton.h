// PrivateSingleton<T>: one live T, with the record kept to the class and its subclasses
// (Instance() is protected).
//
// A duplicate is never recorded and its ValidAwake never runs, but it is removed with the
// ordinary deferred destruction: it is still there until the end of the frame.
#pragma once

#include "game/framework/singletons/SingleInstance.h"

template <typename T>
class PrivateSingleton : public single_instance::Base<T, single_instance::DuplicateRemoval::EndOfFrame> {
    using Base = single_instance::Base<T, single_instance::DuplicateRemoval::EndOfFrame>;

protected:
    PrivateSingleton() = default;
    static T* Instance() { return Base::Recorded(); }
};
