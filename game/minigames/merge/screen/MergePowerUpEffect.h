// MergePowerUpBackgroundEffect: the rainbow that crosses the sky when a power-up is used:
// along an arc for a power-up cloud, straight down for the rewarded one. The sky lights up
// and dims again; 3.5 s after a start the effect goes. The component's own object stays
// active: the trail and the light are what show and hide.
//
//   rainbow->Play(from, to, PowerUpTypes::Basic);
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/minigames/merge/MergeRules.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MergeObjectParticles;

class MergePowerUpBackgroundEffect : public engine::Behaviour {
public:
    static constexpr float RAINBOW_DRAW_DURATION = 0.5f;
    static constexpr float RAINBOW_CURVE_HEIGHT = 3.5f;
    static constexpr float STRAIGHT_DURATION = 0.25f;
    static constexpr float STOP_DELAY = 3.5f;
    static constexpr float LIGHT_ALPHA = 0.7f;
    static constexpr float LIGHT_DURATION = 1.25f;

    engine::Ref<engine::GameObject> rainbowTrail;
    engine::Ref<engine::SpriteRenderer> lightRenderer;
    engine::Ref<MergeObjectParticles> rainbowParticles;  // stream from the rainbow's head

    void Awake() override;
    void OnDestroy() override;
    void Play(engine::Vector3 from, engine::Vector3 to, PowerUpTypes type);
    void Stop();

private:
    engine::Vector3 initialPosition_;
};
