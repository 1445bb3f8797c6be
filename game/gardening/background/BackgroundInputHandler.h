// BackgroundInputHandler: a tappable background area of the garden (the ground, the
// window). A press leaves a small pooled effect and a tap sound at the finger; the click
// goes on to whoever subscribed (the garden closes its panels, the walker behind the
// window may react). At most ten effects are active per area: the eleventh press within
// one effect's duration stops and reuses the oldest.
//
//   area->makeEffect = [](engine::Transform& parent) { return MakeTapEffect(parent); };
//   area->AddTriggerAction([this] { OnBackgroundTapped(); });
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/framework/buttons/AnimatableButton.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Gardening::Background {

class BackgroundInputHandler : public Utility::AnimatableButton {
public:
    static constexpr int MAX_GROUND_PARTICLES = 10;

    std::function<engine::ParticleSystem*(engine::Transform& parent)> makeEffect;
    std::vector<std::shared_ptr<engine::AudioClip>> tapSounds;
    bool isWindow = false;
    float particlesDuration = 0.6f;

    bool IsWindow() const { return isWindow; }
    const engine::Vector3& ClickPos() const { return LastPointerDownWorldPos(); }
    int ActiveEffects() const { return static_cast<int>(activeParticles.size()); }
    int PooledEffects() const { return static_cast<int>(availableParticles.size() + activeParticles.size()); }
    const std::deque<engine::ParticleSystem*>& Active() const { return activeParticles; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void Update() override;
    void FreeOldestParticles();

private:
    engine::ParticleSystem* GetEffect();

    std::vector<engine::ParticleSystem*> availableParticles;
    std::deque<engine::ParticleSystem*> activeParticles;
    float currentTimer = 0.0f;
};

}  // namespace Gardening::Background
