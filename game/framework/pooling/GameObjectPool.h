// GameObjectPool and PooledObject: a stack of idle copies of one prefab for things made
// often (the runner's coins). The pool never destroys or shrinks; copies made when it was
// empty join it when released. An object is idle (inactive, under the pool, on the
// stack) or in use; releasing an idle object again does nothing, so one copy is never
// handed to two users.
//
//   pool->objectToPool = "RunnerCoin";        // a registered prefab
//   pool->Init(20);
//   PooledObject* coin = pool->GetPooledObject();
//   coin->Init({x, y, 0}, &track->GetTransform());
//   ... coin->Release();
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class GameObjectPool;

class PooledObject : public engine::Behaviour {
public:
    GameObjectPool* Pool() const { return pool_.Get(); }
    bool IsIdle() const { return idle_; }

    void Release();
    // Parents the object to `parent`, then places it at `localPosition` there.
    void Init(const engine::Vector3& localPosition, engine::Transform* parent);

private:
    friend class GameObjectPool;
    engine::Ref<GameObjectPool> pool_;
    bool idle_ = false;
};

class GameObjectPool : public engine::Behaviour {
public:
    std::string objectToPool;  // the prefab every copy is made from

    // Makes `initialSize` idle copies under the pool (added to those already there).
    void Init(int initialSize);
    // The last released idle copy, activated; a new active copy when none is idle;
    // nullptr when the prefab is missing.
    PooledObject* GetPooledObject();
    void ReturnToPool(PooledObject* pooled);

    // Idle copies waiting on the stack.
    std::size_t IdleCount() const { return stack_ ? stack_->size() : 0; }

private:
    PooledObject* MakeCopy(engine::Transform* parent);

    std::optional<std::vector<engine::Ref<PooledObject>>> stack_;  // made by the first Init
};
