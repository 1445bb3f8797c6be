// GoToTarget: moves its object onto a target after an optional delay, either by a share of
// the remaining way each frame (LERP) or by critically damped smoothing (SMOOTH_DAMP), and
// raises `action` once, on arrival. With targetToScreenSpace the destination is the target's
// screen point (for an object that lives in screen pixels, such as a flying UI icon).
//
//   mover->Init(&basket->GetTransform(), 0.5f, false);   // disabled until Enable
//   mover->action += [] { Collected(); };
//   mover->Enable();
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

enum class GoToType { SMOOTH_DAMP = 0, LERP = 1 };

class GoToTarget : public engine::Behaviour {
public:
    GoToType goToType = GoToType::SMOOTH_DAMP;
    engine::Ref<engine::Transform> target;
    float smoothTime = 0.3f;  // SMOOTH_DAMP: the spring's time; LERP: the share of the way per frame
    bool completed = false;
    engine::Vector3 velocity;
    engine::Vector3 initialPos;
    float delay = 0.0f;               // seconds before it starts moving
    float distanceThreshold = 0.01f;  // squared distance that counts as arrived
    bool snapToPosOnComplete = true;
    engine::Event<> action;
    bool targetToScreenSpace = false;

    // Stores the three and switches the component off until Enable.
    void Init(engine::Transform* newTarget, float newDelay, bool toScreenSpace);
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }
    // No target, not completed, switched off.
    void Clear();
    void DestroyGO();

    void LateUpdate() override;

private:
    engine::Vector3 Destination() const;
};
