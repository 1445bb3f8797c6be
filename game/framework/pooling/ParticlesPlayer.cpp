/*
 * Spawns one-shot particle effects from prefabs and ties their end to either self-removal or a
 * callback. Both play methods get their system from Copy, place it, choose its stop action and
 * only then start it. For callbacks, a ParticlesCallback on the copy listens to the system's stop
 * event and passes it on.
 */
#include "game/framework/pooling/ParticlesPlayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

void ParticlesCallback::Awake() {
    system_ = GetComponent<engine::ParticleSystem>();
    // Without a particle system on the same object nothing is subscribed, and the id stays 0,
    // which OnDestroy reads as no subscription.
    if (system_ != nullptr) subscription_ = system_->Stopped() += [this] { OnParticleSystemStopped(); };
}

void ParticlesCallback::OnDestroy() {
    // The handler captures this, so it must be removed before the component goes away.
    if (system_ != nullptr && subscription_ != 0) system_->Stopped() -= subscription_;
    subscription_ = 0;
}

void ParticlesCallback::OnParticleSystemStopped() {
    if (OnParticlesStop.Empty()) {
        engine::Log::Error("Particles played with empty callback. This might be inefficient");
        return;
    }
    OnParticlesStop.Invoke();
}

namespace {

// The prefab's copy with its particle system, or nullptr (logged) when there is none.
engine::ParticleSystem* Copy(std::string_view prefab) {
    if (prefab.empty() || !engine::Prefabs::Has(prefab)) {
        engine::Log::Error("Particles object is null");
        return nullptr;
    }
    engine::GameObject* copy = engine::Prefabs::Instantiate(prefab);
    auto* system = copy != nullptr ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (system == nullptr) {
        // A copy whose root has no particle system is of no use to the caller and would otherwise
        // stay in the scene.
        if (copy != nullptr) engine::Object::Destroy(copy);
        engine::Log::Error("Particles object is null");
    }
    return system;
}

}  // namespace

engine::ParticleSystem* ParticlesPlayer::PlayParticlesSimple(std::string_view prefab, const engine::Vector3& location,
                                                             engine::Transform* parent, bool destroyAfterPlaying) {
    engine::ParticleSystem* system = Copy(prefab);
    if (system == nullptr) return nullptr;
    engine::Transform& transform = system->GetTransform();
    if (parent != nullptr) transform.SetParent(parent, true);
    // Set after parenting as a world position, so the parent's own place does not shift the
    // effect.
    transform.SetPosition(location);
    if (destroyAfterPlaying) system->Main().stopAction = engine::ParticleStopAction::Destroy;
    system->Play();
    return system;
}

engine::ParticleSystem* ParticlesPlayer::PlayParticlesCallback(std::string_view prefab, const engine::Vector3& location,
                                                               engine::Transform* parent, std::function<void()> callback) {
    engine::ParticleSystem* system = Copy(prefab);
    if (system == nullptr) return nullptr;
    engine::Transform& transform = system->GetTransform();
    transform.SetPosition(location);
    // Position and rotation are set before parenting, which keeps the world pose, so the copy
    // stays unrotated in the world even under a turned parent.
    transform.SetRotation(engine::Quaternion::Identity());
    if (parent != nullptr) transform.SetParent(parent, true);
    if (callback) {
        // The callback is attached before Play so that even a very short effect reports its stop.
        // This stop action only reports and does not destroy the copy; without a callback the
        // prefab's own stop action stays.
        system->GetGameObject().AddComponent<ParticlesCallback>()->AddStopCallback(std::move(callback));
        system->Main().stopAction = engine::ParticleStopAction::Callback;
    }
    system->Play();
    return system;
}
