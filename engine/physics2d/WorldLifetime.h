// WorldLifetime: keeps the physics world of the current engine lifetime, makes it on first
// use and steps it from the engine's fixed-step phase. Shared by the 2D and the 3D world:
//
//   WorldLifetime<Physics3DWorld, Collider, Rigidbody> lifetime{1};   // system order
//   Physics3DWorld& world = lifetime.Get();
//
// A new lifetime (Engine::Initialize) gets a new world with default settings. Initialize
// has destroyed every object by then, so normally the old world is empty; whatever it still
// holds is handed over (WorldT::HandOver lets go of its components, keeping weak handles)
// and taken up again by the new world when still active.
//
// WorldT gives this class its constructor (a friend) and provides `autoSimulation`,
// Step(seconds), HandOver(colliders, bodies), AddBody and AddCollider.
//
// Deliberately without a destructor: the world is never freed at exit, so components
// destroyed during static teardown still find it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

template <typename WorldT, typename ColliderT, typename BodyT>
class WorldLifetime {
public:
    explicit constexpr WorldLifetime(int systemOrder) : order_(systemOrder) {}

    // The world components are registered in, if any; never makes one (teardown paths).
    WorldT* Existing() const { return world_; }

    WorldT& Get() {
        Engine& engine = Engine::Instance();
        if (world_ != nullptr && epoch_ == engine.Epoch()) return *world_;

        std::vector<Ref<ColliderT>> colliders;
        std::vector<Ref<BodyT>> bodies;
        if (world_ != nullptr) {
            world_->HandOver(colliders, bodies);
            delete world_;
        }
        world_ = new WorldT();
        epoch_ = engine.Epoch();
        engine.AddSystem(
            FramePhase::FixedStep,
            [this, epoch = epoch_] {
                if (world_ != nullptr && epoch_ == epoch && world_->autoSimulation) world_->Step(Time::FixedDeltaTime());
            },
            order_);
        for (auto& ref : bodies) {
            if (BodyT* b = ref.Get(); b != nullptr && b->IsActiveAndEnabled()) world_->AddBody(*b);
        }
        for (auto& ref : colliders) {
            if (ColliderT* c = ref.Get(); c != nullptr && c->IsActiveAndEnabled()) world_->AddCollider(*c);
        }
        return *world_;
    }

private:
    WorldT* world_ = nullptr;
    std::uint64_t epoch_ = 0;
    int order_;
};

}  // namespace engine
