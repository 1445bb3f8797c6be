/*
 * Carries out the pick-up of coins and power-ups and the ending of a power's picture. A coin
 * reports to the RunnerManager and releases itself, while a power-up needs its data from SetPower
 * before Collect can apply anything. The shrinking of a PowerupEffect and its delayed destruction
 * start together, and ResetEndAnim calls off both.
 */
#include "game/minigames/runner/track/Collectibles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/runner/RunnerManager.h"
#include "game/minigames/runner/data/RunnerAssets.h"

void CoinCollectible::Collect(VehicleBase&) {
    if (RunnerManager* manager = RunnerManager::instance()) manager->AddCoin(*this);
    Release();
}

void PowerupCollectible::SetPower(const BasePowerupData& data) {
    // Only the address is kept, so the data must outlive its use here.
    powerupData = &data;
    if (engine::GameObject* old = spawnedVisual.Get()) engine::Object::Destroy(old);
    engine::GameObject* visual = engine::GameObject::Create("PowerupVisual", &GetTransform());
    visual->GetTransform().SetLocalPosition({0.0f, data.YOffset(), 0.0f});
    auto* sprite = visual->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(data.PowerupVisualTemplate());
    sprite->SetSortingOrder(3);
    spawnedVisual = visual;
    // The trigger gets the same offset as the picture, so the touch area stays on what the player
    // sees.
    if (engine::Collider2D* area = trigger.Get()) area->SetOffset({0.0f, data.YOffset()});
}

void PowerupCollectible::Collect(VehicleBase& vehicle) {
    // Copied out because the member is cleared before Release; the power is applied last, from
    // this local.
    const BasePowerupData* data = powerupData;
    powerupData = nullptr;
    if (engine::GameObject* visual = spawnedVisual.Get()) engine::Object::Destroy(visual);
    spawnedVisual = nullptr;
    Release();
    if (data == nullptr) return;
    const RunnerManager* manager = RunnerManager::instance();
    engine::Log::Info("Runner: picked up the power-up " + data->name + " at distance " + std::to_string(manager ? manager->score : 0.0f));
    data->ApplyPower(vehicle);
}

void PowerupEffect::PlayDissappearAnim() {
    disappearing_ = true;
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::Scale(GetTransform(), 0.0f, dissapearTime).SetEase(engine::Ease::InBack);
    pending_ = StartCoroutine(DestroyLater());
}

void PowerupEffect::ResetEndAnim() {
    disappearing_ = false;
    // Without this stop, an effect renewed while shrinking would still be destroyed when the
    // earlier wait ends.
    if (pending_) StopCoroutine(pending_);
    pending_ = {};
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Routine PowerupEffect::DestroyLater() {
    co_await engine::WaitForSeconds(dissapearTime);
    engine::Object::Destroy(&GetGameObject());
}
