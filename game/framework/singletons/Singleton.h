// Singleton<T>: one live T per run, reached through the read-only T::Instance().
//
//   class CoinsBar : public Singleton<CoinsBar> {
//   protected:
//       void ValidAwake() override { ... }   // in place of Awake
//   };
//   if (CoinsBar* bar = CoinsBar::Instance()) bar->AddCoins(5);
//
// The first T to wake is recorded. A later one destroys its whole object at once, in the
// same frame, before its ValidAwake could run. Instance() never creates one. Nothing here
// keeps the object across scene loads: a service that must survive does so in its own
// ValidAwake.
#pragma once

#include "game/framework/singletons/SingleInstance.h"

template <typename T>
class Singleton : public single_instance::Base<T, single_instance::DuplicateRemoval::Immediate> {
    using Base = single_instance::Base<T, single_instance::DuplicateRemoval::Immediate>;

public:
    static T* Instance() { return Base::Recorded(); }

protected:
    Singleton() = default;
};
