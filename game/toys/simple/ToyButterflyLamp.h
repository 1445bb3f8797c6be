// ToyButterflyLamp: a lamp with a lid. A creature that comes in touches it; the glow lights,
// the lid rises on its pole and the butterflies fly out; when the creature has got down they
// fly back in, the glow goes out and the lid closes. A creature that comes while the lamp
// is still open only looks happy. A forced removal leaves the lamp closed at once with its
// butterflies inside.
//
// The butterflies are particle systems in pairs, one inside the lamp and one around it:
// `ButterfliesOut` (0 inside .. 1 out) moves each pair's emission from the inside one
// (rate 1 - out) to the outside one (rate out).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/toys/base/ToyBase.h"

#include "engine/render/ParticleSystem.h"
#include "game/framework/animation/SpineAni.h"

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
    SpineAni touchLeft, frontHappy;  // template: the creature's touch of the lamp, its joy at the butterflies
    SpineAni touchRight;             // template: not played
    std::vector<engine::ParticleSystem*> insideButterflies;   // paired by index
    std::vector<engine::ParticleSystem*> outsideButterflies;
    // The two arrays' emission settings, taken at Init.
    std::vector<engine::ParticleSystem::EmissionModule*> insideModules, outsideModules;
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
    void PlayFrontHappy();

    float butterfliesOut_ = 0.0f;
    float glow_ = 0.0f;
    engine::Tween butterflyTween_;
    engine::Tween glowTween_;
};
