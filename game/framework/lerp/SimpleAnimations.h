// Single-purpose motion components: an endless pulse and an endless slow spin (tweens),
// and three late per-frame copies: follow another object's position, match another UI
// element's size, and a parallax that only ever lifts its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

class PulsateAnimation : public engine::Behaviour {
public:
    engine::GameObject* objectToPulsate = nullptr;
    float time = 1.0f;   // seconds of one leg
    float scale = 1.1f;  // the uniform scale it pulses to
    bool continousLoop = true;
    bool autoRun = true;
    engine::Vector3 startScale;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Pulse();
};

class SpinAnimation : public engine::Behaviour {
public:
    static constexpr float TURN_SECONDS = 40.0f;
    engine::GameObject* objectToSpin = nullptr;
    void Start() override;
};

class FollowObject : public engine::Behaviour {
public:
    engine::Transform* ObjectToFollow() const { return objectToFollow_; }
    void SetObjectToFollow(engine::Transform* target) { objectToFollow_ = target; }

    void Awake() override { objTransform = &GetTransform(); }
    void LateUpdate() override;

private:
    engine::Transform* objTransform = nullptr;
    engine::Transform* objectToFollow_ = nullptr;
};

class MatchSizeDelta : public engine::Behaviour {
public:
    engine::ui::RectTransform* transformToMatch = nullptr;
    float sizeMultiplier = 1.0f;

    void Start() override;
    void LateUpdate() override;

private:
    engine::ui::RectTransform* rect = nullptr;
};

class VerticalParallax : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float rate = 0.0f;
    float offsetY = 0.0f;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Transform* objTransform = nullptr;
    float targetLastY = 0.0f;
};
