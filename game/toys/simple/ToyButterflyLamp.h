// ToyButterflyLamp: a lamp with a lid. A creature that comes in touches it; the glow lights,
// the lid rises on its pole and the butterflies fly out; when the creature has got down they
// fly back in, the glow goes out and the lid closes. A creature that comes while the lamp
// is still open only looks happy. A forced removal leaves the lamp closed at once with its
// butterflies inside.
//
// The butterflies are pictures that fade between their places inside and outside the lamp:
// `ButterfliesOut` (0 inside .. 1 out) stands for the two particle systems' emission rates.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/toys/base/ToyBase.h"

namespace engine {
class SpriteRenderer;
}

class ToyButterflyLamp : public ToyBase {
public:
    engine::Ref<engine::SpriteRenderer> groundGlow;
    engine::Ref<engine::SpriteRenderer> lampGlow;
    engine::Transform* hatch = nullptr;      // the lid
    engine::Transform* hatchPole = nullptr;  // the pole under it, stretched while open
    float hatchStretchY = 2.0f;
    float animationTime = 0.6f;
    float hatchMove = 0.5f;
    std::vector<engine::Ref<engine::SpriteRenderer>> insideButterflies;
    std::vector<engine::Ref<engine::SpriteRenderer>> outsideButterflies;
    float hatchStartYPos = 0.0f;
    bool itemActive = false;  // the lamp is open
    bool forceStop = false;

    float ButterfliesOut() const { return butterfliesOut_; }
    float GlowAlpha() const { return glow_; }

    void Awake() override;
    void Init() override;
    void EndEquip() override;
    void EndRemove() override;
    void TryForceRemove() override;
    void OnDisable() override;

private:
    void OpenLamp();
    void CloseLamp();
    void SetButterflies(float out);
    void SetGlow(float alpha);
    void TweenGlow(float to);
    void MoveHatch(bool open);
    void KillLampTweens();

    float butterfliesOut_ = 0.0f;
    float glow_ = 0.0f;
    engine::Tween butterflyTween_;
    engine::Tween glowTween_;
    engine::Tween openDelay_;
};
