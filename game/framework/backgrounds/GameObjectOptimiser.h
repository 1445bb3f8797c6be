// Visibility optimisers: animated decoration far outside the room camera's view is
// switched off. An object counts as in view while its x lies strictly within 1.5 half
// view widths of the camera's x; the width is measured at start-up (or Reinitialize) and
// does not follow later zooms.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class SkeletonComponent;
class Transform;
}  // namespace engine

class GameObjectOptimiserBase : public engine::Behaviour {
public:
    static constexpr float VISIBILITY_MULTIPLIER = 0.5f;

    void Start() override;
    void Update() override;

    bool InCameraView() const { return inCameraView; }

protected:
    // Runs every frame after the visibility test.
    virtual void Apply() = 0;
    void Measure();

    engine::Transform* camTransform = nullptr;
    engine::Transform* objTransform = nullptr;
    float halfWidth = 0.0f;
    float boundDistance = 0.0f;
    bool inCameraView = false;
};

class SpineObjectOptimiser : public GameObjectOptimiserBase {
public:
    engine::SkeletonComponent* skeleton = nullptr;  // the one on this object when unset

    void Reinitialize() { Measure(); }

protected:
    void Apply() override;
};

class ParticleSystemOptimiser : public GameObjectOptimiserBase {
public:
    engine::ParticleSystem* particles = nullptr;

protected:
    void Apply() override;
};
