/*
 * Lends out copies of one prefab and takes them back through a last-in, first-out stack of
 * references that read null once their object is gone. Each copy carries a PooledObject pointing
 * at its pool, so the user needs only the copy to release it.
 */
#include "game/framework/pooling/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"

void PooledObject::Release() {
    if (GameObjectPool* pool = pool_.Get()) pool->ReturnToPool(this);
}

void PooledObject::Init(const engine::Vector3& localPosition, engine::Transform* parent) {
    GetTransform().SetParent(parent);
    GetTransform().SetLocalPosition(localPosition);
}

PooledObject* GameObjectPool::MakeCopy(engine::Transform* parent) {
    if (objectToPool.empty() || !engine::Prefabs::Has(objectToPool)) return nullptr;
    engine::GameObject* copy = engine::Prefabs::Instantiate(objectToPool, parent);
    if (!copy) return nullptr;
    auto* pooled = copy->GetComponent<PooledObject>();
    // The prefab need not hold a PooledObject; a copy without one gets it here.
    if (!pooled) pooled = copy->AddComponent<PooledObject>();
    pooled->pool_ = engine::Ref<GameObjectPool>(this);
    return pooled;
}

void GameObjectPool::Init(int initialSize) {
    if (!stack_) stack_.emplace();
    for (int i = 0; i < initialSize; ++i) {
        PooledObject* pooled = MakeCopy(&GetTransform());
        // A failed copy means the prefab is unusable, so the remaining rounds are dropped.
        if (!pooled) return;
        pooled->GetGameObject().SetActive(false);
        pooled->idle_ = true;
        stack_->emplace_back(pooled);
    }
}

PooledObject* GameObjectPool::GetPooledObject() {
    // Checked before the stack, so with the prefab missing even idle copies stay where they are.
    if (objectToPool.empty() || !engine::Prefabs::Has(objectToPool)) return nullptr;
    while (stack_ && !stack_->empty()) {
        PooledObject* pooled = stack_->back().Get();
        stack_->pop_back();
        if (!pooled) continue;  // destroyed while idle
        pooled->idle_ = false;
        pooled->GetGameObject().SetActive(true);
        return pooled;
    }
    return MakeCopy(nullptr);
}

void GameObjectPool::ReturnToPool(PooledObject* pooled) {
    if (!pooled) return;
    if (pooled->idle_) {
        engine::Log::Warning("GameObjectPool: '" + pooled->GetGameObject().Name() + "' is already back in its pool");
        return;
    }
    if (!stack_) stack_.emplace();
    // An object handed directly to another pool belongs to that pool from here on.
    pooled->pool_ = engine::Ref<GameObjectPool>(this);
    // Marked idle before deactivation, so a release made while the object is being disabled stops
    // at the check above.
    pooled->idle_ = true;
    stack_->emplace_back(pooled);
    pooled->GetGameObject().SetActive(false);
    pooled->GetTransform().SetParent(&GetTransform());
}
