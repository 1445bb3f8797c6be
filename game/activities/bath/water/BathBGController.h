// BathBGController: the picture behind the tub that a bath bomb brings: it fades in with
// its colour's particles (which start once the picture is half visible) and fades away
// when the shower washes.
//
//   bg->Setup(bomb, 1.0f);     // the bomb's picture, fading in over a second
//   bg->Reset(2.0f);           // fades to clear over the wash
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tweens.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Activity::Bathtub {

struct BackgroundParticleEntry {
    WaterPaintType waterPaintType = WaterPaintType::None;
    engine::PlaceholderLook sprite;
};

class BathBGController : public engine::Behaviour {
public:
    // --- set with the scene ---
    engine::SpriteRenderer* sr = nullptr;
    std::vector<BackgroundParticleEntry> backgroundParticleData;
    engine::ParticleSystem* backgroundBGParticles = nullptr;
    engine::Color startColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorClear{1.0f, 1.0f, 1.0f, 0.0f};
    float particleStartThreshold = 0.5f;

    bool AnimationRunning() const { return animationRunning; }
    engine::Color Tint() const { return tint_; }

    void Setup(const BathItemData& item, float seconds);
    void Reset();
    void Reset(float seconds);
    void StopBGParticles();

private:
    void SetTint(const engine::Color& color);

    bool animationRunning = false;
    engine::Color tint_{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Tween tween_;
};

}  // namespace Activity::Bathtub
