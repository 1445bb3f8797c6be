// Coins and power-ups on the runner's ground chunks, taken from the chunk manager's pools
// (20 coins, 3 power-ups made when the run opens). The vehicle picks them up by touching
// their trigger (tag "Collectible"); a coin counts one towards the run's coins, a power-up
// applies its data's power. A pick-up left on a chunk goes with the chunk.
//
//   auto* coin = pool->GetPooledObject()->GetGameObject().GetComponent<CoinCollectible>();
//   coin->Init({x, y, 0}, &chunk->GetTransform());
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/pooling/GameObjectPool.h"

class VehicleBase;
struct BasePowerupData;

class BaseCollectible : public PooledObject {
public:
    virtual void Collect(VehicleBase& vehicle) = 0;
};

class CoinCollectible : public BaseCollectible {
public:
    void Collect(VehicleBase& vehicle) override;
};

class PowerupCollectible : public BaseCollectible {
public:
    engine::Ref<engine::GameObject> spawnedVisual;
    const BasePowerupData* powerupData = nullptr;
    engine::Ref<engine::Collider2D> trigger;

    void SetPower(const BasePowerupData& data);
    void Collect(VehicleBase& vehicle) override;
};

// The picture around the vehicle while a power lasts; it fades out `dissapearTime` seconds
// before the end.
class PowerupEffect : public engine::Behaviour {
public:
    float dissapearTime = 0.5f;
    float DissappearTime() const { return dissapearTime; }
    bool Disappearing() const { return disappearing_; }

    void PlayDissappearAnim();
    void ResetEndAnim();

private:
    engine::Routine DestroyLater();
    engine::RoutineHandle pending_;
    bool disappearing_ = false;
};
