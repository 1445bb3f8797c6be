// CameraShake: while shakeDuration is above zero the transform jitters around where it
// was when the component was enabled; callers set shakeDuration (a cannon shot: 0.35 s).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class CameraShake : public engine::Behaviour {
public:
    engine::Transform* camTransform = nullptr;  // the object's own transform when unset
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    engine::Vector3 originalPos;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
